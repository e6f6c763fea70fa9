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

// An interval of inputs known to pass a test that holds on an interval of
// inputs (the test bounds a monotone function of its input). Built from a
// guess of its ends, each moved inwards until it passes: every input between
// two passing ones passes too. Empty when the guess does not settle within
// a few steps; callers then test each input.
struct PassingWindow {
    double low = 1, high = 0;
    bool contains(double a) const { return a >= low && a <= high; }
};

template <typename Test>
PassingWindow passingWindow(double low, double high, Test test) {
    PassingWindow w;
    if (low > high) std::swap(low, high);
    for (int k = 0; k < 8 && low <= high && !test(low); ++k) low = std::nextafter(low, high);
    for (int k = 0; k < 8 && low <= high && !test(high); ++k) high = std::nextafter(high, low);
    if (low <= high && test(low) && test(high)) w = {low, high};
    return w;
}

// The values of the two curves: what counts as present, and the y they are
// drawn at. presentOrZero is present without the exclusion of zero, which
// holds on an interval of values.
struct FirstCurveValues {
    static bool presentOrZero(double v) { return v > -kMissingBound && v < kMissingBound; }
    static bool present(double v) { return v != 0 && presentOrZero(v); }  // = !isMissingY1(v)
    static constexpr bool kZeroPresent = false;
    static double y(const AxisScale& sc, double v) { return sc.Y(v); }
    static double valueAt(const AxisScale& sc, double y) { return sc.valueAt(y); }
};

struct SecondCurveValues {
    static bool presentOrZero(double v) { return isPresentY2(v); }
    static bool present(double v) { return isPresentY2(v); }
    static constexpr bool kZeroPresent = true;
    static double y(const AxisScale& sc, double v) { return sc.Y2(v); }
    static double valueAt(const AxisScale& sc, double y) { return sc.value2At(y); }
};

// Collects the lines of one series as a path (moveTo starts a piece,
// lineTo draws from the pen to the point) and hands them to the surface in
// batches of segments. With merging (see DataPassOptions::mergePixelColumns)
// segments wholly beside the surface are left out and a run of connected
// points that round into one pixel column is drawn as the path through its
// first, lowest, highest and last points.
class PolylineBatch {
public:
    PolylineBatch(DrawingSurface& pb, bool merge) : m_pb(pb), m_merge(merge) {
        m_width = pb.SurfaceWidth();
        m_height = pb.SurfaceHeight();
        m_out.reserve(4096);
    }

    void setColor(SurfaceColor c) {
        if (c != m_color) flush();
        m_color = c;
    }

    void moveTo(double x, double y) {
        if (m_merge) {
            closeRun();
            startRun(x, y);
            m_penCode = outcode(x, y);
        }
        m_penX = x;
        m_penY = y;
    }

    // The next point of a curve: a line from the previous point when that one
    // exists, else a new start.
    void extend(bool connected, double x, double y) {
        if (connected)
            lineTo(x, y);
        else
            moveTo(x, y);
    }

    void lineTo(double x, double y) {
        if (m_merge) {
            const int code = outcode(x, y);
            if (!(code & m_penCode) && columnOf(x) == m_column)
                extendRun(x, y);  // the common case of dense data
            else
                breakRun(x, y, code);
            m_penCode = code;
        } else {
            push(m_penX, m_penY, x, y);
        }
        m_penX = x;
        m_penY = y;
    }

    // Feeds rows [from, to) of one curve: each row whose value is present is
    // the curve's next point (see extend); prevOk tells whether the row
    // before `from` had a value and is left telling it of the last row.
    template <typename Values>
    void curve(const double* time, const double* values, int from, int to, double xLow, const AxisScale& sc,
               bool& prevOk) {
        bool connected = prevOk;
        int i = from;
        while (i < to) {
            if (!Values::present(values[i])) {
                // A gap: skip to the next value, which starts a new piece.
                while (++i < to && !Values::present(values[i])) {
                }
                connected = false;
                continue;
            }
            extend(connected, sc.X(time[i] - xLow), Values::y(sc, values[i]));
            connected = true;
            ++i;
            if (m_merge) i = extendRunInColumn<Values>(time, values, i, to, xLow, sc);
        }
        prevOk = connected;
    }

