/*
 * Builds daily calendars from minute values and checks each day's value, whether the day counts,
 * its colour class and the totals of its month. dayMinutes() makes the input, and ComputeCalendar
 * turns a CalendarInput into days, months and classes in one call. The capture threshold comes
 * first: a day below it has no value, no class and no part in the month's counts. The classes
 * follow the limits if these are set, otherwise equal steps between the lowest and highest day
 * value.
 */
#include "data/daily_calendar.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "data/aggregate.h"
#include "util/day_number.h"

namespace lumivex {
namespace {

// Minutes of consecutive days: day k has usable[k] minutes of value[k] from
// midnight on, the rest missing (0).
std::vector<double> dayMinutes(const std::vector<int>& usable, const std::vector<double>& value) {
    // Every day takes 1440 entries whatever its usable count, so day d begins at d * 1440. The
    // value list needs an entry for each day that has usable minutes.
    std::vector<double> m(usable.size() * 1440, 0.0);
    for (size_t d = 0; d < usable.size(); ++d)
        for (int i = 0; i < usable[d]; ++i) m[d * 1440 + static_cast<size_t>(i)] = value[d];
    return m;
}

struct ThresholdCase {
    std::string name;
    int usable;
    double capturePercent;
    bool counted;
};

class CalendarCapture : public ::testing::TestWithParam<ThresholdCase> {};

// The usable minutes are reported even for a day that does not count; only its value and its place
// in the month's total depend on the threshold.
TEST_P(CalendarCapture, DayCountsFromTheThresholdOn) {
    const ThresholdCase& c = GetParam();
    const std::vector<double> minutes = dayMinutes({c.usable}, {5.0});
    CalendarInput in;
    in.firstDay = dayNumberOf(2024, 5, 2);
    in.days = 1;
    in.minutes = minutes;
    in.capturePercent = c.capturePercent;
    const DailyCalendar cal = ComputeCalendar(in);
    ASSERT_EQ(cal.days.size(), 1u);
    EXPECT_EQ(cal.days[0].usableMinutes, c.usable);
    EXPECT_EQ(cal.days[0].counted, c.counted);
    EXPECT_EQ(cal.days[0].value, c.counted ? 5.0 : NoValue);
    EXPECT_EQ(cal.months[0].daysCounted, c.counted ? 1 : 0);
}

// 75 percent of 1440 is 1080 minutes, and reaching it is enough; 1079 is about 74.93 percent. With
// a threshold of 0 a single minute makes the day count.
INSTANTIATE_TEST_SUITE_P(Threshold, CalendarCapture,
                         ::testing::Values(ThresholdCase{"exactly_75_percent_counts", 1080, 75, true},
                                           ThresholdCase{"one_minute_short_does_not", 1079, 75, false},
                                           ThresholdCase{"whole_day", 1440, 100, true},
                                           ThresholdCase{"one_missing_at_100_percent", 1439, 100, false},
                                           ThresholdCase{"gap_day", 0, 75, false},
                                           ThresholdCase{"one_minute_at_0_percent", 1, 0, true}),
                         [](const auto& info) { return info.param.name; });

TEST(Calendar, SumChannelHasTheDaySum) {
    // The second day has 1200 of 1440 minutes, about 83 percent, and counts under the default
    // threshold. Its sum is 1200 * 2 = 2400, not scaled up to a full day, and its mean is 2
    // because missing minutes are left out of the divisor.
    const std::vector<double> minutes = dayMinutes({1440, 1200}, {0.5, 2.0});
    CalendarInput in;
    in.firstDay = dayNumberOf(2024, 7, 1);
    in.days = 2;
    in.minutes = minutes;
    in.mode = kAggSum;
    const DailyCalendar cal = ComputeCalendar(in);
    EXPECT_TRUE(cal.daySum);
    EXPECT_DOUBLE_EQ(cal.days[0].value, 720.0);
    EXPECT_DOUBLE_EQ(cal.days[1].value, 2400.0);
    in.mode = kAggMean;
    EXPECT_FALSE(ComputeCalendar(in).daySum);
    EXPECT_DOUBLE_EQ(ComputeCalendar(in).days[1].value, 2.0);
}

TEST(Calendar, MonthsAcrossTheLeapDayCountDaysOverEachLimit) {
    // 27 Feb .. 2 Mar 2024: values 30, 45, 50, 50.5 (leap day), 60 (1 March),
    // 70 (2 March, a gap: not counted).
    const std::vector<double> minutes =
        dayMinutes({1440, 1440, 1440, 1440, 1440, 10}, {30, 45, 50, 50.5, 60, 70});
    CalendarInput in;
    in.firstDay = dayNumberOf(2024, 2, 26);
    in.days = 6;
    in.minutes = minutes;
    in.limit1 = 50;
    in.limit2 = 40;
    const DailyCalendar cal = ComputeCalendar(in);
    ASSERT_EQ(cal.months.size(), 2u);
    EXPECT_EQ(cal.months[0].month, 2);
    EXPECT_EQ(cal.months[1].month, 3);
    // With 26 February as day 0, day 3 is the 29th; a calendar without the leap day would put 1
    // March here.
    EXPECT_EQ(civilDateOf(static_cast<double>(cal.days[3].day)).day, 29);
    // February: 45, 50, 50.5 above 40; only 50.5 strictly above 50.
    EXPECT_EQ(cal.months[0].daysCounted, 4);
    EXPECT_EQ(cal.months[0].overLimit2, 3);
    EXPECT_EQ(cal.months[0].overLimit1, 1);
    // March: 60 counts, the gap day does not, whatever its value.
    EXPECT_EQ(cal.months[1].daysCounted, 1);
    EXPECT_EQ(cal.months[1].overLimit1, 1);
    // -1 marks a day without a class, as it lies outside the valid indices 0 to count - 1.
    EXPECT_EQ(cal.days[5].valueClass, -1);

    ASSERT_TRUE(cal.classes.byLimits);
    EXPECT_EQ(cal.classes.count, 3);
    std::vector<int> classes;
    for (const CalendarDay& d : cal.days) classes.push_back(d.valueClass);
    // Up to limit 2, up to limit 1 (included), above.
    EXPECT_EQ(classes, (std::vector<int>{0, 1, 1, 2, 2, -1}));
}

TEST(Calendar, EqualWidthClassesWithoutLimits) {
    const std::vector<double> minutes = dayMinutes({1440, 1440, 1440, 1440}, {10, 12, 12.1, 20});
    CalendarInput in;
    in.firstDay = dayNumberOf(2024, 1, 1);
    in.days = 4;
    in.minutes = minutes;
    const DailyCalendar cal = ComputeCalendar(in);
    EXPECT_FALSE(cal.classes.byLimits);
    EXPECT_EQ(cal.classes.count, kCalendarEqualClasses);
    // The range runs from the lowest to the highest day value, 10 to 20. A class includes its
    // upper edge, so 12 is still in the first class and 12.1 in the second; the lowest value, 10,
    // belongs to the first.
    EXPECT_EQ(cal.classes.low, 10);
    EXPECT_EQ(cal.classes.high, 20);
    EXPECT_EQ(cal.days[0].valueClass, 0);
    EXPECT_EQ(cal.days[1].valueClass, 0);  // 12 closes the first class of width 2
    EXPECT_EQ(cal.days[2].valueClass, 1);
    EXPECT_EQ(cal.days[3].valueClass, kCalendarEqualClasses - 1);
    // A limit that was not set comes back as NoValue, and no day counts as above it.
    EXPECT_EQ(cal.limit1, NoValue);
    EXPECT_EQ(cal.months[0].overLimit1, 0);
}

TEST(Calendar, NoDataGivesTheDaysWithoutClasses) {
    CalendarInput in;
    in.firstDay = dayNumberOf(2024, 12, 30);
    // 30 and 31 December and 1 January: days and months are laid out from the dates alone, so they
    // exist without any minutes.
    in.days = 3;  // into the next year, no minutes at all
    const DailyCalendar cal = ComputeCalendar(in);
    ASSERT_EQ(cal.days.size(), 3u);
    ASSERT_EQ(cal.months.size(), 2u);
    EXPECT_EQ(cal.months[1].year, 2025);
    EXPECT_EQ(cal.classes.count, 0);
    for (const CalendarDay& d : cal.days) {
        EXPECT_FALSE(d.counted);
        EXPECT_EQ(d.valueClass, -1);
    }
}

TEST(Calendar, WindDirectionDaysCountButHaveNoValue) {
    const std::vector<double> minutes = dayMinutes({1440}, {270});
    CalendarInput in;
    in.firstDay = dayNumberOf(2024, 1, 1);
    in.days = 1;
    in.minutes = minutes;
    in.mode = kAggWindDirection;
    // The limit is set on purpose: a direction has no day value to compare with it, so the result
    // must drop it. An arithmetic mean of 350 and 10 degrees would be 180, the opposite direction.
    in.limit1 = 100;
    const DailyCalendar cal = ComputeCalendar(in);
    EXPECT_TRUE(cal.days[0].counted);
    EXPECT_EQ(cal.days[0].value, NoValue);
    EXPECT_EQ(cal.limit1, NoValue);
    EXPECT_EQ(cal.classes.count, 0);
}

}  // namespace
}  // namespace lumivex
