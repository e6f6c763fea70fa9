#pragma once

#include "drawing/drawing_surface.h"

namespace lumivex {

// The mapping from current units to device pixels of a printable area,
// shared by every surface so that all of them agree on sizes:
//   Pixels       1 device pixel per unit, origin (0, 0)
//   Millimetres  dpi / 25.4 device pixels per unit, origin (0, 0)
//   User         the area of the last SetUserScale, stretched per axis to
//                the printable area
class SurfaceScale {
public:
    SurfaceUnits units() const { return m_units; }

    // SetUnits(User) without an earlier user area takes the area in the
    // units in force at that moment.
    void setUnits(SurfaceUnits units, double deviceW, double deviceH, double dpiX, double dpiY) {
        if (units == SurfaceUnits::User && !m_hasUser) {
            const double x1 = originX(), y1 = originY();
            setUser(x1, y1, x1 + deviceW / scaleX(deviceW, dpiX), y1 + deviceH / scaleY(deviceH, dpiY));
        }
        m_units = units;
    }

    void setUser(double x1, double y1, double x2, double y2) {
        m_ux1 = x1;
        m_uy1 = y1;
        m_ux2 = x2;
        m_uy2 = y2;
        m_hasUser = true;
        m_units = SurfaceUnits::User;
    }

    // Device pixels per unit. A user area of zero extent maps 1:1 on that axis.
    double scaleX(double deviceW, double dpiX) const {
        switch (m_units) {
            case SurfaceUnits::Pixels:
                return 1.0;
            case SurfaceUnits::Millimetres:
                return dpiX / 25.4;
            case SurfaceUnits::User:
                return m_ux2 != m_ux1 ? deviceW / (m_ux2 - m_ux1) : 1.0;
        }
        return 1.0;
    }
    double scaleY(double deviceH, double dpiY) const {
        switch (m_units) {
            case SurfaceUnits::Pixels:
                return 1.0;
            case SurfaceUnits::Millimetres:
                return dpiY / 25.4;
            case SurfaceUnits::User:
                return m_uy2 != m_uy1 ? deviceH / (m_uy2 - m_uy1) : 1.0;
        }
        return 1.0;
    }
    // The unit coordinates of the printable area's top-left corner.
    double originX() const { return m_units == SurfaceUnits::User ? m_ux1 : 0.0; }
    double originY() const { return m_units == SurfaceUnits::User ? m_uy1 : 0.0; }

private:
    SurfaceUnits m_units = SurfaceUnits::Pixels;
    bool m_hasUser = false;
    double m_ux1 = 0, m_uy1 = 0, m_ux2 = 1, m_uy2 = 1;
};

}  // namespace lumivex
