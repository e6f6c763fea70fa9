/*
 * Checks PainterSurface by painting on small in-memory surfaces and reading pixels back from
 * image(). The pixel helpers treat whatever is not opaque white as painted, so most tests rely on
 * a new surface starting out white. Shapes with many variants run as parameterised tests over
 * tables of case structs, while single behaviours have plain tests. State such as colours, line
 * style, pen position, font and text position stays on the surface between calls, so the order of
 * the setters and drawing calls matters within a test.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QRect>
#include <cmath>
#include <vector>

#include "drawing/painter_surface.h"

namespace lumivex {
namespace {

// The alpha byte is part of the comparison, so a transparent pixel would count as painted too.
constexpr QRgb kWhite = 0xFFFFFFFF;

// Bounding box of every pixel that is not white; null when there is none.
QRect paintedBox(const QImage& im) {
    // Uniting a null QRect with a pixel's rectangle gives that pixel's rectangle, so the first hit
    // needs no special case, and an untouched image returns QRect(), which the empty cases compare
    // against.
    QRect box;
    for (int y = 0; y < im.height(); ++y)
        for (int x = 0; x < im.width(); ++x)
            if (im.pixel(x, y) != kWhite) box |= QRect(x, y, 1, 1);
    return box;
}

int paintedCount(const QImage& im) {
    int n = 0;
    for (int y = 0; y < im.height(); ++y)
        for (int x = 0; x < im.width(); ++x) n += im.pixel(x, y) != kWhite;
    return n;
}

bool painted(const QImage& im, int x, int y) {
    return im.pixel(x, y) != kWhite;
}

// The box is given as edges, with r and b exclusive, whereas expected is built from two inclusive
// corner pixels. Edges 2 and 12 therefore match pixels 2 to 11.
struct EllipseCase {
    const char* name;
    int l, t, r, b;
    QRect expected;  // null: nothing painted
};
// GoogleTest finds this overload through the namespace of the argument, so it has to stay beside
// the struct. Failure messages then show the case name instead of raw bytes.
void PrintTo(const EllipseCase& row, std::ostream* os) {
    *os << row.name;
}

class DeviceEllipseBox : public ::testing::TestWithParam<EllipseCase> {};

TEST_P(DeviceEllipseBox, CoversTheBoxWithoutItsRightAndBottomEdge) {
    const EllipseCase& c = GetParam();
    PainterSurface pb(50, 40);
    pb.SetForeColor(0);
    pb.DeviceEllipse(c.l, c.t, c.r, c.b);
    EXPECT_EQ(paintedBox(pb.image()), c.expected);
}

// Reversed corners must give the same box as ordered ones, and a box with no height paints nothing
// even though it is 15 wide. The last argument turns the case name into the test name, so names
// must be unique and use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Boxes, DeviceEllipseBox,
    ::testing::Values(EllipseCase{"circle", 2, 2, 12, 12, QRect(QPoint(2, 2), QPoint(11, 11))},
                      EllipseCase{"wide", 1, 3, 31, 13, QRect(QPoint(1, 3), QPoint(30, 12))},
                      EllipseCase{"corners_reversed", 12, 12, 2, 2, QRect(QPoint(2, 2), QPoint(11, 11))},
                      EllipseCase{"empty_box", 5, 5, 5, 5, QRect()},
                      EllipseCase{"zero_height", 5, 5, 20, 5, QRect()}),
    [](const auto& info) { return std::string(info.param.name); });

// Both ellipses go onto the same surface. Pixel (20, 20) is the centre and shows the fill, while
// (0, 20) is the leftmost outline pixel and must stay black in either style.
TEST(DeviceEllipse, FillsByFillStyleAndOutlinesInForeColor) {
    PainterSurface pb(40, 40);
    pb.SetForeColor(0x000000);
    pb.SetFillColor(0x00FFFF);  // yellow
    pb.SetFillStyle(FillTransparent);
    pb.DeviceEllipse(0, 0, 40, 40);
    EXPECT_EQ(pb.image().pixel(20, 20), kWhite);
    EXPECT_EQ(pb.image().pixel(0, 20), qRgb(0, 0, 0));
    pb.SetFillStyle(FillSolid);
    pb.DeviceEllipse(0, 0, 40, 40);
    EXPECT_EQ(pb.image().pixel(20, 20), qRgb(255, 255, 0));
    EXPECT_EQ(pb.image().pixel(0, 20), qRgb(0, 0, 0));
}

// Both end points must lie inside the 30 x 30 surface, because the test reads the pixel at each of
// them.
struct LineCase {
    const char* name;
    int x1, y1, x2, y2;
};
void PrintTo(const LineCase& row, std::ostream* os) {
    *os << row.name;
}

class DeviceLineTo : public ::testing::TestWithParam<LineCase> {};

TEST_P(DeviceLineTo, DrawsFromThePenPositionLeavingOutTheEndPixel) {
    const LineCase& c = GetParam();
    PainterSurface pb(30, 30);
    pb.SetForeColor(0xFF0000);
    pb.DeviceMoveTo(c.x1, c.y1);
    pb.DeviceLineTo(c.x2, c.y2);
    const QImage& im = pb.image();
    EXPECT_EQ(im.pixel(c.x1, c.y1), qRgb(0, 0, 255));
    EXPECT_FALSE(painted(im, c.x2, c.y2));
    // One pixel is painted per step along the longer axis, without the end pixel. The steep case
    // goes 3 across and 20 up, which makes 20 pixels.
    EXPECT_EQ(paintedCount(im), std::max(std::abs(c.x2 - c.x1), std::abs(c.y2 - c.y1)));
}

INSTANTIATE_TEST_SUITE_P(
    Lines, DeviceLineTo,
    ::testing::Values(LineCase{"rightwards", 2, 5, 12, 5}, LineCase{"leftwards", 12, 5, 2, 5},
                      LineCase{"downwards", 4, 1, 4, 20}, LineCase{"upwards", 4, 20, 4, 1},
                      LineCase{"diagonal", 3, 3, 13, 13}, LineCase{"steep", 20, 25, 17, 5}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DeviceLineTo, ChainsFromTheLastEndPoint) {
    PainterSurface pb(30, 30);
    pb.DeviceMoveTo(2, 2);
    pb.DeviceLineTo(10, 2);
    pb.DeviceLineTo(10, 10);
    const QImage& im = pb.image();
    EXPECT_TRUE(painted(im, 10, 2));  // the corner is the start of the second line
    EXPECT_FALSE(painted(im, 10, 10));
    // Eight pixels in row 2 (x 2 to 9) plus eight in column 10 (y 2 to 9). The corner is counted
    // once, by the second line.
    EXPECT_EQ(paintedCount(im), 16);
}

// After the box come a point on the starting ray and a point on the ending ray, both seen from the
// centre of the box. The listed pixels are samples clear of the wedge's edges, not its full
// extent.
struct PieCase {
    const char* name;
    int l, t, r, b, xs, ys, xe, ye;
    std::vector<QPoint> inside;
    std::vector<QPoint> outside;
};
void PrintTo(const PieCase& row, std::ostream* os) {
    *os << row.name;
}

class DevicePieWedge : public ::testing::TestWithParam<PieCase> {};

// Counter-clockwise is meant as seen on screen, where y grows downwards: from (40, 20), east, to
// (20, 0), north, the wedge is the upper right quarter holding (30, 10). In the ellipse case (54,
// 8) lies at about 41 degrees, so it is painted only if the wedge really reaches the 45 degree
// ray.
TEST_P(DevicePieWedge, RunsCounterClockwiseFromTheFirstRayToTheSecond) {
    const PieCase& c = GetParam();
    PainterSurface pb(90, 50);
    pb.SetForeColor(0x0000FF);
    pb.SetFillColor(0x00FFFF);
    pb.SetFillStyle(FillSolid);
    pb.DevicePie(c.l, c.t, c.r, c.b, c.xs, c.ys, c.xe, c.ye);
    const QImage& im = pb.image();
    for (const QPoint& p : c.inside) EXPECT_TRUE(painted(im, p.x(), p.y())) << p.x() << "," << p.y();
    for (const QPoint& p : c.outside) EXPECT_FALSE(painted(im, p.x(), p.y())) << p.x() << "," << p.y();
}

// Circle box 0..40 (centre 20, 20); ellipse box 0..80 by 0..40 (centre 40, 20).
INSTANTIATE_TEST_SUITE_P(
    Wedges, DevicePieWedge,
    ::testing::Values(
        PieCase{
            "east_to_north_quarter", 0, 0, 41, 41, 40, 20, 20, 0, {{30, 10}}, {{10, 10}, {10, 30}, {30, 30}}},
        PieCase{"north_to_east_three_quarters",
                0,
                0,
                41,
                41,
                20,
                0,
                40,
                20,
                {{10, 10}, {10, 30}, {30, 30}},
                {{30, 10}}},
        PieCase{"same_ray_whole_ellipse",
                0,
                0,
                41,
                41,
                40,
                20,
                30,
                20,
                {{10, 10}, {10, 30}, {30, 30}, {30, 10}},
                {}},
        // The ray through (60, 0) is at 45 degrees on the surface; on the
        // ellipse's own parameter it would end at about 27 degrees.
        PieCase{
            "ellipse_ends_on_the_ray", 0, 0, 81, 41, 80, 20, 60, 0, {{54, 8}, {60, 18}}, {{46, 4}, {44, 6}}},
        PieCase{"degenerate_box", 20, 20, 20, 20, 20, 20, 20, 20, {}, {{20, 20}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Unlike the ellipse box, both corners are inclusive here. The expected box must not be null,
// since the test reads the pixel at its top left.
struct BoxCase {
    const char* name;
    double x1, y1, x2, y2;
    QRect expected;
};
void PrintTo(const BoxCase& row, std::ostream* os) {
    *os << row.name;
}

class FillBoxCorners : public ::testing::TestWithParam<BoxCase> {};

TEST_P(FillBoxCorners, CoversBothCornerPixels) {
    const BoxCase& c = GetParam();
    PainterSurface pb(20, 20);
    pb.FillBox(c.x1, c.y1, c.x2, c.y2, 0x800000);
    const QImage& im = pb.image();
    EXPECT_EQ(paintedBox(im), c.expected);
    // An equal count rules out gaps, which the bounding box alone would not reveal.
    EXPECT_EQ(paintedCount(im), c.expected.width() * c.expected.height());
    EXPECT_EQ(im.pixel(c.expected.topLeft()), qRgb(0, 0, 128));
}

INSTANTIATE_TEST_SUITE_P(Boxes, FillBoxCorners,
                         ::testing::Values(BoxCase{"whole", 2, 3, 5, 6, QRect(QPoint(2, 3), QPoint(5, 6))},
                                           BoxCase{"reversed", 5, 6, 2, 3, QRect(QPoint(2, 3), QPoint(5, 6))},
                                           BoxCase{"fractional_halves_to_even", 2.4, 3.6, 4.5, 6.5,
                                                   QRect(QPoint(2, 4), QPoint(4, 6))},
                                           BoxCase{"one_pixel", 7, 7, 7, 7, QRect(7, 7, 1, 1)},
                                           BoxCase{"clipped_at_the_edge", -5, -5, 3, 25,
                                                   QRect(QPoint(0, 0), QPoint(3, 19))}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DrawLine, ColourIsBgrAndTheEndPixelIsLeftOut) {
    PainterSurface pb(20, 10);
    pb.DrawLine(1, 1, 6, 1, 0x0000FF);
    pb.DrawLine(1, 4, 6, 4, 0xFF0000);
    const QImage& im = pb.image();
    EXPECT_EQ(im.pixel(1, 1), qRgb(255, 0, 0));
    EXPECT_EQ(im.pixel(5, 1), qRgb(255, 0, 0));
    EXPECT_EQ(im.pixel(6, 1), kWhite);
    EXPECT_EQ(im.pixel(1, 4), qRgb(0, 0, 255));
}

// The bounds on the dotted line are loose on purpose of the check: between 6 and 19 of 30 pixels
// may be set, so the exact dot pattern is left open.
TEST(DrawLine, DottedLeavesGapsSolidDoesNot) {
    PainterSurface pb(40, 10);
    pb.SetLineStyle(LineDotted);
    pb.DrawLine(0, 2, 30, 2, 0);
    pb.SetLineStyle(LineSolid);
    pb.DrawLine(0, 5, 30, 5, 0);
    const QImage& im = pb.image();
    int dotted = 0, solid = 0;
    for (int x = 0; x < 30; ++x) {
        dotted += painted(im, x, 2);
        solid += painted(im, x, 5);
    }
    EXPECT_EQ(solid, 30);
    EXPECT_GT(dotted, 5);
    EXPECT_LT(dotted, 20);
}

TEST(DrawLines, PaintsExactlyWhatSingleLinesPaint) {
    std::vector<SurfaceSegment> segs;
    // Each segment starts where the previous one ended, forming a sine curve between y 5 and 35,
    // so with width 2 neighbouring strokes touch or overlap.
    for (int i = 0; i < 300; ++i) {
        const double x = i * 0.53, y = 20 + 15 * std::sin(i * 0.37);
        segs.push_back({x, y, x + 0.53, 20 + 15 * std::sin((i + 1) * 0.37)});
    }
    segs.push_back({-50, -50, 500, 500});  // reaches beyond the surface
    PainterSurface one(170, 50), batch(170, 50);
    one.SetLineWidth(2);
    batch.SetLineWidth(2);
    for (const SurfaceSegment& s : segs) one.DrawLine(s.x1, s.y1, s.x2, s.y2, 0xFF);
    batch.DrawLines(segs, 0xFF);
    EXPECT_EQ(one.image(), batch.image());
    // Two blank images would also be equal, so this makes sure something was drawn.
    EXPECT_GT(paintedCount(batch.image()), 100);
}

// Only the painted pixel is rounded, from (3.4, 6.6) to (3, 7). The text position keeps the
// fractions.
TEST(SetPoint, PaintsOnePixelAndBecomesTheTextPosition) {
    PainterSurface pb(10, 10);
    pb.SetPoint(3.4, 6.6, 0x00FF00);
    EXPECT_EQ(pb.image().pixel(3, 7), qRgb(0, 255, 0));
    EXPECT_EQ(paintedCount(pb.image()), 1);
    EXPECT_DOUBLE_EQ(pb.TextX(), 3.4);
    EXPECT_DOUBLE_EQ(pb.TextY(), 6.6);
}

TEST(ClearSurface, FillsEverythingInTheBackgroundColour) {
    PainterSurface pb(12, 8);
    pb.DrawLine(0, 0, 10, 5, 0);
    pb.SetBackColor(0x123456);
    pb.ClearSurface();
    const QImage& im = pb.image();
    // ASSERT stops at the first wrong pixel instead of reporting up to 96 of them.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 12; ++x) ASSERT_EQ(im.pixel(x, y), qRgb(0x56, 0x34, 0x12));
}

TEST(ScreenText, DefaultFontIsThirteenPixelsHighAndMeasuredRegular) {
    PainterSurface pb(200, 50);
    EXPECT_EQ(pb.FontName(), "DejaVu Sans");
    EXPECT_DOUBLE_EQ(pb.FontSize(), 8);
    EXPECT_DOUBLE_EQ(pb.TextHeight("Xg"), 13);
    const double regular = pb.TextWidth("Windgeschwindigkeit");
    pb.SetFontBold(true);
    EXPECT_TRUE(pb.FontBold());
    // TextWidth keeps returning the regular width while bold is on. The inline text test below
    // depends on this.
    EXPECT_DOUBLE_EQ(pb.TextWidth("Windgeschwindigkeit"), regular);
    EXPECT_DOUBLE_EQ(pb.TextHeight("Xg"), 13);
    pb.SetFontSize(10);
    EXPECT_DOUBLE_EQ(pb.TextHeight("Xg"), 15);
}

TEST(ScreenText, PrintTextDrawsAtThePositionAndMovesToTheNextLine) {
    PainterSurface pb(200, 60);
    pb.SetForeColor(0x0000FF);
    pb.SetTextPosition(30, 10);
    const double w = pb.TextWidth("Mittel");
    pb.PrintText("Mittel");
    EXPECT_DOUBLE_EQ(pb.TextX(), 0);
    // 10 plus the line height of 13. The x position returns to 0, not to the 30 where the text
    // began.
    EXPECT_DOUBLE_EQ(pb.TextY(), 23);
    const QRect box = paintedBox(pb.image());
    ASSERT_FALSE(box.isNull());
    EXPECT_GE(box.left(), 30);
    EXPECT_LE(box.right(), 30 + std::ceil(w));
    EXPECT_GE(box.top(), 10);
    EXPECT_LT(box.bottom(), 23);

    pb.SetTextPosition(30, 30);
    pb.PrintTextInline("ab");
    EXPECT_DOUBLE_EQ(pb.TextX(), 30 + pb.TextWidth("ab"));
    EXPECT_DOUBLE_EQ(pb.TextY(), 30);
    pb.SetFontBold(true);
    pb.PrintTextInline("ab");  // bold text moves the position by its bold width
    // TextWidth still measures regular text here, so the right side is the end of two regular
    // strings. The position lies beyond it because the second string advanced by its wider bold
    // width.
    EXPECT_GT(pb.TextX(), 30 + 2 * pb.TextWidth("ab"));
}

// The scale is 200 / 100 across and 100 / 50 down. User y -10 is 10 units below the top at -20,
// hence device row 20, and y 0 becomes row 40. Both corner pixels belong to the box.
TEST(UserScale, MapsTheAreaOntoTheWholePicture) {
    PainterSurface pb(200, 100);
    pb.SetUserScale(0, -20, 100, 30);  // two device pixels per unit both ways
    EXPECT_DOUBLE_EQ(pb.SurfaceWidth(), 100);
    EXPECT_DOUBLE_EQ(pb.SurfaceHeight(), 50);
    pb.FillBox(10, -10, 20, 0, 0);
    EXPECT_EQ(paintedBox(pb.image()), QRect(QPoint(20, 20), QPoint(40, 40)));
    EXPECT_DOUBLE_EQ(pb.TextHeight("X"), 6.5);  // 13 device pixels
}

TEST(CopiedPicture, StaysAsItWasWhenDrawingGoesOn) {
    PainterSurface pb(20, 10);
    pb.DrawLine(0, 2, 10, 2, 0);
    // Copying a QImage shares its pixel data, so later drawing must detach from this copy before
    // it writes.
    const QImage before = pb.image();
    pb.DrawLine(0, 5, 10, 5, 0);
    pb.FillBox(0, 8, 3, 9, 0);
    EXPECT_EQ(paintedCount(before), 10);
    // Two lines of 10 pixels plus a box of 4 x 2, as FillBox includes both corners.
    EXPECT_EQ(paintedCount(pb.image()), 28);
}

TEST(Resize, NewSizeIsClearedInTheBackgroundColourAndKeepsTheState) {
    PainterSurface pb(10, 10);
    pb.SetBackColor(0x00FF00);
    pb.SetLineWidth(3);
    pb.resize(25, 15);
    EXPECT_DOUBLE_EQ(pb.SurfaceWidth(), 25);
    EXPECT_DOUBLE_EQ(pb.SurfaceHeight(), 15);
    // The last pixel lies outside the former 10 x 10 area, so it shows that the added part is
    // filled as well.
    EXPECT_EQ(pb.image().pixel(24, 14), qRgb(0, 255, 0));
    EXPECT_EQ(pb.LineWidth(), 3);
    // A zero size leaves a null image. Drawing is then ignored, but SetPoint still moves the text
    // position.
    pb.resize(0, 0);
    pb.DrawLine(0, 0, 5, 5, 0);  // nothing to paint on: no effect, no failure
    pb.SetPoint(2, 3, 0);
    EXPECT_DOUBLE_EQ(pb.TextX(), 2);
    EXPECT_TRUE(pb.image().isNull());
}

}  // namespace
}  // namespace lumivex
