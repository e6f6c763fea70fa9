// The wind rose over a year of minute data: building the speed/direction
// pairs from the two yearly files, filling the component and drawing it.
#include <benchmark/benchmark.h>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QtEndian>
#include <cmath>

#include "config/program_data.h"
#include "data/wind_rose_series.h"
#include "diagram/polar_sys.h"
#include "drawing/painter_surface.h"
#include "series/wind_rose_fill.h"
#include "util/day_number.h"
#include "util/diag_data.h"

#include "gui_bench_main.h"

namespace {

using namespace lumivex;

constexpr int64_t kYearMinutes = 365 * 1440;
constexpr int kDir = 8, kSpeed = 4;

// A project whose channel 8 (direction, weighted by speed channel 4) holds a
// whole year 2023 of minutes: a slowly turning wind with calm spells.
const ProgramData& yearProject() {
    static QTemporaryDir dir;
    static const ProgramData pd = [] {
        ProgramData p;
        p.ConfType = 1;
        p.DataFolder = dir.path() + QStringLiteral("/");
        p.IniChan.resize(9);
        p.IniChan[kSpeed] = ChanDef{"m/s", "WG", "Windgeschwindigkeit", 1, 0, {}, {}, 0, 0};
        p.IniChan[kDir] = ChanDef{"Grad", "WR", "Windrichtung", 36, kSpeed, {}, {}, 0, 0};
        for (const auto& [chan, value] :
             {std::pair{kSpeed, +[](int64_t m) { return 0.3 + 4.0 * std::fabs(std::sin(m / 700.0)); }},
              std::pair{kDir, +[](int64_t m) { return 1.0 + std::fmod(m * 0.37, 359.0); }}}) {
            QByteArray bytes(1024 + 8 * kYearMinutes, '\0');
            for (int64_t m = 0; m < kYearMinutes; ++m)
                qToLittleEndian<double>(value(m), bytes.data() + 1024 + 8 * m);
            QFile f(dir.filePath(QStringLiteral("Kanal%1_2023.chn").arg(chan, 2, 10, QLatin1Char('0'))));
            if (f.open(QIODevice::WriteOnly)) f.write(bytes);
        }
        return p;
    }();
    return pd;
}

const double kStart = dayNumberOf(2023, 1, 1, 0);
const double kEnd = dayNumberOf(2023, 12, 31, 1439);

// Pairs of a year in intervals of state.range(0) minutes.
void BM_WindRoseSeriesYear(benchmark::State& state) {
    const ProgramData& pd = yearProject();
    size_t pairs = 0;
    for (auto _ : state) {
        const auto s =
            BuildWindRoseSeries(pd, kDir, kStart, kEnd, static_cast<int32_t>(state.range(0)), false);
        pairs = s ? s.value().count() : 0;
        benchmark::DoNotOptimize(pairs);
    }
    state.counters["pairs"] = static_cast<double>(pairs);
}
BENCHMARK(BM_WindRoseSeriesYear)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

// Filling a component with a year of minute pairs and drawing it 800 x 600.
void BM_WindRoseFillAndDrawYear(benchmark::State& state) {
    const auto series = BuildWindRoseSeries(yearProject(), kDir, kStart, kEnd, 1, false);
    DiagData data;
    PolarSys rose(data);
    PainterSurface pb(800, 600);
    for (auto _ : state) {
        FillWindRose(rose, series.value(), kStart, kEnd);
        rose.Paint(pb);
        benchmark::DoNotOptimize(pb.image().constBits());
    }
    state.counters["items"] = static_cast<double>(rose.mListCount());
}
BENCHMARK(BM_WindRoseFillAndDrawYear)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return lumivex::bench::runGuiBenchmarks<QGuiApplication>(argc, argv);
}
