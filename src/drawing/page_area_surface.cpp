/*
 * Confines drawing to a rectangle of a page by rescaling the page itself, so coordinates are
 * forwarded unconverted. Unit and scale changes all end in apply, which stretches the rectangle's
 * scale over the full page. The page size must therefore be known before the first apply.
 */
#include "drawing/page_area_surface.h"

namespace lumivex {

PageAreaSurface::PageAreaSurface(DrawingSurface& page, double left, double top, double width, double height)
    : m_page(page), m_left(left), m_top(top), m_width(width), m_height(height) {
    // Measured in millimetres, because apply combines the page size with the rectangle's
    // millimetre offsets.
    m_page.SetUnitsMillimetres();
    m_pageWidth = m_page.SurfaceWidth();
    m_pageHeight = m_page.SurfaceHeight();
    SetUnitsMillimetres();
}

double PageAreaSurface::SurfaceWidth() const {
    return m_units == SurfaceUnits::User ? m_x2 - m_x1 : m_width;
}

double PageAreaSurface::SurfaceHeight() const {
    return m_units == SurfaceUnits::User ? m_y2 - m_y1 : m_height;
}

void PageAreaSurface::apply(double x1, double y1, double x2, double y2) {
    // Units per millimetre. With left 20, width 100, page width 200 and x from 0 to 50, sx is 0.5
    // and the page runs from -10 to 90, putting 0 at 20 mm.
    const double sx = (x2 - x1) / m_width;
    const double sy = (y2 - y1) / m_height;
    m_page.SetUserScale(x1 - m_left * sx, y1 - m_top * sy, x1 + (m_pageWidth - m_left) * sx,
                        y1 + (m_pageHeight - m_top) * sy);
}

void PageAreaSurface::SetUnitsMillimetres() {
    m_units = SurfaceUnits::Millimetres;
    apply(0, 0, m_width, m_height);
}

void PageAreaSurface::SetUnits(SurfaceUnits units) {
    // Before any SetUserScale all four corners are 0, so a request for User falls back to
    // millimetres.
    if (units == SurfaceUnits::User && (m_x2 != m_x1 || m_y2 != m_y1)) {
        m_units = SurfaceUnits::User;
        apply(m_x1, m_y1, m_x2, m_y2);
    } else {
        SetUnitsMillimetres();
    }
}

void PageAreaSurface::SetUserScale(double x1, double y1, double x2, double y2) {
    // Kept so that SetUnits can restore this scale after a spell in millimetres.
    m_x1 = x1;
    m_y1 = y1;
    m_x2 = x2;
    m_y2 = y2;
    m_units = SurfaceUnits::User;
    apply(x1, y1, x2, y2);
}

}  // namespace lumivex
