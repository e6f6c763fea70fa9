// The period statistics of a full year of minutes (525,600 values, 4.2 MB
// per channel file, read from the page cache) at one-minute intervals: the
// figures alone from values in memory, and the whole run from the files
// (reading and aggregating as the diagram builder does, then the figures),
// for a mean channel with limits and for a wind-direction channel (vector
// mean; with the wind rose's calm share as the window asks for it). Beside them the diagram builder on
// the same file, for a side-by-side figure. Run with
// --benchmark_repetitions=9 for medians.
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
#include "data/channel_statistics.h"
#include "data/period_statistics.h"
#include "data/series_builders.h"
#include "util/day_number.h"
#include "util/diag_data.h"
#include "year_file.h"

namespace {

using namespace lumivex;

constexpr int64_t kYearMinutes = 365 * 1440;  // 2023

using bench::writeYear;

// Dust with a daily cycle, noise and 1 % missing minutes; wind directions
// with speeds, sometimes missing or measured calm.
struct Year {
    QTemporaryDir dir;
    ProgramData pd;
    std::vector<double> dust, dirs, speeds;
    Year() {
        pd.ConfType = 1;
        pd.ConfFolder = dir.path() + QStringLiteral("/");
        pd.DataFolder = QStringLiteral("Daten\\");
        pd.IniChan.resize(9);
        pd.ChanCount = 8;
        pd.IniChan[1] = ChanDef{
            QStringLiteral("µg/m³"), QStringLiteral("PM10"), QStringLiteral("Staub"), 1, 0, {}, {}, 50, 40};
        pd.IniChan[4] = ChanDef{QStringLiteral("m/s"), QStringLiteral("WG"), QStringLiteral("Wind"), 1};
        pd.IniChan[8] =
            ChanDef{QStringLiteral("Grad"), QStringLiteral("WR"), QStringLiteral("Richtung"), 36, 4};
        QDir().mkpath(dir.filePath(QStringLiteral("Daten")));
        std::mt19937_64 rng(42);
        std::uniform_real_distribution<double> u(0, 1);
        dust.resize(kYearMinutes);
        dirs.resize(kYearMinutes);
        speeds.resize(kYearMinutes);
        double heading = 200;
        for (int64_t m = 0; m < kYearMinutes; ++m) {
            dust[m] = u(rng) < 0.01 ? 0.0 : 30 + 20 * std::sin(m * 6.283185307 / 1440) + 10 * u(rng);
            heading = std::fmod(heading + 20 * (u(rng) - 0.5) + 360, 360);
            dirs[m] = u(rng) < 0.01 ? 0.0 : std::round(heading * 10) / 10 + 0.1;
            speeds[m] = u(rng) < 0.02 ? 1e-300 : 0.3 + 8 * u(rng);
        }
        writeYear(dir.filePath(QStringLiteral("Daten/Kanal01_2023.chn")), dust);
        writeYear(dir.filePath(QStringLiteral("Daten/Kanal08_2023.chn")), dirs);
        writeYear(dir.filePath(QStringLiteral("Daten/Kanal04_2023.chn")), speeds);
    }
};

Year& year() {
    static Year y;
    return y;
}

const double kStart = static_cast<double>(dayNumberOf(2023, 1, 1));
const double kEnd = static_cast<double>(dayNumberOf(2024, 1, 1));

// The figures alone, from the minutes and their one-minute interval values.
void BM_ComputeStatistics_Year(benchmark::State& state) {
    Year& y = year();
    std::vector<double> values(y.dust.size());
    for (size_t i = 0; i < values.size(); ++i)
        values[i] = Aggregate({&y.dust[i], 1}, kAggMean, {}, kCheckLow, kCheckHigh);
    StatisticsInput in;
    in.start = kStart;
    in.interval = 1;
    in.intervals = kYearMinutes;
    in.values = values;
    in.periodMinutes = kYearMinutes;
    in.minutes = y.dust;
    StatisticsOptions o;
    o.limit1 = 50;
    o.limit2 = 40;
    for (auto _ : state) {
        const PeriodStatistics s = ComputeStatistics(in, o);
        benchmark::DoNotOptimize(s.p99);
    }
}
BENCHMARK(BM_ComputeStatistics_Year)->Unit(benchmark::kMillisecond);

// The whole run from the files: what the window and `stats` do per load.
void channelStatistics(benchmark::State& state, int chan, bool calmShare = false) {
    Year& y = year();
    StatisticsRequest r;
    r.chan = chan;
    r.start = kStart;
    r.end = kEnd;
    r.interval = static_cast<int32_t>(state.range(0));
    r.calmShare = calmShare;
    double days = 0;
    for (auto _ : state) {
        const ChannelStatistics c = BuildChannelStatistics(y.pd, r, false);
        benchmark::DoNotOptimize(c.stats.mean);
        days = static_cast<double>(c.stats.daysCounted);
    }
    state.counters["days_counted"] = days;
}
void BM_ChannelStatistics_Mean(benchmark::State& state) {
    channelStatistics(state, 1);
}
BENCHMARK(BM_ChannelStatistics_Mean)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);
void BM_ChannelStatistics_WindDirection(benchmark::State& state) {
    channelStatistics(state, 8);
}
BENCHMARK(BM_ChannelStatistics_WindDirection)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);
// As the window runs it: with the wind rose's calm share.
void BM_ChannelStatistics_WindDirectionCalm(benchmark::State& state) {
    channelStatistics(state, 8, true);
}
BENCHMARK(BM_ChannelStatistics_WindDirectionCalm)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

// The diagram builder on the same year, for comparison.
void BM_BuildChanDiagram_Mean(benchmark::State& state) {
    Year& y = year();
    DiagData data;
    DisplaySettings settings;
    settings.intervalText = QStringLiteral("1 Minute");
    for (auto _ : state) {
        const DiagramSeries series = BuildChanDiagram(
            y.pd, 1, Period{kStart, kEnd}, static_cast<int>(state.range(0)), false, settings, data);
        benchmark::DoNotOptimize(series.columns);
        benchmark::DoNotOptimize(data.y1().data());
    }
}
BENCHMARK(BM_BuildChanDiagram_Mean)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
