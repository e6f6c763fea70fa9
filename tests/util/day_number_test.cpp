/*
 * Checks the conversion between calendar dates and day numbers, where 30 December 1899 is day 0,
 * together with the leap year rules and the rounding helpers. Tables of named cases run through
 * parameterized tests: dates go to a day number and back, and year lengths are compared with
 * differences of day numbers. Times of day are rounded to the second, halves to the even
 * neighbour.
 */
#include "util/day_number.h"

#include <gtest/gtest.h>

#include "util/rounding.h"

namespace lumivex {
namespace {

struct DateCase {
    const char* name;
    int y, m, d;
    // Whole days from the epoch, negative before it.
    int64_t day;
};
// GoogleTest finds this overload by argument lookup and prints the case name in failures instead
// of the raw bytes.
void PrintTo(const DateCase& row, std::ostream* os) {
    *os << row.name;
}

class KnownDates : public ::testing::TestWithParam<DateCase> {};

TEST_P(KnownDates, DayNumberAndBack) {
    const DateCase& c = GetParam();
    EXPECT_EQ(dayNumberOf(c.y, c.m, c.d), c.day);
    // A time of 18:00 must not change the date. Before the epoch this needs rounding down: -29 +
    // 0.75 = -28.25 belongs to day -29, while cutting off the fraction would give -28.
    const CivilDate back = civilDateOf(static_cast<double>(c.day) + 0.75);
    EXPECT_EQ(back.year, c.y);
    EXPECT_EQ(back.month, c.m);
    EXPECT_EQ(back.day, c.d);
}

// The rows can be checked against one another: 1 January 2024 is 45292, and 31 + 28 days later is
// 29 February, 45351.
INSTANTIATE_TEST_SUITE_P(Dates, KnownDates,
                         ::testing::Values(DateCase{"epoch", 1899, 12, 30, 0},
                                           DateCase{"first_of_1900", 1900, 1, 1, 2},
                                           DateCase{"diagram_default_XLow", 2002, 1, 1, 37257},
                                           DateCase{"leap_day_2024", 2024, 2, 29, 45351},
                                           DateCase{"first_of_2024", 2024, 1, 1, 45292},
                                           DateCase{"before_the_epoch", 1899, 12, 1, -29}),
                         [](const auto& info) { return std::string(info.param.name); });

struct LeapCase {
    const char* name;
    int year;
    bool leap;
};

class LeapYears : public ::testing::TestWithParam<LeapCase> {};

TEST_P(LeapYears, FebruaryAndYearLength) {
    const LeapCase& c = GetParam();
    EXPECT_EQ(isLeapYear(c.year), c.leap);
    EXPECT_EQ(daysInMonth(c.year, 2), c.leap ? 29 : 28);
    EXPECT_EQ(daysInYear(c.year), c.leap ? 366 : 365);
    // Ties two calculations together: the distance between two New Year's Days must equal the
    // length of the year.
    EXPECT_EQ(dayNumberOf(c.year + 1, 1, 1) - dayNumberOf(c.year, 1, 1), daysInYear(c.year))
        << "the calendar of day numbers agrees";
}

INSTANTIATE_TEST_SUITE_P(Years, LeapYears,
                         ::testing::Values(LeapCase{"century_1900_is_common", 1900, false},
                                           LeapCase{"fourth_century_2000_is_leap", 2000, true},
                                           LeapCase{"fourth_year_2024_is_leap", 2024, true},
                                           LeapCase{"plain_year_2023_is_common", 2023, false},
                                           LeapCase{"century_2100_is_common", 2100, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DayNumber, TimeOfDayRoundsToSecondsAndCarriesIntoNextDay) {
    // The fourth argument is the minute of the day: 630 = 10 * 60 + 30.
    const CivilDateTime a = civilDateTimeOf(dayNumberOf(2024, 3, 15, 630));
    EXPECT_EQ(a.hour, 10);
    EXPECT_EQ(a.minute, 30);
    EXPECT_EQ(a.second, 0);
    // 1e-9 day is about 0.09 ms. Rounded to seconds, the time becomes 24:00:00, which has to carry
    // into the next day, here also into the next month and year.
    const CivilDateTime b = civilDateTimeOf(45292.0 - 1e-9);  // just before 1 Jan 2024
    EXPECT_EQ(b.date.year, 2024);
    EXPECT_EQ(b.date.day, 1);
    EXPECT_EQ(b.hour, 0);
    // Days of the year count from 1, so the last day equals the year's length.
    EXPECT_EQ(dayOfYear(dayNumberOf(2024, 12, 31, 0)), 366);
    EXPECT_EQ(dayOfYear(dayNumberOf(2023, 12, 31, 0)), 365);
}

TEST(Rounding, HalfEvenAndInt32Range) {
    EXPECT_EQ(roundHalfEven(2.5), 2.0);
    EXPECT_EQ(roundHalfEven(3.5), 4.0);
    EXPECT_EQ(roundHalfEven(-2.5), -2.0);
    // The range applies to the rounded value: .4 rounds down to the largest int32, while .6 rounds
    // to 2147483648, which no longer fits. Out of range and NaN give an empty result.
    EXPECT_EQ(roundToInt32(2147483647.4).value(), 2147483647);
    EXPECT_FALSE(roundToInt32(2147483647.6).has_value());
    EXPECT_FALSE(roundToInt32(-2147483649.0).has_value());
    EXPECT_FALSE(roundToInt32(std::nan("")).has_value());
}

struct HalfCase {
    const char* name;
    double value;
    int32_t rounded;
};

class RoundsHalvesToEven : public ::testing::TestWithParam<HalfCase> {};

// Both conversions take halves to the even neighbour, not away from zero.
TEST_P(RoundsHalvesToEven, AsDoubleAndAsInt32) {
    const HalfCase& c = GetParam();
    EXPECT_EQ(roundHalfEven(c.value), static_cast<double>(c.rounded));
    const auto i = roundToInt32(c.value);
    // Must stop the test here, since reading an empty optional below is undefined.
    ASSERT_TRUE(i.has_value());
    EXPECT_EQ(*i, c.rounded);
}

// 2.5000001 is no tie and goes up to the nearer 3; 2147483646.5 is a tie and goes down to the even
// number.
INSTANTIATE_TEST_SUITE_P(
    Halves, RoundsHalvesToEven,
    ::testing::Values(HalfCase{"half_down_to_even_2", 2.5, 2}, HalfCase{"half_up_to_even_4", 3.5, 4},
                      HalfCase{"negative_half_to_even", -2.5, -2}, HalfCase{"half_to_zero", 0.5, 0},
                      HalfCase{"just_above_half", 2.5000001, 3},
                      HalfCase{"largest_half_below_the_range", 2147483646.5, 2147483646}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lumivex
