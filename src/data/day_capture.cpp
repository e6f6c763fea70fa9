/*
 * Counts usable minutes, judges by the count whether a day has enough of them, and reduces a day's
 * minutes to one value. DailyValue does not ask DayCounts, so a caller that wants values of
 * counted days only must test that itself.
 */
#include "data/day_capture.h"

#include <algorithm>
#include <cmath>

#include "data/aggregate.h"
#include "util/day_number.h"

namespace lumivex {

// NaN and infinities fail the comparison with NoValue and need no test of their own.
int64_t UsableMinuteCount(std::span<const double> minutes) {
    const double* v = minutes.data();
    const size_t n = minutes.size();
    int64_t c = 0;
    // Branch-free: a year of minutes is counted for every channel of the
    // capture overview.
    for (size_t m = 0; m < n; ++m) c += static_cast<int64_t>((std::fabs(v[m]) < NoValue) & (v[m] != 0.0));
    return c;
}

int64_t UsablePairCount(std::span<const double> directions, std::span<const double> speeds) {
    const size_t n = std::min(directions.size(), speeds.size());
    int64_t c = 0;
    for (size_t m = 0; m < n; ++m) c += isUsableValue(directions[m]) && isUsableValue(speeds[m]);
    return c;
}

bool DayCounts(int64_t usableMinutes, double capturePercent) {
    // At 0 percent even a day without usable minutes counts.
    return static_cast<double>(usableMinutes) >= capturePercent / 100.0 * kMinutesPerDay;
}

double DailyValue(std::span<const double> dayMinutes, int32_t mode) {
    if (mode == kAggWindDirection) return NoValue;
    return Aggregate(dayMinutes, mode, {}, kCheckLow, kCheckHigh);
}

}  // namespace lumivex
