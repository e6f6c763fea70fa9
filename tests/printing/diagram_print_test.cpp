/*
 * Prints line diagrams onto a recording surface instead of a printer and checks the logged calls:
 * page set-up, legends, labels, axes and the closing call. Small helpers supply the page, data
 * table and settings; a test changes what it needs, prints, then reads the log back by call name.
 * Colour, line width and text position are separate calls there, so tests replay the log in order
 * to know what was in force at a given text or line. Expected positions rest on a 287 x 200 page
 * whose plot, with one value axis, spans x 20 to 274 and y 23 to 180.
 */
#include "drawing/diagram_print.h"

#include <gtest/gtest.h>
#include <QLocale>

#include "drawing/recording_surface.h"
#include "util/diag_data.h"

using namespace lumivex;

namespace {

constexpr double kX = 45366;  // XLow: 15.03.2024

// A landscape printable area of 287 x 200 mm on a named printer.
RecordingSurface page() {
    // The name set below matters: the no_printer case shows that an empty one ends in an error
    // before anything is drawn.
    RecordingSurface s = RecordingSurface::printerPage(287, 200);
    s.setPrinterName(QStringLiteral("Office"));
    return s;
}

// Series laid one after another; each is a list of (time offset, value).
DiagData table(const std::vector<std::vector<std::pair<double, double>>>& series) {
    DiagData d;
    size_t n = 0;
    for (const auto& s : series) n += s.size();
    d.resize(n);
    size_t c = 0;
    // Nothing marks where one series ends and the next begins. Two kRun series put time 0 right
    // after time 0.75, and that step back is the only sign of a new series.
    for (const auto& s : series)
        for (auto [t, v] : s) {
            d.at(0, c) = kX + t;
            d.at(1, c) = v;
            // Row 2 holds the second channel; this marker stands for a missing value, so the table
            // describes a single channel until a test overwrites the row.
            d.at(2, c) = 99999900;
            ++c;
        }
    return d;
}

LineDiagramSettings settings() {
    LineDiagramSettings s;
    s.XLow = kX;
    s.XHigh = kX + 1;
    // A fixed range keeps positions predictable: 157 units of plot height over 100 values is 1.57
    // units per value, wherever the data lies.
    s.Y1Low = 0;
    s.Y1High = 100;
    s.HeadLine = QStringLiteral("Kopf");
    s.HeadLine2 = QStringLiteral("Zeile 2");
    s.Einheit = QStringLiteral("m/s");
    s.D1 = 0x123456;  // apart from every axis colour
    return s;
}

const std::vector<std::pair<double, double>> kRun = {{0, 10}, {0.25, 20}, {0.5, 30}, {0.75, 40}};

// The foreground colour in force at each PrintText of `text`.
std::vector<int> colourOf(const RecordingSurface& s, const QString& text) {
    std::vector<int> out;
    // Starts at 0, so a text printed before the first SetForeColor is reported as black.
    int fore = 0;
    for (const RecordedCall& c : s.calls()) {
        if (c.name == "SetForeColor") fore = int(c.args[0]);
        if (c.name == "PrintText" && c.text == text) out.push_back(fore);
    }
    return out;
}

// Returns one entry per matching PrintText, with the args replaced by the position last set before
// it. Both positioning calls count, and the position is not advanced by printed text, so a second
// text without a new position would report the same point.
std::vector<RecordedCall> printed(const RecordingSurface& s, const QString& text) {
    std::vector<RecordedCall> out;
    double x = 0, y = 0;
    for (const RecordedCall& c : s.calls()) {
        if (c.name == "SetPoint" || c.name == "SetTextPosition") {
            x = c.args[0];
            y = c.args[1];
        }
        if (c.name == "PrintText" && c.text == text) out.push_back({c.name, {x, y}, c.text});
    }
    return out;
}

}  // namespace

