/*
 * Draws a row of panels that share one value axis, back to front. The font height is measured
 * first because nearly all distances are multiples of it. The axis is then worked out from the
 * values of all panels together, since its number labels decide where the first panel may begin.
 * The width left over is divided among the panels, and each gets its grid, band, mean, frame and
 * class labels in that order, so later parts cover earlier ones.
 */
#include "drawing/profile_chart.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "drawing/axis_scale.h"
#include "drawing/chart_parts.h"
#include "util/pattern_format.h"

namespace lumivex {

namespace {

// Colours are 0xBBGGRR, with red in the low byte.
constexpr SurfaceColor kBlack = 0x000000;
constexpr SurfaceColor kGrid = 0xD0D0D0;
constexpr SurfaceColor kBand = 0xF0D8B0;  // light blue
constexpr SurfaceColor kMean = 0xA03C00;  // dark blue

// The defaults serve a chart without values: high stays above low, so the division by the span in
// Y is valid there too.
struct ValueAxis {
    double low = 0, high = 1, step = 1;
    QString pattern = QStringLiteral("######0.0");
};

// Sets any in all cases, also for angles, where the axis itself does not depend on the values.
// Non-finite values are passed over.
ValueAxis valueAxis(const ProfileChart& c, double plotHeight, double spacing, bool& any) {
    double lo = std::numeric_limits<double>::infinity(), hi = -lo;
    for (const ProfilePanelChart& p : c.panels) {
        for (const auto* v : {&p.mean, &p.low, &p.high})
            for (double x : *v)
                if (std::isfinite(x)) {
                    lo = std::min(lo, x);
                    hi = std::max(hi, x);
                }
    }
    // Without a finite value lo is still plus infinity and hi minus infinity, so the comparison is
    // false.
    any = lo <= hi;
    ValueAxis a;
    if (c.angles) {
        a.low = 0;
        a.high = 360;
        a.step = 90;
        a.pattern = QStringLiteral("######0");
        return a;
    }
    if (!any) return a;
    // Values that are practically equal would leave no range to divide into steps. If all are 5,
    // the axis is worked out for 4 to 6.
    if (hi - lo < 1e-9 * std::max(1.0, std::fabs(hi))) {
        lo -= 1;
        hi += 1;
    }
    const YAxisStep step = yAxisStep(std::max(1, yGridLineCount(plotHeight, spacing)), lo, hi);
    a.step = step.step;
    a.pattern = step.pattern;
    a.low = step.firstGrid;
    // Rounds the top up to a whole number of steps above low. With low 0 and step 5, a highest
    // value of 17 gives 20 and 15 stays 15; the 1e-9 keeps a rounding error in the quotient from
    // adding an empty step.
    a.high = a.low + std::ceil((hi - a.low) / a.step - 1e-9) * a.step;
    // A highest value lying on the first grid line gives zero steps; one step is forced so that
    // the span is not zero.
    if (a.high <= a.low) a.high = a.low + a.step;
    return a;
}

}  // namespace

void DrawProfileChart(DrawingSurface& s, const ProfileChart& c) {
    const double W = s.SurfaceWidth(), H = s.SurfaceHeight();
    s.SetFillStyle(FillSolid);
    s.FillBox(0, 0, W, H, 0xFFFFFF);
    s.SetForeColor(kBlack);
    s.SetFontSize(9);
    s.SetFontBold(false);
    const double th = s.TextHeight(QStringLiteral("Ag"));
    const int lw = ChartLineWidth(s);
    const double m = th;

    DrawChartTitles(s, c.title, c.subtitle, m, th);

    const double top = m * 0.6 + th * 4.2;
    const double bottom = H - th * 2.2;
    const double plotH = bottom - top;
    bool any = false;
    const ValueAxis axis = valueAxis(c, plotH, th * 2.5, any);
    const double span = axis.high - axis.low;
    // Surface y grows downwards: axis.low falls on bottom and axis.high on top. On an axis from 0
    // to 20, the value 5 lies a quarter of plotH above bottom.
    auto Y = [&](double v) { return bottom - (v - axis.low) / span * plotH; };

    // Walks the same values as the grid loop below, so the margin fits the labels printed there.
    // The half step in both loop ends keeps the top line when repeated addition overshoots high
    // slightly.
    double labelW = 0;
    if (any)
        for (double v = axis.low; v <= axis.high + axis.step / 2; v += axis.step)
            labelW = std::max(labelW, s.TextWidth(formatNumberPattern(v, axis.pattern)));
    const double left = m + labelW + th * 0.5;
    const double gap = th * 1.5;
    const double right = W - m;
    // Each panel as wide as its class labels need side by side, so that the
    // weekdays and months are all named as the hours are.
    std::vector<double> weight;
    double weights = 0;
    for (const ProfilePanelChart& p : c.panels) {
        double widest = th;
        for (const QString& l : p.labels) widest = std::max(widest, s.TextWidth(l));
        // One column more than there are labels, matching the column width cw below: with 7
        // labels, a widest of 20 and th of 10, the weight is 8 * 24 = 192.
        weight.push_back((static_cast<double>(p.labels.size()) + 1) * (widest + th * 0.4));
        weights += weight.back();
    }
    // The max comes before the subtraction because the size is unsigned and 0 - 1 would wrap to a
    // huge number of gaps.
    const double room = right - left - gap * static_cast<double>(std::max<size_t>(1, c.panels.size()) - 1);
    // Leaves with only background and titles drawn. This also covers a chart without panels, whose
    // weights are 0 and could not be divided by.
    if (room <= 0 || plotH <= 0 || weights <= 0) return;

    s.SetLineWidth(lw);
    s.SetLineStyle(LineSolid);
    double x = left;
    for (size_t pi = 0; pi < c.panels.size(); ++pi) {
        const ProfilePanelChart& p = c.panels[pi];
        const size_t n = p.labels.size();
        const double w = room * weight[pi] / weights;
        const double x2 = x + w;
        s.SetFontBold(true);
        DrawCentredText(s, (x + x2) / 2, top - th * 1.4, p.heading);
        s.SetFontBold(false);
        if (any) {
            std::vector<SurfaceSegment> grid;
            for (double v = axis.low; v <= axis.high + axis.step / 2; v += axis.step) {
                grid.push_back({x, Y(v), x2, Y(v)});
                // The axis is shared, so only the first panel prints its numbers, right-aligned
                // against its frame.
                if (pi == 0) {
                    const QString t = formatNumberPattern(v, axis.pattern);
                    s.SetTextPosition(x - th * 0.3 - s.TextWidth(t), Y(v) - th / 2);
                    s.PrintTextInline(t);
                }
            }
            s.DrawLines(grid, kGrid);
        }
        const double cw = w / (static_cast<double>(n) + 1);
        // Class centres start one column inside the left edge and end one column before the right.
        // With w 160 and 7 classes, cw is 20 and the centres lie 20 to 140 from x.
        auto cx = [&](size_t k) { return x + cw * (static_cast<double>(k) + 1); };
        if (any) {
            // The band first, the mean line over it.
            for (size_t k = 0; k < n && k < p.low.size() && k < p.high.size(); ++k)
                if (std::isfinite(p.low[k]) && std::isfinite(p.high[k]))
                    s.FillBox(cx(k) - cw * 0.35, Y(p.high[k]), cx(k) + cw * 0.35, Y(p.low[k]), kBand);
            std::vector<SurfaceSegment> line;
            const double dot = std::max(2.0, th * 0.2);
            for (size_t k = 0; k < n && k < p.mean.size(); ++k) {
                // A missing mean leaves a gap: the next class sees no finite predecessor and gets
                // its dot without a line.
                if (!std::isfinite(p.mean[k])) continue;
                // Wind directions are no line: 350 and 10 lie side by side.
                if (!c.angles && k > 0 && std::isfinite(p.mean[k - 1]))
                    line.push_back({cx(k - 1), Y(p.mean[k - 1]), cx(k), Y(p.mean[k])});
                s.FillBox(cx(k) - dot, Y(p.mean[k]) - dot, cx(k) + dot, Y(p.mean[k]) + dot, kMean);
            }
            // Only the mean is drawn at double width; the frame and the next panel's grid rely on
            // lw being set again.
            s.SetLineWidth(lw * 2);
            s.DrawLines(line, kMean);
            s.SetLineWidth(lw);
        }
        DrawChartBox(s, x, top, x2, bottom, kBlack);
        // Class labels: every k-th where all would crowd.
        double widest = 0;
        for (const QString& l : p.labels) widest = std::max(widest, s.TextWidth(l));
        // With a widest label of 18, th 10 and cw 8, 20 / 8 rounds up to 3, so classes 0, 3, 6 and
        // so on are named. The minimum of 1 keeps the loop advancing.
        const size_t every = std::max<size_t>(1, static_cast<size_t>(std::ceil((widest + th * 0.2) / cw)));
        for (size_t k = 0; k < n; k += every) DrawCentredText(s, cx(k), bottom + th * 0.3, p.labels[k]);
        x = x2 + gap;
    }
    if (!any) {
        s.SetFontSize(11);
        DrawCentredText(s, (left + right) / 2, (top + bottom) / 2 - th / 2, QString::fromUtf8(kNoDataText));
        s.SetFontSize(9);
    }
}

}  // namespace lumivex
