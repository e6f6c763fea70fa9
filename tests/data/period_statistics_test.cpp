/*
 * Feeds small, hand-countable inputs to ComputeStatistics and compares the figures it returns.
 * Inputs come in two layers: interval values give the mean, extremes, percentiles and interval
 * counts, while minute values give the data capture and the daily figures. The percentile and
 * limit tests fill the first layer through ofValues, and the day tests fill the second through
 * DaysFixture. NoValue marks a gap in the input and, in the result, a figure that does not exist,
 * which the tests keep apart from a count of zero. The last test fixes the order and kinds of the
 * rows made from a result.
 */
#include "data/period_statistics.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "util/day_number.h"

namespace lumivex {
namespace {

const double kDay15 = static_cast<double>(dayNumberOf(2024, 3, 15));

// Gives 1..n in shuffled order, so the value at rank k is k itself and the expected percentiles
// are simply the ranks. The fixed seed makes the order repeatable, but no result may depend on it.
std::vector<double> oneToN(int n, unsigned seed) {
    std::vector<double> v(static_cast<size_t>(n));
    std::iota(v.begin(), v.end(), 1.0);
    std::shuffle(v.begin(), v.end(), std::mt19937(seed));
    return v;
}

// Interval values only: the figures that do not look at minutes.
PeriodStatistics ofValues(const std::vector<double>& values, const StatisticsOptions& o = {}) {
    // No minutes are given, so the capture and daily figures have nothing to work on. Interval i
    // starts 10 * i minutes after 15 March 00:00.
    StatisticsInput in;
    in.start = kDay15;
    in.interval = 10;
    in.intervals = static_cast<int64_t>(values.size());
    in.values = values;
    return ComputeStatistics(in, o);
}

struct PercentileCase {
    std::string name;
    std::vector<double> values;
    double median, p90, p95, p98, p99;
};

class Percentiles : public ::testing::TestWithParam<PercentileCase> {};

// The percentile p of n values is the one at rank p * n / 100, rounded up. It is a member of the
// input and not interpolated, so exact comparison is right.
TEST_P(Percentiles, NearestRank) {
    const PercentileCase& c = GetParam();
    const PeriodStatistics s = ofValues(c.values);
    EXPECT_EQ(s.median, c.median);
    EXPECT_EQ(s.p90, c.p90);
    EXPECT_EQ(s.p95, c.p95);
    EXPECT_EQ(s.p98, c.p98);
    EXPECT_EQ(s.p99, c.p99);
    // The one-percentile form agrees with the shrinking selection.
    std::vector<double> valued;
    // NearestRankPercentile gets the values without gaps, since a gap passed along would count
    // towards n and move the ranks.
    for (double v : c.values)
        if (v != NoValue) valued.push_back(v);
    EXPECT_EQ(NearestRankPercentile(valued, 50), c.median);
    EXPECT_EQ(NearestRankPercentile(valued, 95), c.p95);
}

// For n = 100 the ranks are whole numbers, 50 to 99, and must not be rounded up once more. For n =
// 201 the median has rank 100.5, which becomes 101. With three values the median is the second,
// here the measured zero.
INSTANTIATE_TEST_SUITE_P(
    Statistics, Percentiles,
    ::testing::Values(PercentileCase{"single_value", {7}, 7, 7, 7, 7, 7},
                      // n = 5: ranks 3, 5, 5, 5, 5.
                      PercentileCase{"ties", {2, 3, 2, 1, 2}, 2, 3, 3, 3, 3},
                      PercentileCase{"all_equal", {4, 4, 4, 4}, 4, 4, 4, 4, 4},
                      // n = 10: ranks 5, 9, 10, 10, 10.
                      PercentileCase{"ten_unsorted", {10, 1, 9, 2, 8, 3, 7, 4, 6, 5}, 5, 9, 10, 10, 10},
                      PercentileCase{"hundred", oneToN(100, 1), 50, 90, 95, 98, 99},
                      // n = 201: ranks 101, 181, 191, 197, 199.
                      PercentileCase{"two_hundred_one", oneToN(201, 2), 101, 181, 191, 197, 199},
                      // Gaps are no values: n = 2, ranks 1, 2, 2, 2, 2.
                      PercentileCase{"gaps_left_out", {NoValue, 4, NoValue, 2}, 2, 4, 4, 4, 4},
                      // A measured zero is a value and sorts between the negative and positive.
                      PercentileCase{"negative_and_measured_zero", {5, -3, 1e-300}, 1e-300, 5, 5, 5, 5}),
    [](const auto& info) { return info.param.name; });

TEST(Statistics, IntervalFiguresTakeTheFirstIntervalOfAnExtreme) {
    // Intervals of 10 minutes from 15 March 00:00; the second has no value.
    const PeriodStatistics s = ofValues({3, NoValue, 1, 5, 1, 5});
    EXPECT_EQ(s.intervals, 6);
    EXPECT_EQ(s.intervalsWithValue, 5);
    EXPECT_EQ(s.sum, 15);
    EXPECT_EQ(s.mean, 3);
    EXPECT_EQ(s.min, 1);
    // The value 1 occurs in the third and the fifth interval, and the third wins: two intervals of
    // 10 minutes after the start. The gap in second place still takes up its 10 minutes.
    EXPECT_DOUBLE_EQ(s.minTime, kDay15 + 20 * kOneMinute);
    EXPECT_EQ(s.max, 5);
    EXPECT_DOUBLE_EQ(s.maxTime, kDay15 + 30 * kOneMinute);
}

TEST(Statistics, GivenStartsBelongToTheirValues) {
    // A builder that yields some intervals only (a station's interval means).
    const std::vector<double> values = {2, 9, 4};
    const std::vector<double> starts = {kDay15 + 0.25, kDay15 + 0.5, kDay15 + 0.75};
    StatisticsInput in;
    in.start = kDay15;
    in.interval = 60;
    in.intervals = 24;
    in.values = values;
    // Each start belongs to the value at the same index. Without them the first value would be
    // placed at 00:00 instead of 06:00.
    in.starts = starts;
    const PeriodStatistics s = ComputeStatistics(in, {});
    // The number of intervals is the one of the period and not the number of values passed, so 21
    // of the 24 count as having no value.
    EXPECT_EQ(s.intervals, 24);
    EXPECT_EQ(s.intervalsWithValue, 3);
    EXPECT_EQ(s.minTime, kDay15 + 0.25);
    EXPECT_EQ(s.maxTime, kDay15 + 0.5);
}

struct LimitCase {
    std::string name;
    double limit1, limit2;
    // The counts are doubles so that they can hold NoValue when there is no limit to count
    // against.
    double shown1, shown2;  // limit lines as shown
    double over1, over2;    // intervals over the limit
};

class Limits : public ::testing::TestWithParam<LimitCase> {};

TEST_P(Limits, IntervalsStrictlyAbove) {
    const LimitCase& c = GetParam();
    StatisticsOptions o;
    o.limit1 = c.limit1;
    o.limit2 = c.limit2;
    // Over 50 lie 50.000001 and 120, which makes 2; over 49 comes 50 as well, which makes 3. The
    // gap is never over a limit, not even over -20, where the other five all are.
    const PeriodStatistics s = ofValues({50, 50.000001, 49, NoValue, -10, 120}, o);
    EXPECT_EQ(s.limit1, c.shown1);
    EXPECT_EQ(s.limit2, c.shown2);
    EXPECT_EQ(s.intervalsOverLimit1, c.over1);
    EXPECT_EQ(s.intervalsOverLimit2, c.over2);
}

// Zero, NoValue and NaN all switch a limit off. Its line and its count are then NoValue and not 0,
// which would say that no interval was above it.
INSTANTIATE_TEST_SUITE_P(
    Statistics, Limits,
    ::testing::Values(LimitCase{"value_equal_to_limit_is_not_over", 50, 49, 50, 49, 2, 3},
                      LimitCase{"zero_means_no_limit", 0, 100, NoValue, 100, NoValue, 1},
                      LimitCase{"negative_limit", -20, -10, -20, -10, 5, 4},
                      LimitCase{"no_value_is_no_limit", NoValue, std::numeric_limits<double>::quiet_NaN(),
                                NoValue, NoValue, NoValue, NoValue}),
    [](const auto& info) { return info.param.name; });

// A period from 14 March 12:00 to 18 March 06:00 (5400 minutes; whole days
// 15, 16 and 17) of a mean channel:
//  - 14 March 12:00..24:00: 720 minutes of 100;
//  - 15 March: minutes 0..99 measured zeros, 100..1079 20, the rest stored
//    zeros (no measurement): 1080 usable minutes, exactly 75 %; mean
//    19600 / 1080;
//  - 16 March: 1079 minutes of 60, then an invalid value, a NaN and stored
//    zeros: 1079 usable, just below 75 %;
//  - 17 March: 1440 minutes of 50;
//  - 18 March 00:00..06:00: nothing.
struct DaysFixture {
    std::vector<double> minutes;
    StatisticsInput in;
    DaysFixture(int32_t mode = kAggMean) {
        // Appends n minutes of one value. The blocks have to add up to periodMinutes, and the four
        // after the first to the 1440 minutes of 15 March and so on, or the days would shift
        // against the expected figures.
        auto add = [&](int n, double v) { minutes.insert(minutes.end(), static_cast<size_t>(n), v); };
        add(720, 100);
        // A measured zero is stored as 1e-300 because a plain 0 stands for no measurement.
        add(100, 1e-300);
        add(980, 20);
        add(360, 0);
        add(1079, 60);
        add(1, 99999950);
        add(1, std::numeric_limits<double>::quiet_NaN());
        add(359, 0);
        add(1440, 50);
        add(360, 0);
        in.mode = mode;
        in.start = static_cast<double>(dayNumberOf(2024, 3, 14)) + 0.5;
        in.interval = 1440;
        in.periodMinutes = 5400;
        // The minutes are only viewed, so this comes after the last add: an insert may move the
        // vector's memory. The vector has to stay alive and unchanged while in is used.
        in.minutes = minutes;
    }
};

// The limits here apply to the daily values, and the capture is the percentage of usable minutes a
// day needs to be counted.
struct DaysCase {
    std::string name;
    double capture, limit1, limit2;
    int64_t daysCounted;
    double maxDaily;
    int maxDay;  // of March
    double over1, over2;
};

class Days : public ::testing::TestWithParam<DaysCase> {};

TEST_P(Days, CountedDaysAndDailyValues) {
    const DaysCase& c = GetParam();
    DaysFixture f;
    StatisticsOptions o;
    o.capturePercent = c.capture;
    o.limit1 = c.limit1;
    o.limit2 = c.limit2;
    const PeriodStatistics s = ComputeStatistics(f.in, o);
    EXPECT_EQ(s.days, 3);
    // The capture covers the whole period, including the half day of 14 March and the empty hours
    // of 18 March: 4319 of 5400 minutes, about 80 %. It does not depend on which days are counted.
    EXPECT_DOUBLE_EQ(s.capturePercent, 100.0 * (720 + 1080 + 1079 + 1440) / 5400);
    EXPECT_EQ(s.daysCounted, c.daysCounted);
    EXPECT_EQ(s.maxDailyMean, c.maxDaily);
    EXPECT_EQ(s.maxDailyMeanDay, c.maxDay ? static_cast<double>(dayNumberOf(2024, 3, c.maxDay)) : NoValue);
    EXPECT_EQ(s.daysOverLimit1, c.over1);
    EXPECT_EQ(s.daysOverLimit2, c.over2);
}

// At 74.9 % a day needs 1078.56 minutes, so the 1079 of 16 March suffice and its mean of 60
// becomes the highest. At 100 % only 17 March is left. With no threshold all three days count, but
// the mean of 15 March equals the second limit and is not over it, which leaves 2.
INSTANTIATE_TEST_SUITE_P(Statistics, Days,
                         ::testing::Values(
                             // 16 March has 1079 usable minutes, below 75 % of 1440 = 1080.
                             DaysCase{"day_below_capture_not_counted", 75, 50, 40, 2, 50, 17, 0, 1},
                             DaysCase{"lower_capture_counts_it", 74.9, 50, 40, 3, 60, 16, 1, 2},
                             DaysCase{"daily_value_equal_to_limit_is_not_over", 75, 50, 18, 2, 50, 17, 0, 2},
                             DaysCase{"full_capture_only_the_whole_day", 100, 49.5, 0, 1, 50, 17, 1, NoValue},
                             DaysCase{"no_capture_threshold_counts_every_day", 0, 0, 19600.0 / 1080, 3, 60,
                                      16, NoValue, 2}),
                         [](const auto& info) { return info.param.name; });

TEST(Statistics, DayWithMeasuredZerosHasTheirMean) {
    DaysFixture f;
    StatisticsOptions o;
    o.limit1 = 18;
    o.capturePercent = 75;
    // Only 15 March (mean 19600 / 1080 > 18) and 17 March count.
    EXPECT_EQ(ComputeStatistics(f.in, o).daysOverLimit1, 2);
    // The limit is now the exact mean of 15 March, so that day drops out. If the measured zeros
    // were left out, its mean would be 19600 / 980 = 20 and it would still count as over.
    o.limit1 = 19600.0 / 1080;
    EXPECT_EQ(ComputeStatistics(f.in, o).daysOverLimit1, 1);
}

TEST(Statistics, SumChannelDailyValueIsTheDaysSum) {
    DaysFixture f(kAggSum);
    const PeriodStatistics s = ComputeStatistics(f.in, {});
    EXPECT_EQ(s.daysCounted, 2);
    // For a sum channel maxDailyMean holds the highest daily sum, here 72000. The 64740 of 16
    // March would not exceed it anyway, and that day is not counted for its capture.
    EXPECT_EQ(s.maxDailyMean, 1440 * 50);
    EXPECT_EQ(s.maxDailyMeanDay, static_cast<double>(dayNumberOf(2024, 3, 17)));
}

TEST(Statistics, MinutesBeyondTheSpanAreMissing) {
    // The file ends at 16 March 20:00; then a span that begins later than
    // the period (minutesFrom): the minutes before it are missing.
    DaysFixture f;
    // The span stops 1200 minutes into 16 March. That day keeps its 1079 usable minutes and stays
    // just below the threshold.
    f.in.minutes = std::span<const double>(f.minutes).first(720 + 1440 + 1200);
    PeriodStatistics s = ComputeStatistics(f.in, {});
    EXPECT_EQ(s.days, 3);
    EXPECT_EQ(s.daysCounted, 1) << "15 March only: 17 March lies beyond the file's end";
    // The divisor remains the full period, so the minutes past the end of the span lower the
    // capture.
    EXPECT_DOUBLE_EQ(s.capturePercent, 100.0 * (720 + 1080 + 1079) / 5400);

    f.in.minutes = std::span<const double>(f.minutes).subspan(720 + 1440);
    // This has to match the number of minutes cut from the front. It places the first element at
    // 16 March 00:00; with 0 the values would be taken as starting on 14 March at noon.
    f.in.minutesFrom = 720 + 1440;
    s = ComputeStatistics(f.in, {});
    EXPECT_EQ(s.daysCounted, 1);
    EXPECT_EQ(s.maxDailyMeanDay, static_cast<double>(dayNumberOf(2024, 3, 17)));
    EXPECT_DOUBLE_EQ(s.capturePercent, 100.0 * (1079 + 1440) / 5400);
}

struct WholeDaysCase {
    std::string name;
    double start;
    int64_t periodMinutes;
    int64_t days;
};

class WholeDays : public ::testing::TestWithParam<WholeDaysCase> {};

TEST_P(WholeDays, LyingWhollyInsideThePeriod) {
    const WholeDaysCase& c = GetParam();
    StatisticsInput in;
    in.start = c.start;
    in.periodMinutes = c.periodMinutes;
    // There are no minutes at all in this input: the number of days follows from the start and the
    // length alone, whether or not anything was measured.
    EXPECT_EQ(ComputeStatistics(in, {}).days, c.days);
}

// A day counts only from midnight to midnight. From noon, 1440 minutes touch two days and contain
// neither; 720 more reach the following midnight and contain one. From 23:59, one minute leads up
// to midnight and two whole days follow.
INSTANTIATE_TEST_SUITE_P(
    Statistics, WholeDays,
    ::testing::Values(WholeDaysCase{"one_day_from_midnight", kDay15, 1440, 1},
                      WholeDaysCase{"one_minute_short", kDay15, 1439, 0},
                      WholeDaysCase{"a_day_from_noon", kDay15 + 0.5, 1440, 0},
                      WholeDaysCase{"from_noon_to_the_next_midnight_but_one", kDay15 + 0.5, 720 + 1440, 1},
                      WholeDaysCase{"from_the_last_minute", kDay15 + 1439 * kOneMinute, 1 + 2 * 1440, 2},
                      WholeDaysCase{"no_minutes", kDay15, 0, 0}),
    [](const auto& info) { return info.param.name; });

TEST(Statistics, WindDirectionHasNoOrderedFigures) {
    // Two minutes of 10 minutes from the east and the south at equal speed,
    // then a direction without speed (not usable), over one whole day.
    std::vector<double> dirs(1440, 0.0), speeds(1440, 0.0);
    // Only the first two minutes have both a direction and a speed. At equal speed, 90 and 180
    // degrees average to 135. The third has a direction but no speed and must neither turn the
    // mean nor add to the capture.
    dirs[0] = 90;
    speeds[0] = 2;
    dirs[1] = 180;
    speeds[1] = 2;
    dirs[2] = 270;
    StatisticsInput in;
    in.mode = kAggWindDirection;
    in.start = kDay15;
    in.interval = 1440;
    in.intervals = 1;
    const std::vector<double> values = {135};
    in.values = values;
    in.periodMinutes = 1440;
    in.minutes = dirs;
    in.speeds = speeds;
    StatisticsOptions o;
    // Both limits are set although they must have no effect: directions run in a circle, so none
    // is above another, and the limits come back as NoValue below.
    o.limit1 = 100;
    o.limit2 = 50;
    // Two usable minutes would fail an ordinary threshold. With 0 the day is counted, so the
    // missing daily maximum is due to the channel's mode and not to a lack of counted days.
    o.capturePercent = 0;
    const PeriodStatistics s = ComputeStatistics(in, o);
    EXPECT_NEAR(s.mean, 135, 1e-9) << "the speed-weighted vector mean";
    EXPECT_DOUBLE_EQ(s.capturePercent, 100.0 * 2 / 1440) << "pairs with both values";
    EXPECT_EQ(s.daysCounted, 1);
    for (double v :
         {s.median, s.p90, s.p95, s.p98, s.p99, s.maxDailyMean, s.maxDailyMeanDay, s.limit1, s.limit2,
          s.intervalsOverLimit1, s.intervalsOverLimit2, s.daysOverLimit1, s.daysOverLimit2})
        EXPECT_EQ(v, NoValue);
}

TEST(Statistics, NoDataGivesZeroCountsAndNoFigures) {
    const std::vector<double> empty(2880, 0.0);
    const std::vector<double> gaps(12, NoValue);
    StatisticsInput in;
    in.start = kDay15;
    in.interval = 240;
    in.intervals = 12;
    in.values = gaps;
    // Two days of 1440 minutes, the same span as the 12 intervals of 240 minutes.
    in.periodMinutes = 2880;
    in.minutes = empty;
    StatisticsOptions o;
    o.limit1 = 50;
    const PeriodStatistics s = ComputeStatistics(in, o);
    EXPECT_EQ(s.intervals, 12);
    EXPECT_EQ(s.intervalsWithValue, 0);
    EXPECT_EQ(s.capturePercent, 0);
    EXPECT_EQ(s.days, 2);
    EXPECT_EQ(s.daysCounted, 0);
    // The first limit is set, so its counts are a true 0. The second is not set, and its count is
    // among the NoValue figures below.
    EXPECT_EQ(s.intervalsOverLimit1, 0);
    EXPECT_EQ(s.daysOverLimit1, 0);
    // The sum is NoValue too and not 0, so a period without data cannot be mistaken for one whose
    // values add up to nothing.
    for (double v : {s.mean, s.min, s.minTime, s.max, s.maxTime, s.median, s.p99, s.sum, s.maxDailyMean,
                     s.maxDailyMeanDay, s.limit2, s.intervalsOverLimit2})
        EXPECT_EQ(v, NoValue);
    // A period of no minutes has no capture at all.
    EXPECT_EQ(ComputeStatistics({}, {}).capturePercent, NoValue);
}

TEST(Statistics, RowsInTheCommandLinesOrder) {
    const std::vector<std::string> keys = {"intervals",
                                           "intervals_with_value",
                                           "capture_percent",
                                           "mean",
                                           "min",
                                           "min_time",
                                           "max",
                                           "max_time",
                                           "median",
                                           "p90",
                                           "p95",
                                           "p98",
                                           "p99",
                                           "sum",
                                           "days",
                                           "days_counted",
                                           "max_daily_mean",
                                           "max_daily_mean_day",
                                           "limit1",
                                           "limit2",
                                           "intervals_over_limit1",
                                           "intervals_over_limit2",
                                           "days_over_limit1",
                                           "days_over_limit2"};
    PeriodStatistics s;
    // Two fields get values of their own, so that a row filled from a neighbouring field is
    // noticed even when the keys are in the right order.
    s.p95 = 42;
    s.maxDailyMeanDay = 45366;
    const std::vector<StatisticsRow> rows = StatisticsRows(s);
    // The sizes must match before the loop and the fixed positions below index into the rows.
    ASSERT_EQ(rows.size(), keys.size());
    for (size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i].key, keys[i]);
    EXPECT_EQ(rows[10].value, 42);
    // The day of the highest daily value is a date without a time of day, while min_time in row 5
    // is a point in time. The kind tells them apart, since both values are plain day numbers.
    EXPECT_EQ(rows[17].kind, StatisticsKind::Date);
    EXPECT_EQ(rows[17].value, 45366);
    EXPECT_EQ(rows[5].kind, StatisticsKind::Time);
}

}  // namespace
}  // namespace lumivex
