// The screen diagram of minute values: a full year (525,600 points, 1 % of
// them missing) and one day, at 1600 x 900 on the screen picture, including
// the hand-over of the finished picture.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <cmath>
#include <random>

#include "drawing/line_diagram.h"
#include "drawing/painter_surface.h"
#include "util/day_number.h"

#include "gui_bench_main.h"

namespace {

using namespace lumivex;

// The table together with the settings and row count that describe it; count must equal the rows
// filled in data, as both go to the drawing call.
struct Series {
    DiagData data;
    LineDiagramSettings settings;
    int count = 0;
};

// Makes a random walk with a daily wave on top, one row per minute from 1 January 2024. The fixed
// seed repeats the same curve on each run.
Series minuteSeries(int days) {
    Series s;
    const double start = static_cast<double>(dayNumberOf(2024, 1, 1));
    s.count = days * 1440;
    s.data.resize(static_cast<size_t>(s.count));
    std::mt19937 rng(20240101);
    std::uniform_real_distribution<double> noise(-1.0, 1.0);
    std::bernoulli_distribution gap(0.01);
    double v = 5;
    for (int i = 0; i < s.count; ++i) {
        // The walk moves by at most 0.3 a minute and is held within 0.2 to 25. The wave is added
        // afterwards, so plotted values can reach from -1.8 to 27.
        v = std::clamp(v + 0.3 * noise(rng), 0.2, 25.0);
        s.data.at(0, i) = start + i / 1440.0;
        // 99999900 marks a missing value. The walk goes on during a gap, so the curve resumes near
        // where it left off.
        s.data.at(1, i) = gap(rng) ? 99999900.0 : v + 2 * std::sin(i * 2 * M_PI / 1440);
        // The third column has no values at all, leaving one curve to draw.
        s.data.at(2, i) = 99999900.0;
    }
    s.settings.XLow = start;
    s.settings.XHigh = start + days;
    s.settings.Y1Low = s.settings.Y1High = kAutoYRange;
    s.settings.HeadLine = "Messstation - Windgeschwindigkeit";
    s.settings.HeadLine2 = "1 Minute";
    s.settings.Einheit = "m/s";
    s.settings.Hilfslinie1 = 15;
    s.settings.showMittel = true;
    return s;
}

// Series and surface are prepared once outside the timing; fetching the image inside the loop
// counts the picture's hand-over too.
void drawSeries(benchmark::State& state, int days) {
    const Series s = minuteSeries(days);
    PainterSurface pb(1600, 900);
    for (auto _ : state) {
        DrawLineDiagram(pb, s.settings, s.data, s.count);
        benchmark::DoNotOptimize(pb.image().constBits());
    }
    state.counters["points"] = s.count;
}

void BM_LineDiagramYearOfMinutes(benchmark::State& state) {
    drawSeries(state, 365);
}
void BM_LineDiagramDayOfMinutes(benchmark::State& state) {
    drawSeries(state, 1);
}

// Seven repetitions, of which only the aggregates such as mean and median are reported, so a
// single disturbed run stands out less.
BENCHMARK(BM_LineDiagramYearOfMinutes)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_LineDiagramDayOfMinutes)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    return lumivex::bench::runGuiBenchmarks<QGuiApplication>(argc, argv);
}