    // Draws what has been collected; the pen stays where it is.
    void flush() {
        if (m_merge) {
            closeRun();
            startRun(m_penX, m_penY);
        }
        if (!m_out.empty()) {
            m_pb.DrawLines(m_out, m_color);
            m_out.clear();
        }
    }

private:
    // The dense-data loop: from row i on, while the rows have values that lie
    // on the surface and in the open run's pixel column, they only move the
    // run's extremes. Returns the first row it did not take. Each row is
    // first compared with windows of times and values known to pass (see
    // PassingWindow); only rows outside them take the full tests. The state
    // is kept in locals, as the compiler must assume that the rows may alias
    // members.
    template <typename Values>
    int extendRunInColumn(const double* time, const double* values, int i, int to, double xLow,
                          const AxisScale& sc) {
        // Runs in the columns beside the surface take the general path.
        if (m_column < 0 || m_column > m_width) return i;
        const AxisScale scale = sc;
        // columnOf(X(t - xLow)) is the column: for a column on the surface,
        // the truncation of x + 2.5 is column + 2 (which also keeps x within
        // the surface's spare pixel, and fails for NaN).
        const double sumLow = m_column + 2, sumHigh = m_column + 3;
        const auto inColumn = [&](double t) {
            const double sum = scale.X(t - xLow) + 2.5;
            return sum >= sumLow && sum < sumHigh;
        };
        // Present (zero aside) and on the surface: y within the spare pixel.
        // This holds on an interval of values, as the window needs.
        const double yMin = -1, yMax = m_height + 1;
        const auto onSurfaceOrZero = [&](double v) {
            const double y = Values::y(scale, v);
            return Values::presentOrZero(v) && y >= yMin && y <= yMax;
        };
        const auto nonZeroIfNeeded = [](double v) { return Values::kZeroPresent || v != 0; };
        const double xs = scale.xs();
        const double left = scale.plotLeft();
        const PassingWindow times =
            passingWindow(xLow + (m_column - 0.5 - left) / xs, xLow + (m_column + 0.5 - left) / xs, inColumn);
        const double bound = std::nextafter(kMissingBound, 0.0);
        const PassingWindow vals =
            passingWindow(std::clamp(Values::valueAt(scale, yMin), -bound, bound),
                          std::clamp(Values::valueAt(scale, yMax), -bound, bound), onSurfaceOrZero);

        double lowY = m_lowY, highY = m_highY;
        int lowRow = -1, highRow = -1;  // rows of the last new extremes; -1: none
        const int start = i;
        for (; i < to; ++i) {
            const double v = values[i];
            const double t = time[i];
            if (!((vals.contains(v) || onSurfaceOrZero(v)) && nonZeroIfNeeded(v))) break;
            if (!(times.contains(t) || inColumn(t))) break;
            const double y = Values::y(scale, v);
            const bool low = y < lowY;
            const bool high = y > highY;
            lowRow = low ? i : lowRow;
            lowY = low ? y : lowY;
            highRow = high ? i : highRow;
            highY = high ? y : highY;
        }
        if (i == start) return i;
        // The points' coordinates as lineTo takes them.
        const auto xAt = [&](int row) { return scale.X(time[row] - xLow); };
        if (lowRow >= 0) {
            m_lowX = xAt(lowRow);
            m_lowY = lowY;
        }
        if (highRow >= 0) {
            m_highX = xAt(highRow);
            m_highY = highY;
        }
        // A row is never both a new lowest and a new highest point, so the
        // order of the two is that of the later new extreme.
        if (lowRow >= 0 || highRow >= 0) m_lowFirst = highRow > lowRow;
        m_lastX = m_penX = xAt(i - 1);
        m_lastY = m_penY = Values::y(scale, values[i - 1]);
        m_points += i - start;
        m_penCode = 0;
        return i;
    }

