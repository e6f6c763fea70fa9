#include "drawing/painter_surface_base.h"

#include <QPainter>
#include <QPainterPath>
#include <QVarLengthArray>
#include <algorithm>
#include <cmath>
#include <vector>

namespace lumivex {

namespace {

constexpr double kPi = 3.14159265358979323846;

int toPixel(double v) {
    // Coordinates far outside any device are clamped before conversion so
    // that a wild value clips instead of wrapping around.
    constexpr double kLimit = 1.0e8;
    if (!(v > -kLimit)) return static_cast<int>(-kLimit);
    if (!(v < kLimit)) return static_cast<int>(kLimit);
    return static_cast<int>(std::nearbyint(v));
}

}  // namespace

PainterSurfaceBase::PainterSurfaceBase(bool regularWeightText) : m_regularWeightText(regularWeightText) {}

PainterSurfaceBase::~PainterSurfaceBase() = default;

QPainter* PainterSurfaceBase::activePainter() {
    QPainter& p = painter();
    return p.isActive() ? &p : nullptr;
}

QColor PainterSurfaceBase::toQColor(SurfaceColor color) {
    return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

double PainterSurfaceBase::SurfaceWidth() const { return deviceWidth() / scaleX(); }
double PainterSurfaceBase::SurfaceHeight() const { return deviceHeight() / scaleY(); }

void PainterSurfaceBase::SetUnits(SurfaceUnits units) {
    m_scale.setUnits(units, deviceWidth(), deviceHeight(), deviceDpiX(), deviceDpiY());
}

void PainterSurfaceBase::SetUserScale(double x1, double y1, double x2, double y2) { m_scale.setUser(x1, y1, x2, y2); }

QPen PainterSurfaceBase::linePen(SurfaceColor color) const {
    const int width = std::max(1, m_lineWidth);
    QPen pen(toQColor(color));
    pen.setWidth(width);
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    if (m_lineStyle == LineDotted) {
        // One dot and a gap of two, in screen-pixel sizes whatever the
        // device's resolution (the pattern is counted in pen widths).
        const double dot = std::max(1.0, std::round(deviceDpiX() / 96.0));
        pen.setDashPattern({std::max(1.0, dot / width), std::max(1.0, 2 * dot / width)});
    }
    return pen;
}

void PainterSurfaceBase::ClearSurface() {
    if (QPainter* p = activePainter()) p->fillRect(QRectF(0, 0, deviceWidth(), deviceHeight()), toQColor(m_backColor));
}

void PainterSurfaceBase::DrawLine(double x1, double y1, double x2, double y2, SurfaceColor color) {
    QPainter* pp = activePainter();
    if (!pp) return;
    QPainter& p = *pp;
    p.setPen(linePen(color));
    p.drawLine(QLine(toPixel(toDevX(x1)), toPixel(toDevY(y1)), toPixel(toDevX(x2)), toPixel(toDevY(y2))));
}

void PainterSurfaceBase::DrawLines(std::span<const SurfaceSegment> segments, SurfaceColor color) {
    if (segments.empty()) return;
    QPainter* pp = activePainter();
    if (!pp) return;
    QPainter& p = *pp;
    p.setPen(linePen(color));
    const double sx = scaleX(), sy = scaleY(), ox = originX(), oy = originY();
    // Handed to the painter in chunks: bounded memory, few calls.
    constexpr size_t kChunk = 8192;
    QVarLengthArray<QLine, kChunk> lines;
    for (size_t i = 0; i < segments.size(); i += kChunk) {
        const size_t n = std::min(kChunk, segments.size() - i);
        lines.resize(static_cast<qsizetype>(n));
        for (size_t k = 0; k < n; ++k) {
            const SurfaceSegment& s = segments[i + k];
            lines[static_cast<qsizetype>(k)] = QLine(toPixel((s.x1 - ox) * sx), toPixel((s.y1 - oy) * sy),
                                                     toPixel((s.x2 - ox) * sx), toPixel((s.y2 - oy) * sy));
        }
        p.drawLines(lines.constData(), static_cast<int>(n));
    }
}

void PainterSurfaceBase::FillBox(double x1, double y1, double x2, double y2, SurfaceColor color) {
    const int ax = toPixel(toDevX(x1)), bx = toPixel(toDevX(x2));
    const int ay = toPixel(toDevY(y1)), by = toPixel(toDevY(y2));
    const int l = std::min(ax, bx), r = std::max(ax, bx);
    const int t = std::min(ay, by), b = std::max(ay, by);
    if (QPainter* p = activePainter()) p->fillRect(QRect(QPoint(l, t), QPoint(r, b)), toQColor(color));
}

void PainterSurfaceBase::SetPoint(double x, double y, SurfaceColor color) {
    const int px = toPixel(toDevX(x)), py = toPixel(toDevY(y));
    const int w = std::max(1, m_lineWidth);
    if (QPainter* p = activePainter()) p->fillRect(QRect(px - (w - 1) / 2, py - (w - 1) / 2, w, w), toQColor(color));
    m_textX = x;
    m_textY = y;
}

double PainterSurfaceBase::TextWidth(const QString& s) const {
    return m_font.width(s, m_regularWeightText) / scaleX();
}

double PainterSurfaceBase::TextHeight(const QString&) const {
    return m_font.height(m_regularWeightText) / scaleY();
}

void PainterSurfaceBase::printText(const QString& s, bool newLine) {
    if (QPainter* p = activePainter()) {
        p->setFont(m_font.font());
        p->setPen(toQColor(m_foreColor));
        p->drawText(QPointF(toDevX(m_textX), toDevY(m_textY) + m_font.ascent()), s);
    }
    if (newLine) {
        m_textX = originX();
        m_textY += m_font.height(false) / scaleY();
    } else {
        m_textX += m_font.width(s, false) / scaleX();
    }
}

void PainterSurfaceBase::PrintText(const QString& s) { printText(s, true); }
void PainterSurfaceBase::PrintTextInline(const QString& s) { printText(s, false); }

void PainterSurfaceBase::DeviceEllipse(int l, int t, int r, int b) {
    if (l > r) std::swap(l, r);
    if (t > b) std::swap(t, b);
    if (r <= l || b <= t) return;
    QPainter* pp = activePainter();
    if (!pp) return;
    QPainter& p = *pp;
    p.setPen(linePen(m_foreColor));
    if (m_fillStyle == FillSolid)
        p.setBrush(toQColor(m_fillColor));
    else
        p.setBrush(Qt::NoBrush);
    // An aliased outline of a w x h rectangle covers w + 1 by h + 1 pixels.
    p.drawEllipse(QRect(l, t, r - l - 1, b - t - 1));
    p.setBrush(Qt::NoBrush);
}

void PainterSurfaceBase::DevicePie(int l, int t, int r, int b, int xs, int ys, int xe, int ye) {
    if (l > r) std::swap(l, r);
    if (t > b) std::swap(t, b);
    if (r <= l || b <= t) return;
    const QRectF box(l, t, r - l - 1, b - t - 1);
    const QPointF c = box.center();
    const double rx = box.width() / 2, ry = box.height() / 2;
    // The rays through the two points, as angles seen on the surface
    // (counter-clockwise positive), turned into the ellipse's own parameter
    // so that the arc ends exactly on the rays of a non-circular ellipse.
    auto paramDeg = [&](int x, int y) {
        const double dx = x - c.x(), dy = c.y() - y;
        const double a = (rx > 0 && ry > 0) ? std::atan2(dy / ry, dx / rx) : std::atan2(dy, dx);
        return a * 180.0 / kPi;
    };
    const double start = paramDeg(xs, ys);
    double sweep = paramDeg(xe, ye) - start;
    while (sweep <= 0) sweep += 360.0;
    while (sweep > 360.0) sweep -= 360.0;
    QPainterPath path;
    path.moveTo(c);
    path.arcTo(box, start, sweep);
    path.closeSubpath();
    QPainter* pp = activePainter();
    if (!pp) return;
    QPainter& p = *pp;
    p.setPen(linePen(m_foreColor));
    if (m_fillStyle == FillSolid)
        p.setBrush(toQColor(m_fillColor));
    else
        p.setBrush(Qt::NoBrush);
    p.drawPath(path);
    p.setBrush(Qt::NoBrush);
}

void PainterSurfaceBase::DeviceLineTo(int x, int y) {
    if (QPainter* p = activePainter()) {
        p->setPen(linePen(m_foreColor));
        p->drawLine(QLine(m_penX, m_penY, x, y));
    }
    m_penX = x;
    m_penY = y;
}

}  // namespace lumivex
