/*
 * Table-driven checks of the arithmetic behind choosing a time period: snapping to a grid,
 * dragging, panning, zooming, presets, the back and forward history, and the gate that drops wheel
 * events. Times are doubles counting days, with the time of day as the fraction, and grid
 * intervals are whole minutes. Each parametrised suite feeds rows of a case struct to one function
 * and compares through EXPECT_PERIOD. The history and the wheel gate hold state, so there the
 * order of the calls is part of what is tested.
 */
#include "ui/main_window/period_navigation.h"

#include "drawing/time_scale.h"
#include "util/day_number.h"

#include <gtest/gtest.h>
#include <cmath>
#include <set>
#include <string>

namespace lumivex {
namespace {

double day(int y, int mo, int d) {
    return static_cast<double>(dayNumberOf(y, mo, d));
}
double at(int y, int mo, int d, int h, int m) {
    return day(y, mo, d) + (h * 60 + m) / 1440.0;
}
// Periods compared in whole seconds: the grid arithmetic works in seconds.
int64_t sec(double t) {
    // A day number near 46000 gives about 4e9 seconds, more than a signed 32-bit integer holds.
    // Rounding to nearest matters: truncation would turn a time a hair below 10:00 into 09:59:59.
    return std::llround(t * 86400.0);
}
std::string text(const Period& p) {
    const auto f = [](double t) {
        const CivilDateTime c = civilDateTimeOf(t);
        char b[40];
        std::snprintf(b, sizeof b, "%04d-%02d-%02d %02d:%02d:%02d", c.date.year, c.date.month, c.date.day,
                      c.hour, c.minute, c.second);
        return std::string(b);
    };
    return f(p.start) + " .. " + f(p.end);
}
// A macro, so that a failure is reported at the line of the test using it. The arguments can be
// evaluated up to three times and must have no side effects. One with commas inside braces needs
// its own parentheses, as in (Period{a, b}), because the preprocessor splits there.
#define EXPECT_PERIOD(actual, expected)                                                                   \
    EXPECT_TRUE(sec((actual).start) == sec((expected).start) && sec((actual).end) == sec((expected).end)) \
        << text(actual) << " instead of " << text(expected)

// Works for every table because each case struct has a name member. GoogleTest wants the names
// unique within a suite and made of letters, digits and underscores.
auto rowName = [](const auto& info) { return std::string(info.param.name); };

struct SnapCase {
    const char* name;
    Period in;
    int interval;
    Period out;
};
class SnapOutward : public ::testing::TestWithParam<SnapCase> {};
TEST_P(SnapOutward, WidensToTheGrid) {
    EXPECT_PERIOD(snapOutward(GetParam().in, GetParam().interval), GetParam().out);
}
// Each end moves only when it lies off the grid: on 15 minutes, 10:07 to 11:52 becomes 10:00 to
// 12:00, while 10:00 to 12:00 stays. One second is enough to push an end on, so 10:05:01 becomes
// 10:06 on the minute grid. A reversed 10:00 to 9:00 still gets one interval, 10:00 to 11:00.
INSTANTIATE_TEST_SUITE_P(Cases, SnapOutward,
                         ::testing::Values(SnapCase{"on_grid_unchanged",
                                                    {at(2026, 3, 1, 10, 0), at(2026, 3, 1, 12, 0)},
                                                    15,
                                                    {at(2026, 3, 1, 10, 0), at(2026, 3, 1, 12, 0)}},
                                           SnapCase{"quarter_hours_outward",
                                                    {at(2026, 3, 1, 10, 7), at(2026, 3, 1, 11, 52)},
                                                    15,
                                                    {at(2026, 3, 1, 10, 0), at(2026, 3, 1, 12, 0)}},
                                           SnapCase{"hour_end_to_next_midnight",
                                                    {at(2026, 3, 1, 22, 30), at(2026, 3, 1, 23, 30)},
                                                    60,
                                                    {at(2026, 3, 1, 22, 0), day(2026, 3, 2)}},
                                           SnapCase{"day_grid_whole_days",
                                                    {at(2026, 12, 30, 8, 0), at(2027, 1, 2, 0, 1)},
                                                    1440,
                                                    {day(2026, 12, 30), day(2027, 1, 3)}},
                                           SnapCase{"inside_one_interval_gets_one_interval",
                                                    {at(2026, 3, 1, 10, 2), at(2026, 3, 1, 10, 3)},
                                                    10,
                                                    {at(2026, 3, 1, 10, 0), at(2026, 3, 1, 10, 10)}},
                                           SnapCase{"reversed_gives_one_interval_from_start",
                                                    {at(2026, 3, 1, 10, 0), at(2026, 3, 1, 9, 0)},
                                                    60,
                                                    {at(2026, 3, 1, 10, 0), at(2026, 3, 1, 11, 0)}},
                                           SnapCase{"minute_grid_drops_seconds",
                                                    {at(2026, 3, 1, 10, 0) + 20 / 86400.0,
                                                     at(2026, 3, 1, 10, 5) + 1 / 86400.0},
                                                    1,
                                                    {at(2026, 3, 1, 10, 0), at(2026, 3, 1, 10, 6)}}),
                         rowName);

// An end at midnight must come out as 2 March with time zero, not as 1 March with 24:00.
TEST(PickersOf, SplitsBothEndsAndKeepsMidnightOnItsDay) {
    const PickerValues p = pickersOf({at(2026, 3, 1, 10, 15), day(2026, 3, 2)});
    EXPECT_EQ(p.startDate, day(2026, 3, 1));
    EXPECT_EQ(sec(p.startTime), 10 * 3600 + 15 * 60);
    EXPECT_EQ(p.endDate, day(2026, 3, 2));
    EXPECT_EQ(p.endTime, 0.0);
}

// A 430 px picture over one day: 360 px of plot from x = 40, 15 px an hour.
struct DragCase {
    const char* name;
    double x0, x1;
    int interval;
    // Fractions of a day from the left edge of the plot, to which the test adds the day number;
    // nullopt stands for a click.
    std::optional<Period> out;
};
class DragPeriod : public ::testing::TestWithParam<DragCase> {};
TEST_P(DragPeriod, MarksTheRangeUnderTheMouse) {
    const double d = day(2026, 12, 10);
    const TimeScale scale(kScreenFrame, 430, d, d + 1);
    const DragCase& c = GetParam();
    const std::optional<Period> p = dragPeriod(scale, c.x0, c.x1, c.interval);
    ASSERT_EQ(p.has_value(), c.out.has_value()) << (p ? text(*p) : "no period");
    if (p) EXPECT_PERIOD(*p, (Period{d + c.out->start, d + c.out->end}));
}
// Pixels turn into hours by (x - 40) / 15. In snapped_outward, 137 is about 6:28 and 207 about
// 11:08, which the hour grid widens to 6:00 and 12:00. Positions outside the plot move to its
// edge, so 425 counts as 400, the end of the day. Both 0 and 30 lie left of the plot, so that row
// marks nothing although the mouse moved 30 px.
INSTANTIATE_TEST_SUITE_P(
    Cases, DragPeriod,
    ::testing::Values(DragCase{"hours_6_to_12", 40 + 15 * 6, 40 + 15 * 12, 60, Period{0.25, 0.5}},
                      DragCase{"right_to_left_same_range", 40 + 15 * 12, 40 + 15 * 6, 60, Period{0.25, 0.5}},
                      DragCase{"snapped_outward", 40 + 15 * 6 + 7, 40 + 15 * 11 + 2, 60, Period{0.25, 0.5}},
                      DragCase{"four_pixels_is_a_click", 200, 204, 1, std::nullopt},
                      DragCase{"five_pixels_is_a_drag", 40, 45, 1, Period{0, 20 / 1440.0}},
                      DragCase{"into_the_right_margin_clamped", 40 + 15 * 18, 425, 60, Period{0.75, 1.0}},
                      DragCase{"from_the_left_margin_clamped", 0, 40 + 15 * 3, 60, Period{0, 0.125}},
                      DragCase{"both_in_one_margin_is_a_click", 0, 30, 60, std::nullopt}),
    rowName);

struct PanCase {
    const char* name;
    Period in;
    int steps, interval;
    Period out;
};
class PanPeriod : public ::testing::TestWithParam<PanCase> {};
TEST_P(PanPeriod, ShiftsByATenthInWholeIntervals) {
    EXPECT_PERIOD(panPeriod(GetParam().in, GetParam().steps, GetParam().interval), GetParam().out);
}
const double kD = day(2026, 12, 10);
// The shift is a tenth of the length, rounded to whole intervals and at least one of them; both
// ends move alike. One day gives 144 minutes, which is 9.6 quarter hours, rounded to 10, hence 150
// minutes. One hour gives 6 minutes but still moves a full interval of 60.
INSTANTIATE_TEST_SUITE_P(
    Cases, PanPeriod,
    ::testing::Values(
        PanCase{"ten_days_later_by_one", {kD, kD + 10}, +1, 60, {kD + 1, kD + 11}},
        PanCase{"ten_days_earlier_by_one", {kD, kD + 10}, -1, 60, {kD - 1, kD + 9}},
        PanCase{"one_day_by_2h24_in_minutes", {kD, kD + 1}, +1, 1, {kD + 0.1, kD + 1.1}},
        PanCase{
            "one_day_rounded_to_quarters", {kD, kD + 1}, +1, 15, {kD + 150 / 1440.0, kD + 1 + 150 / 1440.0}},
        PanCase{"short_period_moves_one_interval", {kD, kD + 1 / 24.0}, -1, 60, {kD - 1 / 24.0, kD}},
        PanCase{"daily_interval_three_days", {kD, kD + 3}, +1, 1440, {kD + 1, kD + 4}},
        PanCase{"over_the_year_end",
                {day(2026, 12, 27), day(2027, 1, 6)},
                +1,
                60,
                {day(2026, 12, 28), day(2027, 1, 7)}}),
    rowName);

struct ZoomCase {
    const char* name;
    Period in;
    double anchor, factor;
    int interval;
    Period out;
};
class ZoomPeriod : public ::testing::TestWithParam<ZoomCase> {};
TEST_P(ZoomPeriod, KeepsTheTimeUnderThePointer) {
    const ZoomCase& c = GetParam();
    EXPECT_PERIOD(zoomPeriod(c.in, c.anchor, c.factor, c.interval), c.out);
}
// The anchor keeps its relative place while the length is multiplied by factor. In
// in_snaps_outward the anchor sits at 7.2 h of 24; 12 h placed around it run from 3.6 h to 15.6 h,
// and the hour grid widens that to 3 and 16. An anchor past the end counts as the end, so that row
// keeps kD + 4 and moves the start.
INSTANTIATE_TEST_SUITE_P(
    Cases, ZoomPeriod,
    ::testing::Values(
        ZoomCase{"in_around_the_middle", {kD, kD + 4}, kD + 2, 0.5, 60, {kD + 1, kD + 3}},
        ZoomCase{"in_around_the_start", {kD, kD + 4}, kD, 0.5, 60, {kD, kD + 2}},
        ZoomCase{"out_around_a_quarter", {kD, kD + 4}, kD + 1, 2, 60, {kD - 1, kD + 7}},
        ZoomCase{"in_snaps_outward", {kD, kD + 1}, kD + 0.3, 0.5, 60, {kD + 3 / 24.0, kD + 16 / 24.0}},
        ZoomCase{"not_below_one_interval", {kD, kD + 1 / 24.0}, kD + 1 / 48.0, 0.5, 60, {kD, kD + 1 / 24.0}},
        ZoomCase{"anchor_outside_kept_at_the_edge", {kD, kD + 4}, kD + 9, 0.5, 60, {kD + 2, kD + 4}}),
    rowName);

// The anchor is the middle of the 36 hours, so zooming out gives 9 December 12:00 to 12 December
// 12:00. Those ends already lie on the quarter-hour grid, so snapping adds nothing and halving
// leads back exactly.
TEST(ZoomPeriod, OutAndInAgainGivesTheSamePeriod) {
    const Period p{at(2026, 12, 10, 6, 0), at(2026, 12, 11, 18, 0)};
    const double anchor = at(2026, 12, 11, 0, 0);
    EXPECT_PERIOD(zoomPeriod(zoomPeriod(p, anchor, 2, 15), anchor, 0.5, 15), p);
}

TEST(ZoomPeriod, OutStopsAtTheLongestPeriod) {
    const Period p = zoomPeriod({kD, kD + kMaxZoomDays}, kD, 2, 1440);
    EXPECT_EQ(sec(p.span()), sec(kMaxZoomDays));
}

struct PresetCase {
    const char* name;
    PeriodPreset preset;
    int interval;
    Period out;
};
// Now: Thursday 10 Dec 2026 14:37; the project runs 15.03.2025 07:00 ..
// 02.01.2027 12:20.
const double kNow = at(2026, 12, 10, 14, 37);
class Presets : public ::testing::TestWithParam<PresetCase> {};
TEST_P(Presets, AreRelativeToNowOnTheGrid) {
    const PresetCase& c = GetParam();
    EXPECT_PERIOD(presetPeriod(c.preset, kNow, at(2025, 3, 15, 7, 0), at(2027, 1, 2, 12, 20), c.interval),
                  c.out);
}
// Presets are snapped outward too, so they may run longer than named: the last 24 hours on the
// quarter-hour grid span 24 hours 15 minutes, and the last 30 days on the day grid cover 31 days.
// The calendar presets end at the midnight that opens the next day, month or year.
INSTANTIATE_TEST_SUITE_P(
    Cases, Presets,
    ::testing::Values(
        PresetCase{"today", PeriodPreset::Today, 10, {day(2026, 12, 10), day(2026, 12, 11)}},
        PresetCase{"yesterday", PeriodPreset::Yesterday, 10, {day(2026, 12, 9), day(2026, 12, 10)}},
        PresetCase{"last_24_hours_minutes",
                   PeriodPreset::Last24Hours,
                   1,
                   {at(2026, 12, 9, 14, 37), at(2026, 12, 10, 14, 37)}},
        PresetCase{"last_24_hours_quarters",
                   PeriodPreset::Last24Hours,
                   15,
                   {at(2026, 12, 9, 14, 30), at(2026, 12, 10, 14, 45)}},
        PresetCase{"last_7_days_hourly",
                   PeriodPreset::Last7Days,
                   60,
                   {at(2026, 12, 3, 14, 0), at(2026, 12, 10, 15, 0)}},
        PresetCase{
            "last_30_days_daily", PeriodPreset::Last30Days, 1440, {day(2026, 11, 10), day(2026, 12, 11)}},
        PresetCase{"current_month", PeriodPreset::CurrentMonth, 60, {day(2026, 12, 1), day(2027, 1, 1)}},
        PresetCase{"previous_month", PeriodPreset::PreviousMonth, 60, {day(2026, 11, 1), day(2026, 12, 1)}},
        PresetCase{"current_year", PeriodPreset::CurrentYear, 1, {day(2026, 1, 1), day(2027, 1, 1)}},
        PresetCase{"previous_year", PeriodPreset::PreviousYear, 1, {day(2025, 1, 1), day(2026, 1, 1)}},
        PresetCase{"project_period_quarters",
                   PeriodPreset::ProjectPeriod,
                   15,
                   {at(2025, 3, 15, 7, 0), at(2027, 1, 2, 12, 30)}},
        PresetCase{
            "project_period_days", PeriodPreset::ProjectPeriod, 1440, {day(2025, 3, 15), day(2027, 1, 3)}}),
    rowName);

// A project whose ZEITVON equals its ZEITBIS has an empty period: the
// preset gives it the one interval from there, on the grid or off it.
TEST(Presets, EmptyProjectPeriodBecomesOneInterval) {
    // Both project bounds are passed as at. A time on the grid would stay empty after plain
    // rounding, 7:00 to 7:00, so it needs the added interval to 7:15.
    const struct {
        const char* name;
        double at;
        int interval;
        Period out;
    } rows[] = {
        {"on_the_quarter_grid", at(2025, 3, 15, 7, 0), 15, {at(2025, 3, 15, 7, 0), at(2025, 3, 15, 7, 15)}},
        {"off_the_hour_grid", at(2025, 3, 15, 7, 20), 60, {at(2025, 3, 15, 7, 0), at(2025, 3, 15, 8, 0)}},
        {"midnight_daily", day(2025, 3, 15), 1440, {day(2025, 3, 15), day(2025, 3, 16)}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_PERIOD(presetPeriod(PeriodPreset::ProjectPeriod, kNow, row.at, row.at, row.interval), row.out);
    }
}

TEST(Presets, PreviousMonthInJanuaryIsDecemberOfTheYearBefore) {
    const Period p = presetPeriod(PeriodPreset::PreviousMonth, at(2027, 1, 31, 23, 59), 0, 0, 60);
    EXPECT_PERIOD(p, (Period{day(2026, 12, 1), day(2027, 1, 1)}));
}

TEST(Presets, EveryEntryHasAMnemonicOfItsOwn) {
    std::set<QChar> keys;
    for (const PresetEntry& e : periodPresets()) {
        const QString caption = QString::fromUtf8(e.caption);
        const qsizetype amp = caption.indexOf(QLatin1Char('&'));
        // Has to come before the lookup below: without an '&' amp is -1, and at(amp + 1) would
        // quietly test the first letter of the caption.
        ASSERT_GE(amp, 0) << e.caption;
        EXPECT_TRUE(keys.insert(caption.at(amp + 1).toLower()).second) << e.caption;
    }
    // As many letters as there are presets in the table above; a further preset needs a free
    // letter and a new number here.
    EXPECT_EQ(keys.size(), 10u);
}

PickerValues pv(double s, double e) {
    return pickersOf({s, e});
}

// back() and forward() move at once and hand out the period to load; the caller then reports that
// load through loaded(). As it equals the current period, it adds no entry and keeps the forward
// periods.
TEST(PeriodHistory, GoesBackAndForwardThroughLoadedPeriods) {
    PeriodHistory h;
    EXPECT_FALSE(h.back());
    h.loaded(pv(1, 2));
    h.loaded(pv(1, 2));  // the same period again (another channel) is no new entry
    h.loaded(pv(2, 3));
    h.loaded(pv(3, 4));
    EXPECT_EQ(h.backCount(), 2u);
    EXPECT_EQ(h.back(), pv(2, 3));
    h.loaded(pv(2, 3));  // the load of the period gone back to
    EXPECT_EQ(h.back(), pv(1, 2));
    h.loaded(pv(1, 2));
    EXPECT_FALSE(h.back());
    EXPECT_EQ(h.forward(), pv(2, 3));
    h.loaded(pv(2, 3));
    EXPECT_EQ(h.forward(), pv(3, 4));
    h.loaded(pv(3, 4));
    EXPECT_FALSE(h.forward());
}

TEST(PeriodHistory, NewPeriodForgetsTheForwardPeriods) {
    PeriodHistory h;
    for (double s : {1, 2, 3}) h.loaded(pv(s, s + 1));
    ASSERT_EQ(h.back(), pv(2, 3));
    h.loaded(pv(2, 3));
    h.loaded(pv(7, 8));
    EXPECT_FALSE(h.canGoForward());
    EXPECT_EQ(h.back(), pv(2, 3));
}

TEST(PeriodHistory, KeepsTheLastTwentyPeriods) {
    PeriodHistory h;
    // 31 loads leave (30, 31) current and the 20 before it, s from 29 down to 10, so the last step
    // back gives (10, 11).
    for (int s = 0; s <= 30; ++s) h.loaded(pv(s, s + 1));
    EXPECT_EQ(h.backCount(), PeriodHistory::kDepth);
    std::optional<PickerValues> last;
    int steps = 0;
    while (const std::optional<PickerValues> p = h.back()) {
        last = p;
        ++steps;
    }
    EXPECT_EQ(steps, 20);
    EXPECT_EQ(last, pv(10, 11));
}

TEST(WheelGate, DropsEventsStampedWhileTheLoadRan) {
    WheelGate g;
    EXPECT_TRUE(g.accepts(0)) << "before any load every event counts, also synthetic ones without a stamp";
    // A load from stamp 1000 lasting 250 drops stamps up to and including 1250.
    g.loadRan(1000, 250);
    EXPECT_FALSE(g.accepts(1100));
    EXPECT_FALSE(g.accepts(1250));
    EXPECT_TRUE(g.accepts(1251));
    EXPECT_TRUE(g.accepts(0)) << "events without a stamp";
}

}  // namespace
}  // namespace lumivex
