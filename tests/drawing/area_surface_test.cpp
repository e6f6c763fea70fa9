/*
 * Checks that a rectangle cut out of a surface behaves as a surface of its own. An AreaSurface is
 * laid over a RecordingSurface and drawn on in its own coordinates, and the calls that reach the
 * base are compared as text, so the expected lines hold the coordinates after the shift.
 */
#include "drawing/area_surface.h"

#include <gtest/gtest.h>

#include "drawing/recording_surface.h"

namespace lumivex {
namespace {

TEST(AreaSurface, MovesEveryCoordinateIntoTheRectangle) {
    RecordingSurface base(700, 500);
    AreaSurface area(base, 100, 20, 480, 480);
    EXPECT_EQ(area.SurfaceWidth(), 480);
    EXPECT_EQ(area.SurfaceHeight(), 480);
    area.DeviceEllipse(10, 10, 50, 50);
    area.DevicePie(0, 0, 40, 40, 40, 20, 20, 0);
    area.DeviceMoveTo(5, 6);
    area.DeviceLineTo(7, 8);
    area.DrawLine(1, 2, 3, 4, 0xFF);
    const SurfaceSegment segments[] = {{0, 0, 1, 1}};
    area.DrawLines(segments, 0xFF);
    // Both corners of a box count: 479 is the last column of an area 480 wide and lands on 100 +
    // 479 = 579, the last row on 20 + 479 = 499.
    area.FillBox(0, 0, 479, 479, 0xFFFFFF);
    QStringList expected{"DeviceEllipse 110 30 150 70",
                         "DevicePie 100 20 140 60 140 40 120 20",
                         "DeviceMoveTo 105 26",
                         "DeviceLineTo 107 28",
                         "DrawLine 101 22 103 24 255",
                         "DrawLines 1 100 20 101 21 255",
                         "FillBox 100 20 579 499 16777215"};
    EXPECT_EQ(base.lines(), expected);
}

TEST(AreaSurface, TextLinesStartAtTheAreasLeftEdge) {
    RecordingSurface base(700, 500);
    AreaSurface area(base, 100, 20, 480, 480);
    area.SetPoint(30, 40, 0xFFFFFF);
    EXPECT_EQ(area.TextX(), 30);
    EXPECT_EQ(area.TextY(), 40);
    area.PrintText(QStringLiteral("N"));
    EXPECT_EQ(area.TextX(), 0) << "the next line begins at the area's edge, not the base's";
    EXPECT_GT(area.TextY(), 40);
}

TEST(AreaSurface, ClearsItsRectangleOrTheWholeBaseWhenItCoversIt) {
    RecordingSurface base(500, 500);
    base.SetBackColor(0xFFFFFF);
    AreaSurface whole(base, 0, 0, 500, 500);
    whole.ClearSurface();
    // 480 by 480 leaves part of the 500 by 500 base free, so clearing becomes a box from x 10 to
    // 10 + 480 - 1 = 489 that spares the rest.
    AreaSurface part(base, 10, 0, 480, 480);
    part.ClearSurface();
    const QStringList lines = base.lines();
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[1], "ClearSurface");
    EXPECT_EQ(lines[2], "FillBox 10 0 489 479 16777215");
}

}  // namespace
}  // namespace lumivex
