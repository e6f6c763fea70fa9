#include "drawing/line_diagram.h"

#include <algorithm>
#include <cmath>
#include <vector>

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
double intDiv(double a, double b) { return std::trunc(a / b); }

// Steps whose drawing calls may fail without ending the paint.
template <typename Fn>
void skipOnFailure(Fn&& fn) {
    try {
        fn();
    } catch (...) {
    }
}

// Collects line segments of one colour and hands them to the surface in
// batches; optionally merges runs of connected segments within one pixel
// column (see DataPassOptions::mergePixelColumns).
class SegmentBatch {
public:
    SegmentBatch(DrawingSurface& pb, bool merge) : m_pb(pb), m_merge(merge) {
        m_width = pb.SurfaceWidth();
        m_height = pb.SurfaceHeight();
        m_out.reserve(4096);
    }

    void setColor(SurfaceColor c) {
        if (c != m_color) flush();
        m_color = c;
    }

    void add(double x1, double y1, double x2, double y2) {
        if (!m_merge) {
            push(x1, y1, x2, y2);
            return;
        }
        if (outside(x1, y1, x2, y2)) {
            closeRun();
            return;
        }
        const bool connected = m_runOpen && x1 == m_last.x && y1 == m_last.y;
        if (!connected) {
            closeRun();
            startRun({x1, y1});
        }
        if (std::floor(x2 + 0.5) == m_column) {
            extendRun({x2, y2});
        } else {
            closeRun();
            push(x1, y1, x2, y2);
            startRun({x2, y2});
        }
    }

    void flush() {
        closeRun();
        if (!m_out.empty()) {
            m_pb.DrawLines(m_out, m_color);
            m_out.clear();
        }
    }

private:
    struct Pt {
        double x, y;
    };

    bool outside(double x1, double y1, double x2, double y2) const {
        if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2)) return true;
        return (x1 < 0 && x2 < 0) || (x1 > m_width && x2 > m_width) || (y1 < 0 && y2 < 0) ||
               (y1 > m_height && y2 > m_height);
    }

    void push(double x1, double y1, double x2, double y2) {
        m_out.push_back({x1, y1, x2, y2});
        if (m_out.size() >= 65536) {
            m_pb.DrawLines(m_out, m_color);
            m_out.clear();
        }
    }

    void startRun(Pt p) {
        m_runOpen = true;
        m_column = std::floor(p.x + 0.5);
        m_first = m_last = m_low = m_high = p;
        m_lowIndex = m_highIndex = 0;
        m_points = 1;
    }

    void extendRun(Pt p) {
        if (p.y < m_low.y) {
            m_low = p;
            m_lowIndex = m_points;
        }
        if (p.y > m_high.y) {
            m_high = p;
            m_highIndex = m_points;
        }
        m_last = p;
        ++m_points;
    }

    // The run's path through its first, extreme and last points.
    void closeRun() {
        if (!m_runOpen) return;
        m_runOpen = false;
        if (m_points < 2) return;
        Pt path[4] = {m_first, m_lowIndex < m_highIndex ? m_low : m_high,
                      m_lowIndex < m_highIndex ? m_high : m_low, m_last};
        Pt prev = path[0];
        bool drew = false;
        for (int k = 1; k < 4; ++k) {
            if (path[k].x == prev.x && path[k].y == prev.y) continue;
            push(prev.x, prev.y, path[k].x, path[k].y);
            prev = path[k];
            drew = true;
        }
        if (!drew) push(m_first.x, m_first.y, m_first.x, m_first.y);
    }

    DrawingSurface& m_pb;
    bool m_merge;
    double m_width = 0, m_height = 0;
    SurfaceColor m_color = 0;
    std::vector<SurfaceSegment> m_out;
    bool m_runOpen = false;
    double m_column = 0;
    Pt m_first{}, m_last{}, m_low{}, m_high{};
    int m_lowIndex = 0, m_highIndex = 0, m_points = 0;
};

}  // namespace

