/*
 * Checks the line diagram from its table of values to the finished picture. Rows become a DiagData
 * through tableOf, DrawLineDiagram draws them on a RecordingSurface, and dataSegments and labels
 * pick the lines and texts back out of the recorded calls, to be compared with positions worked
 * out by X and Y. The tests of merging and of the finished look draw on a PainterSurface and
 * examine pixels. Number texts depend on the default locale, which the whole process shares: the
 * LineDiagram fixture sets it before each of its tests, and the picture test that changes it
 * leaves US English behind.
 */
#include "drawing/line_diagram.h"

#include <gtest/gtest.h>
#include <QLocale>

#include <cmath>
#include <set>
#include <vector>

#include "drawing/painter_surface.h"
#include "drawing/recording_surface.h"
#include "support/user_locale.h"
#include "util/day_number.h"

namespace lumivex {
namespace {

// 15 March 2024 00:00.
const double kDay = static_cast<double>(dayNumberOf(2024, 3, 15));
// Counts as no value: the segment rows show that a value of 999999 or more, with either sign, is
// missing.
constexpr double kMissing = 99999900;

// y2 defaults to the marker, so a row written with two numbers takes no part in the second series.
struct Row {
    double t;  // offset in days from XLow
    double y1;
    double y2 = kMissing;
};

DiagData tableOf(const std::vector<Row>& rows) {
    DiagData d;
    // Holds at least one row, even for an empty list; the number of filled rows is passed to the
    // drawing separately.
    d.resize(std::max<size_t>(rows.size(), 1));
    for (size_t i = 0; i < rows.size(); ++i) {
        d.at(0, i) = kDay + rows[i].t;
        d.at(1, i) = rows[i].y1;
        d.at(2, i) = rows[i].y2;
    }
    return d;
}

// A 400 x 300 picture, one day from kDay, manual range 0..100: the plot is
// x 40..370, y 50..260, so X(u) = 40 + 330 u and Y(v) = 260 - 2.1 v.
LineDiagramSettings daySettings() {
    LineDiagramSettings s;
    s.XLow = kDay;
    s.XHigh = kDay + 1;
    s.Y1Low = 0;
    s.Y1High = 100;
    return s;
}
// X and Y repeat the mapping by hand and hold only for daySettings on a 400 x 300 picture: X(0.25)
// = 122.5, Y(10) = 239.
double X(double u) {
    return 40 + 330 * u;
}
double Y(double v) {
    return 260 - 2.1 * v;
}

class LineDiagram : public ::testing::Test {
protected:
    // Expected texts such as 11.25 have a decimal point, so a default locale left by another test
    // must not reach these.
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    // The table lives only during the call; what the tests read afterwards is the recorded calls.
    // The count passed on is that of the rows given, not the size of the table.
    RecordingSurface draw(const LineDiagramSettings& s, const std::vector<Row>& rows, double w = 400,
                          double h = 300) {
        RecordingSurface pb(w, h);
        const DiagData d = tableOf(rows);
        outcome = DrawLineDiagram(pb, s, d, static_cast<int>(rows.size()));
        return pb;
    }

