// The screen picture's line throughput: a year of 1-minute segments
// (525,600, as the line diagram hands them over in one DrawLines call) and
// the same segments one DrawLine at a time, on a 1600 x 900 picture.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <cmath>
#include <vector>

#include "drawing/painter_surface.h"

#include "gui_bench_main.h"

namespace {

// Builds one connected curve: a segment's end is computed with the same expressions as the next
// one's start. x runs from 40 to 1570, about 343 segments to a pixel column, and y stays within
// 450 ± 360, so all of it lies inside the 1600 x 900 picture.
std::vector<lumivex::SurfaceSegment> yearOfSegments() {
    constexpr int n = 525600;
    std::vector<lumivex::SurfaceSegment> segs;
    segs.reserve(n);
    auto y = [](int i) { return 450 + 300 * std::sin(i / 9000.0) + 60 * std::sin(i / 37.0); };
    for (int i = 0; i < n; ++i) {
        const double x1 = 40 + i * (1530.0 / n), x2 = 40 + (i + 1) * (1530.0 / n);
        segs.push_back({x1, y(i), x2, y(i + 1)});
    }
    return segs;
}

// The segments and the surface are made before the loop, so only drawing is timed. Nothing here
// clears the picture between passes; each draws over the last.
void BM_DrawLinesYear(benchmark::State& state) {
    const auto segs = yearOfSegments();
    lumivex::PainterSurface pb(1600, 900);
    for (auto _ : state) {
        pb.DrawLines(segs, 0xFF);
        benchmark::DoNotOptimize(pb.image().constBits());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(segs.size()));
}
BENCHMARK(BM_DrawLinesYear)->Unit(benchmark::kMillisecond);

// Uses the same segments, colour value and item count as the benchmark above, so the two
// items-per-second figures compare directly.
void BM_DrawLineEachYear(benchmark::State& state) {
    const auto segs = yearOfSegments();
    lumivex::PainterSurface pb(1600, 900);
    for (auto _ : state) {
        for (const auto& s : segs) pb.DrawLine(s.x1, s.y1, s.x2, s.y2, 0xFF);
        benchmark::DoNotOptimize(pb.image().constBits());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(segs.size()));
}
BENCHMARK(BM_DrawLineEachYear)->Unit(benchmark::kMillisecond);

// Measures one short text over and over on the same surface; no drawing is involved.
void BM_TextWidth(benchmark::State& state) {
    lumivex::PainterSurface pb(1600, 900);
    for (auto _ : state) benchmark::DoNotOptimize(pb.TextWidth("12:45"));
}
BENCHMARK(BM_TextWidth);

}  // namespace

int main(int argc, char** argv) {
    return lumivex::bench::runGuiBenchmarks<QGuiApplication>(argc, argv);
}
