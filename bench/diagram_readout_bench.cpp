// The readout under the mouse on a year of minute points: one lookup per
// mouse move.
#include <benchmark/benchmark.h>
#include <cmath>

#include "diagram/polar_sys.h"
#include "ui/main_window/diagram_readout.h"
#include "util/day_number.h"
#include "util/diag_data.h"

namespace {

using namespace lumivex;

// Fills the table with a year of points, then times single lookups while the x position wanders
// across a 1000 x 600 area.
void BM_NearestDiagramPointYear(benchmark::State& state) {
    constexpr size_t kMinutes = 365 * 1440;
    DiagData data;
    PolarSys KS(data);
    const double start = dayNumberOf(2023, 1, 1, 0);
    data.resize(kMinutes);
    for (size_t i = 0; i < kMinutes; ++i) {
        data.at(0, i) = start + static_cast<double>(i) * kOneMinute;
        data.at(1, i) = 5 + std::sin(static_cast<double>(i) / 500.0);
    }
    // The lookup gets only KS, so the point count and the time range have to be set there to match
    // the rows filled above.
    KS.SetArray(static_cast<int32_t>(kMinutes));
    KS.setXLow(start);
    KS.setXHigh(start + 365);
    double x = 40;
    for (auto _ : state) {
        const auto p = NearestDiagramPoint(KS, 1000, 600, x);
        benchmark::DoNotOptimize(p);
        // Steps through 40, 47 and so on up to 964, then starts again at 40, so the lookups are
        // spread over the year instead of repeating one place.
        x = x >= 960 ? 40 : x + 7;
    }
}
BENCHMARK(BM_NearestDiagramPointYear)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
