#include "drawing/painter_surface_base.h"

#include "drawing/column_reduction.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <vector>

namespace lumivex {

namespace {

constexpr double kPi = 3.14159265358979323846;

// Whole device pixel of a coordinate, halves to the even neighbour.
// Coordinates far outside any device are clamped first so that a wild value
// clips instead of wrapping around (NaN counts as far outside). Adding and
// taking away 1.5 * 2^52 rounds in the FPU's nearest-even mode without a
// library call; this runs for every segment of a year's curve.
inline int toPixel(double v) {
    constexpr double kLimit = 1.0e8;
    if (!(v > -kLimit)) return static_cast<int>(-kLimit);
    if (!(v < kLimit)) return static_cast<int>(kLimit);
    constexpr double kMagic = 6755399441055744.0;
    return static_cast<int>((v + kMagic) - kMagic);
}

}  // namespace

PainterSurfaceBase::~PainterSurfaceBase() = default;

QPainter* PainterSurfaceBase::activePainter() {
    QPainter& p = painter();
    return p.isActive() ? &p : nullptr;
}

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
    if (QPainter* p = activePainter())
        p->fillRect(QRectF(0, 0, deviceWidth(), deviceHeight()), toQColor(m_backColor));
}

void PainterSurfaceBase::strokeLines(const QLine* lines, size_t count, SurfaceColor color) {
    if (count == 0) return;
    if (m_lineWidth <= 1 && rasterLines(lines, count, color, m_lineStyle == LineDotted)) return;
    QPainter* p = activePainter();
    if (!p) return;
    p->setPen(linePen(color));
    p->drawLines(lines, static_cast<int>(count));
}

void PainterSurfaceBase::DrawLine(double x1, double y1, double x2, double y2, SurfaceColor color) {
    const QLine line(toPixel(toDevX(x1)), toPixel(toDevY(y1)), toPixel(toDevX(x2)), toPixel(toDevY(y2)));
    strokeLines(&line, 1, color);
}

