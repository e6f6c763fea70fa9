/*
 * Checks texts made from number and date patterns, in which "." and "/" stand for the locale's own
 * separators. Tables of cases run one value and pattern through an English and a German locale, so
 * the two expected texts differ in separators alone. Further tests cover time steps with
 * accumulated rounding error, values outside the date range, and a locale whose short date offers
 * no separator.
 */
#include "util/pattern_format.h"

#include <gtest/gtest.h>

#include "util/day_number.h"

namespace lumivex {
namespace {

struct NumberCase {
    const char* name;
    double value;
    // 0 is a digit that is written in any case, # one that is written only when needed: "0.0#"
    // turns 12.5 into 12.5 and 12.25 into 12.25.
    const char* pattern;
    const char* english;
    const char* german;
};
void PrintTo(const NumberCase& row, std::ostream* os) {
    *os << row.name;
}

class NumberPattern : public ::testing::TestWithParam<NumberCase> {};

TEST_P(NumberPattern, FormatsInBothLocales) {
    const NumberCase& c = GetParam();
    EXPECT_EQ(formatNumberPattern(c.value, c.pattern, QLocale(QLocale::English, QLocale::UnitedStates)),
              c.english);
    EXPECT_EQ(formatNumberPattern(c.value, c.pattern, QLocale(QLocale::German, QLocale::Germany)), c.german);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, NumberPattern,
    ::testing::Values(NumberCase{"one_decimal", 12.34, "######0.0", "12.3", "12,3"},
                      NumberCase{"pads_decimals", 7, "######0.00", "7.00", "7,00"},
                      NumberCase{"leading_zero_below_one", 0.125, "######0.000", "0.125", "0,125"},
                      NumberCase{"whole_rounds_up", 2.7, "######0", "3", "3"},
                      NumberCase{"exact_tie_to_even", 2.5, "######0", "2", "2"},
                      NumberCase{"tie_in_decimals_to_even", 0.25, "######0.0", "0.2", "0,2"},
                      NumberCase{"binary_value_below_tie_rounds_down", 0.15, "######0.0", "0.1", "0,1"},
                      NumberCase{"negative", -3.46, "######0.0", "-3.5", "-3,5"},
                      NumberCase{"negative_rounding_to_zero_has_no_sign", -0.04, "######0.0", "0.0", "0,0"},
                      NumberCase{"optional_decimal_used", 12.25, "########0.0#", "12.25", "12,25"},
                      NumberCase{"optional_decimal_dropped", 12.5, "########0.0#", "12.5", "12,5"},
                      NumberCase{"optional_decimal_rounded", 3.14159, "########0.0#", "3.14", "3,14"},
                      NumberCase{"no_grouping", 1234567.891, "######0.0", "1234567.9", "1234567,9"},
                      NumberCase{"more_digits_than_pattern", 123456789012.0, "######0", "123456789012",
                                 "123456789012"},
                      NumberCase{"literal_suffix_kept", 5, "0.0 m/s", "5.0 m/s", "5,0 m/s"}),
    [](const auto& info) { return std::string(info.param.name); });

// The unnamed namespace keeps this type local, so another test source can have its own DateCase.
struct DateCase {
    const char* name;
    int year, month, day, hour, minute, second;
    const char* pattern;
    const char* english;  // en_US: "/" and ":"
    const char* german;   // de_DE: "." and ":"
};
void PrintTo(const DateCase& row, std::ostream* os) {
    *os << row.name;
}

class DatePattern : public ::testing::TestWithParam<DateCase> {};

TEST_P(DatePattern, FormatsWithLocaleSeparators) {
    const DateCase& c = GetParam();
    // Dividing by 86400.0 keeps the fraction; with an integer divisor the time would become 0.
    const DayNumber t = static_cast<double>(dayNumberOf(c.year, c.month, c.day)) +
                        (c.hour * 3600 + c.minute * 60 + c.second) / 86400.0;
    EXPECT_EQ(formatDatePattern(t, c.pattern, QLocale(QLocale::English, QLocale::UnitedStates)), c.english);
    EXPECT_EQ(formatDatePattern(t, c.pattern, QLocale(QLocale::German, QLocale::Germany)), c.german);
}

// "mm" means minutes after hours and the month elsewhere, while "nn" is minutes. Seconds are cut,
// not rounded: 10:14:59 still shows 10:14.
INSTANTIATE_TEST_SUITE_P(
    Rows, DatePattern,
    ::testing::Values(
        DateCase{"time_minutes_after_hours", 2024, 3, 15, 9, 5, 0, "hh:mm", "09:05", "09:05"},
        DateCase{"time_last_minute", 2024, 12, 31, 23, 59, 0, "hh:mm", "23:59", "23:59"},
        DateCase{"date_month_after_day", 2024, 3, 5, 0, 0, 0, "dd/mm/yy", "05/03/24", "05.03.24"},
        DateCase{"month_without_zero", 2024, 3, 5, 0, 0, 0, "m/yyyy", "3/2024", "3.2024"},
        DateCase{"two_digit_year_of_2000", 2000, 1, 1, 0, 0, 0, "dd/mm/yy", "01/01/00", "01.01.00"},
        DateCase{"two_digit_year_of_1999", 1999, 12, 31, 0, 0, 0, "dd/mm/yy", "31/12/99", "31.12.99"},
        DateCase{"seconds_are_cut_off", 2024, 3, 15, 10, 14, 59, "hh:mm", "10:14", "10:14"},
        DateCase{"hour_without_zero", 2024, 3, 15, 7, 30, 0, "h:nn", "7:30", "7:30"},
        DateCase{"first_date_value", 1899, 12, 30, 0, 0, 0, "dd/mm/yyyy", "30/12/1899", "30.12.1899"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DatePattern, AccumulatedStepErrorLandsOnTheMinute) {
    // 41 quarter-hour steps added one by one, as the time axis does.
    double t = static_cast<double>(dayNumberOf(2024, 3, 15));
    // 1/96 has no exact binary form, so the sum may end a hair off 41 * 15 = 615 minutes. Just
    // below 10:15, plain cutting of the seconds would show 10:14.
    for (int i = 0; i < 41; ++i) t += 1.0 / 96.0;
    EXPECT_EQ(formatDatePattern(t, "hh:mm", QLocale::c()), "10:15");
}

// Values no date can represent give an empty text: -1e7 days lies some 27000 years before the
// epoch, and NaN is not a time at all.
TEST(DatePattern, OutsideTheDateRangeGivesNoText) {
    EXPECT_EQ(formatDatePattern(1e300, "dd/mm/yy", QLocale::c()), "");
    EXPECT_EQ(formatDatePattern(-1e7, "dd/mm/yy", QLocale::c()), "");
    EXPECT_EQ(formatDatePattern(std::nan(""), "hh:mm", QLocale::c()), "");
}

TEST(DatePattern, SeparatorsFallBackWhenTheLocaleHasNone) {
    // The C locale's short date is "d MMM yyyy": no punctuation to take.
    EXPECT_EQ(dateSeparator(QLocale::c()), QChar(u'/'));
    EXPECT_EQ(timeSeparator(QLocale::c()), QChar(u':'));
    // The counterpart: a German short date does contain a separator, and it is used instead of the
    // slash.
    EXPECT_EQ(dateSeparator(QLocale(QLocale::German, QLocale::Germany)), QChar(u'.'));
}

}  // namespace
}  // namespace lumivex
