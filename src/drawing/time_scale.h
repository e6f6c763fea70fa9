#pragma once

#include "drawing/axis_scale.h"

namespace lumivex {

// The time axis of a line diagram as pixels and times: which time (day
// number) lies under a pixel column and where a time is drawn. It is the same
// mapping the diagram draws with (AxisScale over the period's effective
// span), so that a mouse position and the picture agree. W is rounded to a
// whole number as the drawing does.
class TimeScale {
public:
    TimeScale(const DiagramFrame& frame, double W, double xLow, double xHigh);

    // False when the plot has no width (nothing maps).
    bool valid() const { return m_scale.xs() > 0; }

    double timeAt(double x) const { return m_xLow + m_scale.offsetAt(x); }
    double xAt(double t) const { return m_scale.X(t - m_xLow); }

    double plotLeft() const { return m_left; }
    double plotRight() const { return m_right; }
    bool inPlot(double x) const { return x >= m_left && x <= m_right; }
    // x moved into the plot's columns.
    double clampX(double x) const;

    double xLow() const { return m_xLow; }
    double span() const { return m_span; }

private:
    AxisScale m_scale;
    double m_xLow = 0;
    double m_span = 0;
    double m_left = 0;
    double m_right = 0;
};

}  // namespace lumivex
