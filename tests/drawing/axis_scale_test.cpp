/*
 * Checks the arithmetic behind a diagram's axes without drawing anything: mapping values to
 * positions and back, choosing a grid step with its number pattern, listing grid values, and
 * placing and snapping time labels. The pieces feed one another: yAxisStep gives the step and
 * first grid value that yGridValues runs through, and xTicks takes a label step such as xLabelStep
 * returns. Many of the rules are held as tables of named rows, each row becoming a test of its
 * own.
 */
#include "drawing/axis_scale.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>

namespace lumivex {
namespace {

TEST(AxisScale, MapsOffsetsAndValuesIntoThePlotAndBack) {
    // 1600 x 900 screen picture, one day, values 0..50, second range -10..10.
    const AxisScale sc(kScreenFrame, 1600, 900, 1.0, 0, 50, -10, 10);
    // The screen frame keeps 40 pixels at the left and the bottom, 30 at the right and 50 at the
    // top: 1600 - 30 = 1570, 900 - 40 = 860. Y grows downwards, so the low end of a range has the
    // larger coordinate.
    EXPECT_DOUBLE_EQ(sc.X(0), 40);
    EXPECT_DOUBLE_EQ(sc.X(1), 1570);
    EXPECT_DOUBLE_EQ(sc.X(0.5), 805);
    EXPECT_DOUBLE_EQ(sc.Y(0), 860);
    EXPECT_DOUBLE_EQ(sc.Y(50), 50);
    EXPECT_DOUBLE_EQ(sc.Y2(-10), 860);
    EXPECT_DOUBLE_EQ(sc.Y2(10), 50);
    EXPECT_DOUBLE_EQ(sc.offsetAt(sc.X(0.3)), 0.3);
    EXPECT_DOUBLE_EQ(sc.valueAt(sc.Y(17.5)), 17.5);
    EXPECT_DOUBLE_EQ(sc.value2At(sc.Y2(-3)), -3);
}

TEST(AxisScale, PrintFrameUsesItsOwnMargins) {
    const AxisScale sc(kPrintFrame, 277, 190, 2.0, 10, 20, 0, 100);
    EXPECT_DOUBLE_EQ(sc.X(0), 20);
    EXPECT_DOUBLE_EQ(sc.X(2), 264);
    EXPECT_DOUBLE_EQ(sc.Y(10), 170);
    EXPECT_DOUBLE_EQ(sc.Y(20), 23);
}

TEST(AxisScale, ZeroSpanShowsOneDayOtherSpansStay) {
    EXPECT_EQ(effectiveSpan(45366.5, 45366.5), 1.0);
    EXPECT_EQ(effectiveSpan(45366, 45368), 2.0);
    EXPECT_EQ(effectiveSpan(45368, 45366), -2.0);
}

struct StepCase {
    const char* name;
    int n;
    double low, high;
    double step;
    const char* pattern;
    double firstGrid;
};
void PrintTo(const StepCase& row, std::ostream* os) {
    *os << row.name;
}

class YStep : public ::testing::TestWithParam<StepCase> {};

TEST_P(YStep, ChoosesStepAndPattern) {
    const StepCase& c = GetParam();
    const YAxisStep r = yAxisStep(c.n, c.low, c.high);
    EXPECT_DOUBLE_EQ(r.step, c.step);
    EXPECT_EQ(r.pattern, c.pattern);
    EXPECT_DOUBLE_EQ(r.firstGrid, c.firstGrid);
}

// The smallest table entry that lets n steps cover the range wins: 7 / 20 = 0.35 takes 0.5, and 10
// / 10 = 1 fits exactly. Above 999 no step under 0.1 is taken, although 0.5 / 20 would allow
// 0.025. The first grid value is the low end rounded down to a multiple of the step, -3.3 to -3.5,
// and so may lie below the range.
INSTANTIATE_TEST_SUITE_P(
    Rows, YStep,
    ::testing::Values(StepCase{"range_7_half_steps", 20, 0, 7, 0.5, "######0.0", 0},
                      StepCase{"range_2_tenths_two_decimals", 20, 0, 2, 0.1, "######0.00", 0},
                      StepCase{"above_999_at_least_a_tenth", 20, 1000, 1000.5, 0.1, "######0.0", 1000},
                      StepCase{"tiny_range_three_decimals", 20, 0, 0.04, 0.005, "######0.000", 0},
                      StepCase{"step_of_five_hundredths_two_decimals", 20, 0, 1, 0.05, "######0.00", 0},
                      StepCase{"step_five_whole_numbers", 20, 0, 100, 5, "######0", 0},
                      StepCase{"step_one_one_decimal", 20, 0, 20, 1, "######0.0", 0},
                      StepCase{"exact_fit_takes_the_smaller_step", 10, 0, 10, 1, "######0.0", 0},
                      StepCase{"beyond_table_takes_last", 20, 0, 5e6, 50000, "######0", 0},
                      StepCase{"no_room_for_lines_takes_last", 0, 0, 1, 50000, "######0", 0},
                      StepCase{"negative_low_floors_down", 20, -3.3, 6.2, 0.5, "######0.0", -3.5},
                      StepCase{"reversed_range_takes_first", 20, 5, 1, 0.001, "######0.000", 5}),
    [](const auto& info) { return std::string(info.param.name); });

// Every entry of the step table, each as the step of a range that n lines
// fill exactly: a wrong entry gives a wrong grid for its ranges.
class YStepTable : public ::testing::TestWithParam<double> {};

TEST_P(YStepTable, ExactFitGivesTheEntry) {
    const double e = GetParam();
    for (const int n : {1, 7, 20}) {
        SCOPED_TRACE(n);
        EXPECT_EQ(yAxisStep(n, 0, n * e).step, e);
    }
}

INSTANTIATE_TEST_SUITE_P(Entries, YStepTable,
                         ::testing::Values(0.001, 0.005, 0.01, 0.025, 0.05, 0.1, 0.2, 0.25, 0.5, 1, 2, 2.5, 5,
                                           10, 15, 20, 25, 30, 40, 50, 60, 70, 80, 90, 100, 125, 150, 200,
                                           250, 300, 400, 500, 1000, 2000, 5000, 10000, 20000, 50000),
                         [](const auto& info) {
                             // Shortest form, independent of the C library's locale, so that
                             // the names are the same at discovery and under de_DE.
                             char buf[32];
                             std::string s(buf, std::to_chars(buf, buf + sizeof buf, info.param).ptr);
                             // Test names may hold only letters, digits and underscores, so 0.025
                             // becomes step_0_025. No entry is written with an exponent, because
                             // to_chars prefers the plain form when both are equally long, as for
                             // 50000.
                             for (char& ch : s)
                                 if (ch == '.') ch = '_';
                             return "step_" + s;
                         });

TEST(YGrid, ValuesFromFirstGridWithinTheRange) {
    const YAxisStep step = yAxisStep(20, 0.3, 7.2);  // step 0.5 from 0
    const std::vector<double> g = yGridValues(step, 0.3, 7.2);
    // The first grid value 0 lies below 0.3 and is skipped, which leaves 0.5 to 7.0 in halves: 14
    // values.
    ASSERT_EQ(g.size(), 14u);
    EXPECT_DOUBLE_EQ(g.front(), 0.5);
    EXPECT_DOUBLE_EQ(g.back(), 7.0);
}

TEST(YGrid, AbsurdRangesEndInsteadOfHanging) {
    // Adding 50000 to 1e300 changes nothing: one value, then stop.
    EXPECT_EQ(yGridValues(yAxisStep(20, 1e300, 2e300), 1e300, 2e300).size(), 1u);
    // A manual range of 0..1e12 would need 2e7 lines, 0..1e300 ever more:
    // no more lines than the plot has room for.
    for (const double high : {1e12, 1e20, 1e300, 1.7e308}) {
        const std::vector<double> g = yGridValues(yAxisStep(20, 0, high), 0, high);
        EXPECT_EQ(g.size(), 21u) << high;
        EXPECT_DOUBLE_EQ(g.back(), 20 * 50000.0) << high;
    }
}

struct SpanCase {
    const char* name;
    double span;
    double step;
    double barSlot;  // for a plot 1530 wide
};
void PrintTo(const SpanCase& row, std::ostream* os) {
    *os << row.name;
}

class XStep : public ::testing::TestWithParam<SpanCase> {};

TEST_P(XStep, StepAndBarSlotBySpan) {
    const SpanCase& c = GetParam();
    const XLabelStep r = xLabelStep(c.span, 1530);
    EXPECT_DOUBLE_EQ(r.step, c.step);
    EXPECT_DOUBLE_EQ(r.barSlot, c.barSlot);
}

// A bound belongs to the shorter span: exactly 2 days still gets quarter hours, exactly 366 days
// still steps of 31. Past a year the step is a tenth of the span. The slots fit 1530 / 24 = 63.75,
// 1530 / 31, 1530 / 12 and 1530 / 10, rounded to whole pixels.
INSTANTIATE_TEST_SUITE_P(
    Rows, XStep,
    ::testing::Values(SpanCase{"exactly_two_days", 2, 1.0 / 96, 64},
                      SpanCase{"just_over_two_days", 2.01, 0.5, 64}, SpanCase{"exactly_a_week", 7, 0.5, 64},
                      SpanCase{"just_over_a_week", 7.01, 1, 49}, SpanCase{"ninety_nine_days", 99, 1, 49},
                      SpanCase{"a_leap_year", 366, 31, 128}, SpanCase{"more_than_a_year", 400, 40, 153}),
    [](const auto& info) { return std::string(info.param.name); });

struct SnapCase {
    const char* name;
    double u, m;
    double snapped;
};
void PrintTo(const SnapCase& row, std::ostream* os) {
    *os << row.name;
}

class MonthSnap : public ::testing::TestWithParam<SnapCase> {};

TEST_P(MonthSnap, SnapsToMonthsCountedFrom2002) {
    const SnapCase& c = GetParam();
    EXPECT_DOUBLE_EQ(monthSnap(c.u, c.m), c.snapped);
}

// Offsets count days from 1 January 2002, so 31 is 1 February and 59 is 1 March. When the snapped
// month would equal m again, the result moves on, so a caller passing its last label cannot stand
// still. 2002 and 2003 have 730 days and February 2004 has 29, which puts 1 March 2004 at 790.
INSTANTIATE_TEST_SUITE_P(Rows, MonthSnap,
                         ::testing::Values(SnapCase{"mid_february_to_first_of_february", 45.3, 0, 31},
                                           SnapCase{"same_month_again_moves_one_month_as_date", 31, 31, 60},
                                           SnapCase{"within_january_is_zero", 20, 31, 0},
                                           SnapCase{"first_of_march_2002", 59.5, 31, 59},
                                           SnapCase{"leap_year_2004_march", 365 + 365 + 59 + 1.2, 0,
                                                    365 + 365 + 60},
                                           SnapCase{"outside_date_range_unchanged", 1e9, 0, 1e9}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(XTicks, OneDayGetsSeventyFiveMinuteLabels) {
    // 65 pixels need five 15-minute steps on a 1530-pixel day.
    const std::vector<XTick> t = xTicks(1.0, 1.0 / 96, 1530, 65, false);
    // A quarter hour is 1530 / 96 = 15.9 pixels wide: four give 63.75, too few for 65, and five
    // give 79.7. Twenty labels end at 19 * 75 = 1425 minutes; the next would fall past the day.
    ASSERT_EQ(t.size(), 20u);
    EXPECT_EQ(t[0].u, 0);
    EXPECT_NEAR(t[1].u, 75.0 / 1440, 1e-12);
    EXPECT_NEAR(t[1].x, 75.0 / 1440 * 1530, 1e-9);
    EXPECT_NEAR(t.back().u, 19 * 75.0 / 1440, 1e-12);
}

TEST(XTicks, PlotWithoutWidthGetsTheFirstLabelOnly) {
    EXPECT_EQ(xTicks(1.0, 1.0 / 96, 0, 65, false).size(), 1u);
    EXPECT_EQ(xTicks(1.0, 1.0 / 96, -10.0, 65, false).size(), 1u);
}

TEST(XTicks, NarrowPlotStillEnds) {
    // Ten pixels for a day: the second label would lie beyond the span.
    EXPECT_EQ(xTicks(1.0, 1.0 / 96, 10, 65, false).size(), 1u);
}

TEST(XTicks, ReversedSpanHasNoTicks) {
    EXPECT_TRUE(xTicks(-2.0, 1.0 / 96, -765, 65, false).empty());
}

TEST(XTicks, MonthlyLabelsFallOnMonthStarts) {
    // 2002 shown over 1530 pixels: 365 + 30 days, step 39.5, monthly snapping.
    const double span = 395;
    const double xs = 1530 / span;
    const std::vector<XTick> t = xTicks(span, span / 10, xs, 65, true);
    ASSERT_GE(t.size(), 2u);
    EXPECT_EQ(t[1].u, 31);  // 1 February 2002
    EXPECT_EQ(t[2].u, 59);  // 1 March 2002
    // Snapping pulls a label back to the start of its month; equal neighbours would mean two
    // labels printed on one spot.
    for (size_t i = 1; i < t.size(); ++i) EXPECT_GT(t[i].u, t[i - 1].u);
}

}  // namespace
}  // namespace lumivex
