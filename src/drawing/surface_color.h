#pragma once

#include <QColor>

#include "drawing/drawing_surface.h"

namespace lumivex {

// The Qt colour of a 0xBBGGRR value (red in the low byte, higher bits
// ignored), as diagrams, stored settings and the window's colours give it.
inline QColor toQColor(SurfaceColor bgr) {
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

}  // namespace lumivex