TEST(DiagramPrint, PageSetUpAndTopStrip) {
    RecordingSurface s = page();
    const DiagData d = table({kRun});
    const auto r = PrintLineDiagram(s, settings(), d, 4, true);
    ASSERT_TRUE(r.ok());
    const auto& calls = s.calls();
    ASSERT_GE(calls.size(), 4u);
    EXPECT_EQ(calls[0].name, "SetUnitsMillimetres");
    EXPECT_EQ(calls[1].name, "SetLandscape");
    // The scale puts y = 0 at 20 units below the top of the page, so the layout keeps its own 0 to
    // 200 range and the strip above it has negative y.
    ASSERT_EQ(calls[2].name, "SetUserScale");
    EXPECT_NEAR(calls[2].args[0], 0, 1e-9);
    EXPECT_NEAR(calls[2].args[1], -20, 1e-9);
    EXPECT_NEAR(calls[2].args[2], 287, 1e-6);
    EXPECT_NEAR(calls[2].args[3], 200, 1e-6);
    EXPECT_EQ(calls[3].name, "SetFontSize");
    EXPECT_EQ(calls[3].args[0], 10);
    EXPECT_EQ(r.value().layout.W, 287);
    EXPECT_EQ(r.value().layout.H, 200);

    // Above y = 0 only the white strip and the 5-unit centre mark, unrounded.
    std::vector<QString> above;
    // Arguments 1 and 3 are the two y ends; taking the smaller one catches a shape that starts
    // above 0 whichever way round it was drawn.
    for (const RecordedCall& c : calls)
        if ((c.name == "DrawLine" || c.name == "FillBox") && std::min(c.args[1], c.args[3]) < 0)
            above.push_back(c.line());
    ASSERT_EQ(above.size(), 2u);
    EXPECT_EQ(above[0], "FillBox 0 -20 286 0 16777215");
    EXPECT_EQ(above[1], "DrawLine 143.5 -20 143.5 -15 8388608");
    // The last argument of PrintLineDiagram was true, so the document is closed; passing false
    // ends the page with NewPage instead.
    EXPECT_EQ(calls.back().name, "EndDocument");
}

// The flags say which of the three legend words must appear for the given series; a word whose
// flag is false must not be printed at all.
struct LegendCase {
    const char* name;
    std::vector<std::vector<std::pair<double, double>>> series;
    bool means, minima, maxima;
};
void PrintTo(const LegendCase& row, std::ostream* os) {
    *os << row.name;
}

// Rows that go back before XLow start a new series on paper only.
const std::vector<std::pair<double, double>> kEarly = {{-0.5, 10}, {-0.25, 20}, {0.5, 30}};

class DiagramPrintLegends : public ::testing::TestWithParam<LegendCase> {};

// Checks text, colour and position of the legend words together. The share places a word within
// the width right of the 20-unit margin: Minima at a quarter, Mittelwerte in the middle, Maxima at
// three quarters.
TEST_P(DiagramPrintLegends, NamesTheSeriesOnPaper) {
    const LegendCase& c = GetParam();
    RecordingSurface s = page();
    const DiagData d = table(c.series);
    const auto r = PrintLineDiagram(s, settings(), d, int(d.columns()), true);
    ASSERT_TRUE(r.ok());
    const double W = 287;
    const double y = r.value().layout.legendY;
    struct LegendPart {
        const char* text;
        bool on;
        int colour;
        double share;
    };
    for (const LegendPart& p :
         {LegendPart{"Mittelwerte", c.means, 0x000000, 0.5}, LegendPart{"Minima", c.minima, 0xFF0000, 0.25},
          LegendPart{"Maxima", c.maxima, 0x0000FF, 0.75}}) {
        const auto at = printed(s, p.text);
        ASSERT_EQ(at.size(), p.on ? 1u : 0u) << p.text;
        if (!p.on) continue;
        EXPECT_EQ(colourOf(s, p.text), std::vector<int>{p.colour}) << p.text;
        // The text width is rounded to a whole number before it is halved and cut, so a width of
        // 23.2 becomes 23 and then 11. Halving the raw width could miss the expected x by a
        // fraction.
        const double half = std::trunc(std::nearbyint(s.TextWidth(p.text)) / 2);
        // Only the middle position is cut to a whole number: 267 / 2 gives 133, while a quarter
        // gives 66.75 and three quarters 200.25. The centres then come to 140, 73.75 and 207.25
        // after adding 20 and taking off 13.
        const double base = p.share == 0.5 ? std::trunc((W - 20) / 2) : (W - 20) * p.share;
        EXPECT_DOUBLE_EQ(at[0].args[0], 20 + base - 13 - half) << p.text;
        EXPECT_DOUBLE_EQ(at[0].args[1], y) << p.text;
    }
    // The legend lies between the title band and the plot, not under the band.
    const auto band = s.callsNamed("FillBox");
    // A band counts as covering the legend if it fills the page width from the very top and its
    // lower edge lies past the legend's y.
    bool bandBelowLegend = false;
    for (const auto& b : band)
        if (b.args[0] == 0 && b.args[1] == 0 && b.args[2] == W - 1 && b.args[3] > y) bandBelowLegend = true;
    EXPECT_FALSE(bandBelowLegend);
    // The plot begins at y = 23, so the legend has to sit above that.
    EXPECT_LT(y, 23);
}

