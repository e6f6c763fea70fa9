/*
 * Computes the scale factors, grid values and label positions of a time-series diagram, without
 * drawing anything. For the Y axis, the line count from yGridLineCount goes into yAxisStep, whose
 * result yGridValues turns into values. For the X axis, xTicks walks along the span with a step
 * such as xLabelStep gives and the factor xs, calling monthSnap for monthly labels. Spans belong
 * through effectiveSpan before they reach AxisScale, which divides by them.
 */
#include "drawing/axis_scale.h"

#include <algorithm>
#include <cmath>

#include "util/day_number.h"
#include "util/rounding.h"

namespace lumivex {

namespace {
// 1 January 2002, the origin of monthly snapping.
constexpr double kSnapOrigin = 37257.0;
// Day numbers of 1 January 100 and the day after 31 December 9999.
constexpr double kFirstDate = -657434.0;
constexpr double kLastDate = 2958466.0;

// The upper bound is excluded, so 2958465.75, a time on the last day, still passes. NaN and
// infinities fail.
bool inDateRange(double t) {
    return std::isfinite(t) && t >= kFirstDate && t < kLastDate;
}
}  // namespace

const double kAxisSteps[38] = {0.001, 0.005, 0.01, 0.025, 0.05, 0.1,   0.2,   0.25, 0.5, 1,
                               2,     2.5,   5,    10,    15,   20,    25,    30,   40,  50,
                               60,    70,    80,   90,    100,  125,   150,   200,  250, 300,
                               400,   500,   1000, 2000,  5000, 10000, 20000, 50000};

// Each value range must have two different ends, as their difference is a divisor. With H 400,
// margins 50 and 40 and values 0 to 100, ys is 310 / 100 = 3.1 and Y(100) is 360 - 310 = 50, the
// top margin.
AxisScale::AxisScale(const DiagramFrame& frame, double W, double H, double span, double yLow, double yHigh,
                     double y2Low, double y2High)
    : m_left(frame.left),
      m_bottomY(H - frame.bottom),
      m_xs((W - frame.left - frame.right) / span),
      m_ys((H - frame.top - frame.bottom) / (yHigh - yLow)),
      m_ys2((H - frame.top - frame.bottom) / (y2High - y2Low)),
      m_yLow(yLow),
      m_y2Low(y2Low) {}

double effectiveSpan(double xLow, double xHigh) {
    const double span = xHigh - xLow;
    return span == 0 ? 1.0 : span;
}

int yGridLineCount(double plotHeight, double minSpacing) {
    const auto n = roundToInt32(std::fabs(plotHeight / minSpacing));
    return n ? *n : 0;
}

YAxisStep yAxisStep(int n, double yLow, double yHigh) {
    const double range = yHigh - yLow;
    // Starting from the largest step leaves 50000 in place when no candidate covers the range. For
    // n = 15 and values 0 to 40, 2.5 reaches just 37.5, so 5 is taken.
    double e = kAxisSteps[37];
    for (double candidate : kAxisSteps) {
        if (n * candidate >= range) {
            e = candidate;
            break;
        }
    }
    YAxisStep r;
    const bool small = std::fabs(yLow) <= 999 && std::fabs(yHigh) <= 999;
    if (e < 0.5 && small) {
        r.pattern = e < 0.05 ? "######0.000" : "######0.00";
    } else if (e < 0.5) {
        // The pattern has one decimal, so a finer step would give neighbouring lines the same
        // label.
        if (e < 0.1) e = 0.1;
        r.pattern = "######0.0";
    } else if (e >= 5) {
        r.pattern = "######0";
    } else {
        r.pattern = "######0.0";
    }
    r.step = e;
    r.firstGrid = std::floor(yLow / e) * e;
    r.maxValues = std::max(n, 0) + 1;
    return r;
}

std::vector<double> yGridValues(const YAxisStep& step, double yLow, double yHigh) {
    std::vector<double> values;
    int visited = 0;
    const size_t most = static_cast<size_t>(std::max(step.maxValues, 0));
    // firstGrid may lie below yLow: for yLow 3 and step 5 it is 0, which counts as visited but is
    // not kept.
    for (double g = step.firstGrid; g <= yHigh && visited < kMaxGridValues && values.size() < most;
         ++visited) {
        if (g >= yLow) values.push_back(g);
        const double next = g + step.step;
        if (next == g) break;
        g = next;
    }
    return values;
}

XLabelStep xLabelStep(double span, double plotWidth) {
    if (span <= 2) return {1.0 / 96.0, roundHalfEven(plotWidth / 24)};
    if (span <= 7) return {0.5, roundHalfEven(plotWidth / 24)};
    if (span <= 99) return {1.0, roundHalfEven(plotWidth / 31)};
    if (span <= 366) return {31.0, roundHalfEven(plotWidth / 12)};
    return {span / 10, roundHalfEven(plotWidth / 10)};
}

double monthSnap(double u, double m) {
    const double date = kSnapOrigin + u;
    if (!inDateRange(date)) return u;
    const CivilDate c = civilDateOf(date);
    const double snapped = static_cast<double>(dayNumberOf(c.year, c.month, 1)) - kSnapOrigin;
    // A repeated month must move on, or xTicks would return to the same u each time and never end.
    if (snapped != m) return snapped;
    // The same month again: one calendar month on from u read as a date.
    if (!inDateRange(snapped)) return snapped;
    // For u = 45 and m = 31, snapped is 31 again, read as 30 January 1900; one month on is clamped
    // to 28 February, day 60.
    const double whole = std::floor(snapped);
    const CivilDate d = civilDateOf(whole);
    int year = d.year, month = d.month + 1;
    if (month > 12) {
        month = 1;
        ++year;
    }
    const int day = std::min(d.day, daysInMonth(year, month));
    return static_cast<double>(dayNumberOf(year, month, day)) + (snapped - whole);
}

std::vector<XTick> xTicks(double span, double step, double xs, double minSpacing, bool monthly) {
    std::vector<XTick> ticks;
    double u = 0, x = 0, m = 0;
    while (u <= span) {
        ticks.push_back({u, x});
        // Written as a negation so that a NaN factor ends the loop too.
        if (!(xs > 0)) break;
        bool moved = true;
        // With step 1, xs 20 and minSpacing 65, u runs to 4, as 3 gives just 60; the next tick is
        // at x = 80.
        while (u * xs - x < minSpacing) {
            const double next = u + step;
            if (next == u) {
                moved = false;
                break;
            }
            u = next;
        }
        if (!moved) break;
        if (monthly) {
            // Snapping can move u back to the first of its month, so monthly ticks may stand
            // closer than minSpacing.
            u = monthSnap(u, m);
            m = u;
        }
        x = u * xs;
    }
    return ticks;
}

}  // namespace lumivex
