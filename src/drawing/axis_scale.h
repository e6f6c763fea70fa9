#pragma once

#include <QString>
#include <vector>

namespace lumivex {

// Margins and least spacings of a time-series diagram, in the surface's
// current units: pixels on the screen picture, millimetres (x) and page units
// (y) on the printer page. The plot runs from x = left to x = W - right and
// from y = top to y = H - bottom.
struct DiagramFrame {
    double left;
    double right;
    double top;
    double bottom;
    double minYGridSpacing;   // least distance of two Y grid lines
    double minXLabelSpacing;  // least distance of two X labels
};

inline constexpr DiagramFrame kScreenFrame{40, 30, 50, 40, 20, 65};
inline constexpr DiagramFrame kPrintFrame{20, 13, 23, 20, 10, 25};

// Left edge of a Y axis label of the given width that ends at the plot's
// left edge. A label wider than the margin is moved right until it begins at
// the surface's edge, so that it is never cut at its first digits; one that
// fits keeps its place exactly.
constexpr double yLabelLeft(double plotLeft, double labelWidth) {
    const double x = plotLeft - labelWidth;
    return x < 0 ? 0 : x;
}

// Maps time offsets (days from XLow) and values of both series to surface
// coordinates and back. W and H are the whole-number surface size (the
// caller rounds), span the shown period in days (see effectiveSpan).
// X(u) = left + u * xs, Y(v) = H - bottom - (v - yLow) * ys,
// Y2(v) = H - bottom - (v - y2Low) * ys2; nothing is rounded or clipped.
class AxisScale {
public:
    AxisScale() = default;
    AxisScale(const DiagramFrame& frame, double W, double H, double span, double yLow, double yHigh,
              double y2Low, double y2High);

    double X(double u) const { return m_left + u * m_xs; }
    double Y(double v) const { return m_bottomY - (v - m_yLow) * m_ys; }
    double Y2(double v) const { return m_bottomY - (v - m_y2Low) * m_ys2; }

    // Inverses; the offset in days from XLow under x, the value under y.
    // Meaningless (infinite) when the matching scale factor is 0.
    double offsetAt(double x) const { return (x - m_left) / m_xs; }
    double valueAt(double y) const { return m_yLow + (m_bottomY - y) / m_ys; }
    double value2At(double y) const { return m_y2Low + (m_bottomY - y) / m_ys2; }

    double xs() const { return m_xs; }    // units per day
    double ys() const { return m_ys; }    // units per value of the first series
    double ys2() const { return m_ys2; }  // units per value of the second series
    double plotLeft() const { return m_left; }
    double plotBottom() const { return m_bottomY; }

private:
    double m_left = 0, m_bottomY = 0;
    double m_xs = 0, m_ys = 0, m_ys2 = 0;
    double m_yLow = 0, m_y2Low = 0;
};

// The span of the time axis in days. XHigh equal to XLow would divide the
// time scale by zero; such a period is shown as the one day that starts at
// XLow. Any other difference, negative included, is returned unchanged.
double effectiveSpan(double xLow, double xHigh);

// The most Y grid lines: |plotHeight / minSpacing| rounded half-even.
int yGridLineCount(double plotHeight, double minSpacing);

// The value step of the Y grid and the label pattern that goes with it.
struct YAxisStep {
    double step = 1;                // distance of two grid values
    QString pattern = "######0.0";  // number pattern of the labels
    double firstGrid = 0;           // floor(yLow / step) * step
    // The most grid values the plot has room for: n + 1. A range the
    // largest step cannot cover in n lines (0 to 1e300) would otherwise give
    // lines by the thousand, all on the same few pixels.
    int maxValues = 1;
};

// The 38 steps the Y axis chooses from, smallest first.
extern const double kAxisSteps[38];

// The first step e with n * e >= yHigh - yLow (the last when none is), and
// its pattern: below 0.5 with both ends within +-999 "######0.000" (e below
// 0.05) or "######0.00"; below 0.5 with an end beyond +-999 the step is at
// least 0.1 and the pattern "######0.0"; from 5 on "######0"; else
// "######0.0".
YAxisStep yAxisStep(int n, double yLow, double yHigh);

// The grid values from firstGrid on, adding step each time (as the grid is
// drawn, so accumulated error is kept), while g <= yHigh, keeping those with
// g >= yLow. Ends early when adding the step no longer changes g, after
// step.maxValues kept values or after kMaxGridValues visited, so that absurd
// ranges (0 to 1e300) cannot hang.
constexpr int kMaxGridValues = 10000;
std::vector<double> yGridValues(const YAxisStep& step, double yLow, double yHigh);

// X label step (days) and bar slot width (units) for a span; plotWidth is
// W - left - right. Each row applies when span is at most its bound:
// 2 -> 15 minutes, width/24; 7 -> half a day, /24; 99 -> a day, /31;
// 366 -> 31 days, /12; beyond: span / 10, /10. Slot widths are rounded.
struct XLabelStep {
    double step = 0;
    double barSlot = 0;
};
XLabelStep xLabelStep(double span, double plotWidth);

// Monthly labels are used for spans above 360 days.
inline bool usesMonthlyLabels(double span) {
    return span > 360;
}

// Monthly snapping of an offset u (days): u becomes the first day of the
// month in which 1 January 2002 + u falls, minus 1 January 2002. When that
// equals the last label's offset m, u (taken as a date value, day 0 =
// 30 December 1899) is moved on by one calendar month instead (the day
// clamped to the month's length). Offsets whose date lies outside the years
// 100 to 9999 are returned unchanged.
double monthSnap(double u, double m);

// One X grid position: offset u in days from XLow and x in units from the
// plot's left edge.
struct XTick {
    double u;
    double x;
};

// The X grid positions for u from 0 while u <= span: after each, u advances
// by step until u * xs - x reaches minSpacing, then snaps monthly when asked.
// A plot without width (xs <= 0, a surface no wider than its two margins) can
// never reach the spacing: it gets the tick at XLow only. The advance also
// stops when adding the step no longer moves u.
std::vector<XTick> xTicks(double span, double step, double xs, double minSpacing, bool monthly);

}  // namespace lumivex