SeriesStats firstSeriesStats(const DiagData& data, int dataCount) {
    SeriesStats st;
    const int rows = std::clamp<long long>(dataCount, 0, static_cast<long long>(data.columns()));
    const double* y1 = data.row(1);
    for (int i = 0; i < rows; ++i) {
        const double v = y1[i];
        if (isMissingY1(v)) continue;
        if (v < st.smallest) st.smallest = v;
        if (v > st.largest) st.largest = v;
        st.sum += v;
        ++st.count;
    }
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

ValueRange secondSeriesRange(const LineDiagramSettings& s, const DiagData& data, int dataCount) {
    ValueRange r{s.Y2Low, s.Y2High};
    if (s.Y2High == kAutoY2Range && s.Y2Low == kAutoY2Range) {
        const int rows = std::clamp<long long>(dataCount, 0, static_cast<long long>(data.columns()));
        const double* y2 = data.row(2);
        r.high = -9999999;
        r.low = 9999999;
        for (int i = 0; i < rows; ++i) {
            if (y2[i] > r.high) r.high = y2[i];
            if (y2[i] < r.low) r.low = y2[i];
        }
        const double m = (r.high - r.low) * 0.05;
        r.high += m;
        r.low -= m;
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
    g.y2 = secondSeriesRange(s, data, g.rows);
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

DataPassResult runDataPass(DrawingSurface& pb, const LineDiagramGeometry& g, const LineDiagramSettings& s,
                           const DiagData& data, const DataPassOptions& options) {
    DataPassResult res;
    const AxisScale& sc = g.scale;
    const double* time = data.row(0);
    const double* y1 = data.row(1);
    const double* y2 = data.row(2);
    const double bottom = g.H - g.frame.bottom;
    const double w = g.xStep.barSlot;
    const bool lines = s.DiagTyp == 0 || s.DiagTyp == 3 || s.DiagTyp == 4;
    // Only the plain line diagram batches: with bars the order of lines and
    // boxes row by row decides what covers what.
    const bool batch = s.DiagTyp == 0;

    SegmentBatch first(pb, options.mergePixelColumns);
    SegmentBatch second(pb, options.mergePixelColumns);
    SurfaceColor color = s.D1;
    first.setColor(color);
    second.setColor(s.D2);

    double p = kMissingBound, q = 0;
    double p2 = kMissingBound, q2 = 0;
    for (int i = 0; i < g.rows; ++i) {
        const double t = time[i] - s.XLow;
        double v = y1[i];
        if (t < q && (options.seriesChangeBeforeXLow || t >= 0)) {
            ++res.series;
            res.means = true;
            if (res.series == 1) res.minima = true;
            if (res.series == 2) res.maxima = true;
            if (res.series == 3) break;
            color = res.series == 1 ? kSecondSeriesColor : kThirdSeriesColor;
            first.flush();
            second.flush();
            first.setColor(color);
            q = 0;
            p = kMissingBound;
        }
        if (s.DiagTyp == 2) {
            if (!isMissingY1(v)) {
                pb.FillBox(sc.X(t) + w / 10, bottom, sc.X(t) + 9 * w / 10, sc.Y(v), kBarColor);
                res.barSum += v;
            }
        } else if (lines && !isMissingY1(p) && !isMissingY1(v)) {
            if (s.DiagTyp == 3) {
                const double a = v < 360 ? v + 360 : v - 360;
                if (std::fabs(p - v) > std::fabs(p - a)) v = a;
                if (v > 540)
                    v -= 360;
                else if (v < 0)
                    v += 360;
            }
            if (batch)
                first.add(sc.X(q), sc.Y(p), sc.X(t), sc.Y(v));
            else
                pb.DrawLine(sc.X(q), sc.Y(p), sc.X(t), sc.Y(v), color);
        }
        p = v;
        q = t;

        const double sv = y2[i];
        if (s.DiagTyp == 0) {
            if (isPresentY2(p2) && isPresentY2(sv)) second.add(sc.X(q2), sc.Y2(p2), sc.X(t), sc.Y2(sv));
        } else if (isPresentY2(sv)) {
            pb.FillBox(sc.X(t) + w / 10, bottom, sc.X(t) + 9 * w / 10, sc.Y2(sv), kBarColor);
        }
        p2 = sv;
        q2 = t;
    }
    first.flush();
    second.flush();
    return res;
}

QStringList achseTextItems(const QString& achseText) {
    if (achseText.size() < 2) return QStringList{QString()};
    return achseText.split(u';');
}


LineDiagramOutcome DrawLineDiagram(DrawingSurface& pb, const LineDiagramSettings& s, const DiagData& data,
                                   int dataCount) {
    const DiagramFrame& f = kScreenFrame;

    // 1. Preparation.
    const QStringList items = achseTextItems(s.AchseText);
    pb.SetBackColor(s.BgCol);
    pb.SetLineStyle(LineSolid);
    pb.ClearSurface();

    // 2.-6. Statistics, ranges, geometry, label steps.
    const double W = roundHalfEven(pb.SurfaceWidth());
    const double H = roundHalfEven(pb.SurfaceHeight());
    const LineDiagramGeometry g = computeLineGeometry(f, W, H, s, data, dataCount);
    const AxisScale& sc = g.scale;
    const double right = W - f.right;
    const double bottom = H - f.bottom;
    const double yLow = g.y.low, yHigh = g.y.high;

    // 7. Data pass.
    DataPassOptions options;
    options.mergePixelColumns = true;
    const DataPassResult pass = runDataPass(pb, g, s, data, options);

    // 8. Margins painted over: this cuts off what the pass drew outside.
    pb.FillBox(0, bottom, W, H, s.BgCol);
    pb.FillBox(0, 0, f.left, H, s.BgCol);
    pb.FillBox(right, 0, W, H, s.BgCol);
    pb.FillBox(0, 0, W, f.top, s.BgCol);

    // 9. Bottom axis and top border.
    pb.DrawLine(f.left, bottom, right, bottom, s.Xaxe);
    pb.DrawLine(f.left, f.top, right, f.top, s.Xaxe);

    // 10.-11. Y grid and labels, then the unit.
    const YAxisStep ystep = yAxisStep(g.gridLines, yLow, yHigh);
    pb.SetLineStyle(LineDotted);
    pb.SetForeColor(s.Y1axe);
    const double unitHeight = pb.TextHeight(s.Einheit);
    for (double gv : yGridValues(ystep, yLow, yHigh)) {
        const double y = roundHalfEven(sc.Y(gv));
        pb.DrawLine(f.left, y, right, y, s.Y1axe);
        const QString label = formatNumberPattern(gv, ystep.pattern) + u' ';
        if (unitHeight + f.top < y) {
            pb.SetPoint(f.left - pb.TextWidth(label), y - 5, s.BgCol);
            pb.PrintText(label);
        }
    }
    {
        const QString label = s.Einheit + u' ';
        pb.SetPoint(f.left - pb.TextWidth(label), 45, s.BgCol);
        pb.PrintText(label);
    }

    // 12. Limit lines and the mean line (the mean is not range-tested).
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

    // 13. The two free texts inside the plot.
    skipOnFailure([&] { pb.SetLineStyle(LineDotted); });
    if (!s.RichtungRein.isEmpty()) {
        skipOnFailure([&] { pb.SetPoint(50, 54, s.BgCol); });
        skipOnFailure([&] { pb.PrintText(s.RichtungRein); });
    }
    if (!s.RichtungRaus.isEmpty()) {
        skipOnFailure([&] { pb.SetPoint(50, H - 56, s.BgCol); });
        skipOnFailure([&] { pb.PrintText(s.RichtungRaus); });
    }

    // 14. Right-edge marks: value;text pairs.
    if (items.size() >= 2) {
        for (qsizetype k = 0; k < items.size(); k += 2) {
            const double v = leadingNumber(items[k]);
            if (yLow <= v && v <= yHigh && k + 1 < items.size()) {
                const double yy = sc.Y(v);
                pb.DrawLine(right, yy, right + 4, yy, s.Y1axe);
                pb.SetPoint(right + 5, yy - 5, s.BgCol);
                pb.PrintText(items[k + 1]);
            }
        }
    }

    // 15. Sum of the bars.
    if (s.DiagTyp == 2) {
        const QString text = QStringLiteral("Niederschlagssumme = ") + formatNumberPattern(pass.barSum, "########0.0#");
        pb.SetPoint(right - pb.TextWidth(text), 36, s.BgCol);
        pb.PrintText(text);
    }

    // 16. Left and right borders.
    pb.SetLineStyle(LineSolid);
    pb.DrawLine(f.left, f.top, f.left, bottom, s.Xaxe);
    pb.DrawLine(right, f.top, right, bottom, s.Xaxe);

    // 17. X grid with time and date labels.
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

    // 18. Title band, titles and frame.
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
