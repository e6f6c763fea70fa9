#include "util/interval_grid.h"

#include <cmath>
#include <cstdint>

namespace lumivex {

namespace {
constexpr int64_t kSecondsPerDay = 86400;

int64_t wholeSeconds(double dayNumber) {
    return std::llround(dayNumber * static_cast<double>(kSecondsPerDay));
}

int64_t floorDiv(int64_t a, int64_t b) {
    int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

double fromSeconds(int64_t s) {
    return static_cast<double>(s) / static_cast<double>(kSecondsPerDay);
}

// The grid point at or before v; whole days are grid points of every interval.
double snapDown(double v, int64_t grid) {
    return fromSeconds(floorDiv(wholeSeconds(v), grid) * grid);
}
}  // namespace

double snapTime(double t, double prev, int intervalMinutes) {
    if (intervalMinutes <= 0 || !std::isfinite(t)) return t;
    const int64_t grid = static_cast<int64_t>(intervalMinutes) * 60;
    const int64_t s = wholeSeconds(t);
    const int64_t p = std::isfinite(prev) ? wholeSeconds(prev) : s;
    int64_t q = floorDiv(s, grid);
    if (s > p && q * grid != s) ++q;
    return fromSeconds(q * grid);
}

GridPeriod snapPeriodToGrid(GridPeriod p, int intervalMinutes) {
    if (intervalMinutes <= 0 || !std::isfinite(p.start) || !std::isfinite(p.end)) return p;
    const int64_t grid = static_cast<int64_t>(intervalMinutes) * 60;
    GridPeriod out{snapDown(p.start, grid), snapDown(p.end, grid)};
    if (out.end == out.start) out.end = fromSeconds(wholeSeconds(out.start) + kSecondsPerDay / 24);
    return out;
}

}  // namespace lumivex
