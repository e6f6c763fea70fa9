/*
 * Checks how a span of days is cut into cells, how the share of usable minutes per cell is worked
 * out, and how a share is sorted into a class. CaptureCells supplies the cells that
 * ComputeCaptureRow lays over a minute vector, whose first element is the first cell's midnight.
 * The classes are tested apart from both, on plain percentages.
 */
#include "data/capture_overview.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "util/day_number.h"

namespace lumivex {
namespace {

TEST(CaptureCells, MonthsCutToThePeriodWithTheLeapFebruary) {
    const int64_t first = dayNumberOf(2024, 1, 15);
    const int64_t last = dayNumberOf(2024, 3, 10);
    // The day count includes both ends: 17 + 29 + 10 = 56 days, split at the month starts.
    const std::vector<CaptureCell> cells = CaptureCells(first, last - first + 1, true);
    ASSERT_EQ(cells.size(), 3u);
    EXPECT_EQ(cells[0].firstDay, first);
    EXPECT_EQ(cells[0].days, 17);
    EXPECT_EQ(cells[1].firstDay, dayNumberOf(2024, 2, 1));
    EXPECT_EQ(cells[1].days, 29);
    EXPECT_EQ(cells[2].days, 10);
    const std::vector<CaptureCell> days = CaptureCells(first, 3, false);
    ASSERT_EQ(days.size(), 3u);
    EXPECT_EQ(days[2].firstDay, first + 2);
    EXPECT_EQ(days[2].days, 1);
    EXPECT_TRUE(CaptureCells(first, 0, true).empty());
}

TEST(CaptureRow, PercentPerCellAndTotalWithMissingTail) {
    // Day 1 whole, day 2 with 1296 of 1440 minutes (90 %), measured zeros and
    // invalid values not usable; day 3 beyond the minutes read.
    std::vector<double> minutes(2 * 1440, 3.5);
    // Half of the 144 spoilt minutes are zeros and half the invalid marker, so taking either kind
    // as usable would give 95 %, not 90.
    for (int i = 0; i < 144; ++i) minutes[1440 + static_cast<size_t>(i)] = (i % 2) ? 0.0 : 99999900.0;
    const std::vector<CaptureCell> cells = CaptureCells(dayNumberOf(2024, 2, 28), 3, false);
    CaptureRow row;
    ComputeCaptureRow(minutes, cells, row);
    ASSERT_EQ(row.percent.size(), 3u);
    EXPECT_DOUBLE_EQ(row.percent[0], 100.0);
    EXPECT_DOUBLE_EQ(row.percent[1], 90.0);
    EXPECT_DOUBLE_EQ(row.percent[2], 0.0);
    // The unread day stays in the divisor: 2736 of 4320 minutes, about 63.3 %, where the two days
    // read would give 95 %.
    EXPECT_DOUBLE_EQ(row.total, 100.0 * (1440 + 1296) / (3 * 1440));
}

struct ClassCase {
    std::string name;
    double percent;
    CaptureClass expected;
};

class CaptureClasses : public ::testing::TestWithParam<ClassCase> {};

TEST_P(CaptureClasses, Boundaries) {
    EXPECT_EQ(CaptureClassOf(GetParam().percent), GetParam().expected);
}

// The limits 90 and 75 belong to the class above them. One minute short is 99.93 % and must not
// round up to Full.
INSTANTIATE_TEST_SUITE_P(Percent, CaptureClasses,
                         ::testing::Values(ClassCase{"full", 100, CaptureClass::Full},
                                           ClassCase{"one_minute_short", 100.0 * 1439 / 1440,
                                                     CaptureClass::AtLeast90},
                                           ClassCase{"exactly_90", 90, CaptureClass::AtLeast90},
                                           ClassCase{"below_90", 89.99, CaptureClass::AtLeast75},
                                           ClassCase{"exactly_75", 75, CaptureClass::AtLeast75},
                                           ClassCase{"below_75", 74.9, CaptureClass::Some},
                                           ClassCase{"one_minute", 100.0 / 1440, CaptureClass::Some},
                                           ClassCase{"nothing", 0, CaptureClass::None}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace lumivex
