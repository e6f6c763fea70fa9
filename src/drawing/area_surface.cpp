/*
 * Shifts drawing coordinates by the rectangle's corner and passes them to the base surface, which
 * does the drawing. Nothing is clipped, so a call that exceeds the area's width or height lands
 * beside the rectangle. The base is held by reference and has to outlive the area. Colours, fonts
 * and text position set through the area stay in force in the base afterwards.
 */
#include "drawing/area_surface.h"

#include <cmath>

namespace lumivex {

AreaSurface::AreaSurface(DrawingSurface& base, int left, int top, int width, int height)
    : m_base(base), m_left(left), m_top(top), m_width(width), m_height(height) {}

// The base's size is rounded to whole pixels first, so a width of 799.6 matches 800.
bool AreaSurface::coversBase() const {
    return m_left == 0 && m_top == 0 && std::lround(m_base.SurfaceWidth()) == m_width &&
           std::lround(m_base.SurfaceHeight()) == m_height;
}

void AreaSurface::ClearSurface() {
    if (coversBase()) {
        m_base.ClearSurface();
        return;
    }
    // The far corner is the last pixel inside: left 10 and width 100 fill 10 to 109.
    if (m_width > 0 && m_height > 0)
        m_base.FillBox(m_left, m_top, m_left + m_width - 1, m_top + m_height - 1, m_base.BackColor());
}

void AreaSurface::DrawLine(double x1, double y1, double x2, double y2, SurfaceColor color) {
    m_base.DrawLine(x1 + m_left, y1 + m_top, x2 + m_left, y2 + m_top, color);
}

void AreaSurface::DrawLines(std::span<const SurfaceSegment> segments, SurfaceColor color) {
    // The span is read-only, so the shift works on a copy, kept as a member to reuse its memory.
    m_shifted.assign(segments.begin(), segments.end());
    for (SurfaceSegment& s : m_shifted) {
        s.x1 += m_left;
        s.x2 += m_left;
        s.y1 += m_top;
        s.y2 += m_top;
    }
    m_base.DrawLines(m_shifted, color);
}

void AreaSurface::FillBox(double x1, double y1, double x2, double y2, SurfaceColor color) {
    m_base.FillBox(x1 + m_left, y1 + m_top, x2 + m_left, y2 + m_top, color);
}

void AreaSurface::SetPoint(double x, double y, SurfaceColor color) {
    m_base.SetPoint(x + m_left, y + m_top, color);
}

void AreaSurface::SetTextPosition(double x, double y) {
    m_base.SetTextPosition(x + m_left, y + m_top);
}

void AreaSurface::PrintText(const QString& s) {
    // The base moves the position to its own left edge; the next line of
    // this area starts at the area's.
    m_base.PrintText(s);
    if (m_left != 0) m_base.SetTextPosition(m_left, m_base.TextY());
}

void AreaSurface::DeviceEllipse(int l, int t, int r, int b) {
    m_base.DeviceEllipse(l + m_left, t + m_top, r + m_left, b + m_top);
}

void AreaSurface::DevicePie(int l, int t, int r, int b, int xs, int ys, int xe, int ye) {
    // The two ray points are positions, not distances, and need the shift as well.
    m_base.DevicePie(l + m_left, t + m_top, r + m_left, b + m_top, xs + m_left, ys + m_top, xe + m_left,
                     ye + m_top);
}

void AreaSurface::DeviceMoveTo(int x, int y) {
    m_base.DeviceMoveTo(x + m_left, y + m_top);
}

void AreaSurface::DeviceLineTo(int x, int y) {
    m_base.DeviceLineTo(x + m_left, y + m_top);
}

}  // namespace lumivex