// One series prints no legend, two print means and minima, and a third adds the maxima. The last
// case joins kRun, ending at 0.75, to kEarly, starting at -0.5, which must still count as a second
// series.
INSTANTIATE_TEST_SUITE_P(
    Series, DiagramPrintLegends,
    ::testing::Values(LegendCase{"one_series", {kRun}, false, false, false},
                      LegendCase{"means_and_minima", {kRun, kRun}, true, true, false},
                      LegendCase{"three_series", {kRun, kRun, kRun}, true, true, true},
                      LegendCase{"second_series_starting_before_XLow", {kRun, kEarly}, true, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DiagramPrint, ThickDataPassAndYLabelsBelowTheUnit) {
    RecordingSurface s = page();
    const DiagData d = table({kRun});
    ASSERT_TRUE(PrintLineDiagram(s, settings(), d, 4, false).ok());
    // Width 5 for the data lines only.
    int width = 1;
    bool dataSeen = false;
    for (const RecordedCall& c : s.calls()) {
        if (c.name == "SetLineWidth") width = int(c.args[0]);
        // The last argument of DrawLine is its colour, so the data colour separates curve segments
        // from axes and grid. DrawLines is taken as data whatever its colour.
        if (c.name == "DrawLines" || (c.name == "DrawLine" && c.args.back() == 0x123456)) {
            EXPECT_EQ(width, 5) << c.line().toStdString();
            dataSeen = true;
        } else if (c.name == "DrawLine") {
            EXPECT_EQ(width, 1) << c.line().toStdString();
        }
    }
    EXPECT_TRUE(dataSeen);
    // 0..100 in steps of 10: "100 " would sit at the top border, closer than
    // the unit's height, and is left out; "90 " is printed at Y(90) - 2.
    EXPECT_TRUE(printed(s, "100 ").empty());
    const auto l90 = printed(s, "90 ");
    ASSERT_EQ(l90.size(), 1u);
    // One value step is 157 / 100 = 1.57 units. Y(90) is 180 - 141.3 = 38.7, so the label is
    // expected at 36.7.
    const double ys = (200 - 43) / 100.0;
    EXPECT_NEAR(l90[0].args[1], 200 - 20 - 90 * ys - 2, 1e-9);
    EXPECT_EQ(printed(s, "m/s ").size(), 1u);
    EXPECT_EQ(s.calls().back().name, "NewPage") << "not the last page: the job stays open";
}

// On paper too a Y label wider than the left margin begins at the page's
// edge of the diagram, whole; labels that fit end at the plot's edge.
TEST(DiagramPrint, YLabelsWiderThanTheMarginBeginAtTheEdge) {
    RecordingSurface s = page();
    LineDiagramSettings set = settings();
    // A span of 1 around twelve million forces long labels with decimals, which are wider than the
    // 20-unit margin.
    set.Y1Low = 12345670.5;
    set.Y1High = 12345671.5;
    const DiagData d = table({{{0, 12345671}, {0.5, 12345671.25}}});
    ASSERT_TRUE(PrintLineDiagram(s, set, d, 2, false).ok());
    int tooWide = 0, checked = 0;
    double x = 0;
    for (const RecordedCall& c : s.calls()) {
        if (c.name == "SetTextPosition") x = c.args[0];
        // Both ends of the range start with 1234567, so this prefix picks out the Y labels and
        // skips the titles, unit and time labels.
        if (c.name != "PrintText" || !c.text || !c.text->startsWith(QStringLiteral("1234567"))) continue;
        const double width = s.TextWidth(*c.text);
        ++checked;
        if (width > 20) {
            ++tooWide;
            EXPECT_EQ(x, 0) << c.text->toStdString();
        } else {
            // A label that fits is set so that it ends exactly at x = 20, the left edge of the
            // plot.
            EXPECT_EQ(x, 20 - width) << c.text->toStdString();
        }
    }
    // Guards the loop above: without matching labels its expectations would pass without having
    // been tried.
    EXPECT_GT(checked, 2);
    EXPECT_GT(tooWide, 0) << "the range gives labels wider than the margin";
}

struct FailureCase {
    const char* name;
    double widthMm, heightMm;
    const char* printer;
    double yLow, yHigh;
    DiagramPrintError error;
};
void PrintTo(const FailureCase& row, std::ostream* os) {
    *os << row.name;
}

class DiagramPrintFailures : public ::testing::TestWithParam<FailureCase> {};

// A failed print must return an error with its own code and a message, and neither draw nor finish
// a page. Set-up calls such as the units or the scale are not ruled out here.
TEST_P(DiagramPrintFailures, LeaveThePageUntouched) {
    const FailureCase& c = GetParam();
    RecordingSurface s = RecordingSurface::printerPage(c.widthMm, c.heightMm);
    s.setPrinterName(c.printer);
    LineDiagramSettings st = settings();
    st.Y1Low = c.yLow;
    st.Y1High = c.yHigh;
    const DiagData d = table({kRun});
    const auto r = PrintLineDiagram(s, st, d, 4, true);
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error().code, int(c.error));
    EXPECT_FALSE(r.error().message.isEmpty());
    for (const RecordedCall& call : s.calls()) {
        EXPECT_NE(call.name, "DrawLine");
        EXPECT_NE(call.name, "DrawLines");
        EXPECT_NE(call.name, "FillBox");
        EXPECT_NE(call.name, "EndDocument");
        EXPECT_NE(call.name, "NewPage");
    }
}

// A width of 30 is less than the 20 + 13 units taken by the side margins, so no plot would remain.
// A NaN limit compares false with every number, so ordinary less-than checks would let it through.
INSTANTIATE_TEST_SUITE_P(Causes, DiagramPrintFailures,
                         ::testing::Values(FailureCase{"no_printer", 287, 200, "", 0, 100,
                                                       DiagramPrintError::NoPrinter},
                                           FailureCase{"page_narrower_than_the_margins", 30, 200, "Office", 0,
                                                       100, DiagramPrintError::PageTooSmall},
                                           FailureCase{"range_that_is_not_a_number", 287, 200, "Office",
                                                       std::nan(""), 100, DiagramPrintError::BadRange}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DiagramPrint, ZeroSpanShowsTheDayFromXLow) {
    RecordingSurface s = page();
    LineDiagramSettings st = settings();
    // With equal ends the X scale would divide by a span of zero; the data runs to 0.75 of a day
    // and has to find room on the page.
    st.XHigh = st.XLow;
    const DiagData d = table({kRun});
    ASSERT_TRUE(PrintLineDiagram(s, st, d, 4, true).ok());
    // X grid lines run from the top border to 2 units below the axis.
    double lastX = 0;
    int ticks = 0;
    // Grid lines are known by their ends: from the top border at 23 to 182, which is 2 below the
    // axis at 180. A border that stops at the axis does not match.
    for (const RecordedCall& c : s.callsNamed("DrawLine"))
        if (c.args[1] == 23 && c.args[3] == 200 - 18) {
            lastX = c.args[0];
            ++ticks;
        }
    EXPECT_GT(ticks, 5);
    EXPECT_LE(lastX, 287 - 13);
    // Three quarters of the plot width is 20 + 254 * 0.75 = 210.5; a last tick left of that would
    // mean a span shorter than the day.
    EXPECT_GT(lastX, 20 + (287 - 33) * 0.75) << "ticks should spread over the whole day";
}

TEST(DiagramPrint, ReversedManualRangePrintsUpsideDownAsOnScreen) {
    RecordingSurface s = page();
    LineDiagramSettings st = settings();
    st.Y1Low = 100;
    st.Y1High = 0;
    const DiagData d = table({kRun});
    const auto r = PrintLineDiagram(s, st, d, 4, true);
    ASSERT_TRUE(r.ok()) << r.error().message.toStdString();
    const auto lines = s.callsNamed("DrawLines");
    ASSERT_FALSE(lines.empty());
    // First segment from (X(0), Y(10)) with Y(v) = H - 20 - (v - 100) * (H - 43) / (0 - 100).
    const double ys = (200 - 43) / (0.0 - 100.0);
    EXPECT_DOUBLE_EQ(lines[0].args[1], 20);
    EXPECT_DOUBLE_EQ(lines[0].args[2], 200 - 20 - (10 - 100) * ys);
    EXPECT_EQ(s.calls().back().name, "EndDocument");
}

TEST(DiagramPrint, SecondChannelAxisAndLegendNames) {
    RecordingSurface s = page();
    LineDiagramSettings st = settings();
    st.SecondAxis = true;
    st.Einheit2 = QStringLiteral("hPa");
    st.Y2axe = 0x00AA00;
    st.D2 = 0x654321;
    st.Y2Low = 1000;
    st.Y2High = 1020;
    st.Legend1 = QStringLiteral("Staub");
    st.Legend2 = QStringLiteral("Luftdruck");
    DiagData d = table({kRun});
    // Replaces the markers with 1005 to 1008, inside the 1000 to 1020 axis. Real values in this
    // row are needed for the second curve, as the end of the test shows.
    for (size_t i = 0; i < d.columns(); ++i) d.at(2, i) = 1005 + static_cast<double>(i);
    ASSERT_TRUE(PrintLineDiagram(s, st, d, 4, true).ok());
    EXPECT_EQ(colourOf(s, QStringLiteral("Staub")), std::vector<int>{0x123456})
        << "in the first curve's colour";
    EXPECT_EQ(colourOf(s, QStringLiteral("Luftdruck")), std::vector<int>{0x654321});
    EXPECT_EQ(colourOf(s, QStringLiteral("hPa")), std::vector<int>{0x00AA00});
    const auto unit = printed(s, QStringLiteral("hPa"));
    ASSERT_EQ(unit.size(), 1u);
    // The plot's right border, moved left to make room for the labels.
    double border = 0;
    // Takes the rightmost vertical line that starts at the plot's top, which skips any grid line
    // left of the border.
    for (const RecordedCall& c : s.calls())
        if (c.name == "DrawLine" && c.args[0] == c.args[2] && c.args[1] == 23)
            border = std::max(border, c.args[0]);
    EXPECT_LT(border, 287 - 13);
    EXPECT_GT(unit[0].args[0], border) << "right of the plot";
    EXPECT_LT(unit[0].args[0] + s.TextWidth(QStringLiteral("hPa")), 287);

    // Without a second value the page is the one of a single channel.
    RecordingSurface plain = page();
    ASSERT_TRUE(PrintLineDiagram(plain, settings(), table({kRun}), 4, true).ok());
    RecordingSurface leftOn = page();
    ASSERT_TRUE(PrintLineDiagram(leftOn, st, table({kRun}), 4, true).ok());
    // The sizes must match before the loop, which uses the same index into both logs. The
    // comparison covers the full text of each call, so leftover second-axis settings and legend
    // names may not change a single one.
    ASSERT_EQ(leftOn.calls().size(), plain.calls().size());
    for (size_t i = 0; i < plain.calls().size(); ++i)
        EXPECT_EQ(leftOn.calls()[i].line(), plain.calls()[i].line());
}
