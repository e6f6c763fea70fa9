#include "drawing/time_scale.h"

#include <gtest/gtest.h>

namespace lumivex {
namespace {

// The screen frame leaves 40 px left and 30 px right: a 430 px wide picture
// has 360 px of plot, 15 px an hour over one day.
TEST(TimeScale, MapsPlotColumnsToTimesAndBack) {
    const TimeScale s(kScreenFrame, 430, 100.0, 101.0);
    ASSERT_TRUE(s.valid());
    EXPECT_EQ(s.plotLeft(), 40);
    EXPECT_EQ(s.plotRight(), 400);
    EXPECT_DOUBLE_EQ(s.timeAt(40), 100.0);
    EXPECT_DOUBLE_EQ(s.timeAt(400), 101.0);
    EXPECT_DOUBLE_EQ(s.timeAt(40 + 15 * 6), 100.25);
    EXPECT_DOUBLE_EQ(s.xAt(100.5), 220);
    EXPECT_NEAR(s.xAt(s.timeAt(123.4)), 123.4, 1e-9);
}

TEST(TimeScale, MatchesTheDrawingsAxisScale) {
    // The drawing rounds the width and shows a period of no length as a day.
    const TimeScale s(kScreenFrame, 429.6, 50.0, 50.0);
    const AxisScale drawn(kScreenFrame, 430, 300, effectiveSpan(50.0, 50.0), 0, 1, 0, 1);
    for (double x : {40.0, 77.5, 399.0}) EXPECT_DOUBLE_EQ(s.timeAt(x), 50.0 + drawn.offsetAt(x)) << x;
    EXPECT_EQ(s.span(), 1.0);
}

struct ClampCase {
    const char* name;
    double x, clamped;
    bool inPlot;
};
class TimeScaleClamp : public ::testing::TestWithParam<ClampCase> {};

TEST_P(TimeScaleClamp, KeepsColumnsInThePlot) {
    const TimeScale s(kScreenFrame, 430, 0, 2);
    EXPECT_EQ(s.clampX(GetParam().x), GetParam().clamped);
    EXPECT_EQ(s.inPlot(GetParam().x), GetParam().inPlot);
}

INSTANTIATE_TEST_SUITE_P(Cases, TimeScaleClamp,
                         ::testing::Values(ClampCase{"left_margin", 10, 40, false},
                                           ClampCase{"left_edge", 40, 40, true},
                                           ClampCase{"inside", 200.5, 200.5, true},
                                           ClampCase{"right_edge", 400, 400, true},
                                           ClampCase{"right_margin", 420, 400, false},
                                           ClampCase{"outside_the_picture", -500, 40, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TimeScale, PictureNarrowerThanTheMarginsMapsNothing) {
    const TimeScale s(kScreenFrame, 60, 0, 1);
    EXPECT_FALSE(s.valid());
    EXPECT_EQ(s.clampX(100), 40);
}

}  // namespace
}  // namespace lumivex
