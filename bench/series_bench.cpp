// The interval series on a full year of minutes (525,600 values, 4.2 MB per
// channel file, read from the page cache): the diagram builder with the mean
// and with the wind-direction mean at intervals 1 and 10, the list builder,
// the station list over 30 daily files of 34 channels, the station list
// and diagram over a period of centuries holding those 30 days, and the wind mean's two
// forms on the same data. Run with --benchmark_repetitions=9 for medians.
#include <benchmark/benchmark.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <cmath>
#include <random>
#include <vector>

#include "config/program_data.h"
#include "data/aggregate.h"
#include "data/series_builders.h"
#include "data/value_list.h"
#include "diagram/polar_sys.h"
#include "series/series_appliers.h"
#include "util/day_number.h"
#include "util/diag_data.h"
#include "year_file.h"

namespace {

using namespace lumivex;

// Times the series builders and the wind-mean functions on generated data whose random seeds are
// fixed, so every run measures the same input. Two fixtures, Year and Station, write their channel
// files into temporary folders when first used and keep them until the program ends. Setup stays
// outside the timed loops, and the loaded results pass through DoNotOptimize so the compiler
// cannot drop the work. The row and column counters are read after the loop and show how much a
// load produced.
constexpr int64_t kYearMinutes = 365 * 1440;  // 2023

// Stands in for the diagram window with fixed answers and discards the limit texts. The interval
// text stays the same for all runs; the interval under test is passed to the loader separately.
class Settings : public DiagramSettingsSource {
public:
    QString selectedIntervalText() const override { return QStringLiteral("10 Minuten"); }
    bool autoScaleSelected() const override { return true; }
    bool meanLineChecked() const override { return false; }
    ValueRange manualRange() const override { return {0, 100}; }
    void setLimitTexts(double, double) override {}
};

using bench::writeYear;

// Realistic minute data: temperatures with a daily swing and 1% missing
// minutes, wind speeds with measured calms and directions in tenths of a
// degree, sometimes missing.
struct Year {
    QTemporaryDir dir;
    ProgramData pd;
    std::vector<double> dirs, speeds;
    Year() {
        pd.ConfType = 1;
        pd.ConfFolder = dir.path() + QStringLiteral("/");
        pd.DataFolder = QStringLiteral("Daten\\");
        pd.HeadText = QStringLiteral("Bench");
        // Channels are indexed by their number from 1, so eight channels need nine entries.
        // Entries not filled below keep their defaults.
        pd.IniChan.resize(9);
        pd.ChanCount = 8;
        pd.IniChan[1] = ChanDef{QStringLiteral("°C"), QStringLiteral("T"), QStringLiteral("Temperatur"), 1};
        pd.IniChan[4] = ChanDef{QStringLiteral("m/s"), QStringLiteral("WG"), QStringLiteral("Wind"), 1};
        // The final 4 names the channel holding the speeds that belong to these directions, so
        // channel 4 must be defined and its file written too.
        pd.IniChan[8] =
            ChanDef{QStringLiteral("Grad"), QStringLiteral("WR"), QStringLiteral("Richtung"), 36, 4};
        QDir().mkpath(dir.filePath(QStringLiteral("Daten")));
        std::mt19937_64 rng(42);
        std::uniform_real_distribution<double> u(0, 1);
        std::vector<double> temp(kYearMinutes);
        dirs.resize(kYearMinutes);
        speeds.resize(kYearMinutes);
        double heading = 200;
        for (int64_t m = 0; m < kYearMinutes; ++m) {
            // Exactly 0.0 marks a missing minute. Real values run from about 2 to 15, so none is
            // mistaken for a gap; minute 360, the daily peak, gives 14 to 15.
            temp[m] = u(rng) < 0.01 ? 0.0 : 8 + 6 * std::sin(m * 6.283185307 / 1440) + u(rng);
            // A random walk of at most 10 degrees per minute. Adding 360 before fmod keeps the
            // result from going negative: 3 with a step of -10 becomes 353.
            heading = std::fmod(heading + 20 * (u(rng) - 0.5) + 360, 360);
            // The added 0.1 keeps a northerly wind apart from a missing minute: a heading of 0.02
            // rounds to 0 and is stored as 0.1.
            dirs[m] = u(rng) < 0.01 ? 0.0 : std::round(heading * 10) / 10 + 0.1;
            // A calm is stored as a tiny positive number, because 0.0 would read as missing.
            speeds[m] = u(rng) < 0.02 ? 1e-300 : 0.3 + 8 * u(rng);
        }
        writeYear(dir.filePath(QStringLiteral("Daten/Kanal01_2023.chn")), temp);
        writeYear(dir.filePath(QStringLiteral("Daten/Kanal08_2023.chn")), dirs);
        writeYear(dir.filePath(QStringLiteral("Daten/Kanal04_2023.chn")), speeds);
    }
};

// Builds the fixture on the first call only. The library may enter a benchmark function several
// times to settle its iteration count, and the files must not be rewritten each time.
Year& year() {
    static Year y;
    return y;
}

const double kStart = static_cast<double>(dayNumberOf(2023, 1, 1));
const double kEnd = static_cast<double>(dayNumberOf(2024, 1, 1));

// Shared body for the mean and wind-direction runs. The diagram objects are created once, so later
// iterations load into objects that have already been filled.
void diagram(benchmark::State& state, int chan) {
    Year& y = year();
    DiagData data;
    PolarSys KS(data);
    Settings window;
    SeriesEnv env{y.pd, KS, &window};
    const int interval = static_cast<int>(state.range(0));
    for (auto _ : state) {
        LoadChanDiagram(env, ChanDiagramArgs{chan, kStart, kEnd, interval, {}});
        benchmark::DoNotOptimize(data.y1().data());
    }
    state.counters["columns"] = KS.mDataCount();
}

void BM_LoadChanDiagram_Mean(benchmark::State& state) {
    diagram(state, 1);
}
BENCHMARK(BM_LoadChanDiagram_Mean)->Arg(10)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_LoadChanDiagram_WindDirection(benchmark::State& state) {
    diagram(state, 8);
}
BENCHMARK(BM_LoadChanDiagram_WindDirection)->Arg(10)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_LoadChanList_Mean(benchmark::State& state) {
    Year& y = year();
    PlainValueListSink sink;
    for (auto _ : state) {
        LoadChanList(y.pd, sink, 1, kStart, kEnd, static_cast<int>(state.range(0)), false);
        benchmark::DoNotOptimize(sink.list.rowCount());
    }
    state.counters["rows"] = static_cast<double>(sink.list.rowCount());
}
BENCHMARK(BM_LoadChanList_Mean)->Arg(1)->Unit(benchmark::kMillisecond);

// The two forms of the wind-direction mean over the year's pairs in memory.
template <bool kRunning>
void windMean(benchmark::State& state) {
    const Year& y = year();
    const size_t n = static_cast<size_t>(state.range(0));
    for (auto _ : state) {
        double acc = 0;
        for (size_t p = 0; p + n <= y.dirs.size(); p += n) {
            const std::span<const double> d(y.dirs.data() + p, n), s(y.speeds.data() + p, n);
            acc += kRunning ? WindDirectionMeanRunning(d, s, kCheckLow, kCheckHigh)
                            : WindDirectionMean(d, s, kCheckLow, kCheckHigh);
        }
        benchmark::DoNotOptimize(acc);
    }
}
void BM_WindMean_Summed(benchmark::State& state) {
    windMean<false>(state);
}
void BM_WindMean_Running(benchmark::State& state) {
    windMean<true>(state);
}
BENCHMARK(BM_WindMean_Summed)->Arg(10)->Arg(1)->Unit(benchmark::kMillisecond);

// All intervals of the year in one pass, as the builders take them.
void BM_WindMeans_AllIntervals(benchmark::State& state) {
    const Year& y = year();
    const int64_t interval = state.range(0);
    const int64_t blocks = kYearMinutes / interval;
    // Allocated before timing starts, with one slot per interval, since the function writes
    // through a bare pointer.
    std::vector<double> out(static_cast<size_t>(blocks));
    for (auto _ : state) {
        WindDirectionMeans(y.dirs, y.speeds, interval, blocks, kCheckLow, kCheckHigh, out.data());
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_WindMeans_AllIntervals)->Arg(10)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WindMean_Running)->Arg(10)->Arg(1)->Unit(benchmark::kMillisecond);

// 30 daily files of a station with 34 active channels, 4-byte values.
struct Station {
    QTemporaryDir dir;
    ProgramData pd;
    Station() {
        pd.ConfType = 2;
        pd.ConfFolder = dir.path() + QStringLiteral("/");
        pd.ChanCount = 34;
        for (int k = 1; k <= 34; ++k) {
            // Channel numbers count from 1, while the station's channel table counts from 0.
            pd.ChanNo[k] = k;
            pd.StationConf.Channels[k - 1].Active = 1;
        }
        std::mt19937 rng(7);
        std::uniform_real_distribution<float> u(0, 100);
        // Each minute's record has 6 bytes of date and time, 34 four-byte values and 3 trailing
        // bytes left zero: 9 + 136 = 145 bytes, or 208,800 per day.
        const int n = 34, len = 9 + 4 * n;
        for (int day = 1; day <= 30; ++day) {
            QByteArray bytes(1440 * len, '\0');
            for (int m = 0; m < 1440; ++m) {
                char* r = bytes.data() + m * len;
                // Year at offset 0, month at 2, day at 3, minute of the day at 4, values from 6.
                // The date must agree with the file name below.
                qToLittleEndian<qint16>(2024, r);
                r[2] = 4;
                r[3] = static_cast<char>(day);
                qToLittleEndian<qint16>(static_cast<qint16>(m), r + 4);
                for (int k = 0; k < n; ++k) qToLittleEndian<float>(u(rng), r + 6 + 4 * k);
            }
            // The day is padded to two digits, so day 5 gives 20240405.KMH.
            QFile f(dir.filePath(QStringLiteral("202404%1.KMH").arg(day, 2, 10, QLatin1Char('0'))));
            if (f.open(QIODevice::WriteOnly)) f.write(bytes);
        }
    }
};

void BM_FillListTrop_30Days34Channels(benchmark::State& state) {
    // This static belongs to this function alone. The other station benchmarks write their own
    // folders, with identical contents because the seed is the same.
    static Station station;
    PlainValueListSink sink;
    const double start = static_cast<double>(dayNumberOf(2024, 4, 1));
    for (auto _ : state) {
        FillListTrop(station.pd, sink, start, start + 30, 1);
        benchmark::DoNotOptimize(sink.list.rowCount());
    }
    state.counters["rows"] = static_cast<double>(sink.list.rowCount());
}
BENCHMARK(BM_FillListTrop_30Days34Channels)->Unit(benchmark::kMillisecond);

// The same 30 files asked for over 1752..2026 (100,000 days): the builders
// walk every day of the period, but the folder is listed once per load.
const double kCenturiesStart = static_cast<double>(dayNumberOf(1752, 9, 14, 10));
const double kCenturiesEnd = static_cast<double>(dayNumberOf(2026, 12, 15, 70));

void BM_FillListTrop_Centuries(benchmark::State& state) {
    static Station station;
    PlainValueListSink sink;
    for (auto _ : state) {
        FillListTrop(station.pd, sink, kCenturiesStart, kCenturiesEnd, 10);
        benchmark::DoNotOptimize(sink.list.rowCount());
    }
    state.counters["rows"] = static_cast<double>(sink.list.rowCount());
}
BENCHMARK(BM_FillListTrop_Centuries)->Unit(benchmark::kMillisecond);

void BM_LoadStationDiagram_Centuries(benchmark::State& state) {
    static Station station;
    DiagData data;
    PolarSys KS(data);
    Settings window;
    SeriesEnv env{station.pd, KS, &window};
    for (auto _ : state) {
        LoadStationDiagram(env, kCenturiesStart, kCenturiesEnd, 0, 10);
        benchmark::DoNotOptimize(data.y1().data());
    }
    state.counters["columns"] = KS.mDataCount();
}
BENCHMARK(BM_LoadStationDiagram_Centuries)->Unit(benchmark::kMillisecond);

}  // namespace

// Expands to main, so it must stand outside the unnamed namespace.
BENCHMARK_MAIN();