    LineDiagramOutcome outcome;
};

struct Seg {
    double x1, y1, x2, y2;
    SurfaceColor color;
};

// Every line of the data pass, batched or single, in drawing order: the
// calls before the first margin box (bars are grey boxes).
std::vector<Seg> dataSegments(const RecordingSurface& pb) {
    std::vector<Seg> out;
    for (const RecordedCall& c : pb.calls()) {
        // Bars belong to the data pass, so their grey 0x606060 must not end the search. Grid, axis
        // and frame lines come after the margin boxes and are thus left out. With no such box in
        // the recording, all calls are read.
        if (c.name == "FillBox" && c.args[4] != 0x606060) break;
        if (c.name == "DrawLines") {
            // A batch is recorded as its count, four coordinates for each line and the colour
            // last: 1 100 20 101 21 255 is one line in colour 255.
            const int n = static_cast<int>(c.args[0]);
            for (int k = 0; k < n; ++k)
                out.push_back({c.args[1 + 4 * k], c.args[2 + 4 * k], c.args[3 + 4 * k], c.args[4 + 4 * k],
                               static_cast<SurfaceColor>(c.args.back())});
        } else if (c.name == "DrawLine") {
            out.push_back({c.args[0], c.args[1], c.args[2], c.args[3], static_cast<SurfaceColor>(c.args[4])});
        }
    }
    return out;
}

// The text printed right after a SetPoint, with that point.
struct Label {
    QString text;
    double x, y;
};
// A SetPoint holds until the next one, so two texts printed in a row would both carry the same
// point.
std::vector<Label> labels(const RecordingSurface& pb) {
    std::vector<Label> out;
    double x = 0, y = 0;
    for (const RecordedCall& c : pb.calls()) {
        if (c.name == "SetPoint") {
            x = c.args[0];
            y = c.args[1];
        } else if (c.name == "PrintText") {
            out.push_back({*c.text, x, y});
        }
    }
    return out;
}
// Returns the first match, or null, as a pointer into ls, so the list has to outlive it and a text
// printed twice gives the earlier place.
const Label* findLabel(const std::vector<Label>& ls, const QString& text) {
    for (const Label& l : ls)
        if (l.text == text) return &l;
    return nullptr;
}

struct SegmentCase {
    const char* name;
    std::vector<Row> rows;
    // Expected lines as (from row, to row, colour); coordinates follow from
    // the rows' offsets and values.
    std::vector<std::tuple<int, int, SurfaceColor>> lines;
};
void PrintTo(const SegmentCase& row, std::ostream* os) {
    *os << row.name;
}

class DataPass : public LineDiagram, public ::testing::WithParamInterface<SegmentCase> {};

TEST_P(DataPass, DrawsSegmentsOnlyBetweenNeighboursWithValues) {
    const SegmentCase& c = GetParam();
    const RecordingSurface pb = draw(daySettings(), c.rows);
    const std::vector<Seg> segs = dataSegments(pb);
    ASSERT_EQ(segs.size(), c.lines.size());
    for (size_t k = 0; k < segs.size(); ++k) {
        const auto [i, j, color] = c.lines[k];
        SCOPED_TRACE(k);
        EXPECT_DOUBLE_EQ(segs[k].x1, X(c.rows[i].t));
        EXPECT_DOUBLE_EQ(segs[k].y1, Y(c.rows[i].y1));
        EXPECT_DOUBLE_EQ(segs[k].x2, X(c.rows[j].t));
        EXPECT_DOUBLE_EQ(segs[k].y2, Y(c.rows[j].y1));
        EXPECT_EQ(segs[k].color, color);
    }
}

// In the first series a zero breaks the line just as a missing value does: of 10, 0, 30, 40 only
// 30 to 40 is drawn, and nothing bridges the gap. A row whose time goes back starts a new series,
// in blue 0xFF0000, then in red 0xFF again, and the fourth is not drawn. In the last row the time
// goes back to -0.25, before XLow, and the same curve simply goes on.
INSTANTIATE_TEST_SUITE_P(
    Rows, DataPass,
    ::testing::Values(
        SegmentCase{"two_values_one_line", {{0, 10}, {0.25, 20}}, {{0, 1, 0xFF}}},
        SegmentCase{"single_value_no_line", {{0.5, 42}}, {}},
        SegmentCase{"zero_breaks_both_sides", {{0, 10}, {0.25, 0}, {0.5, 30}, {0.75, 40}}, {{2, 3, 0xFF}}},
        SegmentCase{"no_value_marker_gap", {{0, 10}, {0.25, kMissing}, {0.5, 30}}, {}},
        SegmentCase{"bound_999999_is_missing", {{0, 10}, {0.25, 999999}, {0.5, -999999}, {0.75, 5}}, {}},
        SegmentCase{"just_below_bound_is_a_value", {{0, 10}, {0.25, 999998.5}}, {{0, 1, 0xFF}}},
        SegmentCase{"negative_values_drawn", {{0, -5}, {0.25, -15}}, {{0, 1, 0xFF}}},
        SegmentCase{"not_a_number_is_missing", {{0, 10}, {0.25, std::nan("")}, {0.5, 30}}, {}},
        SegmentCase{"series_blue_then_red_fourth_stops",
                    {{0, 10}, {0.5, 20}, {0, 30}, {0.5, 40}, {0.125, 50}, {0.625, 60}, {0, 70}, {0.5, 80}},
                    {{0, 1, 0xFF}, {2, 3, 0xFF0000}, {4, 5, 0x0000FF}}},
        SegmentCase{"time_back_before_xlow_no_new_series",
                    {{0, 10}, {0.5, 20}, {-0.25, 30}, {0.25, 40}},
                    {{0, 1, 0xFF}, {1, 2, 0xFF}, {2, 3, 0xFF}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LineDiagram, SecondSeriesLinesInD2OnItsOwnRange) {
    LineDiagramSettings s = daySettings();
    s.Y2Low = -10;
    s.Y2High = 10;
    s.D2 = 0x00AA00;
    // Zero is a present second value; 999999 is not.
    const RecordingSurface pb = draw(s, {{0, 10, -10}, {0.25, 20, 0}, {0.5, 30, 999999}, {0.75, 40, 10}});
    std::vector<Seg> second;
    for (const Seg& g : dataSegments(pb))
        if (g.color == 0x00AA00) second.push_back(g);
    // The missing third value takes the lines on both its sides with it, so only row 0 to row 1 is
    // left. 0 is the middle of -10..10 and lands at 260 - 105 = 155.
    ASSERT_EQ(second.size(), 1u);
    EXPECT_DOUBLE_EQ(second[0].x1, X(0));
    EXPECT_DOUBLE_EQ(second[0].y1, 260);
    EXPECT_DOUBLE_EQ(second[0].x2, X(0.25));
    EXPECT_DOUBLE_EQ(second[0].y2, 155);
}

TEST_F(LineDiagram, DirectionSeriesUnwrapsAcrossNorth) {
    LineDiagramSettings s = daySettings();
    s.DiagTyp = 3;
    s.Y1High = 720;
    // 350 -> 10 goes on to 370; 370 -> 20 to 380; 380 -> 200 stays (a tie);
    // 200 -> 359 stays; 359 -> 545 is taken down to 185 after the +-360 choice.
    const RecordingSurface pb = draw(s, {{0, 350}, {0.1, 10}, {0.2, 20}, {0.3, 200}, {0.4, 359}, {0.5, 545}});
    const std::vector<Seg> segs = dataSegments(pb);
    const double ys = 210.0 / 720;
    // Of the value itself and the value plus or minus 360, none lies nearer to the end before than
    // the one listed: 10 is 340 away from 350 but 370 only 20, and 185 is 174 away from 359 while
    // 545 is 186.
    const std::vector<double> ends = {370, 380, 200, 359, 185};
    ASSERT_EQ(segs.size(), ends.size());
    for (size_t k = 0; k < ends.size(); ++k) EXPECT_DOUBLE_EQ(segs[k].y2, 260 - ends[k] * ys) << k;
    EXPECT_DOUBLE_EQ(segs[1].y1, 260 - 370 * ys);  // starts where the unwrapped line ended
}

TEST_F(LineDiagram, BarsAndTheirSum) {
    LineDiagramSettings s = daySettings();
    s.DiagTyp = 2;
    s.Y1Low = s.Y1High = kAutoYRange;
    // The row two days later lies outside the period and still counts.
    const RecordingSurface pb = draw(s, {{0, 2.5}, {0.5, 0}, {0.5, 7.25}, {2, 1.5}});
    // Automatic range from 0: 0..7.25 widened upwards by 5 %.
    const double yHigh = 7.25 * 1.05;
    const double ys = 210 / yHigh;
    const double w = std::nearbyint(330.0 / 24);  // 14
    std::vector<RecordedCall> bars;
    for (const RecordedCall& c : pb.callsNamed("FillBox"))
        if (c.args[4] == 0x606060) bars.push_back(c);
    // The zero at 0.5 makes no bar, so bars[1] is the 7.25. The bar of the row two days later is
    // recorded too, though it lies right of the plot.
    ASSERT_EQ(bars.size(), 3u);
    // A bar leaves a tenth of its slot free at each side: 41.4 to 52.6 in a slot of 14 pixels.
    EXPECT_DOUBLE_EQ(bars[0].args[0], 40 + w / 10);
    EXPECT_DOUBLE_EQ(bars[0].args[1], 260);
    EXPECT_DOUBLE_EQ(bars[0].args[2], 40 + 9 * w / 10);
    EXPECT_DOUBLE_EQ(bars[0].args[3], 260 - 2.5 * ys);
    EXPECT_DOUBLE_EQ(bars[1].args[3], 260 - 7.25 * ys);
    const auto ls = labels(pb);
    const Label* sum = findLabel(ls, "Niederschlagssumme = 11.25");
    ASSERT_NE(sum, nullptr);
    EXPECT_EQ(sum->y, 36);
}

TEST_F(LineDiagram, LinesWithGreyBarsOfTheSecondSeries) {
    LineDiagramSettings s = daySettings();
    s.DiagTyp = 4;
    s.Y2Low = 0;
    s.Y2High = 10;
    // Second values: 5, none, 0 (present: a bar of no height).
    const RecordingSurface pb = draw(s, {{0, 10, 5}, {0.5, 20, kMissing}, {0.75, 30, 0}});
    const std::vector<Seg> segs = dataSegments(pb);
    ASSERT_EQ(segs.size(), 2u);
    EXPECT_EQ(segs[0].color, 0xFF);
    EXPECT_DOUBLE_EQ(segs[1].y2, Y(30));
    std::vector<QString> bars;
    for (const RecordedCall& c : pb.callsNamed("FillBox"))
        if (c.args[4] == 0x606060) bars.push_back(c.line());
    const double w = std::nearbyint(330.0 / 24);
    auto bar = [&](double u, double top) {
        return RecordedCall{"FillBox", {X(u) + w / 10, 260, X(u) + 9 * w / 10, top, 0x606060}, {}}.line();
    };
    // Compared as recorded text, so positions have to agree in the printed digits, not within a
    // tolerance. At 210 / 10 = 21 pixels a unit the 5 reaches up 105 pixels, and the 0 gives a box
    // from 260 to 260.
    EXPECT_EQ(bars, (std::vector<QString>{bar(0, 260 - 5 * 21.0), bar(0.75, 260)}));
}

struct TinyCase {
    const char* name;
    double w, h;
};
void PrintTo(const TinyCase& row, std::ostream* os) {
    *os << row.name;
}

class TinySurfaces : public LineDiagram, public ::testing::WithParamInterface<TinyCase> {};

TEST_P(TinySurfaces, StillFinishWithTheFrame) {
    const TinyCase& c = GetParam();
    LineDiagramSettings s = daySettings();
    s.Y1Low = s.Y1High = kAutoYRange;
    const RecordingSurface pb = draw(s, {{0, 10}, {0.5, 20}}, c.w, c.h);
    ASSERT_FALSE(pb.calls().empty());
    // This is the last call of a complete drawing, so finding it shows that no step gave up early
    // on a plot without room.
    EXPECT_EQ(pb.calls().back().line(), "SetFontBold 0");
    EXPECT_LE(labels(pb).size(), 20u);
}

// The margins take 70 pixels of the width and 90 of the height: 70 x 90 leaves a plot of exactly
// nothing, and 71 x 20 one pixel of width with a height below zero.
INSTANTIATE_TEST_SUITE_P(Sizes, TinySurfaces,
                         ::testing::Values(TinyCase{"empty", 0, 0}, TinyCase{"one_pixel", 1, 1},
                                           TinyCase{"just_too_narrow_for_labels", 70, 90},
                                           TinyCase{"wide_enough_but_flat", 71, 20}),
                         [](const auto& info) { return std::string(info.param.name); });

struct RangeCase {
    const char* name;
    int diagTyp;
    double low, high, minLow;
    std::vector<double> values;
    double expectLow, expectHigh;
};
void PrintTo(const RangeCase& row, std::ostream* os) {
    *os << row.name;
}

class FirstRange : public ::testing::TestWithParam<RangeCase> {};

TEST_P(FirstRange, ManualOrAutomatic) {
    const RangeCase& c = GetParam();
    LineDiagramSettings s;
    s.DiagTyp = c.diagTyp;
    s.Y1Low = c.low;
    s.Y1High = c.high;
    s.Y1MinLow = c.minLow;
    std::vector<Row> rows;
    for (double v : c.values) rows.push_back({0, v});
    const DiagData d = tableOf(rows);
    const ValueRange r = firstSeriesRange(s, firstSeriesStats(d, static_cast<int>(rows.size())));
    EXPECT_DOUBLE_EQ(r.low, c.expectLow);
    EXPECT_DOUBLE_EQ(r.high, c.expectHigh);
}

constexpr double A = kAutoYRange;
// The range is automatic only if both ends are kAutoYRange; with one such end both are taken as
// given. Automatic ends are the smallest and largest value, zeros and missing values left out,
// moved outwards by 5 % of the span: 10 and 30 give 9 and 31. Y1MinLow widens too small a span
// first: 5 becomes 5..15, then 4.5..15.5. Bars keep their low end at 0, so 8 gives 0..8.4. With no
// value at all both ends are 9999999, a zero span.
INSTANTIATE_TEST_SUITE_P(
    Rows, FirstRange,
    ::testing::Values(RangeCase{"manual_unchanged", 0, -3, 12, 50, {1, 2}, -3, 12},
                      RangeCase{"one_auto_end_is_manual", 0, A, 40, 0, {1, 2}, A, 40},
                      RangeCase{"auto_widened_five_percent", 0, A, A, 0, {10, 30, 0, kMissing}, 9, 31},
                      RangeCase{"one_value_widened_to_min_span", 0, A, A, 10, {5}, 4.5, 15.5},
                      RangeCase{"no_value_from_start_values", 0, A, A, 0, {kMissing, 0}, 9999999, 9999999},
                      RangeCase{"bars_start_at_zero", 2, A, A, 0, {4, 8}, 0, 8.4},
                      RangeCase{"bars_one_value_min_span", 2, A, A, 10, {3}, 0, 10.5}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LineDiagram, ZeroSpanRangeBecomesHundredWide) {
    LineDiagramSettings s = daySettings();
    s.Y1Low = s.Y1High = 20;
    const DiagData d = tableOf({{0, 20}});
    const LineDiagramGeometry g = computeLineGeometry(kScreenFrame, 400, 300, s, d, 1);
    // The low end stays and the high end moves up by 100; a span of zero would leave nothing to
    // divide by when values are scaled.
    EXPECT_EQ(g.y.low, 20);
    EXPECT_EQ(g.y.high, 120);
}

struct SecondCase {
    const char* name;
    double low, high;
    std::vector<double> values;
    double expectLow, expectHigh;
};
void PrintTo(const SecondCase& row, std::ostream* os) {
    *os << row.name;
}

class SecondRange : public ::testing::TestWithParam<SecondCase> {};

TEST_P(SecondRange, StoredByThePaint) {
    const SecondCase& c = GetParam();
    LineDiagramSettings s = daySettings();
    s.Y2Low = c.low;
    s.Y2High = c.high;
    std::vector<Row> rows;
    for (double v : c.values) rows.push_back({0.1, 5, v});
    RecordingSurface pb(400, 300);
    const LineDiagramOutcome o = DrawLineDiagram(pb, s, tableOf(rows), static_cast<int>(rows.size()));
    EXPECT_DOUBLE_EQ(o.Y2Low, c.expectLow);
    EXPECT_DOUBLE_EQ(o.Y2High, c.expectHigh);
}

// Both ends at -1 ask for an automatic range. Widening by 5 % comes before the zero-span rule, so
// a single 7 stays 7..7 and then becomes 7..107. Markers are not left out here: 0 and 99999900
// widen by 4999995 at each end.
INSTANTIATE_TEST_SUITE_P(
    Rows, SecondRange,
    ::testing::Values(SecondCase{"manual_kept", 2, 8, {1, 100}, 2, 8},
                      SecondCase{"auto_widened", -1, -1, {10, 30}, 9, 31},
                      SecondCase{"auto_includes_missing_markers", -1, -1, {0, kMissing}, -4999995, 104999895},
                      SecondCase{"zero_span_made_hundred_wide", 5, 5, {1}, 5, 105},
                      SecondCase{"auto_single_value_hundred_wide", -1, -1, {7}, 7, 107}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LineDiagram, YLabelsWithUnitAndTopCut) {
    LineDiagramSettings s = daySettings();
    s.Einheit = "m/s";
    s.Y1axe = 0x123456;
    RecordingSurface pb = draw(s, {{0, 10}});
    // 210 pixels allow 10 lines (10.5 rounded to even): step 10, pattern "######0".
    std::vector<double> gridY;
    for (const RecordedCall& c : pb.callsNamed("DrawLine"))
        if (c.args[4] == 0x123456 && c.args[0] == 40 && c.args[2] == 370) gridY.push_back(c.args[1]);
    ASSERT_EQ(gridY.size(), 11u);
    for (int k = 0; k <= 10; ++k) EXPECT_EQ(gridY[k], std::nearbyint(Y(10 * k))) << k;
    const auto ls = labels(pb);
    const double unitHeight = pb.TextHeight("m/s");
    // A label is printed only where it leaves room for the unit above it. With a text 13 high the
    // limit is 63, so 100 at y = 50 is left out and 90 at y = 71 stays.
    for (int k = 0; k <= 10; ++k) {
        const QString text = QString::number(10 * k) + " ";
        const Label* l = findLabel(ls, text);
        const double y = std::nearbyint(Y(10 * k));
        if (unitHeight + 50 < y) {
            ASSERT_NE(l, nullptr) << k;
            // The space after the number is part of the measured width and keeps the digits off
            // the axis at x = 40.
            EXPECT_DOUBLE_EQ(l->x, 40 - pb.TextWidth(text));
            EXPECT_DOUBLE_EQ(l->y, y - 5);
        } else {
            EXPECT_EQ(l, nullptr) << k;  // too close to the top for the unit
        }
    }
    const Label* unit = findLabel(ls, "m/s ");
    ASSERT_NE(unit, nullptr);
    EXPECT_DOUBLE_EQ(unit->x, 40 - pb.TextWidth("m/s "));
    EXPECT_EQ(unit->y, 45);
}

struct LimitCase {
    const char* name;
    double limit1, limit2;
    bool mean;
    std::vector<std::pair<double, SurfaceColor>> lines;  // y and colour, in order
};
void PrintTo(const LimitCase& row, std::ostream* os) {
    *os << row.name;
}

class LimitLines : public LineDiagram, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(LimitLines, DrawnInsideTheRangeMeanAlways) {
    const LimitCase& c = GetParam();
    LineDiagramSettings s = daySettings();
    s.Hilfslinie1 = c.limit1;
    s.Hilfslinie2 = c.limit2;
    s.showMittel = c.mean;
    // Mean 150 lies above the manual range 0..100.
    const RecordingSurface pb = draw(s, {{0, 100}, {0.5, 200}});
    std::vector<std::pair<double, SurfaceColor>> got;
    for (const RecordedCall& call : pb.callsNamed("DrawLine")) {
        const auto color = static_cast<SurfaceColor>(call.args[4]);
        // Three fixed colours tell the lines apart: the first limit, the second limit and the
        // mean, expected in that order.
        if (color == 0x008000 || color == 0x0000C0 || color == 0x500050) {
            EXPECT_EQ(call.args[0], 40);
            EXPECT_EQ(call.args[2], 370);
            EXPECT_EQ(call.args[1], call.args[3]);
            got.push_back({call.args[1], color});
        }
    }
    EXPECT_EQ(got, c.lines);
}

// A limit of 0 means that none is set, and -0.0 compares equal to it. The range ends count as
// inside. The mean is drawn untested: 150 lands at 260 - 315 = -55, above the picture.
INSTANTIATE_TEST_SUITE_P(
    Rows, LimitLines,
    ::testing::Values(LimitCase{"none", 0, 0, false, {}},
                      LimitCase{"both_inside", 25, 75, false, {{Y(25), 0x008000}, {Y(75), 0x0000C0}}},
                      LimitCase{"on_the_range_ends", 100, -0.0, false, {{Y(100), 0x008000}}},
                      LimitCase{"outside_not_drawn", 101, -1, false, {}},
                      LimitCase{
                          "mean_not_range_tested", 50, 0, true, {{Y(50), 0x008000}, {Y(150), 0x500050}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LineDiagram, RightEdgeTextsInsideTheRange) {
    LineDiagramSettings s = daySettings();
    // 200 is outside; the trailing value 50 has no text.
    s.AchseText = " 10 ;low;90.5m;high;200;out;50";
    const RecordingSurface pb = draw(s, {{0, 10}});
    std::vector<double> marks;
    for (const RecordedCall& c : pb.callsNamed("DrawLine"))
        if (c.args[0] == 370 && c.args[2] == 374) marks.push_back(c.args[1]);
    // Values and texts alternate in AchseText. Blanks around a number and letters after it do not
    // matter, so the first item is read as 10 and 90.5m as 90.5.
    EXPECT_EQ(marks, (std::vector<double>{Y(10), Y(90.5)}));
    const auto ls = labels(pb);
    const Label* low = findLabel(ls, "low");
    ASSERT_NE(low, nullptr);
    EXPECT_DOUBLE_EQ(low->x, 375);
    EXPECT_DOUBLE_EQ(low->y, Y(10) - 5);
    EXPECT_NE(findLabel(ls, "high"), nullptr);
    EXPECT_EQ(findLabel(ls, "out"), nullptr);
}

// The right-edge texts are stored with "." as decimal point; the marks sit
// at the same heights whatever the user's locale is.
class RightEdgeUnderLocale : public LineDiagram, public ::testing::WithParamInterface<const char*> {};

TEST_P(RightEdgeUnderLocale, MarksAtTheDecimalValues) {
    const testing::UserLocale locale(GetParam());
    ASSERT_TRUE(locale.ok());
    LineDiagramSettings s = daySettings();
    // Semicolons alone split the items, so 7,5 stays one item and is read as 7; 2.5e1 is read as
    // 25.
    s.AchseText = "40.5;Grenzwert 2;50.5;Grenzwert 1;7,5;Komma;2.5e1;Exponent";
    const RecordingSurface pb = draw(s, {{0, 10}});
    std::vector<double> marks;
    for (const RecordedCall& c : pb.callsNamed("DrawLine"))
        if (c.args[0] == 370 && c.args[2] == 374) marks.push_back(c.args[1]);
    EXPECT_EQ(marks, (std::vector<double>{Y(40.5), Y(50.5), Y(7), Y(25)})) << "the comma ends a number";
    const auto ls = labels(pb);
    const Label* upper = findLabel(ls, "Grenzwert 1");
    ASSERT_NE(upper, nullptr);
    EXPECT_DOUBLE_EQ(upper->y, Y(50.5) - 5);
}

INSTANTIATE_TEST_SUITE_P(Locales, RightEdgeUnderLocale, ::testing::ValuesIn(testing::kUserLocales),
                         [](const auto& info) {
                             // Test names allow no dot or hyphen; a locale called de_DE.UTF-8
                             // gives de_DE.
                             return QString::fromLatin1(info.param).section(u'.', 0, 0).toStdString();
                         });

TEST(AchseText, SplitOnlyFromTwoCharacters) {
    // A single character, even a digit, gives one empty item, not an empty list.
    EXPECT_EQ(achseTextItems("5"), QStringList{QString()});
    EXPECT_EQ(achseTextItems("5;"), (QStringList{"5", ""}));
    EXPECT_EQ(achseTextItems("1;a;2"), (QStringList{"1", "a", "2"}));
}

struct XLabelCase {
    const char* name;
    double xLowOffset, xHighOffset;
    double width;
    std::vector<QString> times;
};
void PrintTo(const XLabelCase& row, std::ostream* os) {
    *os << row.name;
}

class XLabels : public LineDiagram, public ::testing::WithParamInterface<XLabelCase> {};

TEST_P(XLabels, TimeAndDateUnderEachGridLine) {
    const XLabelCase& c = GetParam();
    LineDiagramSettings s = daySettings();
    s.XLow = kDay + c.xLowOffset;
    s.XHigh = kDay + c.xHighOffset;
    const RecordingSurface pb = draw(s, {{0, 10}}, c.width, 300);
    std::vector<QString> times;
    for (const Label& l : labels(pb))
        if (l.y == 300 - 32) times.push_back(l.text);
    EXPECT_EQ(times, c.times);
    // Each time label has its date label 15 pixels below, centred the same way.
    size_t dates = 0;
    for (const Label& l : labels(pb))
        if (l.y == 300 - 17) {
            EXPECT_EQ(l.text, "15/03/24");
            ++dates;
        }
    EXPECT_EQ(dates, c.times.size());
}

// Nineteen quarter hours are 285 minutes, so five steps reach 23:45 and a sixth would pass the
// day. Equal ends are shown as one day. At a width of 120 the plot has 50 pixels, less than the 65
// between two labels, so only the first is printed.
INSTANTIATE_TEST_SUITE_P(
    Rows, XLabels,
    ::testing::Values(
        // 330 pixels a day: 65 pixels need 19 quarter hours.
        XLabelCase{"one_day", 0, 1, 400, {"00:00", "04:45", "09:30", "14:15", "19:00", "23:45"}},
        XLabelCase{
            "zero_span_shows_the_day", 0, 0, 400, {"00:00", "04:45", "09:30", "14:15", "19:00", "23:45"}},
        XLabelCase{"plot_without_width", 0, 1, 70, {"00:00"}},
        XLabelCase{"plot_narrower_than_spacing", 0, 1, 120, {"00:00"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LineDiagram, XGridLineAndLabelPositions) {
    const RecordingSurface pb = draw(daySettings(), {{0, 10}});
    // Vertical grid lines run from the top of the plot, 50, to 264, which is 4 pixels past the
    // axis; that length sets them apart from other vertical lines.
    std::vector<RecordedCall> grid;
    for (const RecordedCall& c : pb.callsNamed("DrawLine"))
        if (c.args[1] == 50 && c.args[3] == 264 && c.args[0] == c.args[2]) grid.push_back(c);
    ASSERT_EQ(grid.size(), 6u);
    EXPECT_DOUBLE_EQ(grid[1].args[0], 40 + 285.0 / 1440 * 330);
    const std::vector<Label> ls = labels(pb);
    const Label* t = findLabel(ls, "04:45");
    ASSERT_NE(t, nullptr);
    // The label is centred on its line; its width is rounded and the half cut to whole pixels, so
    // a width of 31 moves it left by 15.
    EXPECT_DOUBLE_EQ(t->x, grid[1].args[0] - std::trunc(std::nearbyint(pb.TextWidth("04:45")) / 2));
}

TEST_F(LineDiagram, TitleBandLastThenFrameAndFinalState) {
    LineDiagramSettings s = daySettings();
    s.HeadLine = "Station Nord";
    s.HeadLine2 = "Windgeschwindigkeit";
    s.FrameColor = 0x800000;
    s.HeadTextColor = 0xFFFFFF;
    s.RichtungRein = "rein";
    s.RichtungRaus = "raus";
    RecordingSurface pb = draw(s, {{0, 10}, {0.5, 20}});
    const auto& calls = pb.calls();
    ASSERT_GE(calls.size(), 3u);
    EXPECT_EQ(calls[0].line(), "SetBackColor 16777215");
    EXPECT_EQ(calls[1].line(), "SetLineStyle 0");
    EXPECT_EQ(calls[2].line(), "ClearSurface");
    // The band is the last box: nothing drawn afterwards covers the titles.
    const std::vector<RecordedCall> boxes = pb.callsNamed("FillBox");
    const double h1 = pb.TextHeight("Station Nord");
    // The band reaches down to the title's height plus 19, and 8388608 is FrameColor 0x800000. The
    // 17 digits have to match the way the recording writes its numbers.
    EXPECT_EQ(boxes.back().line(),
              QString("FillBox 0 0 400 %1 8388608").arg(QString::number(h1 + 19, 'g', 17)));
    const auto ls = labels(pb);
    const Label* head = findLabel(ls, "Station Nord");
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(head->x, std::trunc((400 - std::nearbyint(pb.TextWidth("Station Nord"))) / 2));
    EXPECT_EQ(head->y, 3);
    const Label* head2 = findLabel(ls, "Windgeschwindigkeit");
    ASSERT_NE(head2, nullptr);
    EXPECT_EQ(head2->y, 16);
    EXPECT_EQ(findLabel(ls, "rein")->y, 54);
    EXPECT_EQ(findLabel(ls, "raus")->y, 300 - 56);
    const QStringList tail = pb.lines().mid(pb.lines().size() - 4);
    // No line runs along the top: the band in the same colour closes the frame there. The last
    // column and row are 399 and 299.
    EXPECT_EQ(tail, (QStringList{"DrawLine 0 0 0 299 8388608", "DrawLine 0 299 399 299 8388608",
                                 "DrawLine 399 0 399 299 8388608", "SetFontBold 0"}));
    // The surface is handed back with solid lines, normal weight and the title's text colour; code
    // that draws on it next starts from that state.
    EXPECT_EQ(pb.LineStyle(), LineSolid);
    EXPECT_FALSE(pb.FontBold());
    EXPECT_EQ(pb.ForeColor(), 0xFFFFFF);
}

TEST_F(LineDiagram, MarginsPaintedOverTheDataInBackground) {
    LineDiagramSettings s = daySettings();
    s.BgCol = 0xEEEEEE;
    const RecordingSurface pb = draw(s, {{0, 10}, {0.5, 20}});
    const std::vector<RecordedCall> boxes = pb.callsNamed("FillBox");
    ASSERT_GE(boxes.size(), 4u);
    QStringList first4;
    for (int k = 0; k < 4; ++k) first4 << boxes[k].line();
    // The boxes come in the order bottom, left, right, top and cover what the curve drew outside
    // the plot. They must follow the data and precede the axis labels, which would vanish under
    // them.
    EXPECT_EQ(first4, (QStringList{"FillBox 0 260 400 300 15658734", "FillBox 0 0 40 300 15658734",
                                   "FillBox 370 0 400 300 15658734", "FillBox 0 0 400 50 15658734"}));
}

TEST_F(LineDiagram, CountBeyondTheTableReadsOnlyTheTable) {
    RecordingSurface pb(400, 300);
    const DiagData d = tableOf({{0, 10}, {0.5, 20}});
    DrawLineDiagram(pb, daySettings(), d, 1000);
    // Asking for 1000 rows of a table of two must give just the one line that the two rows hold.
    EXPECT_EQ(dataSegments(pb).size(), 1u);
}

// Dense data: about 19 segments per pixel column, with gaps. Merging must
// leave the picture of drawing every segment: the painter's rule for which
// end pixel of a short line it leaves out may differ by one pixel at a run's
// end, nothing more. The cases add a second curve (with zeros, which are
// present there), series changes (the time starting over, drawn in the next
// series' colour) and a range the curve leaves on both sides.
struct MergeCase {
    const char* name;
    bool secondCurve;
    int passes;  // the week is drawn this many times: passes - 1 series changes
    double yLow, yHigh;
};
void PrintTo(const MergeCase& row, std::ostream* os) {
    *os << row.name;
}

class DataPassMerge : public ::testing::TestWithParam<MergeCase> {};

TEST_P(DataPassMerge, SamePixelsFarFewerSegments) {
    const MergeCase& c = GetParam();
    LineDiagramSettings s;
    s.XLow = kDay;
    s.XHigh = kDay + 7;
    s.Y1Low = c.yLow;
    s.Y1High = c.yHigh;
    s.Y2Low = -3;
    s.Y2High = 3;
    s.D2 = 0x00A000;  // green, apart from the series colours blue and red
    const int week = 7 * 1440;
    const int n = c.passes * week;
    DiagData d;
    d.resize(n);
    for (int i = 0; i < n; ++i) {
        const int k = i % week;
        d.at(0, i) = kDay + k / 1440.0;
        // Zeros every 97 rows cut the first curve into pieces, and each pass lies 0.25 higher than
        // the one before, so that the passes do not simply paint over one another.
        d.at(1, i) = (i % 97 == 0) ? 0 : std::sin(i * 0.05) + 0.3 * std::sin(i * 1.7) + (i / week) * 0.25;
        d.at(2, i) = !c.secondCurve || i % 89 == 0
                         ? kMissing
                         : (i % 53 == 0 ? 0 : 2 * std::cos(i * 0.031 + 0.4 * std::sin(i * 2.3)));
    }
    const LineDiagramGeometry g = computeLineGeometry(kScreenFrame, 600, 300, s, d, n);
    // Runs the same pass twice, once for the pixels and once for the number of lines. The copy
    // gives the image its own data, as pb ends with the call.
    auto render = [&](bool merge, size_t* segments) {
        PainterSurface pb(600, 300);
        RecordingSurface rec(600, 300);
        DataPassOptions o;
        o.mergePixelColumns = merge;
        runDataPass(pb, g, s, d, o);
        runDataPass(rec, g, s, d, o);
        *segments = dataSegments(rec).size();
        return pb.image().copy();
    };
    size_t full = 0, merged = 0;
    const QImage a = render(false, &full);
    const QImage b = render(true, &merged);
    EXPECT_LT(merged * 4, full);
    const QRgb white = qRgb(255, 255, 255);
    auto paintedNear = [&](const QImage& img, int x, int y, QRgb colour) {
        // Looks only up and down within the column, so a shift to the side is not forgiven.
        for (int dy = -1; dy <= 1; ++dy)
            if (y + dy >= 0 && y + dy < img.height() && img.pixel(x, y + dy) == colour) return true;
        return false;
    };
    int painted = 0, differing = 0;
    // The painted colours are counted exactly at the end, which also rules out the mixed shades
    // that antialiased edges would add.
    std::set<QRgb> colours;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            if (a.pixel(x, y) != white) {
                ++painted;
                colours.insert(a.pixel(x, y));
            }
            if (a.pixel(x, y) == b.pixel(x, y)) continue;
            ++differing;
            // Checked in both directions: a colour lost by merging and one added by it both have
            // to turn up within a pixel in the other picture.
            for (const QImage* img : {&a, &b}) {
                const QRgb colour = img->pixel(x, y);
                if (colour != white)
                    EXPECT_TRUE(paintedNear(img == &a ? b : a, x, y, colour)) << x << "," << y;
            }
        }
    // Two blank pictures would be equal as well; real curves have to be there before the share of
    // differing pixels, at most one in a thousand, says anything.
    EXPECT_GT(painted, 5000);
    EXPECT_LE(differing * 1000, painted);
    // Every curve shows: the first (red), the second (green), and after a
    // series change the first in blue (the third series is red again).
    EXPECT_EQ(colours.size(), 1u + (c.secondCurve ? 1 : 0) + (c.passes > 1 ? 1 : 0));
}

INSTANTIATE_TEST_SUITE_P(Cases, DataPassMerge,
                         ::testing::Values(MergeCase{"one_curve", false, 1, -2, 2},
                                           MergeCase{"two_curves", true, 1, -2, 2},
                                           MergeCase{"series_changes", true, 3, -2, 2},
                                           MergeCase{"range_left_on_both_sides", true, 1, -0.4, 0.5}),
                         [](const ::testing::TestParamInfo<MergeCase>& i) {
                             return std::string(i.param.name);
                         });

// A realistic day of wind speed as the viewer shows it, checked for what a
// person sees. Set LUMIVEX_PICTURE_DIR to keep the picture for a look.
TEST(LineDiagramPicture, RealisticDayShowsBandFrameCurveAndLabels) {
    // Numbers now get a decimal comma. The checks below are all EXPECTs, which do not leave the
    // function on a failure, so the reset at its end is reached.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const int W = 800, H = 450;
    DiagData d;
    d.resize(1440);
    for (int i = 0; i < 1440; ++i) {
        d.at(0, i) = kDay + i / 1440.0;
        const double gust = 1.2 * std::sin(i * 0.37) * std::sin(i * 0.011);
        // A slow wave from 2 at midnight to 7 at noon with quick gusts on top; the 40 minutes from
        // 10:00 are missing.
        d.at(1, i) = (i >= 600 && i < 640) ? kMissing : 4.5 + 2.5 * std::sin((i - 360) * M_PI / 720) + gust;
        d.at(2, i) = kMissing;
    }
    LineDiagramSettings s;
    s.XLow = kDay;
    s.XHigh = kDay + 1;
    s.Y1Low = s.Y1High = kAutoYRange;
    s.HeadLine = "Messstation Nord - Windgeschwindigkeit";
    s.HeadLine2 = "Mittelwerte 1 Minute";
    s.Einheit = "m/s";
    s.Hilfslinie1 = 7;
    s.showMittel = true;
    PainterSurface pb(W, H);
    DrawLineDiagram(pb, s, d, 1440);
    const QImage img = pb.image().copy();
    if (!qEnvironmentVariableIsEmpty("LUMIVEX_PICTURE_DIR"))
        img.save(qEnvironmentVariable("LUMIVEX_PICTURE_DIR") + "/line_diagram_day.png");

    const QRgb navy = qRgb(0, 0, 128), white = qRgb(255, 255, 255), black = qRgb(0, 0, 0);
    const QRgb red = qRgb(255, 0, 0);
    // Both corners count, so a row from 41 to W - 31 holds W - 71 pixels.
    auto count = [&](int x0, int y0, int x1, int y1, auto pred) {
        int n = 0;
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                if (pred(img.pixel(x, y))) ++n;
        return n;
    };
    const int band = 13 + 19;  // text height + 19
    // Navy band across the top with white title text in its middle.
    EXPECT_EQ(img.pixel(3, 3), navy);
    EXPECT_EQ(img.pixel(W - 3, band - 1), navy);
    EXPECT_NE(img.pixel(3, band + 2), navy);
    EXPECT_GT(count(W / 4, 3, 3 * W / 4, band - 3, [&](QRgb c) { return qGray(c) > 200; }), 100);
    // The frame: axis line along the bottom and the left and right borders.
    EXPECT_EQ(count(41, H - 40, W - 31, H - 40, [&](QRgb c) { return c == black; }), W - 71);
    EXPECT_EQ(count(40, 51, 40, H - 41, [&](QRgb c) { return c == black; }), H - 91);
    EXPECT_EQ(count(W - 30, 51, W - 30, H - 41, [&](QRgb c) { return c == black; }), H - 91);
    // The curve in the data colour inside the plot, nothing of it outside.
    EXPECT_GT(count(41, 51, W - 31, H - 41, [&](QRgb c) { return c == red; }), 700);
    // There is no such check at the left, where the Y labels are reddish themselves.
    EXPECT_EQ(count(W - 29, band, W - 2, H - 2, [&](QRgb c) { return c == red; }), 0);
    EXPECT_EQ(count(41, band + 1, W - 31, 49, [&](QRgb c) { return c == red; }), 0);
    // The limit line (green) and the mean line (purple) cross the plot.
    EXPECT_GT(count(41, 51, W - 31, H - 41, [&](QRgb c) { return c == qRgb(0, 128, 0); }), W - 100);
    // The plot is 729 columns wide inside its borders; a few may be hidden where something else
    // crosses the line, hence more than 700 and not all.
    EXPECT_GT(count(41, 51, W - 31, H - 41, [&](QRgb c) { return c == qRgb(80, 0, 80); }), W - 100);
    // Y labels in the left margin, X labels under the axis.
    EXPECT_GT(count(2, 60, 38, H - 45, [&](QRgb c) { return qRed(c) > 150 && qGreen(c) < 120; }), 50);
    EXPECT_GT(count(20, H - 34, W - 20, H - 3, [&](QRgb c) { return qGray(c) < 100; }), 300);
    // Background everywhere else in the right margin.
    EXPECT_EQ(img.pixel(W - 15, H / 2), white);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

// Numbers at the limits of a double, as typed into "Maximum", "Minimum" or
// "Grenzwert 1": the picture keeps the few grid lines and labels the plot
// has room for, so that drawing takes as long as for any other range (before,
// 0..1e300 drew ten thousand grid lines with their labels at each keystroke).
struct ExtremeCase {
    const char* name;
    double low, high;  // the first axis' manual range
    double limit1;
    bool second;  // a second series on its own axis from low to high
};
void PrintTo(const ExtremeCase& row, std::ostream* os) {
    *os << row.name;
}

class ExtremeInput : public LineDiagram, public ::testing::WithParamInterface<ExtremeCase> {};

TEST_P(ExtremeInput, DrawsNoMoreThanAnOrdinaryRange) {
    const ExtremeCase& c = GetParam();
    LineDiagramSettings s = daySettings();
    const std::vector<Row> rows = {{0, 10, 10}, {0.5, 20, 20}, {0.75, 30, 30}};
    // Counted before the settings change: the range 0..100 is the yardstick, and 120 calls more
    // are the allowance for each extreme row.
    const size_t ordinary = draw(s, rows).calls().size();
    s.Y1Low = c.low;
    s.Y1High = c.high;
    s.Hilfslinie1 = c.limit1;
    if (c.second) {
        s.SecondAxis = true;
        s.Y2Low = c.low;
        s.Y2High = c.high;
    }
    const RecordingSurface pb = draw(s, rows);
    EXPECT_LE(pb.calls().size(), ordinary + 120) << "ordinary: " << ordinary;
    EXPECT_LE(pb.callsNamed(QStringLiteral("PrintText")).size(), 60u);
}

// Twenty nines pass what a 64-bit integer holds, and the largest double turns infinite if it is
// widened by 5 %. The step table ends at 50000, so in a range up to 1e300 only a cap on the number
// of lines keeps the grid short.
INSTANTIATE_TEST_SUITE_P(
    Ranges, ExtremeInput,
    ::testing::Values(ExtremeCase{"maximum_1e300", 0, 1e300, 0, false},
                      ExtremeCase{"maximum_twenty_nines", 0, 99999999999999999999.0, 0, false},
                      ExtremeCase{"minimum_minus_1e300_maximum_1e300", -1e300, 1e300, 0, false},
                      ExtremeCase{"largest_double", 0, 1.7976931348623157e308, 0, false},
                      ExtremeCase{"limit_twenty_nines", 0, 100, 99999999999999999999.0, false},
                      ExtremeCase{"limit_inside_a_range_of_1e300", 0, 1e300, 1e299, false},
                      ExtremeCase{"second_axis_1e300", 0, 1e300, 0, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Y labels end at the plot's left edge; one wider than the margin (air
// pressure around 1021 hPa to a tenth) begins at the picture's edge instead
// of losing its first digit, and labels that fit keep their place exactly.
struct YLabelCase {
    const char* name;
    double yLow, yHigh;
    bool someTooWide;
};
class LineDiagramYLabels : public LineDiagram, public ::testing::WithParamInterface<YLabelCase> {};

TEST_P(LineDiagramYLabels, BeginAtTheEdgeWhenWiderThanTheMargin) {
    const YLabelCase& c = GetParam();
    LineDiagramSettings s = daySettings();
    s.Y1Low = c.yLow;
    s.Y1High = c.yHigh;
    const RecordingSurface pb = draw(s, {{0.25, c.yLow}, {0.75, c.yHigh}});
    int tooWide = 0, checked = 0;
    for (const Label& l : labels(pb)) {
        // Y labels begin with a digit and lie above the axis at 260; times and dates also begin
        // with a digit but lie below it.
        if (l.text.isEmpty() || !l.text.at(0).isDigit() || l.y > 260) continue;  // Y labels only
        const double width = pb.TextWidth(l.text);
        ++checked;
        // The left margin is 40 pixels: up to that width the label ends at the axis, and beyond it
        // x would be negative.
        if (width > 40) {
            ++tooWide;
            EXPECT_EQ(l.x, 0) << l.text.toStdString();
        } else {
            EXPECT_EQ(l.x, 40 - width) << l.text.toStdString();
        }
    }
    // Keeps the test from passing with no label looked at.
    EXPECT_GT(checked, 2);
    EXPECT_EQ(tooWide > 0, c.someTooWide);
}

// A span of 1 over 10 lines gives a step of 0.1, so the pressure labels read like 1020.5 with a
// space behind, seven characters, against at most four for 100.
INSTANTIATE_TEST_SUITE_P(Cases, LineDiagramYLabels,
                         ::testing::Values(YLabelCase{"air_pressure_tenths", 1020.5, 1021.5, true},
                                           YLabelCase{"percent", 0, 100, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lumivex