    // The pixel column the painter rounds x into; points beyond the surface
    // share a column just beside it.
    int columnOf(double x) const {
        const double c = x < -2 ? -2 : (x > m_width + 2 ? m_width + 2 : x);
        return static_cast<int>(c + 2.5) - 2;
    }

    // Sides of the surface (with a pixel to spare) that a point lies beyond;
    // a point that is not a number lies beyond all.
    int outcode(double x, double y) const {
        if (!(x == x) || !(y == y)) return 15;
        return (x < -1 ? 1 : 0) | (x > m_width + 1 ? 2 : 0) | (y < -1 ? 4 : 0) | (y > m_height + 1 ? 8 : 0);
    }

    // A segment that leaves the run's column or lies beside the surface.
    void breakRun(double x, double y, int code) {
        closeRun();
        // Beside the surface on one side: nothing of it can show.
        if (!(code & m_penCode)) push(m_lastX, m_lastY, x, y);
        startRun(x, y);
    }

    void push(double x1, double y1, double x2, double y2) {
        m_out.push_back({x1, y1, x2, y2});
        if (m_out.size() >= 65536) {
            m_pb.DrawLines(m_out, m_color);
            m_out.clear();
        }
    }

    void startRun(double x, double y) {
        m_column = columnOf(x);
        m_firstX = m_lastX = m_lowX = m_highX = x;
        m_firstY = m_lastY = m_lowY = m_highY = y;
        m_lowFirst = true;
        m_points = 1;
    }

    // Written without branches: in noisy data a new extreme is a coin toss.
    void extendRun(double x, double y) {
        const bool low = y < m_lowY;
        const bool high = y > m_highY;
        m_lowX = low ? x : m_lowX;
        m_lowY = low ? y : m_lowY;
        m_highX = high ? x : m_highX;
        m_highY = high ? y : m_highY;
        m_lowFirst = high || (m_lowFirst && !low);
        m_lastX = x;
        m_lastY = y;
        ++m_points;
    }

    // The run's path through its first, extreme and last points.
    void closeRun() {
        if (m_points < 2) {
            m_points = 0;
            return;
        }
        const double xs[4] = {m_firstX, m_lowFirst ? m_lowX : m_highX, m_lowFirst ? m_highX : m_lowX,
                              m_lastX};
        const double ys[4] = {m_firstY, m_lowFirst ? m_lowY : m_highY, m_lowFirst ? m_highY : m_lowY,
                              m_lastY};
        int prev = 0;
        bool drew = false;
        for (int k = 1; k < 4; ++k) {
            if (xs[k] == xs[prev] && ys[k] == ys[prev]) continue;
            push(xs[prev], ys[prev], xs[k], ys[k]);
            prev = k;
            drew = true;
        }
        if (!drew) push(m_firstX, m_firstY, m_firstX, m_firstY);
        m_points = 0;
    }

    DrawingSurface& m_pb;
    bool m_merge;
    double m_width = 0, m_height = 0;
    SurfaceColor m_color = 0;
    std::vector<SurfaceSegment> m_out;
    double m_penX = 0, m_penY = 0;
    int m_penCode = 15;
    int m_column = 0;
    int m_points = 0;
    double m_firstX = 0, m_firstY = 0, m_lastX = 0, m_lastY = 0;
    double m_lowX = 0, m_lowY = 0, m_highX = 0, m_highY = 0;
    bool m_lowFirst = true;  // the lowest point came before the highest
};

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

