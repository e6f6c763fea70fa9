#include "util/day_number.h"

#include <gtest/gtest.h>

#include "util/rounding.h"

namespace lumivex {
namespace {

struct DateCase {
    const char* name;
    int y, m, d;
    int64_t day;
};

TEST(DayNumber, KnownDates) {
    const DateCase cases[] = {
        {"epoch", 1899, 12, 30, 0},
        {"first of 1900", 1900, 1, 1, 2},
        {"diagram default XLow", 2002, 1, 1, 37257},
        {"leap day 2024", 2024, 2, 29, 45351},
        {"first of 2024", 2024, 1, 1, 45292},
        {"before the epoch", 1899, 12, 1, -29},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(dayNumberOf(c.y, c.m, c.d), c.day);
        const CivilDate back = civilDateOf(static_cast<double>(c.day) + 0.75);
        EXPECT_EQ(back.year, c.y);
        EXPECT_EQ(back.month, c.m);
        EXPECT_EQ(back.day, c.d);
    }
}

TEST(DayNumber, TimeOfDayRoundsToSecondsAndCarriesIntoNextDay) {
    const CivilDateTime a = civilDateTimeOf(dayNumberOf(2024, 3, 15, 630));
    EXPECT_EQ(a.hour, 10);
    EXPECT_EQ(a.minute, 30);
    EXPECT_EQ(a.second, 0);
    const CivilDateTime b = civilDateTimeOf(45292.0 - 1e-9);  // just before 1 Jan 2024
    EXPECT_EQ(b.date.year, 2024);
    EXPECT_EQ(b.date.day, 1);
    EXPECT_EQ(b.hour, 0);
    EXPECT_EQ(dayOfYear(dayNumberOf(2024, 12, 31, 0)), 366);
    EXPECT_EQ(dayOfYear(dayNumberOf(2023, 12, 31, 0)), 365);
}

TEST(Rounding, HalfEvenAndInt32Range) {
    EXPECT_EQ(roundHalfEven(2.5), 2.0);
    EXPECT_EQ(roundHalfEven(3.5), 4.0);
    EXPECT_EQ(roundHalfEven(-2.5), -2.0);
    EXPECT_EQ(roundToInt32(2147483647.4).value(), 2147483647);
    EXPECT_FALSE(roundToInt32(2147483647.6).has_value());
    EXPECT_FALSE(roundToInt32(-2147483649.0).has_value());
    EXPECT_FALSE(roundToInt32(std::nan("")).has_value());
}

}  // namespace
}  // namespace lumivex
