#include "drawing/page_area_surface.h"

#include <gtest/gtest.h>
#include <QImage>

#include "drawing/painter_surface.h"

namespace lumivex {
namespace {

// A page of 297 x 210 mm at 96 dpi; the rectangle 100 x 50 mm at (10, 20).
constexpr double kPxPerMm = 96.0 / 25.4;

TEST(PageAreaSurface, UnitsAndUserScalesAreThoseOfTheRectangle) {
    PainterSurface page(int(297 * kPxPerMm), int(210 * kPxPerMm));
    page.SetBackColor(0xFFFFFF);
    page.ClearSurface();
    PageAreaSurface area(page, 10, 20, 100, 50);
    EXPECT_DOUBLE_EQ(area.SurfaceWidth(), 100);
    EXPECT_DOUBLE_EQ(area.SurfaceHeight(), 50);

    // As the diagram printout maps its page: the top strip from -20 to 0.
    area.SetUnitsMillimetres();
    area.SetUserScale(0, -20, 100, 50);
    EXPECT_DOUBLE_EQ(area.SurfaceWidth(), 100);
    EXPECT_DOUBLE_EQ(area.SurfaceHeight(), 70);
    area.FillBox(0, -20, 100, 50, 0xFF);  // the whole rectangle, red
    area.NewPage();                       // the page's owner decides about pages
    area.EndDocument();

    const QImage& img = page.image();
    const auto at = [&](double xMm, double yMm) {
        return img.pixel(int(xMm * kPxPerMm), int(yMm * kPxPerMm));
    };
    const QRgb red = qRgb(255, 0, 0), white = qRgb(255, 255, 255);
    EXPECT_EQ(at(11, 21), red) << "top left corner inside";
    EXPECT_EQ(at(109, 69), red) << "bottom right corner inside";
    EXPECT_EQ(at(60, 45), red);
    EXPECT_EQ(at(9, 45), white) << "left of the rectangle";
    EXPECT_EQ(at(111, 45), white) << "right of it";
    EXPECT_EQ(at(60, 19), white) << "above it";
    EXPECT_EQ(at(60, 71), white) << "below it";

    // Back in millimetres, the rectangle's own.
    area.SetUnitsMillimetres();
    area.FillBox(0, 0, 10, 10, 0xFF0000);  // blue, its top left 10 mm
    EXPECT_EQ(page.image().pixel(int(15 * kPxPerMm), int(25 * kPxPerMm)), qRgb(0, 0, 255));
}

}  // namespace
}  // namespace lumivex
