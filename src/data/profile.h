#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "data/data_values.h"
#include "util/day_number.h"

namespace lumivex {

// Profiles: when in the day, the week and the year a quantity is high. The
// interval values of a period are put into classes by the hour of the day,
// the day of the week or the month of their class time, and each class gets
// its mean and its spread. The files hold local standard time all year, so
// every day has 24 hours and no class time moves with daylight saving time.

enum class ProfileBy { Hour, Weekday, Month };

// One class. key: the hour 0..23, the weekday 0 (Monday) .. 6 (Sunday), or
// the month 1..12. count: interval values with a value in the class. mean:
// their mean; for a wind direction the vector mean of their directions (unit
// vectors, 0 < mean <= 360, NoValue when they cancel, up to rounding). The
// percentiles are nearest-rank (the value at rank ceil(p / 100 x count) in
// ascending order); a wind direction has none. NoValue without values.
struct ProfileClass {
    int key = 0;
    int64_t count = 0;
    double mean = NoValue;
    double p5 = NoValue;
    double p25 = NoValue;
    double p75 = NoValue;
    double p95 = NoValue;
};

struct ProfileInput {
    // The period; its months are the month classes.
    DayNumber start = 0;
    DayNumber end = 0;
    int32_t interval = 1;  // minutes per interval
    // Interval values, NoValue where an interval has none. With starts empty
    // value i belongs to the interval starting at start + i * interval / 1440;
    // otherwise starts[i] is its start.
    std::span<const double> values;
    std::span<const DayNumber> starts;
    // An interval's class time: its start (projects) or its end, where the
    // time stamps stand (stations). An interval ending at midnight then
    // belongs to hour 0 of the next day.
    bool stampsAtEnd = false;
    bool windDirection = false;
};

// The classes: 24 hours, 7 weekdays, or the months the period touches in
// calendar order (January first, each month once however many years the
// period spans). Classes without values are listed with count 0.
// Allocation-free after the first calls on a thread apart from the result.
std::vector<ProfileClass> ComputeProfile(const ProfileInput& in, ProfileBy by);

// Weekday of a whole day number: 0 Monday .. 6 Sunday (day 0, 30 December
// 1899, was a Saturday).
int WeekdayOf(int64_t day);

}  // namespace lumivex
