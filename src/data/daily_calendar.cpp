/*
 * Turns a run of minute values into a calendar: one value per day, counts per month, and a class
 * for each day. ComputeCalendar cuts the minutes into days of 1440, collects the range of valid
 * daily values on the way, then sets the class bounds from the limits or, without any, from that
 * range. Classes are assigned in a second pass because the range is known only after the last day.
 */
#include "data/daily_calendar.h"

#include <algorithm>
#include <cmath>

#include "data/aggregate.h"
#include "data/day_capture.h"
#include "util/day_number.h"

namespace lumivex {

namespace {

// A limit of 0, a NaN, or a magnitude of NoValue or more means that no limit is set.
bool hasLimit(double limit) {
    return limit != 0 && std::fabs(limit) < NoValue;
}

}  // namespace

int CalendarClasses::classOf(double v) const {
    if (count == 0 || !(std::fabs(v) < NoValue)) return -1;
    // The comparison is strict, like the overLimit counts: with bounds 10 and 20, the value 10
    // gets class 0, 10.5 class 1 and 25 class 2.
    int k = 0;
    while (k < static_cast<int>(upper.size()) && v > upper[static_cast<size_t>(k)]) ++k;
    return k;
}

DailyCalendar ComputeCalendar(const CalendarInput& in) {
    DailyCalendar out;
    out.daySum = in.mode == kAggSum;
    const bool l1 = hasLimit(in.limit1) && in.mode != kAggWindDirection;
    const bool l2 = hasLimit(in.limit2) && in.mode != kAggWindDirection;
    if (l1) out.limit1 = in.limit1;
    if (l2) out.limit2 = in.limit2;

    out.days.reserve(static_cast<size_t>(std::max<int64_t>(0, in.days)));
    // Starting inverted makes lo <= hi true only once a valid daily value was seen; the code below
    // relies on that.
    double lo = NoValue, hi = -NoValue;
    for (int64_t j = 0; j < in.days; ++j) {
        CalendarDay d;
        d.day = in.firstDay + j;
        // With 3000 minutes, day 2 starts at 2880 and gets the remaining 120; day 3 would start at
        // 4320 and gets an empty span.
        const size_t from = static_cast<size_t>(j * 1440);
        const std::span<const double> minutes =
            from < in.minutes.size()
                ? in.minutes.subspan(from, std::min<size_t>(1440, in.minutes.size() - from))
                : std::span<const double>{};
        d.usableMinutes = UsableMinuteCount(minutes);
        d.counted = DayCounts(d.usableMinutes, in.capturePercent);
        if (d.counted) d.value = DailyValue(minutes, in.mode);
        if (std::fabs(d.value) < NoValue) {
            lo = std::min(lo, d.value);
            hi = std::max(hi, d.value);
        }
        const CivilDate date = civilDateOf(static_cast<double>(d.day));
        if (out.months.empty() || out.months.back().month != date.month ||
            out.months.back().year != date.year)
            out.months.push_back({date.year, date.month});
        CalendarMonth& month = out.months.back();
        if (d.counted) ++month.daysCounted;
        if (std::fabs(d.value) < NoValue) {
            month.overLimit1 += l1 && d.value > in.limit1;
            month.overLimit2 += l2 && d.value > in.limit2;
        }
        out.days.push_back(d);
    }

    CalendarClasses& c = out.classes;
    if (l1 || l2) {
        c.byLimits = true;
        if (l2) c.upper.push_back(in.limit2);
        if (l1) c.upper.push_back(in.limit1);
        std::sort(c.upper.begin(), c.upper.end());
        c.count = static_cast<int>(c.upper.size()) + 1;
    } else if (lo <= hi) {
        c.low = lo;
        c.high = hi;
        if (hi > lo) {
            const double w = (hi - lo) / kCalendarEqualClasses;
            // The top class has no bound of its own, so rounding in lo + w * k cannot push hi out
            // of the last class.
            for (int k = 1; k < kCalendarEqualClasses; ++k) c.upper.push_back(lo + w * k);
            c.count = kCalendarEqualClasses;
        } else {
            c.count = 1;
        }
    }
    if (c.byLimits && lo <= hi) {
        c.low = lo;
        c.high = hi;
    }
    for (CalendarDay& d : out.days) d.valueClass = c.classOf(d.value);
    return out;
}

}  // namespace lumivex
