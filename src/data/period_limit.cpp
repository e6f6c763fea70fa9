/*
 * Moves the start's calendar date on by the maximum number of years, keeping its time of day, and
 * compares the end with that.
 */
#include "data/period_limit.h"

#include <algorithm>
#include <cmath>

namespace lumivex {

bool exceedsMaxPeriod(DayNumber start, DayNumber end) {
    // Written negated so that a NaN also leaves here.
    if (!(end > start)) return false;
    if (!std::isfinite(start) || !std::isfinite(end)) return true;
    const CivilDate s = civilDateOf(start);
    const int year = s.year + kMaxPeriodYears;
    const int day = std::min(s.day, daysInMonth(year, s.month));
    const double limit = static_cast<double>(dayNumberOf(year, s.month, day)) + (start - std::floor(start));
    return end > limit;
}

}  // namespace lumivex
