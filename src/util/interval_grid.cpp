/*
 * Snaps times to multiples of the interval, counted in whole seconds from day number 0. snapTime
 * chooses its direction from the previous value, while snapPeriodToGrid takes both ends down.
 */
#include "util/interval_grid.h"
#include "util/day_seconds.h"

#include <cmath>
#include <cstdint>

namespace lumivex {

namespace {
// The grid point at or before v; whole days are grid points of every interval.
double snapDown(double v, int64_t grid) {
    return dayNumberOfSeconds(floorDiv(wholeSecondsOf(v), grid) * grid);
}
}  // namespace

double snapTime(double t, double prev, int intervalMinutes) {
    if (intervalMinutes <= 0 || !std::isfinite(t)) return t;
    const int64_t grid = static_cast<int64_t>(intervalMinutes) * 60;
    const int64_t s = wholeSecondsOf(t);
    // A prev that is not finite counts as no movement, so t snaps down.
    const int64_t p = std::isfinite(prev) ? wholeSecondsOf(prev) : s;
    int64_t q = floorDiv(s, grid);
    // On a 10-minute grid 00:12 becomes 00:20 when prev was 00:10, but 00:10 when prev was 00:15.
    if (s > p && q * grid != s) ++q;
    return dayNumberOfSeconds(q * grid);
}

GridPeriod snapPeriodToGrid(GridPeriod p, int intervalMinutes) {
    if (intervalMinutes <= 0 || !std::isfinite(p.start) || !std::isfinite(p.end)) return p;
    const int64_t grid = static_cast<int64_t>(intervalMinutes) * 60;
    GridPeriod out{snapDown(p.start, grid), snapDown(p.end, grid)};
    if (out.end == out.start) out.end = dayNumberOfSeconds(wholeSecondsOf(out.start) + kSecondsPerDay / 24);
    return out;
}

}  // namespace lumivex
