/*
 * Checks how a period is fitted to a grid of interval minutes: both ends move down to the grid,
 * and a period that becomes empty gets one hour. Times are day numbers with the time as a
 * fraction, built by one helper for input and expectation alike.
 */
#include "util/interval_grid.h"

#include <gtest/gtest.h>

#include "util/day_number.h"

namespace lumivex {
namespace {

// A time in December 2026, on day d: 17:18 is 1038 minutes, added as 1038 / 1440.
double at(int d, int h, int m) {
    return double(dayNumberOf(2026, 12, d)) + (h * 60 + m) / 1440.0;
}

struct GridCase {
    const char* name;
    GridPeriod given;
    int interval;
    GridPeriod expected;
};
void PrintTo(const GridCase& row, std::ostream* os) {
    *os << row.name;
}

class SnapPeriod : public ::testing::TestWithParam<GridCase> {};

TEST_P(SnapPeriod, BothEndsGoDownToTheGrid) {
    const GridCase& c = GetParam();
    const GridPeriod got = snapPeriodToGrid(c.given, c.interval);
    // Exact comparison: a snapped time must be the very double that at() yields, not just a near
    // one.
    EXPECT_EQ(got.start, c.expected.start);
    EXPECT_EQ(got.end, c.expected.end);
}

// 10:05 and 10:10 both fall to 00:00 on the day grid, so the end becomes 01:00. An end 1e-9 day
// below midnight stays on that midnight rather than dropping a whole day.
INSTANTIATE_TEST_SUITE_P(
    Cases, SnapPeriod,
    ::testing::Values(
        GridCase{"day_grid_from_17_18", {at(11, 17, 18), at(12, 17, 18)}, 1440, {at(11, 0, 0), at(12, 0, 0)}},
        GridCase{"hour_grid", {at(11, 10, 45), at(11, 11, 20)}, 60, {at(11, 10, 0), at(11, 11, 0)}},
        GridCase{
            "minute_grid_unchanged", {at(11, 17, 18), at(12, 17, 19)}, 1, {at(11, 17, 18), at(12, 17, 19)}},
        GridCase{"on_grid_unchanged", {at(11, 0, 0), at(13, 0, 0)}, 1440, {at(11, 0, 0), at(13, 0, 0)}},
        GridCase{"sub_second_noise_counts_as_on_grid",
                 {at(11, 0, 0) - 1e-9, at(12, 0, 0) + 1e-9},
                 1440,
                 {at(11, 0, 0), at(12, 0, 0)}},
        GridCase{"empty_after_snapping_loads_one_hour",
                 {at(11, 10, 5), at(11, 10, 10)},
                 1440,
                 {at(11, 0, 0), at(11, 1, 0)}},
        GridCase{"no_interval_leaves_period", {at(11, 9, 7), at(11, 9, 8)}, 0, {at(11, 9, 7), at(11, 9, 8)}}),
    [](const ::testing::TestParamInfo<GridCase>& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace lumivex
