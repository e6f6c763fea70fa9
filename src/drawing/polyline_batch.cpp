#include "drawing/polyline_batch.h"

#include <algorithm>
#include <cmath>

namespace lumivex {

namespace {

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

}  // namespace

PolylineBatch::PolylineBatch(DrawingSurface& pb, bool merge) : m_pb(pb), m_merge(merge) {
    m_width = pb.SurfaceWidth();
    m_height = pb.SurfaceHeight();
    m_out.reserve(4096);
}

void PolylineBatch::setColor(SurfaceColor c) {
    if (c != m_color) flush();
    m_color = c;
}

void PolylineBatch::moveTo(double x, double y) {
    if (m_merge) {
        closeRun();
        startRun(x, y);
        m_penCode = outcode(x, y);
    }
    m_penX = x;
    m_penY = y;
}

void PolylineBatch::extend(bool connected, double x, double y) {
    if (connected)
        lineTo(x, y);
    else
        moveTo(x, y);
}

void PolylineBatch::lineTo(double x, double y) {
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

template <typename Values>
void PolylineBatch::curve(const double* time, const double* values, int from, int to, double xLow,
                          const AxisScale& sc, bool& prevOk) {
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

void PolylineBatch::flush() {
    if (m_merge) {
        closeRun();
        startRun(m_penX, m_penY);
    }
    if (!m_out.empty()) {
        m_pb.DrawLines(m_out, m_color);
        m_out.clear();
    }
}

// The dense-data loop: from row i on, while the rows have values that lie
// on the surface and in the open run's pixel column, they only move the
// run's extremes. Returns the first row it did not take. Each row is
// first compared with windows of times and values known to pass (see
// PassingWindow); only rows outside them take the full tests. The state
// is kept in locals, as the compiler must assume that the rows may alias
// members.
template <typename Values>
int PolylineBatch::extendRunInColumn(const double* time, const double* values, int i, int to, double xLow,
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
int PolylineBatch::columnOf(double x) const {
    const double c = x < -2 ? -2 : (x > m_width + 2 ? m_width + 2 : x);
    return static_cast<int>(c + 2.5) - 2;
}

// Sides of the surface (with a pixel to spare) that a point lies beyond;
// a point that is not a number lies beyond all.
int PolylineBatch::outcode(double x, double y) const {
    if (!(x == x) || !(y == y)) return 15;
    return (x < -1 ? 1 : 0) | (x > m_width + 1 ? 2 : 0) | (y < -1 ? 4 : 0) | (y > m_height + 1 ? 8 : 0);
}

// A segment that leaves the run's column or lies beside the surface.
void PolylineBatch::breakRun(double x, double y, int code) {
    closeRun();
    // Beside the surface on one side: nothing of it can show.
    if (!(code & m_penCode)) push(m_lastX, m_lastY, x, y);
    startRun(x, y);
}

void PolylineBatch::push(double x1, double y1, double x2, double y2) {
    m_out.push_back({x1, y1, x2, y2});
    if (m_out.size() >= kMaxBatch) {
        m_pb.DrawLines(m_out, m_color);
        m_out.clear();
    }
}

void PolylineBatch::startRun(double x, double y) {
    m_column = columnOf(x);
    m_firstX = m_lastX = m_lowX = m_highX = x;
    m_firstY = m_lastY = m_lowY = m_highY = y;
    m_lowFirst = true;
    m_points = 1;
}

// Written without branches: in noisy data a new extreme is a coin toss.
void PolylineBatch::extendRun(double x, double y) {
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
void PolylineBatch::closeRun() {
    if (m_points < 2) {
        m_points = 0;
        return;
    }
    const double xs[4] = {m_firstX, m_lowFirst ? m_lowX : m_highX, m_lowFirst ? m_highX : m_lowX, m_lastX};
    const double ys[4] = {m_firstY, m_lowFirst ? m_lowY : m_highY, m_lowFirst ? m_highY : m_lowY, m_lastY};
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

template void PolylineBatch::curve<FirstCurveValues>(const double*, const double*, int, int, double,
                                                     const AxisScale&, bool&);
template void PolylineBatch::curve<SecondCurveValues>(const double*, const double*, int, int, double,
                                                      const AxisScale&, bool&);

}  // namespace lumivex
