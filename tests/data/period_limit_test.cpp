// The hundred-year bound of a period, at its edges.
#include <gtest/gtest.h>

#include <limits>

#include "data/period_limit.h"

namespace lumivex {
namespace {

// The minute counts from midnight of the given day, so 720 is noon.
double at(int y, int m, int d, int minute = 0) {
    return dayNumberOf(y, m, d, minute);
}

// The bound follows the calendar and not a fixed number of days: 13 March 2024 to 13 March 2124 is
// allowed, one minute more is not. 29 February 2000 has no counterpart in 2100, and 1 March is
// already too late.
TEST(PeriodLimit, AHundredCalendarYearsAndNoMore) {
    const struct {
        const char* name;
        double start, end;
        bool tooLong;
    } rows[] = {
        {"exactly_a_hundred_years", at(2024, 3, 13), at(2124, 3, 13), false},
        {"a_minute_more", at(2024, 3, 13), at(2124, 3, 13, 1), true},
        {"from_noon_to_noon", at(2024, 3, 13, 720), at(2124, 3, 13, 720), false},
        {"leap_day_to_the_28th", at(2024, 2, 29), at(2124, 2, 29), false},
        {"leap_day_to_a_year_without_one", at(2000, 2, 29), at(2100, 3, 1), true},
        {"to_the_calendars_last_day", at(2024, 1, 1), at(9999, 12, 31), true},
        {"from_year_one", at(1, 1, 1), at(2024, 1, 1), true},
        {"the_last_hundred_years_of_the_calendar", at(9899, 12, 31), at(9999, 12, 31), false},
        {"reversed", at(2124, 3, 13), at(1024, 3, 13), false},
        {"empty", at(2024, 3, 13), at(2024, 3, 13), false},
        {"infinite_end", at(2024, 3, 13), std::numeric_limits<double>::infinity(), true},
        {"nan_end", at(2024, 3, 13), std::numeric_limits<double>::quiet_NaN(), false},
    };
    // A reversed, empty or NaN period is not too long, so a false result does not mean that the
    // period is usable.
    for (const auto& row : rows) EXPECT_EQ(exceedsMaxPeriod(row.start, row.end), row.tooLong) << row.name;
}

}  // namespace
}  // namespace lumivex
