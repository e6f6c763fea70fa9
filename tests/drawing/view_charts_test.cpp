// The profile, calendar and capture charts on a recording surface: what
// each draws for values, gaps and no data.
#include <gtest/gtest.h>
#include <cmath>
#include <limits>

#include "drawing/calendar_chart.h"
#include "drawing/capture_chart.h"
#include "drawing/chart_parts.h"
#include "drawing/profile_chart.h"
#include "drawing/recording_surface.h"

namespace lumivex {
namespace {

// Marks a class without a value. NaN is unequal even to itself, so code looking for it needs
// std::isnan, not ==.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Keeps the drawing order and skips calls without text. contains() on the list compares whole
// strings, so "65" is found only if a call drew exactly that.
QStringList textsOf(const RecordingSurface& s) {
    QStringList out;
    for (const RecordedCall& c : s.calls())
        if (c.text) out << *c.text;
    return out;
}

// Relies on the fill colour being the last recorded argument of FillBox, and on each such call
// having at least one argument.
int fillsInColour(const RecordingSurface& s, int color) {
    int n = 0;
    for (const RecordedCall& c : s.callsNamed("FillBox"))
        if (static_cast<int>(c.args.back()) == color) ++n;
    return n;
}

// Without values, mean and band are NaN but classes and labels remain. With angles, low and high
// stay empty instead of being filled with NaN.
ProfileChart threePanels(bool values, bool angles) {
    ProfileChart c;
    c.title = "Tagesgang: Staub";
    c.angles = angles;
    for (const char* heading : {"Stunde", "Wochentag", "Monat"}) {
        ProfilePanelChart p;
        p.heading = heading;
        for (int k = 0; k < 3; ++k) {
            p.labels.push_back(QString::number(k));
            p.mean.push_back(values ? 10.0 + k : kNaN);
            if (angles) continue;
            p.low.push_back(values && k != 1 ? 5.0 : kNaN);  // class 1: no band
            p.high.push_back(values && k != 1 ? 20.0 : kNaN);
        }
        c.panels.push_back(p);
    }
    return c;
}

TEST(ProfileChart, BandsWhereTheyAreAndTheNoteWithoutData) {
    constexpr int kBand = 0xF0D8B0;
    struct Row {
        const char* name;
        bool values, angles;
        // Three panels with limits for classes 0 and 2 give 3 * 2 = 6 fills; class 1 has a mean of
        // 11 but NaN limits, so its band must be missing.
        int bands;
        bool noData;
    } rows[] = {
        {"values_with_bands", true, false, 3 * 2, false},
        {"wind_direction_without_band", true, true, 0, false},
        {"no_data", false, false, 0, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        RecordingSurface s(1000, 600);
        DrawProfileChart(s, threePanels(row.values, row.angles));
        const QStringList texts = textsOf(s);
        EXPECT_TRUE(texts.contains("Wochentag"));
        EXPECT_EQ(texts.contains(QString::fromUtf8(kNoDataText)), row.noData);
        EXPECT_EQ(fillsInColour(s, kBand), row.bands);
        // The wind direction's axis runs to 360.
        EXPECT_EQ(texts.contains("360"), row.angles);
    }
}

CalendarChart oneMonth(bool empty) {
    CalendarChart c;
    c.title = "Kalender";
    c.classColors = CalendarClassColors(3);
    c.classLabels = {"bis 40", "über 40 bis 60", "über 60"};
    c.notCountedLabel = "nicht gezählt";
    c.over1Label = "über Grenzwert 1";
    // Set apart from the days: an empty calendar still holds its month and day 27, so the note
    // cannot depend on a list without months.
    c.empty = empty;
    CalendarChartMonth m;
    m.heading = "Februar 2024";
    // Counted from Monday as 0, hence 3 for 1 February 2024.
    m.firstWeekday = 3;  // Thursday
    m.daysInMonth = 29;
    if (!empty) {
        m.days.push_back({28, "45", 1, true, false});
        m.days.push_back({29, "65", 2, true, true});
    }
    m.days.push_back({27, "", -1, false, false});
    c.months.push_back(m);
    return c;
}

TEST(CalendarChart, ColoursHatchesAndOutlinesForBlackAndWhite) {
    RecordingSurface s(1200, 800);
    const CalendarChart c = oneMonth(false);
    DrawCalendarChart(s, c);
    // Each valued day in its class colour (and once more in the legend).
    EXPECT_EQ(fillsInColour(s, c.classColors[1]), 2);
    EXPECT_EQ(fillsInColour(s, c.classColors[2]), 2);
    const QStringList texts = textsOf(s);
    EXPECT_TRUE(texts.contains("Februar 2024"));
    EXPECT_TRUE(texts.contains("65"));
    EXPECT_FALSE(texts.contains(QString::fromUtf8(kNoDataText)));
    // The day over limit 1 and the legend's sample: thick black outlines.
    int thick = 0;
    // The width is state set by an earlier call, not an argument of DrawLines, so the loop replays
    // the calls in order and remembers the last width. It starts at 1 for lines drawn before the
    // first SetLineWidth.
    int width = 1;
    for (const RecordedCall& call : s.calls()) {
        if (call.name == "SetLineWidth") width = static_cast<int>(call.args[0]);
        if (call.name == "DrawLines" && width >= 3 && static_cast<int>(call.args.back()) == 0) ++thick;
    }
    EXPECT_EQ(thick, 2);
    // Hatching: the day not counted and the legend's sample.
    int hatched = 0;
    for (const RecordedCall& call : s.callsNamed("DrawLines"))
        if (static_cast<int>(call.args.back()) == 0x808080) ++hatched;
    EXPECT_EQ(hatched, 2);

    RecordingSurface none(1200, 800);
    DrawCalendarChart(none, oneMonth(true));
    EXPECT_TRUE(textsOf(none).contains(QString::fromUtf8(kNoDataText)));
}

TEST(CaptureChart, CellsInClassColoursAndFoundWhereDrawn) {
    CaptureChart c;
    c.title = "Datenerfassung";
    c.columnLabels = {"1", "2", "3"};
    // Each number is a class index into classLabels, one per column. Class 0 occurs once, which
    // with its legend sample makes the 2 fills expected below.
    c.rows = {{"Staub", {0, 2, 4}, "60,0 %"}, {"Wind", {1, 3, 4}, "40,0 %"}};
    c.classLabels = {"100 %", "ab 90 %", "ab 75 %", "unter 75 %", "keine Werte"};
    RecordingSurface s(900, 500);
    DrawCaptureChart(s, c);
    // Two cells of "nothing" plus the legend's sample.
    EXPECT_EQ(fillsInColour(s, CaptureClassColor(4)), 3);
    EXPECT_EQ(fillsInColour(s, CaptureClassColor(0)), 2);
    const CaptureChartLayout l = LayoutCaptureChart(s, c);
    ASSERT_EQ(l.rows, 2u);
    ASSERT_EQ(l.cols, 3u);
    struct Hit {
        const char* name;
        double x, y;
        // Row first, then column; empty means the point hits no cell. For the last cell, 2.5 cell
        // widths and 1.5 cell heights reach the middle of column 2 and row 1, hence {1, 2}.
        std::optional<std::pair<size_t, size_t>> cell;
    } hits[] = {
        {"first_cell", l.left + 1, l.top + 1, std::pair<size_t, size_t>{0, 0}},
        {"last_cell", l.left + l.cellW * 2.5, l.top + l.cellH * 1.5, std::pair<size_t, size_t>{1, 2}},
        {"name_column", l.left - 1, l.top + 1, std::nullopt},
        {"below_the_rows", l.left + 1, l.top + l.cellH * 2 + 1, std::nullopt},
        {"total_column", l.left + l.cellW * 3 + 1, l.top + 1, std::nullopt},
    };
    for (const Hit& h : hits) {
        SCOPED_TRACE(h.name);
        EXPECT_EQ(CaptureCellAt(l, h.x, h.y), h.cell);
    }
}

}  // namespace
}  // namespace lumivex
