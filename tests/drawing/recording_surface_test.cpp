/*
 * Checks the recorder that other drawing tests read their results from. One table calls single
 * operations through the DrawingSurface interface and compares the text line each leaves behind.
 * The remaining tests cover what is logged, how text is measured compared with a PainterSurface,
 * where the text position goes after printing, and how page size follows the chosen units. The
 * font, text position and units are state kept in the surface, so the order of the calls matters
 * within each test.
 */
#include <gtest/gtest.h>

#include <functional>

#include "drawing/painter_surface.h"
#include "drawing/recording_surface.h"

namespace lumivex {
namespace {

struct TraceCase {
    const char* name;
    // Takes the base class, so each call goes through the interface that drawing code uses.
    std::function<void(DrawingSurface&)> call;
    const char* line;
};
void PrintTo(const TraceCase& row, std::ostream* os) {
    *os << row.name;
}

class TraceLine : public ::testing::TestWithParam<TraceCase> {};

TEST_P(TraceLine, NamesTheOperationAndItsArguments) {
    RecordingSurface rec;
    GetParam().call(rec);
    // Guards the at(0) below and also shows that one operation leaves exactly one entry, with no
    // helper calls logged beside it.
    ASSERT_EQ(rec.calls().size(), 1u);
    EXPECT_EQ(rec.lines().at(0).toStdString(), GetParam().line);
}

// Passed without a count. The recorded line starts with 2, taken from the array itself.
const SurfaceSegment kSegs[] = {{0.5, 1, 2, 3}, {2, 3, 4.25, -1}};

// Colours appear in decimal, so 0x800000 reads 8388608. Numbers carry up to 17 significant digits,
// enough to give back the same double, hence 0.10000000000000001 for 0.1. Quotes, backslashes and
// line breaks in text are escaped, which keeps each call on one line.
INSTANTIATE_TEST_SUITE_P(
    Operations, TraceLine,
    ::testing::Values(
        TraceCase{"clear", [](DrawingSurface& s) { s.ClearSurface(); }, "ClearSurface"},
        TraceCase{"fore_colour", [](DrawingSurface& s) { s.SetForeColor(0x800000); }, "SetForeColor 8388608"},
        TraceCase{"line_full_precision", [](DrawingSurface& s) { s.DrawLine(40, 0.1, 1.0 / 3, 50, 255); },
                  "DrawLine 40 0.10000000000000001 0.33333333333333331 50 255"},
        TraceCase{"batch_of_lines", [](DrawingSurface& s) { s.DrawLines(kSegs, 0xFF0000); },
                  "DrawLines 2 0.5 1 2 3 2 3 4.25 -1 16711680"},
        TraceCase{"box", [](DrawingSurface& s) { s.FillBox(0, 0, 400, 32, 0x800000); },
                  "FillBox 0 0 400 32 8388608"},
        TraceCase{"point", [](DrawingSurface& s) { s.SetPoint(-3.5, 45, 0xFFFFFF); },
                  "SetPoint -3.5 45 16777215"},
        TraceCase{"text_quoted", [](DrawingSurface& s) { s.PrintText(QString::fromUtf8("Staub µg/m³")); },
                  "PrintText \"Staub µg/m³\""},
        TraceCase{"text_with_quote_and_break", [](DrawingSurface& s) { s.PrintTextInline("a\"b\\c\nd"); },
                  "PrintTextInline \"a\\\"b\\\\c\\nd\""},
        TraceCase{"empty_text", [](DrawingSurface& s) { s.PrintText(""); }, "PrintText \"\""},
        TraceCase{"font_name", [](DrawingSurface& s) { s.SetFontName("Liberation Sans"); },
                  "SetFontName \"Liberation Sans\""},
        TraceCase{"bold", [](DrawingSurface& s) { s.SetFontBold(true); }, "SetFontBold 1"},
        TraceCase{"user_scale", [](DrawingSurface& s) { s.SetUserScale(0, -20, 277, 190); },
                  "SetUserScale 0 -20 277 190"},
        TraceCase{"pie", [](DrawingSurface& s) { s.DevicePie(1, 2, 3, 4, 5, 6, 7, 8); },
                  "DevicePie 1 2 3 4 5 6 7 8"},
        TraceCase{"line_to", [](DrawingSurface& s) { s.DeviceLineTo(200, 45); }, "DeviceLineTo 200 45"},
        TraceCase{"end_document", [](DrawingSurface& s) { s.EndDocument(); }, "EndDocument"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RecordingSurface, QueriesAreLoggedOnlyWhenAskedFor) {
    RecordingSurface rec(300, 200);
    (void)rec.TextWidth("x");
    (void)rec.SurfaceWidth();
    EXPECT_TRUE(rec.calls().empty());
    // Affects later queries only: the TextWidth and SurfaceWidth calls above do not turn up in the
    // list expected below.
    rec.setLogQueries(true);
    (void)rec.TextWidth("x");
    (void)rec.SurfaceHeight();
    EXPECT_EQ(rec.lines(), QStringList({"TextWidth \"x\"", "SurfaceHeight"}));
}

TEST(RecordingSurface, MeasuresTextAsTheScreenPicture) {
    RecordingSurface rec(300, 200);
    PainterSurface pb(300, 200);
    // Both surfaces need the same font before measuring. The casts give the braced list a single
    // element type, without which the loop would not compile.
    for (DrawingSurface* s : {static_cast<DrawingSurface*>(&rec), static_cast<DrawingSurface*>(&pb)}) {
        s->SetFontBold(true);
        s->SetFontSize(9);
    }
    const QString text = QString::fromUtf8("Windrichtung Grad 12:00 ÄÖÜ");
    EXPECT_DOUBLE_EQ(rec.TextWidth(text), pb.TextWidth(text));
    EXPECT_DOUBLE_EQ(rec.TextHeight(text), pb.TextHeight(text));
    // Pins the height itself, as the comparison above would still hold if both surfaces changed
    // together.
    EXPECT_DOUBLE_EQ(rec.TextHeight(text), 14);
}

TEST(RecordingSurface, TextPositionFollowsPrintTextAndSetPoint) {
    RecordingSurface rec(300, 200);
    rec.SetPoint(50, 54, 0xFFFFFF);
    rec.PrintTextInline("ab");
    EXPECT_DOUBLE_EQ(rec.TextX(), 50 + rec.TextWidth("ab"));
    EXPECT_DOUBLE_EQ(rec.TextY(), 54);
    // Unlike the inline form, this ends the line: x returns to 0, not to the 50 where the text
    // began, and y grows by one line height, from 54 to 67.
    rec.PrintText("cd");
    EXPECT_DOUBLE_EQ(rec.TextX(), 0);
    EXPECT_DOUBLE_EQ(rec.TextY(), 54 + 13);
}

TEST(RecordingSurface, PrinterPageInMillimetresAndUserScale) {
    RecordingSurface rec = RecordingSurface::printerPage(277, 190);
    rec.SetUnitsMillimetres();
    EXPECT_EQ(rec.Units(), SurfaceUnits::Millimetres);
    EXPECT_NEAR(rec.SurfaceWidth(), 277, 1e-9);
    EXPECT_NEAR(rec.SurfaceHeight(), 190, 1e-9);
    rec.SetFontSize(10);
    // 10 pt is 15 px at 96 dpi: 15 * 25.4 / 96 millimetres.
    EXPECT_NEAR(rec.TextHeight("X"), 15 * 25.4 / 96, 1e-9);
    const double regular = rec.TextWidth("Mittelwerte");
    rec.SetFontBold(true);
    EXPECT_GT(rec.TextWidth("Mittelwerte"), regular);  // the printer measures in bold

    // Switches the units as well as setting the area. The corners (0, -20) and (277, 190) give a
    // height of 190 - (-20) = 210.
    rec.SetUserScale(0, -20, 277, 190);
    EXPECT_EQ(rec.Units(), SurfaceUnits::User);
    EXPECT_NEAR(rec.SurfaceWidth(), 277, 1e-9);
    EXPECT_NEAR(rec.SurfaceHeight(), 210, 1e-9);
    // Starts away from the left edge so that the return to 0 is visible.
    rec.SetTextPosition(30, 27);
    rec.PrintText("x");
    EXPECT_DOUBLE_EQ(rec.TextX(), 0);  // the left edge of the user area
    rec.SetUnits(SurfaceUnits::Millimetres);
    EXPECT_NEAR(rec.SurfaceHeight(), 190, 1e-9);
    // The user area has to survive the change to millimetres, as it is selected again here without
    // a new SetUserScale.
    rec.SetUnits(SurfaceUnits::User);
    EXPECT_NEAR(rec.SurfaceHeight(), 210, 1e-9);
}

}  // namespace
}  // namespace lumivex
