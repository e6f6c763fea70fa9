#include "drawing/line_diagram.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "drawing/polyline_batch.h"
#include "util/pattern_format.h"
#include "util/rounding.h"

namespace lumivex {

namespace {

constexpr SurfaceColor kSecondSeriesColor = 0xFF0000;  // blue
constexpr SurfaceColor kThirdSeriesColor = 0x0000FF;   // red
constexpr SurfaceColor kBarColor = 0x606060;
constexpr SurfaceColor kLimit1Color = 0x008000;
constexpr SurfaceColor kLimit2Color = 0x0000C0;
constexpr SurfaceColor kMeanColor = 0x500050;

// Integer division cut towards zero of whole-number doubles.
double intDiv(double a, double b) {
    return std::trunc(a / b);
}

// Steps whose drawing calls may fail without ending the paint.
template <typename Fn>
void skipOnFailure(Fn&& fn) {
    try {
        fn();
    } catch (...) {
    }
}

}  // namespace

SeriesStats firstSeriesStats(const DiagData& data, int dataCount) {
    SeriesStats st;
    const int rows = std::clamp<long long>(dataCount, 0, static_cast<long long>(data.columns()));
    const double* y1 = data.row(1);
    // One pass over the values, summed in row order. Gaps are rare, so the
    // test for them is a well-predicted branch.
    double smallest = st.smallest, largest = st.largest, sum = 0;
    long long count = 0;
    for (int i = 0; i < rows; ++i) {
        const double v = y1[i];
        if (isMissingY1(v)) continue;
        smallest = v < smallest ? v : smallest;
        largest = v > largest ? v : largest;
        sum += v;
        ++count;
    }
    st.smallest = smallest;
    st.largest = largest;
    st.sum = sum;
    st.count = count;
    return st;
}

ValueRange firstSeriesRange(const LineDiagramSettings& s, const SeriesStats& stats) {
    if (s.Y1High != kAutoYRange || s.Y1Low != kAutoYRange) return {s.Y1Low, s.Y1High};
    ValueRange r{stats.smallest, stats.largest};
    if (s.DiagTyp == 2) r.low = 0;
    if (r.high - r.low < s.Y1MinLow) r.high = r.low + s.Y1MinLow;
    const double m = (r.high - r.low) * 0.05;
    r.high += m;
    if (s.DiagTyp != 2) r.low -= m;
    return r;
}

ValueRange secondSeriesRange(const LineDiagramSettings& s, const DiagData& data, int dataCount,
                             bool* anyPresent) {
    ValueRange r{s.Y2Low, s.Y2High};
    const int rows = std::clamp<long long>(dataCount, 0, static_cast<long long>(data.columns()));
    const double* y2 = data.row(2);
    if (s.Y2High == kAutoY2Range && s.Y2Low == kAutoY2Range) {
        r.high = -9999999;
        r.low = 9999999;
        for (int i = 0; i < rows; ++i) {
            if (y2[i] > r.high) r.high = y2[i];
            if (y2[i] < r.low) r.low = y2[i];
        }
        // NaN takes no part in the extremes and is not present either.
        if (anyPresent) *anyPresent = rows > 0 && isPresentY2(r.low);
        const double m = (r.high - r.low) * 0.05;
        r.high += m;
        r.low -= m;
    } else if (anyPresent) {
        *anyPresent = std::any_of(y2, y2 + rows, isPresentY2);
    }
    if (r.high - r.low == 0) r.high = r.low + 100;
    return r;
}

LineDiagramGeometry computeLineGeometry(const DiagramFrame& frame, double W, double H,
                                        const LineDiagramSettings& s, const DiagData& data, int dataCount) {
    LineDiagramGeometry g;
    g.frame = frame;
    g.W = W;
    g.H = H;
    g.rows = static_cast<int>(std::clamp<long long>(dataCount, 0, static_cast<long long>(data.columns())));
    g.stats = firstSeriesStats(data, g.rows);
    g.y = firstSeriesRange(s, g.stats);
    g.y2 = secondSeriesRange(s, data, g.rows, &g.secondPresent);
    g.span = effectiveSpan(s.XLow, s.XHigh);
    if (g.y.high - g.y.low == 0) g.y.high = g.y.low + 100;
    g.scale = AxisScale(frame, W, H, g.span, g.y.low, g.y.high, g.y2.low, g.y2.high);
    const double plotHeight = H - frame.top - frame.bottom;
    const double plotWidth = W - frame.left - frame.right;
    g.gridLines = yGridLineCount(plotHeight, frame.minYGridSpacing);
    g.monthly = usesMonthlyLabels(g.span);
    g.xStep = xLabelStep(g.span, plotWidth);
    return g;
}

namespace {

// Series change of the data pass: true when the pass ends here.
bool startNextSeries(DataPassResult& res) {
    ++res.series;
    res.means = true;
    if (res.series == 1) res.minima = true;
    if (res.series == 2) res.maxima = true;
    return res.series == 3;
}

// The first row from `from` on at which the time offset runs back below the
// previous row's (q for the row before `from`), and a new series begins;
// rows when there is none.
int seriesChangeRow(const double* time, int from, int rows, double xLow, double q, bool beforeXLow) {
    for (int i = from; i < rows; ++i) {
        const double t = time[i] - xLow;
        if (t < q && (beforeXLow || t >= 0)) return i;
        q = t;
    }
    return rows;
}

// DiagTyp 0: both series as lines, handed over as paths. A row's point is
// computed once and both ends of its segments share it, so a line from
// (X(q), Y(p)) to (X(t), Y(v)) is the pen's move from the previous row.
void linePass(DrawingSurface& pb, const LineDiagramGeometry& g, const LineDiagramSettings& s,
              const DiagData& data, const DataPassOptions& options, DataPassResult& res) {
    const AxisScale& sc = g.scale;
    const double* time = data.row(0);
    const double* y1 = data.row(1);
    const double* y2 = data.row(2);
    PolylineBatch first(pb, options.mergePixelColumns);
    PolylineBatch second(pb, options.mergePixelColumns);
    first.setColor(s.D1);
    second.setColor(s.D2);
    bool pOk = false, p2Ok = false;  // previous values present
    // Pieces of rows between series changes (time running backwards), each
    // drawn curve by curve.
    const bool beforeXLow = options.seriesChangeBeforeXLow;
    int from = 0;
    int to = seriesChangeRow(time, 0, g.rows, s.XLow, 0, beforeXLow);
    for (;;) {
        first.curve<FirstCurveValues>(time, y1, from, to, s.XLow, sc, pOk);
        if (g.secondPresent) second.curve<SecondCurveValues>(time, y2, from, to, s.XLow, sc, p2Ok);
        if (to == g.rows || startNextSeries(res)) break;
        first.flush();
        second.flush();
        first.setColor(res.series == 1 ? kSecondSeriesColor : kThirdSeriesColor);
        pOk = false;
        from = to;
        to = seriesChangeRow(time, from + 1, g.rows, s.XLow, time[from] - s.XLow, beforeXLow);
    }
    first.flush();
    second.flush();
}

// DiagTyp 2, 3, 4: row by row, because with bars the order of lines and
// boxes decides what covers what.
void barPass(DrawingSurface& pb, const LineDiagramGeometry& g, const LineDiagramSettings& s,
             const DiagData& data, const DataPassOptions& options, DataPassResult& res) {
    const AxisScale& sc = g.scale;
    const double* time = data.row(0);
    const double* y1 = data.row(1);
    const double* y2 = data.row(2);
    const double bottom = g.H - g.frame.bottom;
    const double w = g.xStep.barSlot;
    SurfaceColor color = s.D1;
    double p = kMissingBound, q = 0;
    for (int i = 0; i < g.rows; ++i) {
        const double t = time[i] - s.XLow;
        double v = y1[i];
        if (t < q && (options.seriesChangeBeforeXLow || t >= 0)) {
            if (startNextSeries(res)) break;
            color = res.series == 1 ? kSecondSeriesColor : kThirdSeriesColor;
            q = 0;
            p = kMissingBound;
        }
        if (s.DiagTyp == 2) {
            if (!isMissingY1(v)) {
                pb.FillBox(sc.X(t) + w / 10, bottom, sc.X(t) + 9 * w / 10, sc.Y(v), kBarColor);
                res.barSum += v;
            }
        } else if (!isMissingY1(p) && !isMissingY1(v)) {
            if (s.DiagTyp == 3) {
                // Unwrap across north: take v + 360 or v - 360 when it lies
                // nearer the previous direction, then keep it within 0..540.
                const double a = v < 360 ? v + 360 : v - 360;
                if (std::fabs(p - v) > std::fabs(p - a)) v = a;
                if (v > 540)
                    v -= 360;
                else if (v < 0)
                    v += 360;
            }
            pb.DrawLine(sc.X(q), sc.Y(p), sc.X(t), sc.Y(v), color);
        }
        p = v;
        q = t;
        const double sv = y2[i];
        if (isPresentY2(sv)) pb.FillBox(sc.X(t) + w / 10, bottom, sc.X(t) + 9 * w / 10, sc.Y2(sv), kBarColor);
    }
}

}  // namespace

DataPassResult runDataPass(DrawingSurface& pb, const LineDiagramGeometry& g, const LineDiagramSettings& s,
                           const DiagData& data, const DataPassOptions& options) {
    DataPassResult res;
    if (s.DiagTyp == 0)
        linePass(pb, g, s, data, options, res);
    else if (s.DiagTyp == 2 || s.DiagTyp == 3 || s.DiagTyp == 4)
        barPass(pb, g, s, data, options, res);
    return res;
}

QStringList achseTextItems(const QString& achseText) {
    if (achseText.size() < 2) return QStringList{QString()};
    return achseText.split(u';');
}

std::vector<RightEdgeMark> rightEdgeMarks(const QStringList& items, const AxisScale& sc, double yLow,
                                          double yHigh) {
    std::vector<RightEdgeMark> marks;
    for (qsizetype k = 0; k + 1 < items.size(); k += 2) {
        const double v = leadingNumber(items[k]);
        if (yLow <= v && v <= yHigh) marks.push_back({sc.Y(v), items[k + 1]});
    }
    return marks;
}

void paintMarginsAndAxis(DrawingSurface& pb, const DiagramFrame& f, double W, double H,
                         const LineDiagramSettings& s) {
    const double right = W - f.right;
    const double bottom = H - f.bottom;
    pb.FillBox(0, bottom, W, H, s.BgCol);
    pb.FillBox(0, 0, f.left, H, s.BgCol);
    pb.FillBox(right, 0, W, H, s.BgCol);
    pb.FillBox(0, 0, W, f.top, s.BgCol);
    pb.DrawLine(f.left, bottom, right, bottom, s.Xaxe);
    pb.DrawLine(f.left, f.top, right, f.top, s.Xaxe);
}

void drawSideBorders(DrawingSurface& pb, const DiagramFrame& f, double W, double H,
                     const LineDiagramSettings& s) {
    const double right = W - f.right;
    const double bottom = H - f.bottom;
    pb.SetLineStyle(LineSolid);
    pb.DrawLine(f.left, f.top, f.left, bottom, s.Xaxe);
    pb.DrawLine(right, f.top, right, bottom, s.Xaxe);
}

std::vector<SecondAxisLabel> secondAxisLabels(int gridLines, const ValueRange& y2) {
    std::vector<SecondAxisLabel> labels;
    const YAxisStep step = yAxisStep(gridLines, y2.low, y2.high);
    for (double v : yGridValues(step, y2.low, y2.high))
        labels.push_back({v, formatNumberPattern(v, step.pattern)});
    return labels;
}

DiagramFrame secondAxisFrame(DrawingSurface& pb, const DiagramFrame& f, double gap, double H,
                             const LineDiagramSettings& s, const DiagData& data, int dataCount) {
    DiagramFrame out = f;
    if (!s.SecondAxis) return out;
    bool present = false;
    const ValueRange y2 = secondSeriesRange(s, data, dataCount, &present);
    if (!present) return out;
    double widest = pb.TextWidth(s.Einheit2);
    for (const SecondAxisLabel& l :
         secondAxisLabels(yGridLineCount(H - f.top - f.bottom, f.minYGridSpacing), y2))
        widest = std::max(widest, pb.TextWidth(l.text));
    out.right = std::max(f.right, std::ceil(gap + widest + gap));
    return out;
}

void drawSecondAxis(DrawingSurface& pb, const LineDiagramGeometry& g, const LineDiagramSettings& s,
                    double gap, double labelDy, double unitY, bool paper) {
    const double right = g.W - g.frame.right;
    const double bottom = g.H - g.frame.bottom;
    // Text placed as the first axis places it: on screen with a point in the
    // background colour, on paper at a text position.
    auto textAt = [&](double x, double y) {
        if (paper)
            pb.SetTextPosition(x, y);
        else
            pb.SetPoint(x, y, s.BgCol);
    };
    pb.SetLineStyle(LineSolid);
    pb.SetForeColor(s.Y2axe);
    // As on the first axis, labels closer to the top than the unit's height
    // are left out.
    const double unitHeight = pb.TextHeight(s.Einheit2);
    for (const SecondAxisLabel& l : secondAxisLabels(g.gridLines, g.y2)) {
        const double y = g.scale.Y2(l.value);
        if (y > bottom || !(unitHeight + g.frame.top < y)) continue;
        pb.DrawLine(right, y, right + gap / 2, y, s.Y2axe);
        pb.SetForeColor(s.Y2axe);
        textAt(right + gap, y + labelDy);
        pb.PrintText(l.text);
    }
    textAt(right + gap, unitY);
    pb.PrintText(s.Einheit2);
}

LineDiagramOutcome DrawLineDiagram(DrawingSurface& pb, const LineDiagramSettings& s, const DiagData& data,
                                   int dataCount) {
    // Pixels between the plot's right edge and the second axis' labels.
    constexpr double kSecondAxisGap = 6;

    // Background and a cleared picture.
    const QStringList items = achseTextItems(s.AchseText);
    pb.SetBackColor(s.BgCol);
    pb.SetLineStyle(LineSolid);
    pb.ClearSurface();

    // Statistics, ranges, geometry, label steps.
    const double W = roundHalfEven(pb.SurfaceWidth());
    const double H = roundHalfEven(pb.SurfaceHeight());
    const DiagramFrame f = secondAxisFrame(pb, kScreenFrame, kSecondAxisGap, H, s, data, dataCount);
    const LineDiagramGeometry g = computeLineGeometry(f, W, H, s, data, dataCount);
    const AxisScale& sc = g.scale;
    const double right = W - f.right;
    const double bottom = H - f.bottom;
    const double yLow = g.y.low, yHigh = g.y.high;

    // Data pass.
    DataPassOptions options;
    options.mergePixelColumns = true;
    const DataPassResult pass = runDataPass(pb, g, s, data, options);

    // Margins painted over, bottom axis and top border.
    paintMarginsAndAxis(pb, f, W, H, s);

    // Y grid and labels, then the unit.
    const YAxisStep ystep = yAxisStep(g.gridLines, yLow, yHigh);
    pb.SetLineStyle(LineDotted);
    pb.SetForeColor(s.Y1axe);
    const double unitHeight = pb.TextHeight(s.Einheit);
    for (double gv : yGridValues(ystep, yLow, yHigh)) {
        const double y = roundHalfEven(sc.Y(gv));
        pb.DrawLine(f.left, y, right, y, s.Y1axe);
        const QString label = formatNumberPattern(gv, ystep.pattern) + u' ';
        if (unitHeight + f.top < y) {
            pb.SetPoint(yLabelLeft(f.left, pb.TextWidth(label)), y - 5, s.BgCol);
            pb.PrintText(label);
        }
    }
    {
        const QString label = s.Einheit + u' ';
        pb.SetPoint(yLabelLeft(f.left, pb.TextWidth(label)), 45, s.BgCol);
        pb.PrintText(label);
    }

    // Limit lines and the mean line (the mean is not range-tested).
    pb.SetLineStyle(LineSolid);
    auto limitLine = [&](double value, SurfaceColor color) {
        if (value != 0 && yLow <= value && value <= yHigh)
            skipOnFailure([&] { pb.DrawLine(f.left, sc.Y(value), right, sc.Y(value), color); });
    };
    limitLine(s.Hilfslinie1, kLimit1Color);
    limitLine(s.Hilfslinie2, kLimit2Color);
    if (s.showMittel && g.stats.count > 0) {
        const double mean = g.stats.sum / static_cast<double>(g.stats.count);
        skipOnFailure([&] { pb.DrawLine(f.left, sc.Y(mean), right, sc.Y(mean), kMeanColor); });
    }

    // The two free texts inside the plot.
    skipOnFailure([&] { pb.SetLineStyle(LineDotted); });
    if (!s.RichtungRein.isEmpty()) {
        skipOnFailure([&] { pb.SetPoint(50, 54, s.BgCol); });
        skipOnFailure([&] { pb.PrintText(s.RichtungRein); });
    }
    if (!s.RichtungRaus.isEmpty()) {
        skipOnFailure([&] { pb.SetPoint(50, H - 56, s.BgCol); });
        skipOnFailure([&] { pb.PrintText(s.RichtungRaus); });
    }

    // Right-edge marks: value;text pairs.
    for (const RightEdgeMark& m : rightEdgeMarks(items, sc, yLow, yHigh)) {
        pb.DrawLine(right, m.y, right + 4, m.y, s.Y1axe);
        pb.SetPoint(right + 5, m.y - 5, s.BgCol);
        pb.PrintText(m.text);
    }

    // The second channel's own axis.
    if (s.SecondAxis && g.secondPresent) {
        drawSecondAxis(pb, g, s, kSecondAxisGap, -5, 45, false);
        // Both channels named in their curves' colours between the title
        // band and the plot, as the printout's legend names them, so that a
        // saved picture tells the curves apart too.
        const std::pair<const QString*, SurfaceColor> names[] = {{&s.Legend1, s.D1}, {&s.Legend2, s.D2}};
        for (size_t k = 0; k < 2; ++k) {
            const QString& text = *names[k].first;
            if (text.isEmpty()) continue;
            const double at = f.left + (W - f.left - f.right) * (k == 0 ? 0.25 : 0.75);
            pb.SetPoint(at - intDiv(roundHalfEven(pb.TextWidth(text)), 2), 34, s.BgCol);
            pb.SetForeColor(names[k].second);
            pb.PrintText(text);
        }
    }

    // Sum of the bars.
    if (s.DiagTyp == 2) {
        const QString text =
            QStringLiteral("Niederschlagssumme = ") + formatNumberPattern(pass.barSum, "########0.0#");
        pb.SetPoint(right - pb.TextWidth(text), 36, s.BgCol);
        pb.PrintText(text);
    }

    // Left and right borders.
    drawSideBorders(pb, f, W, H, s);

    // X grid with time and date labels.
    pb.SetLineStyle(LineDotted);
    pb.SetForeColor(s.Xaxe);
    for (const XTick& tick : xTicks(g.span, g.xStep.step, sc.xs(), f.minXLabelSpacing, g.monthly)) {
        const double x = f.left + tick.x;
        pb.DrawLine(x, f.top, x, bottom + 4, s.Xaxe);
        const QString time = formatDatePattern(s.XLow + tick.u, "hh:mm");
        pb.SetPoint(x - intDiv(roundHalfEven(pb.TextWidth(time)), 2), H - 32, s.BgCol);
        pb.PrintText(time);
        const QString date = formatDatePattern(s.XLow + tick.u, "dd/mm/yy");
        pb.SetPoint(x - intDiv(roundHalfEven(pb.TextWidth(date)), 2), H - 17, s.BgCol);
        pb.PrintText(date);
    }

    // Title band, titles and frame.
    pb.SetLineStyle(LineSolid);
    const double w1 = roundHalfEven(pb.TextWidth(s.HeadLine));
    const double h1 = pb.TextHeight(s.HeadLine);
    pb.FillBox(0, 0, W, h1 + 19, s.FrameColor);
    pb.SetFontBold(true);
    pb.SetPoint(intDiv(W - w1, 2), 3, s.FrameColor);
    pb.SetForeColor(s.HeadTextColor);
    pb.PrintText(s.HeadLine);
    const double w2 = roundHalfEven(pb.TextWidth(s.HeadLine2));
    pb.SetPoint(intDiv(W - w2, 2), 16, s.FrameColor);
    pb.PrintText(s.HeadLine2);
    pb.DrawLine(0, 0, 0, H - 1, s.FrameColor);
    pb.DrawLine(0, H - 1, W - 1, H - 1, s.FrameColor);
    pb.DrawLine(W - 1, 0, W - 1, H - 1, s.FrameColor);
    pb.SetFontBold(false);

    return {g.y2.low, g.y2.high};
}

}  // namespace lumivex