void PainterSurfaceBase::DrawLines(std::span<const SurfaceSegment> segments, SurfaceColor color) {
    const double sx = scaleX(), sy = scaleY(), ox = originX(), oy = originY();
    if (reducesCurves() && m_lineStyle != LineDotted) {
        // The whole call at once, so that a polyline is reduced across chunks.
        m_lineBuffer.resize(segments.size());
        for (size_t k = 0; k < segments.size(); ++k) {
            const SurfaceSegment& s = segments[k];
            m_lineBuffer[k] = QLine(toPixel((s.x1 - ox) * sx), toPixel((s.y1 - oy) * sy),
                                    toPixel((s.x2 - ox) * sx), toPixel((s.y2 - oy) * sy));
        }
        reduceToDeviceColumns(m_lineBuffer.data(), m_lineBuffer.size(), m_reduced);
        strokeLines(m_reduced.data(), m_reduced.size(), color);
        return;
    }
    // Handed on in chunks: bounded memory, few calls.
    constexpr size_t kChunk = 4096;
    if (segments.empty()) return;
    m_lineBuffer.resize(std::min(kChunk, segments.size()));
    QLine* lines = m_lineBuffer.data();
    for (size_t i = 0; i < segments.size(); i += kChunk) {
        const size_t n = std::min(kChunk, segments.size() - i);
        for (size_t k = 0; k < n; ++k) {
            const SurfaceSegment& s = segments[i + k];
            lines[k] = QLine(toPixel((s.x1 - ox) * sx), toPixel((s.y1 - oy) * sy), toPixel((s.x2 - ox) * sx),
                             toPixel((s.y2 - oy) * sy));
        }
        strokeLines(lines, n, color);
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
    if (QPainter* p = activePainter())
        p->fillRect(QRect(px - (w - 1) / 2, py - (w - 1) / 2, w, w), toQColor(color));
    m_textX = x;
    m_textY = y;
}

void PainterSurfaceBase::printText(const QString& s, bool newLine) {
    if (QPainter* p = activePainter()) {
        p->setFont(m_font.font());
        p->setPen(toQColor(m_foreColor));
        p->drawText(QPointF(toDevX(m_textX), toDevY(m_textY) + m_font.ascent()), s);
    }
    advanceText(s, newLine);
}

void PainterSurfaceBase::PrintText(const QString& s) {
    printText(s, true);
}
void PainterSurfaceBase::PrintTextInline(const QString& s) {
    printText(s, false);
}

namespace {

// The ellipse of a GDI box l..r-1 by t..b-1: centre and radii such that its
// extreme points are the box's outermost pixels.
struct BoxEllipse {
    double cx, cy, rx, ry;
    explicit BoxEllipse(int l, int t, int r, int b)
        : cx((l + r - 1) / 2.0), cy((t + b - 1) / 2.0), rx((r - l - 1) / 2.0), ry((b - t - 1) / 2.0) {}
    // Vertices for an outline that stays within a pixel of the curve.
    int vertices(double sweepDeg) const {
        const double rad = std::max(rx, ry);
        const double full = std::clamp(std::ceil(2 * kPi * rad / 1.5), 16.0, 20000.0);
        return std::max(2, static_cast<int>(std::ceil(full * sweepDeg / 360.0)));
    }
    // The point at the ellipse's own parameter angle (counter-clockwise as
    // seen on the surface), on whole pixels, never outside the box.
    QPoint at(double tDeg) const {
        const double t = tDeg * kPi / 180.0;
        return QPoint(static_cast<int>(std::nearbyint(cx + rx * std::cos(t))),
                      static_cast<int>(std::nearbyint(cy - ry * std::sin(t))));
    }
};

// Orders the corners of a GDI box; false when it has no inner pixels
// (r <= l or b <= t), and it then draws nothing.
bool orderBox(int& l, int& t, int& r, int& b) {
    if (l > r) std::swap(l, r);
    if (t > b) std::swap(t, b);
    return r > l && b > t;
}

}  // namespace

void PainterSurfaceBase::DeviceEllipse(int l, int t, int r, int b) {
    if (!orderBox(l, t, r, b)) return;
    QPainter* p = activePainter();
    if (!p) return;
    // A polygon through whole pixels of the curve: the aliased painter then
    // keeps outline and interior inside the box, as the box rule demands.
    const BoxEllipse e(l, t, r, b);
    const int n = e.vertices(360);
    std::vector<QPoint> pts;
    pts.reserve(static_cast<size_t>(n));
    for (int k = 0; k < n; ++k) pts.push_back(e.at(360.0 * k / n));
    p->setPen(linePen(m_foreColor));
    p->setBrush(m_fillStyle == FillSolid ? QBrush(toQColor(m_fillColor)) : QBrush(Qt::NoBrush));
    p->drawPolygon(pts.data(), static_cast<int>(pts.size()));
    p->setBrush(Qt::NoBrush);
}

void PainterSurfaceBase::DevicePie(int l, int t, int r, int b, int xs, int ys, int xe, int ye) {
    if (!orderBox(l, t, r, b)) return;
    QPainter* p = activePainter();
    if (!p) return;
    const BoxEllipse e(l, t, r, b);
    // The rays through the two points, as angles seen on the surface, turned
    // into the ellipse's own parameter so that the arc ends exactly on the
    // rays also when the ellipse is not a circle.
    auto paramDeg = [&](int x, int y) {
        const double dx = x - e.cx, dy = e.cy - y;
        const double a = (e.rx > 0 && e.ry > 0) ? std::atan2(dy / e.ry, dx / e.rx) : std::atan2(dy, dx);
        return a * 180.0 / kPi;
    };
    const double start = paramDeg(xs, ys);
    double sweep = paramDeg(xe, ye) - start;
    while (sweep <= 0) sweep += 360.0;
    while (sweep > 360.0) sweep -= 360.0;
    const int n = e.vertices(sweep);
    std::vector<QPoint> pts;
    pts.reserve(static_cast<size_t>(n) + 2);
    pts.emplace_back(static_cast<int>(std::nearbyint(e.cx)), static_cast<int>(std::nearbyint(e.cy)));
    for (int k = 0; k <= n; ++k) pts.push_back(e.at(start + sweep * k / n));
    p->setPen(linePen(m_foreColor));
    p->setBrush(m_fillStyle == FillSolid ? QBrush(toQColor(m_fillColor)) : QBrush(Qt::NoBrush));
    p->drawPolygon(pts.data(), static_cast<int>(pts.size()));
    p->setBrush(Qt::NoBrush);
}

void PainterSurfaceBase::DeviceLineTo(int x, int y) {
    const QLine line(m_penX, m_penY, x, y);
    strokeLines(&line, 1, m_foreColor);
    m_penX = x;
    m_penY = y;
}

}  // namespace lumivex
