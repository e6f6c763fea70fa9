#pragma once

#include "util/leading_number.h"

#include <QString>
#include <QStringList>
#include <vector>

#include "drawing/axis_scale.h"
#include "drawing/drawing_surface.h"
#include "util/diag_data.h"

namespace lumivex {

// Everything of the diagram component that the line diagram reads: its
// properties (same names, same values at creation) and the two program-wide
// colours of the title band. Colours are 0xBBGGRR; times are day numbers.
struct LineDiagramSettings {
    // 0 lines, 2 grey bars (automatic scale from 0, sum text), 3 direction in
    // degrees unwrapped across north with grey bars for the second series,
    // 4 lines with grey bars for the second series.
    int DiagTyp = 0;
    // kAutoYRange in both asks for an automatic range.
    double Y1Low = 0;
    double Y1High = 100;
    double Y1MinLow = 0;  // least span of an automatic range
    // kAutoY2Range in both asks for an automatic range, which the paint then stores
    // (see LineDiagramOutcome).
    double Y2Low = 0;
    double Y2High = 100;
    double XLow = 37257;
    double XHigh = 37258;
    SurfaceColor D1 = 0xFF;
    SurfaceColor D2 = 0xFF0000;
    SurfaceColor Xaxe = 0;
    SurfaceColor Y1axe = 0xFF;
    SurfaceColor BgCol = 0xFFFFFF;
    QString Einheit;       // unit above the Y axis
    QString AchseText;     // "value;text;value;text..." marked on the right edge
    QString RichtungRein;  // free text at the top left of the plot
    QString RichtungRaus;  // free text at the bottom left of the plot
    QString HeadLine;
    QString HeadLine2;
    double Hilfslinie1 = 0;  // limit lines; 0 draws none
    double Hilfslinie2 = 0;
    bool showMittel = false;
    SurfaceColor FrameColor = 0x800000;     // navy title band and frame
    SurfaceColor HeadTextColor = 0xFFFFFF;  // title text
    // A second channel as the second series, with its own value axis at the
    // right edge: labels and unit in Y2axe, the right margin as wide as the
    // labels need. Drawn only while a row in use has a present second value
    // (a diagram of one channel has none, so a second axis left on by a
    // caller that then loads one channel shows nothing of it). Off, nothing
    // of it is drawn and the diagram is the one of a single channel.
    bool SecondAxis = false;
    SurfaceColor Y2axe = 0xFF0000;
    QString Einheit2;  // unit above the right axis
    // Legend names with a second axis (on screen between the title band and
    // the plot, on paper in the legend): the first and the second channel,
    // in D1 and D2.
    QString Legend1;
    QString Legend2;
};

// Markers of the value rows (the range markers are in util/diag_data.h).
constexpr double kMissingBound = 999999;  // |Y1| at or above: no value

// A first-series value is missing at |v| >= 999999 (this covers NoValue),
// when it is exactly 0, and when it is not a number at all.
inline bool isMissingY1(double v) {
    return !(v != 0 && v > -kMissingBound && v < kMissingBound);
}
// A second-series value is present below 999999 (zero and negatives count).
inline bool isPresentY2(double s) {
    return s < kMissingBound;
}

// Statistics of the present first-series values of the rows in use.
struct SeriesStats {
    double smallest = 9999999;
    double largest = -9999999;
    double sum = 0;
    long long count = 0;
};
SeriesStats firstSeriesStats(const DiagData& data, int dataCount);

struct ValueRange {
    double low = 0;
    double high = 0;
};

// The first series' Y range: the manual range exactly, or the automatic
// range from the statistics (from 0 for DiagTyp 2; at least Y1MinLow wide;
// widened by 5 %, upwards only for DiagTyp 2). A zero-span range is not
// widened here (see geometry).
ValueRange firstSeriesRange(const LineDiagramSettings& s, const SeriesStats& stats);

// The second series' range: unchanged unless both ends are -1; then the
// smallest and largest of all second values of the rows in use (missing
// markers included) widened by 5 %. A range of zero span becomes 100 wide.
// This is what the component stores back in Y2Low and Y2High. anyPresent,
// when given, is set to whether a row in use has a present second value.
ValueRange secondSeriesRange(const LineDiagramSettings& s, const DiagData& data, int dataCount,
                             bool* anyPresent = nullptr);

// What a paint or printout has worked out before drawing: sizes, scale,
// ranges, grid line count, X label step and statistics.
struct LineDiagramGeometry {
    DiagramFrame frame{};
    double W = 0;  // whole-number surface width
    double H = 0;  // whole-number bottom edge
    double span = 1;
    ValueRange y;   // shown first-series range (zero span made 100 wide)
    ValueRange y2;  // second-series range as stored
    AxisScale scale;
    int gridLines = 0;  // the most Y grid lines
    XLabelStep xStep;
    bool monthly = false;
    SeriesStats stats;
    int rows = 0;               // rows in use, limited to the table's columns
    bool secondPresent = true;  // a row in use has a present second value
};

// Steps of the diagram up to the geometry. W and H are the rounded surface
// size (the printout passes its own bottom edge). dataCount is clamped to
// 0 .. data.columns(): a count beyond the table would read past its end.
LineDiagramGeometry computeLineGeometry(const DiagramFrame& frame, double W, double H,
                                        const LineDiagramSettings& s, const DiagData& data, int dataCount);

// How the data pass treats rows and segments.
struct DataPassOptions {
    // Screen: a new series starts when the time goes back while staying at or
    // after XLow. Printout: whenever the time goes back.
    bool seriesChangeBeforeXLow = false;
    // With true, line segments wholly outside the surface are left out and
    // consecutive segments that fall into one pixel column (whole units of
    // the surface) are drawn as the path through their first, lowest,
    // highest and last points: the same pixels for a fraction of the calls.
    // Only for surfaces whose units are device pixels.
    bool mergePixelColumns = false;
};

struct DataPassResult {
    double barSum = 0;  // DiagTyp 2: the first series' bar values
    int series = 0;     // number of the last series started (0..2; 3 ended the pass)
    // Legend flags of the printout: a second (minima) and third (maxima)
    // series were started; any change sets the means flag.
    bool means = false;
    bool minima = false;
    bool maxima = false;
};

// The data pass over the rows in use: lines or bars of the first series
// (D1, then blue, then red for the second and third series laid one after
// another), lines in D2 or grey bars of the second series. Lines of a
// series go out in batches (DrawLines), first series before second series;
// bars go out row by row in the order given. Draws in the surface's current
// line style and width.
DataPassResult runDataPass(DrawingSurface& pb, const LineDiagramGeometry& g, const LineDiagramSettings& s,
                           const DiagData& data, const DataPassOptions& options);

// The right-edge items: AchseText split at ";" when it has at least two
// characters, else one empty item.
QStringList achseTextItems(const QString& achseText);

// A right-edge mark: a value;text pair of the items whose value (its leading
// number) lies within yLow..yHigh, at its height y on the first series'
// scale. A value without a following text is no mark.
struct RightEdgeMark {
    double y;
    QString text;
};
std::vector<RightEdgeMark> rightEdgeMarks(const QStringList& items, const AxisScale& sc, double yLow,
                                          double yHigh);

// The steps the screen and the paper diagram share after the data pass: the
// four margins painted over in BgCol (which cuts off what the pass drew
// outside the plot), then the bottom axis and the top border in Xaxe.
void paintMarginsAndAxis(DrawingSurface& pb, const DiagramFrame& f, double W, double H,
                         const LineDiagramSettings& s);
// The plot's left and right border, solid, in Xaxe (line style left solid).
void drawSideBorders(DrawingSurface& pb, const DiagramFrame& f, double W, double H,
                     const LineDiagramSettings& s);

// The second value axis at the right edge (SecondAxis): its grid values
// on the second range by the first axis' step rules, and their labels.
struct SecondAxisLabel {
    double value;
    QString text;
};
std::vector<SecondAxisLabel> secondAxisLabels(int gridLines, const ValueRange& y2);
// The frame with the right margin the second axis needs: room for the gap,
// the widest label or unit and the gap again; at least the frame's own.
// Unchanged without SecondAxis or without a present second value.
DiagramFrame secondAxisFrame(DrawingSurface& pb, const DiagramFrame& f, double gap, double H,
                             const LineDiagramSettings& s, const DiagData& data, int dataCount);
// Draws the second axis in Y2axe: a short mark at the plot's right edge and
// the label beside it for each grid value inside the plot (labelDy: the
// label's offset from the mark's height; labels nearer the top than the
// unit's height are left out, as on the first axis), and the unit at height
// unitY; line style solid. paper: texts placed at text positions (the
// printer surface) instead of points in the background colour.
void drawSecondAxis(DrawingSurface& pb, const LineDiagramGeometry& g, const LineDiagramSettings& s,
                    double gap, double labelDy, double unitY, bool paper);

// What a paint leaves for the component to store: the second-series range
// (set when it was automatic or of zero span).
struct LineDiagramOutcome {
    double Y2Low = 0;
    double Y2High = 0;
};

// Draws the time-series diagram on the screen picture pb (pixel units) from
// the settings and rows 0 .. dataCount - 1 of data: clears in BgCol, draws the
// series, paints the margins over, draws grid, labels, limit and mean lines,
// texts, title band and frame. Leaves line style solid, bold off and the
// foreground in HeadTextColor. A surface no wider than 70 pixels gets only
// the X label at XLow; XHigh equal to XLow shows one day from XLow.
LineDiagramOutcome DrawLineDiagram(DrawingSurface& pb, const LineDiagramSettings& s, const DiagData& data,
                                   int dataCount);

}  // namespace lumivex
