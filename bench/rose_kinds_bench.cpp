// The three roses over a year of minutes at 10 minutes (52,560 intervals):
// each kind's table from the per-interval arrays, and each kind's picture
// (model and drawing, 800 x 600) as the window draws it. Targets: a table
// within 15 ms, a picture within 20 ms. Reading the arrays from a year's
// files is measured apart.
#include <benchmark/benchmark.h>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <cmath>

#include "config/program_data.h"
#include "data/rose_intervals.h"
#include "data/rose_tables.h"
#include "diagram/polar_sys.h"
#include "drawing/painter_surface.h"
#include "series/rose_picture.h"
#include "util/day_number.h"
#include "util/diag_data.h"

#include "gui_bench_main.h"
#include "year_file.h"

namespace {

using namespace lumivex;

constexpr int64_t kIntervals = 365 * 144;
const double kStart = dayNumberOf(2023, 1, 1, 0);
const double kEnd = dayNumberOf(2023, 12, 31, 1439);

// A slowly turning wind with calm spells, a dust value following it, and a
// gap now and then in each channel.
double directionAt(int64_t i) {
    return 1.0 + std::fmod(i * 3.7, 359.0);
}
double speedAt(int64_t i) {
    return 0.3 + 9.0 * std::fabs(std::sin(i / 70.0));
}
double dustAt(int64_t i) {
    return 15 + 10 * std::sin(i / 300.0) + directionAt(i) / 20;
}

const RoseIntervals& yearOfIntervals() {
    static const RoseIntervals in = [] {
        RoseIntervals r;
        for (int64_t i = 0; i < kIntervals; ++i) {
            r.direction.push_back(i % 997 == 0 ? 99999900 : directionAt(i));
            r.speed.push_back(i % 1009 == 0 ? 99999900 : speedAt(i));
            r.value.push_back(i % 1013 == 0 ? 99999900 : dustAt(i));
        }
        return r;
    }();
    return in;
}

void BM_FrequencyTableYear(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(BuildFrequencyTable(yearOfIntervals(), 16).total);
}
BENCHMARK(BM_FrequencyTableYear)->Unit(benchmark::kMillisecond);

void BM_SpeedTableYear(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(BuildSpeedTable(yearOfIntervals(), 16, kDefaultSpeedBounds).total);
}
BENCHMARK(BM_SpeedTableYear)->Unit(benchmark::kMillisecond);

void BM_ConcentrationTableYear(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(BuildConcentrationTable(yearOfIntervals(), 16).total);
}
BENCHMARK(BM_ConcentrationTableYear)->Unit(benchmark::kMillisecond);

// Model and picture of kind state.range(0), 800 x 600, as the window draws
// it on each change of a setting.
void BM_RosePictureYear(benchmark::State& state) {
    RoseSettings s;
    s.kind = static_cast<RoseKind>(state.range(0));
    s.sectors = 16;
    DiagData data;
    PolarSys rose(data);
    PainterSurface pb(800, 600);
    for (auto _ : state) {
        const RoseModel m = BuildRoseModel(yearOfIntervals(), s, QStringLiteral("Windrose"), kStart, kEnd);
        if (s.kind == RoseKind::Frequency) FillFrequencyRose(rose, m, kStart, kEnd);
        DrawRosePicture(m, rose, pb);
        benchmark::DoNotOptimize(pb.image().constBits());
    }
    state.SetLabel(kRoseKinds[static_cast<size_t>(state.range(0))].code);
}
BENCHMARK(BM_RosePictureYear)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

// The arrays of a year read from the direction, speed and dust files.
void BM_RoseInputFromFilesYear(benchmark::State& state) {
    static QTemporaryDir dir;
    ProgramData pd;
    pd.ConfType = 1;
    pd.DataFolder = dir.path() + QStringLiteral("/");
    pd.IniChan.resize(9);
    pd.IniChan[4] = ChanDef{"m/s", "WG", "Windgeschwindigkeit", 1, 0, {}, {}, 0, 0};
    pd.IniChan[7] = ChanDef{"µg/m³", "PM", "Staub", 1, 0, {}, {}, 0, 0};
    pd.IniChan[8] = ChanDef{"Grad", "WR", "Windrichtung", 36, 4, {}, {}, 0, 0};
    std::vector<double> dir8, spd4, dust7;
    for (int64_t m = 0; m < kIntervals * 10; ++m) {
        dir8.push_back(directionAt(m / 10));
        spd4.push_back(speedAt(m / 10));
        dust7.push_back(dustAt(m / 10));
    }
    bench::writeYear(dir.filePath(QStringLiteral("Kanal08_2023.chn")), dir8);
    bench::writeYear(dir.filePath(QStringLiteral("Kanal04_2023.chn")), spd4);
    bench::writeYear(dir.filePath(QStringLiteral("Kanal07_2023.chn")), dust7);
    size_t n = 0;
    for (auto _ : state) {
        const auto in = BuildRoseInput(pd, 8, 7, kStart, kEnd, 10, false);
        n = in ? in.value().intervals.direction.size() : 0;
        benchmark::DoNotOptimize(n);
    }
    state.counters["intervals"] = static_cast<double>(n);
}
BENCHMARK(BM_RoseInputFromFilesYear)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return lumivex::bench::runGuiBenchmarks<QGuiApplication>(argc, argv);
}
