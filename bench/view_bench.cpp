// The profile, calendar and capture views over a year of minutes (2023,
// 525,600 values, 4.2 MB per channel file, read from the page cache): each
// whole view as its window and command build it, from reading the files to
// the classes, days or cells; the profile's classes also alone, from
// interval values in memory. Targets: a profile 20 ms, a calendar 15 ms,
// the capture of 15 channels x 365 days 150 ms. Run with
// --benchmark_repetitions=9 for medians.
#include <benchmark/benchmark.h>
#include <QDir>
#include <QTemporaryDir>
#include <cmath>
#include <random>
#include <vector>

#include "config/program_data.h"
#include "data/aggregate.h"
#include "data/profile.h"
#include "series/calendar_view.h"
#include "series/capture_view.h"
#include "series/profile_view.h"
#include "util/day_number.h"
#include "year_file.h"

namespace {

using namespace lumivex;

constexpr int64_t kYearMinutes = 365 * 1440;
constexpr int kChannels = 15;

// Fifteen mean channels with a daily cycle, noise and missing minutes (each
// channel a few days of gaps more than the one before); channel 1 with limits.
struct Year {
    QTemporaryDir dir;
    ProgramData pd;
    std::vector<double> dust;
    Year() {
        pd.ConfType = 1;
        pd.ConfFolder = dir.path() + QStringLiteral("/");
        pd.DataFolder = QStringLiteral("Daten\\");
        pd.IniChan.resize(kChannels + 1);
        pd.ChanCount = kChannels;
        QDir().mkpath(dir.filePath(QStringLiteral("Daten")));
        std::mt19937_64 rng(42);
        std::uniform_real_distribution<double> u(0, 1);
        for (int c = 1; c <= kChannels; ++c) {
            pd.IniChan[static_cast<size_t>(c)] = ChanDef{QStringLiteral("µg/m³"),
                                                         QStringLiteral("K%1").arg(c),
                                                         QStringLiteral("Kanal %1").arg(c),
                                                         1,
                                                         0,
                                                         {},
                                                         {},
                                                         c == 1 ? 50.0 : 0.0,
                                                         c == 1 ? 40.0 : 0.0};
            std::vector<double> v(kYearMinutes);
            for (int64_t m = 0; m < kYearMinutes; ++m) {
                const bool gap = u(rng) < 0.01 || (m / 1440) % 60 < c;
                v[static_cast<size_t>(m)] =
                    gap ? 0.0 : 30 + 20 * std::sin(m * 6.283185307 / 1440) + 10 * u(rng);
            }
            writeYear(dir.filePath(QStringLiteral("Daten/Kanal%1_2023.chn").arg(c, 2, 10, QLatin1Char('0'))),
                      v);
            if (c == 1) dust = v;
        }
    }
    static void writeYear(const QString& path, const std::vector<double>& values) {
        bench::writeYear(path, values);
    }
};

Year& year() {
    static Year y;
    return y;
}

const double kStart = static_cast<double>(dayNumberOf(2023, 1, 1));
const double kEnd = static_cast<double>(dayNumberOf(2024, 1, 1));

// The three profiles of the "Tagesgang" window from the files, at the
// interval given (minutes): three profiles, so three times the target.
void BM_ProfileView_Year(benchmark::State& state) {
    Year& y = year();
    ProfileRequest r;
    r.chan = 1;
    r.start = kStart;
    r.end = kEnd;
    r.interval = static_cast<int32_t>(state.range(0));
    for (auto _ : state) {
        const ProfileView v = BuildProfileView(y.pd, r, false);
        benchmark::DoNotOptimize(v.classes[0][0].mean);
    }
}
BENCHMARK(BM_ProfileView_Year)->Arg(1)->Arg(60)->Unit(benchmark::kMillisecond);

// One profile from the files at one-minute intervals, as `profile --by`
// computes it: by hour, weekday, month.
void BM_OneProfile_YearOfMinutes(benchmark::State& state) {
    Year& y = year();
    ProfileRequest r;
    r.chan = 1;
    r.start = kStart;
    r.end = kEnd;
    r.interval = 1;
    const auto k = static_cast<size_t>(state.range(0));
    r.kinds = {k == 0, k == 1, k == 2};
    for (auto _ : state) {
        const ProfileView v = BuildProfileView(y.pd, r, false);
        benchmark::DoNotOptimize(v.classes[k][0].mean);
    }
}
BENCHMARK(BM_OneProfile_YearOfMinutes)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

// One profile alone from a year of one-minute interval values.
void BM_ComputeProfile_YearOfMinutes(benchmark::State& state) {
    Year& y = year();
    std::vector<double> values(y.dust.size());
    for (size_t i = 0; i < values.size(); ++i)
        values[i] = Aggregate({&y.dust[i], 1}, kAggMean, {}, kCheckLow, kCheckHigh);
    ProfileInput in;
    in.start = kStart;
    in.end = kEnd;
    in.interval = 1;
    in.values = values;
    const auto by = static_cast<ProfileBy>(state.range(0));
    for (auto _ : state) {
        const std::vector<ProfileClass> c = ComputeProfile(in, by);
        benchmark::DoNotOptimize(c[0].p95);
    }
}
BENCHMARK(BM_ComputeProfile_YearOfMinutes)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

void BM_CalendarView_Year(benchmark::State& state) {
    Year& y = year();
    CalendarRequest r;
    r.chan = 1;
    r.start = kStart;
    r.end = kEnd;
    for (auto _ : state) {
        const CalendarView v = BuildCalendarView(y.pd, r);
        benchmark::DoNotOptimize(v.calendar.days.back().value);
    }
}
BENCHMARK(BM_CalendarView_Year)->Unit(benchmark::kMillisecond);

// Fifteen channels over 365 days: each file read once.
void BM_CaptureView_15ChannelsByDay(benchmark::State& state) {
    Year& y = year();
    CaptureRequest r;
    r.start = kStart;
    r.end = kEnd;
    r.byMonth = false;
    for (auto _ : state) {
        const CaptureView v = BuildCaptureView(y.pd, r);
        benchmark::DoNotOptimize(v.rows.back().total);
    }
}
BENCHMARK(BM_CaptureView_15ChannelsByDay)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
