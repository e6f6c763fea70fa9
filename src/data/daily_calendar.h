#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "data/data_values.h"

namespace lumivex {

// The calendar of daily values: each day of a period with the statistics'
// daily value (day_capture.h), the days over the limits per month, and the
// value classes the calendar colours its days by.

struct CalendarInput {
    int64_t firstDay = 0;  // whole day number of the first day
    int64_t days = 0;
    // Minute m belongs to day firstDay + m / 1440; minutes beyond the span
    // are missing.
    std::span<const double> minutes;
    int32_t mode = 1;  // the channel's aggregation mode
    double capturePercent = 75;
    // Limits; 0 or a magnitude of NoValue or more means none.
    double limit1 = 0;
    double limit2 = 0;
};

struct CalendarDay {
    int64_t day = 0;
    int64_t usableMinutes = 0;
    bool counted = false;    // enough usable minutes (DayCounts)
    double value = NoValue;  // the daily value of a counted day
    int valueClass = -1;     // CalendarClasses::classOf(value); -1 without value
};

struct CalendarMonth {
    int year = 0;
    int month = 0;
    int daysCounted = 0;
    // Counted days whose value is strictly above the limit; 0 without it.
    int overLimit1 = 0;
    int overLimit2 = 0;
};

// Value classes, ascending: class k holds the values up to upper[k]
// (included) and above upper[k - 1]; the last class everything above.
// byLimits: the bounds are the channel's limits (limit 2, then limit 1: below
// limit 2, between, above limit 1), else equal-width classes over low..high,
// the range of the period's daily values.
struct CalendarClasses {
    bool byLimits = false;
    std::vector<double> upper;
    double low = NoValue;
    double high = NoValue;
    int count = 0;  // 0 when no day has a value

    int classOf(double v) const;
};

struct DailyCalendar {
    std::vector<CalendarDay> days;
    std::vector<CalendarMonth> months;  // every month the days touch, in order
    CalendarClasses classes;
    double limit1 = NoValue;  // the limits in use
    double limit2 = NoValue;
    bool daySum = false;  // a sum channel: the daily value is the day's sum
};

// Classes without limits: this many of equal width.
constexpr int kCalendarEqualClasses = 5;

DailyCalendar ComputeCalendar(const CalendarInput& in);

}  // namespace lumivex
