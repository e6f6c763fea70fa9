#include "drawing/time_scale.h"

#include <algorithm>
#include <cmath>

namespace lumivex {

TimeScale::TimeScale(const DiagramFrame& frame, double W, double xLow, double xHigh)
    : m_xLow(xLow), m_span(effectiveSpan(xLow, xHigh)) {
    const double w = std::nearbyint(W);
    // Only the time axis is wanted: the value ranges do not matter.
    m_scale = AxisScale(frame, w, 1, m_span, 0, 1, 0, 1);
    m_left = frame.left;
    m_right = w - frame.right;
}

double TimeScale::clampX(double x) const {
    return std::clamp(x, m_left, std::max(m_left, m_right));
}

}  // namespace lumivex
