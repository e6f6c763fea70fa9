/*
 * Checks the calculations behind the main window's period pickers, layout and zoom as plain
 * function calls, without creating a window. Dates are whole day numbers and times are fractions
 * of a day, so a date plus a time is one comparable value, and 1.0 stands for 24:00. Most checks
 * run from tables of named rows, each holding the input and the expected result. Doubles are
 * compared exactly, so a function has to return the very value that hm() yields for that minute; a
 * result that is merely close fails.
 */
#include "ui/main_window/period_logic.h"

#include "util/day_number.h"

#include <gtest/gtest.h>
#include <QLocale>

namespace lumivex {
namespace {

// Turns a clock time into a fraction of a day: hm(6, 0) is 360 / 1440.0 = 0.25. The divisor must
// be a double, as integer division would give 0 for all times before 24:00.
double hm(int h, int m) {
    return (h * 60 + m) / 1440.0;
}
double day(int y, int mo, int d) {
    return static_cast<double>(dayNumberOf(y, mo, d));
}

// t is the newly entered time, prev the one before it and interval the grid width in minutes.
// Comparing t with prev gives the direction of rounding.
struct SnapCase {
    const char* name;
    double t, prev;
    int interval;
    double expected;
};
// GoogleTest finds PrintTo by the parameter's type, so a failing row is reported by name rather
// than as raw bytes.
void PrintTo(const SnapCase& row, std::ostream* os) {
    *os << row.name;
}

class SnapTime : public ::testing::TestWithParam<SnapCase> {};

TEST_P(SnapTime, LandsOnTheGridInTheDirectionOfTheChange) {
    const SnapCase& c = GetParam();
    EXPECT_EQ(snapTime(c.t, c.prev, c.interval), c.expected);
}

// With a 15 minute grid, 10:07 becomes 10:15 when coming from 10:00, but 10:00 when coming from
// 10:20. An unchanged time counts as downwards, so 10:45 on a 60 minute grid falls to 10:00.
// Upwards past the last grid point the result is 1.0, not 0.0, which keeps it on the same date.
// The 1e-9 of a day is under a tenth of a millisecond and must not push 10:15 on to 10:30.
// Interval 0 returns the time untouched, since there is no grid to divide by.
INSTANTIATE_TEST_SUITE_P(
    Cases, SnapTime,
    ::testing::Values(SnapCase{"up_to_next_quarter", hm(10, 7), hm(10, 0), 15, hm(10, 15)},
                      SnapCase{"down_to_previous_quarter", hm(10, 7), hm(10, 20), 15, hm(10, 0)},
                      SnapCase{"one_minute_up_from_grid_point", hm(10, 1), hm(10, 0), 15, hm(10, 15)},
                      SnapCase{"just_below_previous_goes_down", hm(10, 14), hm(10, 15), 15, hm(10, 0)},
                      SnapCase{"minute_grid_keeps_value_downwards", hm(0, 13), hm(0, 20), 1, hm(0, 13)},
                      SnapCase{"minute_grid_keeps_value_upwards", hm(17, 59), hm(3, 0), 1, hm(17, 59)},
                      SnapCase{"on_grid_unchanged_up", hm(11, 0), hm(10, 0), 60, hm(11, 0)},
                      SnapCase{"unchanged_value_snaps_down", hm(10, 45), hm(10, 45), 60, hm(10, 0)},
                      SnapCase{"day_interval_down_gives_midnight", hm(13, 30), hm(20, 0), 1440, 0.0},
                      SnapCase{"day_interval_up_gives_24h", hm(0, 1), 0.0, 1440, 1.0},
                      SnapCase{"after_last_grid_point_up_gives_24h", hm(23, 59), hm(23, 0), 15, 1.0},
                      SnapCase{"sub_second_noise_counts_as_on_grid", hm(10, 15) + 1e-9, hm(10, 0), 15,
                               hm(10, 15)},
                      SnapCase{"no_interval_yet_leaves_value", hm(9, 7), 0.0, 0, hm(9, 7)}),
    [](const auto& info) { return std::string(info.param.name); });

// v is date and time in one number, letter the unit ('n' minute, 'h' hour, 'd' day, 'm' month) and
// k the signed number of units. The expected result is split into date and time again.
struct ShiftCase {
    const char* name;
    double v;
    char letter;
    int k;
    DateAndTime expected;
};
void PrintTo(const ShiftCase& row, std::ostream* os) {
    *os << row.name;
}

class ShiftDayNumber : public ::testing::TestWithParam<ShiftCase> {};

TEST_P(ShiftDayNumber, MovesByCalendarUnits) {
    const ShiftCase& c = GetParam();
    const DateAndTime r = shiftDayNumber(c.v, c.letter, c.k);
    EXPECT_EQ(r.date, c.expected.date);
    // Adding a large day number to a fraction can lose its last bits, yet the time must match hm()
    // exactly, so the split has to restore whole minutes.
    EXPECT_EQ(r.time, c.expected.time);
}

// Months keep the day of the month where it exists and otherwise take the month's last day: 31
// January plus one gives 29 February in 2024 and 28 February in 2023. A time of 24:00 on 15 March
// is the same number as midnight on the 16th, so one minute more is 00:01 on the 16th.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShiftDayNumber,
    ::testing::Values(
        ShiftCase{"minute_back_over_midnight", day(2024, 3, 15), 'n', -1, {day(2024, 3, 14), hm(23, 59)}},
        ShiftCase{"hour_forward_over_midnight",
                  day(2024, 3, 15) + hm(23, 30),
                  'h',
                  1,
                  {day(2024, 3, 16), hm(0, 30)}},
        ShiftCase{"day_forward", day(2024, 2, 28) + hm(6, 0), 'd', 1, {day(2024, 2, 29), hm(6, 0)}},
        ShiftCase{
            "month_clamped_leap_year", day(2024, 1, 31) + hm(12, 0), 'm', 1, {day(2024, 2, 29), hm(12, 0)}},
        ShiftCase{
            "month_clamped_common_year", day(2023, 1, 31) + hm(12, 0), 'm', 1, {day(2023, 2, 28), hm(12, 0)}},
        ShiftCase{"month_back_from_march_31", day(2023, 3, 31), 'm', -1, {day(2023, 2, 28), 0.0}},
        ShiftCase{
            "month_back_over_new_year", day(2024, 1, 15) + hm(8, 0), 'm', -1, {day(2023, 12, 15), hm(8, 0)}},
        ShiftCase{"month_forward_over_new_year", day(2023, 12, 31), 'm', 1, {day(2024, 1, 31), 0.0}},
        ShiftCase{"time_24h_moves_to_next_day", day(2024, 3, 15) + 1.0, 'n', 1, {day(2024, 3, 16), hm(0, 1)}},
        ShiftCase{
            "unknown_letter_keeps_value", day(2024, 3, 15) + hm(1, 2), 'x', 1, {day(2024, 3, 15), hm(1, 2)}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ShiftPeriod, MonthShiftClampsEachEndByItself) {
    // The ends are clamped separately, 31 to 28 February and 31 to 30 April, so the period's
    // length in days may change.
    PickerValues p{day(2023, 1, 31), hm(12, 0), day(2023, 3, 31), hm(12, 0)};
    shiftPeriod(p, 'm', 1);
    EXPECT_EQ(p, (PickerValues{day(2023, 2, 28), hm(12, 0), day(2023, 4, 30), hm(12, 0)}));
}

TEST(ShiftPeriod, MonthShiftMayLeaveStartAfterEnd) {
    // Both dates clamp to 29 February while the times stay, leaving 12:00 as start and 06:00 as
    // end. shiftPeriod does not reorder them; the orderFix functions do that as a separate step.
    PickerValues p{day(2024, 1, 30), hm(12, 0), day(2024, 1, 31), hm(6, 0)};
    shiftPeriod(p, 'm', 1);
    EXPECT_EQ(p, (PickerValues{day(2024, 2, 29), hm(12, 0), day(2024, 2, 29), hm(6, 0)}));
    EXPECT_GT(p.start(), p.end());
}

struct StepCase {
    const char* name;
    PickerValues before;
    DayStep step;
    PickerValues expected;
};
void PrintTo(const StepCase& row, std::ostream* os) {
    *os << row.name;
}

class DaySteps : public ::testing::TestWithParam<StepCase> {};

// A step moves one end by a day. If the ends then cross, the end that was not stepped takes over
// both date and time of the other: start D 10:00 moved forward passes end D 11:00, so both become
// D+1 10:00.
TEST_P(DaySteps, StepAndFixOrder) {
    const StepCase& c = GetParam();
    PickerValues p = c.before;
    applyDayStep(p, c.step);
    EXPECT_EQ(p, c.expected);
}

// Base date of the step, order and widening tests; being a whole number, D + 1 is the next
// midnight.
const double D = day(2024, 3, 15);
INSTANTIATE_TEST_SUITE_P(Cases, DaySteps,
                         ::testing::Values(StepCase{"start_back_widens",
                                                    {D, hm(10, 0), D, hm(11, 0)},
                                                    DayStep::StartBack,
                                                    {D - 1, hm(10, 0), D, hm(11, 0)}},
                                           StepCase{"start_forward_past_end_pulls_end",
                                                    {D, hm(10, 0), D, hm(11, 0)},
                                                    DayStep::StartForward,
                                                    {D + 1, hm(10, 0), D + 1, hm(10, 0)}},
                                           StepCase{"start_forward_before_end_keeps_end",
                                                    {D, hm(10, 0), D + 3, 0},
                                                    DayStep::StartForward,
                                                    {D + 1, hm(10, 0), D + 3, 0}},
                                           StepCase{"end_back_before_start_pulls_start",
                                                    {D, hm(10, 0), D, hm(11, 0)},
                                                    DayStep::EndBack,
                                                    {D - 1, hm(11, 0), D - 1, hm(11, 0)}},
                                           StepCase{"end_forward_widens",
                                                    {D, hm(10, 0), D, hm(11, 0)},
                                                    DayStep::EndForward,
                                                    {D, hm(10, 0), D + 1, hm(11, 0)}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(OrderFix, ComparesCombinedValues) {
    // Same date, end time before start time: the start takes the end's values.
    PickerValues p{D, hm(12, 0), D, hm(9, 0)};
    orderFixTowardsStart(p);
    EXPECT_EQ(p, (PickerValues{D, hm(9, 0), D, hm(9, 0)}));
    // An end time of 24:00 lies after every start time of that date.
    PickerValues q{D, hm(23, 0), D, 1.0};
    orderFixTowardsEnd(q);
    // 24:00 stays as time 1.0 on D and is not rewritten as 0:00 on D+1.
    EXPECT_EQ(q, (PickerValues{D, hm(23, 0), D, 1.0}));
}

// The return value tells whether the period was changed. The added hour carries into the date, so
// 23:30 ends at 0:30 on D+1. In the last case the times are equal but the dates differ, which is
// not empty.
TEST(WidenEmptyPeriod, EmptyPeriodBecomesOneHour) {
    PickerValues p{D, hm(10, 0), D, hm(10, 0)};
    EXPECT_TRUE(widenEmptyPeriod(p));
    EXPECT_EQ(p, (PickerValues{D, hm(10, 0), D, hm(11, 0)}));
    PickerValues late{D, hm(23, 30), D, hm(23, 30)};
    EXPECT_TRUE(widenEmptyPeriod(late));
    EXPECT_EQ(late, (PickerValues{D, hm(23, 30), D + 1, hm(0, 30)}));
    PickerValues full{D, 0, D + 1, 0};
    EXPECT_FALSE(widenEmptyPeriod(full));
    EXPECT_EQ(full, (PickerValues{D, 0, D + 1, 0}));
}

// An empty optional means that the control is not moved because its computed size would be
// negative.
struct LayoutCase {
    const char* name;
    int w, h;
    std::optional<QRect> ks, lview, hscroll;
};
void PrintTo(const LayoutCase& row, std::ostream* os) {
    *os << row.name;
}

class MainLayoutArithmetic : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(MainLayoutArithmetic, PlacesDiagramAndListRightOfTheColumn) {
    const LayoutCase& c = GetParam();
    const MainLayout l = computeMainLayout(c.w, c.h);
    EXPECT_EQ(l.ks, c.ks);
    EXPECT_EQ(l.lview, c.lview);
    EXPECT_EQ(l.hscroll, c.hscroll);
    EXPECT_EQ(l.label1Top, c.h - 17);
    EXPECT_EQ(l.frame2Top, c.h - 30);
}

// Width is w - 120; the heights are h - 5 for ks and h - 2 for lview. A width of 0 is still
// accepted, while 100 - 120 = -20 is refused for all three. At height 4, ks would get -1 and is
// refused, lview keeps 2, and hscroll is placed at 4 - 17 = -13: a negative position is allowed, a
// negative size is not.
INSTANTIATE_TEST_SUITE_P(Cases, MainLayoutArithmetic,
                         ::testing::Values(LayoutCase{"client_800x600", 800, 600, QRect(118, 2, 680, 595),
                                                      QRect(118, 2, 680, 598), QRect(118, 583, 680, 16)},
                                           LayoutCase{"width_exactly_column", 120, 600, QRect(118, 2, 0, 595),
                                                      QRect(118, 2, 0, 598), QRect(118, 583, 0, 16)},
                                           LayoutCase{"too_narrow_moves_fail", 100, 600, std::nullopt,
                                                      std::nullopt, std::nullopt},
                                           LayoutCase{"height_4_only_list_fits", 800, 4, std::nullopt,
                                                      QRect(118, 2, 680, 2), QRect(118, -13, 680, 16)}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TimePickerLabel, ShowsHoursAndMinutesAnd24hAsMidnight) {
    const struct {
        double t;
        const char* shown;
    } rows[] = {{0.0, "00:00"},
                {hm(9, 5), "09:05"},
                {hm(23, 59), "23:59"},
                {1.0, "00:00"},
                {hm(10, 15) - 1e-9, "10:15"}};
    for (const auto& r : rows) EXPECT_EQ(timePickerLabel(r.t), QString::fromLatin1(r.shown)) << r.t;
}

TEST(ZoomStep, KeepsFactorBetweenOneAndTwenty) {
    // At a limit the button leading further out is disabled: reaching 20 switches off raising,
    // reaching 1 switches off lowering. Lowering from 1 stays at 1 and reports changed as false.
    const struct {
        int factor, direction;
        ZoomState expected;
    } rows[] = {
        {1, -1, {1, false, true, false}},  {2, -1, {1, false, true, true}},  {1, +1, {2, true, true, true}},
        {19, +1, {20, true, false, true}}, {20, -1, {19, true, true, true}},
    };
    for (const auto& r : rows) {
        const ZoomState z = zoomStep(r.factor, r.direction);
        EXPECT_EQ(z.factor, r.expected.factor) << r.factor << " " << r.direction;
        EXPECT_EQ(z.lowerEnabled, r.expected.lowerEnabled) << r.factor << " " << r.direction;
        EXPECT_EQ(z.raiseEnabled, r.expected.raiseEnabled) << r.factor << " " << r.direction;
        EXPECT_EQ(z.changed, r.expected.changed) << r.factor << " " << r.direction;
    }
}

}  // namespace
}  // namespace lumivex