ValueRange secondSeriesRange(const LineDiagramSettings& s, const DiagData& data, int dataCount, bool* anyPresent) {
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

std::vector<RightEdgeMark> rightEdgeMarks(const QStringList& items, const AxisScale& sc, double yLow, double yHigh) {
    std::vector<RightEdgeMark> marks;
    for (qsizetype k = 0; k + 1 < items.size(); k += 2) {
        const double v = leadingNumber(items[k]);
        if (yLow <= v && v <= yHigh) marks.push_back({sc.Y(v), items[k + 1]});
    }
    return marks;
}

void paintMarginsAndAxis(DrawingSurface& pb, const DiagramFrame& f, double W, double H, const LineDiagramSettings& s) {
    const double right = W - f.right;
    const double bottom = H - f.bottom;
    pb.FillBox(0, bottom, W, H, s.BgCol);
    pb.FillBox(0, 0, f.left, H, s.BgCol);
    pb.FillBox(right, 0, W, H, s.BgCol);
    pb.FillBox(0, 0, W, f.top, s.BgCol);
    pb.DrawLine(f.left, bottom, right, bottom, s.Xaxe);
    pb.DrawLine(f.left, f.top, right, f.top, s.Xaxe);
}

void drawSideBorders(DrawingSurface& pb, const DiagramFrame& f, double W, double H, const LineDiagramSettings& s) {
    const double right = W - f.right;
    const double bottom = H - f.bottom;
    pb.SetLineStyle(LineSolid);
    pb.DrawLine(f.left, f.top, f.left, bottom, s.Xaxe);
    pb.DrawLine(right, f.top, right, bottom, s.Xaxe);
}

std::vector<SecondAxisLabel> secondAxisLabels(int gridLines, const ValueRange& y2) {
    std::vector<SecondAxisLabel> labels;
    const YAxisStep step = yAxisStep(gridLines, y2.low, y2.high);
    for (double v : yGridValues(step, y2.low, y2.high)) labels.push_back({v, formatNumberPattern(v, step.pattern)});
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
    for (const SecondAxisLabel& l : secondAxisLabels(yGridLineCount(H - f.top - f.bottom, f.minYGridSpacing), y2))
        widest = std::max(widest, pb.TextWidth(l.text));
    out.right = std::max(f.right, std::ceil(gap + widest + gap));
    return out;
}

void drawSecondAxis(DrawingSurface& pb, const LineDiagramGeometry& g, const LineDiagramSettings& s, double gap,
                    double labelDy, double unitY, bool paper) {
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

    // 1. Preparation.
    const QStringList items = achseTextItems(s.AchseText);
    pb.SetBackColor(s.BgCol);
    pb.SetLineStyle(LineSolid);
    pb.ClearSurface();

    // 2.-6. Statistics, ranges, geometry, label steps.
    const double W = roundHalfEven(pb.SurfaceWidth());
    const double H = roundHalfEven(pb.SurfaceHeight());
    const DiagramFrame f = secondAxisFrame(pb, kScreenFrame, kSecondAxisGap, H, s, data, dataCount);
    const LineDiagramGeometry g = computeLineGeometry(f, W, H, s, data, dataCount);
    const AxisScale& sc = g.scale;
    const double right = W - f.right;
    const double bottom = H - f.bottom;
    const double yLow = g.y.low, yHigh = g.y.high;

    // 7. Data pass.
    DataPassOptions options;
    options.mergePixelColumns = true;
    const DataPassResult pass = runDataPass(pb, g, s, data, options);

    // 8.-9. Margins painted over, bottom axis and top border.
    paintMarginsAndAxis(pb, f, W, H, s);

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
    for (const RightEdgeMark& m : rightEdgeMarks(items, sc, yLow, yHigh)) {
        pb.DrawLine(right, m.y, right + 4, m.y, s.Y1axe);
        pb.SetPoint(right + 5, m.y - 5, s.BgCol);
        pb.PrintText(m.text);
    }

    // The second channel's own axis.
    if (s.SecondAxis && g.secondPresent) drawSecondAxis(pb, g, s, kSecondAxisGap, -5, 45, false);

    // 15. Sum of the bars.
    if (s.DiagTyp == 2) {
        const QString text =
            QStringLiteral("Niederschlagssumme = ") + formatNumberPattern(pass.barSum, "########0.0#");
        pb.SetPoint(right - pb.TextWidth(text), 36, s.BgCol);
        pb.PrintText(text);
    }

    // 16. Left and right borders.
    drawSideBorders(pb, f, W, H, s);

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
