/*
 * Feeds hand-built interval series to ComputeProfile and checks which hour, weekday or month class
 * each value lands in, and the count, mean and percentiles that come out. Each test fills a
 * ProfileInput with a period, an interval length in minutes and the values. The boundary cases
 * send a single value through; the later tests spread several values over one or more days. Values
 * stand in time order from the start of the period unless the input carries its own list of
 * starts. Wind directions take a separate path with a vector mean and no percentile band.
 */
#include "data/profile.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "util/day_number.h"

namespace lumivex {
namespace {

// Returns a pointer into the given vector, so it holds only while that vector lives unchanged. A
// key without a class gives nullptr.
const ProfileClass* classWithKey(const std::vector<ProfileClass>& classes, int key) {
    for (const ProfileClass& c : classes)
        if (c.key == key) return &c;
    return nullptr;
}

// One interval value with a value; the rest of the period has none. The
// period is the interval itself, so the only class with a count is the one
// of its class time.
struct ClassCase {
    std::string name;
    // Month and day count from 1, and the minute counts from midnight, so 23 * 60 is 23:00.
    int year, month, day, minuteOfDay;  // the interval's start
    int32_t interval;
    bool stampsAtEnd;
    ProfileBy by;
    // Hours run 0 to 23, weekdays from Monday = 0 to Sunday = 6, and months 1 to 12.
    int expectedKey;
};

class ProfileClassBoundary : public ::testing::TestWithParam<ClassCase> {};

TEST_P(ProfileClassBoundary, TakesTheClassOfTheTimeStamp) {
    const ClassCase& c = GetParam();
    const DayNumber start = dayNumberOf(c.year, c.month, c.day, c.minuteOfDay);
    const std::vector<double> values{42.0};
    ProfileInput in;
    in.start = start;
    // Day numbers count in days, so the length in minutes is divided down: 60 minutes add 1/24 of
    // a day. The period then holds exactly one interval.
    in.end = start + c.interval / kMinutesPerDay;
    in.interval = c.interval;
    in.values = values;
    in.stampsAtEnd = c.stampsAtEnd;
    const std::vector<ProfileClass> classes = ComputeProfile(in, c.by);
    // Collecting the key of each class with a count, instead of looking up the expected one, also
    // catches a value that is counted in a second class.
    std::vector<int> counted;
    for (const ProfileClass& k : classes)
        if (k.count > 0) counted.push_back(k.key);
    ASSERT_EQ(counted, std::vector<int>{c.expectedKey});
    // The assertion above ends the test unless the expected key is among the classes, so the
    // lookup cannot give nullptr here.
    EXPECT_EQ(classWithKey(classes, c.expectedKey)->mean, 42.0);
}

// The pairs differ in the stamp alone. The interval 23:00-24:00 is hour 23 by its start, but its
// end is 00:00 of the next day and so hour 0. In the same way 29 February 23:00 plus 60 minutes is
// 1 March, giving month 3 instead of 2, and a whole Monday stamped at its end counts as Tuesday,
// key 1.
INSTANTIATE_TEST_SUITE_P(
    Boundaries, ProfileClassBoundary,
    ::testing::Values(
        ClassCase{"last_hour_stamped_at_start_is_hour_23", 2024, 3, 5, 23 * 60, 60, false, ProfileBy::Hour,
                  23},
        ClassCase{"last_hour_stamped_at_end_is_hour_0", 2024, 3, 5, 23 * 60, 60, true, ProfileBy::Hour, 0},
        ClassCase{"midnight_minute_is_hour_0", 2024, 3, 5, 0, 1, false, ProfileBy::Hour, 0},
        ClassCase{"minute_before_the_hour_stays_in_it", 2024, 3, 5, 7 * 60 + 59, 1, false, ProfileBy::Hour,
                  7},
        ClassCase{"sunday_last_minute_at_start_is_sunday", 2024, 3, 3, 1439, 1, false, ProfileBy::Weekday, 6},
        ClassCase{"sunday_last_minute_at_end_is_monday", 2024, 3, 3, 1439, 1, true, ProfileBy::Weekday, 0},
        ClassCase{"leap_day_is_a_thursday", 2024, 2, 29, 720, 60, false, ProfileBy::Weekday, 3},
        ClassCase{"leap_day_is_february", 2024, 2, 29, 1380, 60, false, ProfileBy::Month, 2},
        ClassCase{"leap_day_last_hour_at_end_is_march", 2024, 2, 29, 1380, 60, true, ProfileBy::Month, 3},
        ClassCase{"month_end_at_start_stays_in_january", 2024, 1, 31, 1430, 10, false, ProfileBy::Month, 1},
        ClassCase{"year_end_at_end_is_january", 2023, 12, 31, 1430, 10, true, ProfileBy::Month, 1},
        // Local standard time all year: the spring and autumn change days
        // have their 02:00 and their one 02:00 like any other day.
        ClassCase{"spring_change_day_has_hour_2", 2024, 3, 31, 120, 60, false, ProfileBy::Hour, 2},
        ClassCase{"autumn_change_day_has_hour_2_once", 2024, 10, 27, 150, 10, false, ProfileBy::Hour, 2},
        ClassCase{"daily_interval_at_end_is_the_next_weekday", 2024, 3, 4, 0, 1440, true, ProfileBy::Weekday,
                  1}),
    [](const auto& info) { return info.param.name; });

// With the values 1 to 20 each value equals its own rank, so a percentile shows directly which
// rank was picked. The mean is 210 / 20 = 10.5.
TEST(Profile, MeanAndNearestRankPercentilesPerClassWithoutGaps) {
    // Hour 10 of twenty days holds 1..20 in shuffled order; every other
    // interval is a gap, which no class counts.
    const DayNumber start = dayNumberOf(2024, 4, 1);
    const int days = 20;
    std::vector<double> values(static_cast<size_t>(days * 24), NoValue);
    std::vector<double> shuffled(days);
    std::iota(shuffled.begin(), shuffled.end(), 1.0);
    // The fixed seed makes the generator repeatable. The shuffled order matters only in that the
    // percentiles must come from sorted values, not from the order of the days.
    std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(7));
    // The series is flat, with 24 slots a day: day 0 fills index 10 and day 19 fills index 466 of
    // 480.
    for (int d = 0; d < days; ++d)
        values[static_cast<size_t>(d * 24 + 10)] = shuffled[static_cast<size_t>(d)];
    ProfileInput in;
    in.start = start;
    in.end = start + days;
    in.interval = 60;
    in.values = values;
    const std::vector<ProfileClass> classes = ComputeProfile(in, ProfileBy::Hour);
    // The size is asserted first because the classes are then read by position, which for hours
    // equals the key.
    ASSERT_EQ(classes.size(), 24u);
    const ProfileClass& h = classes[10];
    EXPECT_EQ(h.count, 20);
    EXPECT_DOUBLE_EQ(h.mean, 10.5);
    EXPECT_EQ(h.p5, 1);    // rank ceil(1.0)
    EXPECT_EQ(h.p25, 5);   // rank 5
    EXPECT_EQ(h.p75, 15);  // rank 15
    EXPECT_EQ(h.p95, 19);  // rank 19
    // An hour without values keeps its class, with count 0 and NoValue for its figures, so
    // positions do not shift.
    EXPECT_EQ(classes[9].count, 0);
    EXPECT_EQ(classes[9].mean, NoValue);
    EXPECT_EQ(classes[9].p25, NoValue);
}

// Clocks in Central Europe go back on this date, and a day by the wall clock would have 25 hours
// with 02:00 twice. Here 24 values must give each hour a count of one.
TEST(Profile, AChangeDayOfDaylightSavingTimeHas24Hours) {
    const DayNumber day = dayNumberOf(2024, 10, 27);
    const std::vector<double> values(24, 1.0);
    ProfileInput in;
    in.start = day;
    in.end = day + 1;
    in.interval = 60;
    in.values = values;
    for (const ProfileClass& c : ComputeProfile(in, ProfileBy::Hour)) EXPECT_EQ(c.count, 1) << c.key;
}

TEST(Profile, StationPointsWithTheirOwnStartsAndEnds) {
    // A station yields points only where records are; each is classed by its
    // end: 05:50-06:00 and 06:00-06:10 both land in hour 6.
    const DayNumber day = dayNumberOf(2024, 6, 10);
    const std::vector<double> values{2.0, 4.0, 9.0};
    // Starts run parallel to the values and need not be in time order: 350 minutes is 05:50, 360
    // is 06:00 and 290 is 04:50. Without them the three values would be taken as the first
    // intervals of the day.
    const std::vector<DayNumber> starts{day + 350 / kMinutesPerDay, day + 360 / kMinutesPerDay,
                                        day + 290 / kMinutesPerDay};
    ProfileInput in;
    in.start = day;
    in.end = day + 1;
    in.interval = 10;
    in.values = values;
    in.starts = starts;
    in.stampsAtEnd = true;
    const std::vector<ProfileClass> classes = ComputeProfile(in, ProfileBy::Hour);
    // The ends are 06:00 and 06:10, so hour 6 holds 2 and 4 with the mean 3.
    EXPECT_EQ(classes[6].count, 2);
    EXPECT_DOUBLE_EQ(classes[6].mean, 3.0);
    EXPECT_EQ(classes[5].count, 1);  // 04:50-05:00
    // Hour 4 is where the third interval starts; a count here would mean that the start had been
    // used as the stamp.
    EXPECT_EQ(classes[4].count, 0);
}

struct WindCase {
    std::string name;
    std::vector<double> directions;
    double expected;  // NoValue: no mean
};

class ProfileWindDirection : public ::testing::TestWithParam<WindCase> {};

// Directions lie on a circle, so they are averaged as vectors; percentiles have no meaning there
// and both quartiles must be NoValue.
TEST_P(ProfileWindDirection, VectorMeanWithoutBand) {
    const WindCase& c = GetParam();
    const DayNumber start = dayNumberOf(2024, 1, 1);
    ProfileInput in;
    in.start = start;
    in.end = start + 1;
    in.interval = 1440;
    // All values in one class: daily intervals over days of one month.
    in.values = c.directions;
    // One day per value keeps the period as long as the list: three values end on 4 January. A
    // list of more than 31 would reach February and break the single class asserted below.
    in.end = start + static_cast<double>(c.directions.size());
    in.windDirection = true;
    const std::vector<ProfileClass> classes = ComputeProfile(in, ProfileBy::Month);
    ASSERT_EQ(classes.size(), 1u);
    const ProfileClass& k = classes[0];
    EXPECT_EQ(k.p25, NoValue);
    EXPECT_EQ(k.p75, NoValue);
    if (c.expected == NoValue) {
        EXPECT_EQ(k.mean, NoValue);
        return;
    }
    // The mean must lie above 0 and up to 360, so north is reported as 360 and not as 0.
    ASSERT_GT(k.mean, 0);
    ASSERT_LE(k.mean, 360);
    // North may come out as 360 or as a hair above 0.
    const double off = std::min(std::fabs(k.mean - c.expected), 360 - std::fabs(k.mean - c.expected));
    // The difference is taken the short way round the circle: a mean of 0.0000000001 against 360
    // differs by almost 360 one way but by next to nothing the other.
    EXPECT_LT(off, 1e-9) << k.mean;
}

// A plain average of 350 and 10 would give 180, the opposite direction. The gap between 260 and
// 280 must drop out instead of entering the mean as a number. 90 and 270 cancel each other, so
// there is no direction to report.
INSTANTIATE_TEST_SUITE_P(Directions, ProfileWindDirection,
                         ::testing::Values(WindCase{"across_north_is_north_not_south", {350, 10}, 360},
                                           WindCase{"east_pair", {80, 100}, 90},
                                           WindCase{"west_across_gap", {260, NoValue, 280}, 270},
                                           WindCase{"due_north_is_360", {360, 360}, 360},
                                           WindCase{"opposite_cancel", {90, 270}, NoValue}),
                         [](const auto& info) { return info.param.name; });

TEST(Profile, WindDirectionByHourUpToTheLastHour) {
    // North across midnight in hour 23 of two days, east in hour 0.
    const DayNumber start = dayNumberOf(2024, 1, 1);
    std::vector<double> values(48, NoValue);
    // Index 23 is the last hour of the first day and 47 that of the second, which is also the last
    // slot of the series. Indexes 0 and 24 are the two midnight hours.
    values[23] = 350;
    values[47] = 10;
    values[0] = 80;
    values[24] = 100;
    ProfileInput in;
    in.start = start;
    in.end = start + 2;
    in.interval = 60;
    in.values = values;
    in.windDirection = true;
    const std::vector<ProfileClass> classes = ComputeProfile(in, ProfileBy::Hour);
    ASSERT_EQ(classes.size(), 24u);
    EXPECT_EQ(classes[23].count, 2);
    // Rounding can put the mean on either side of north, so both ends of the scale are accepted.
    EXPECT_TRUE(classes[23].mean < 1e-9 || classes[23].mean > 360 - 1e-9) << classes[23].mean;
    EXPECT_NEAR(classes[0].mean, 90, 1e-9);
    EXPECT_EQ(classes[12].mean, NoValue);
}

TEST(Profile, MonthClassesAreThoseOfThePeriodInCalendarOrder) {
    const DayNumber start = dayNumberOf(2023, 11, 15);
    const DayNumber end = dayNumberOf(2024, 2, 10);
    const std::vector<double> values;  // no data: the classes stand with count 0
    ProfileInput in;
    in.start = start;
    in.end = end;
    in.interval = 60;
    in.values = values;
    std::vector<int> keys;
    for (const ProfileClass& c : ComputeProfile(in, ProfileBy::Month)) {
        keys.push_back(c.key);
        EXPECT_EQ(c.count, 0);
    }
    // Keys come in ascending order, not in the order of the period, which runs 11, 12, 1, 2.
    // Months it does not touch, such as June, have no class.
    EXPECT_EQ(keys, (std::vector<int>{1, 2, 11, 12}));
    // A period ending at midnight does not touch the month it ends in.
    in.start = dayNumberOf(2024, 3, 1);
    in.end = dayNumberOf(2024, 4, 1);
    ASSERT_EQ(ComputeProfile(in, ProfileBy::Month).size(), 1u);
    // Weekday classes stand complete even though no interval has a value.
    EXPECT_EQ(ComputeProfile(in, ProfileBy::Weekday).size(), 7u);
}

}  // namespace
}  // namespace lumivex
