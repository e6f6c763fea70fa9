#include "drawing/painter_surface.h"

#include <algorithm>
#include <cstdlib>

namespace lumivex {

namespace {

QImage makeImage(int width, int height, QColor fill) {
    QImage image(std::max(0, width), std::max(0, height), QImage::Format_RGB32);
    // 3780 dots per metre: 96 dpi, so that point sizes give the screen's
    // pixel sizes.
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
    image.fill(fill);
    return image;
}

}  // namespace

PainterSurface::PainterSurface(int width, int height)
    : PainterSurfaceBase(true), m_image(makeImage(width, height, Qt::white)) {
    setMetricsDevice(nullptr);  // the 96-dpi metrics, also while the image is empty
}

PainterSurface::~PainterSurface() {
    endPainter();
}

void PainterSurface::endPainter() {
    if (m_painter) {
        if (m_painter->isActive()) m_painter->end();
        m_painter.reset();
    }
}

void PainterSurface::resize(int width, int height) {
    endPainter();
    m_image = makeImage(width, height, toQColor(BackColor()));
}

const QImage& PainterSurface::image() {
    endPainter();
    return m_image;
}

QPainter& PainterSurface::painter() {
    if (!m_painter) {
        m_painter = std::make_unique<QPainter>();
        // An empty image cannot be painted on; the painter then stays
        // inactive and every call draws nothing.
        // Unshare the pixels before painting starts, so that the painter and
        // the direct writes of rasterLines work on the same memory.
        if (!m_image.isNull()) (void)m_image.bits();
        if (!m_image.isNull() && m_painter->begin(&m_image)) {
            m_painter->setRenderHint(QPainter::Antialiasing, false);
            m_painter->setRenderHint(QPainter::TextAntialiasing, true);
        }
    }
    return *m_painter;
}

bool PainterSurface::rasterLines(const QLine* lines, size_t count, SurfaceColor color, bool dotted) {
    if (m_image.isNull()) return true;  // nothing to paint on
    const int w = m_image.width(), h = m_image.height();
    // Lines longer than this reach far outside the picture; the painter
    // clips those instead of walking every pixel.
    const long long limit = 4LL * (w + h) + 16;
    for (size_t i = 0; i < count; ++i) {
        const QLine& l = lines[i];
        const long long adx = std::llabs(static_cast<long long>(l.x2()) - l.x1());
        const long long ady = std::llabs(static_cast<long long>(l.y2()) - l.y1());
        if (adx > limit || ady > limit) return false;
    }
    // The painter is begun first: it unshares the image (see painter()); a
    // copy of the picture can only be taken through image(), which ends it.
    painter();
    uchar* bits = m_image.bits();
    const qsizetype stride = m_image.bytesPerLine() / 4;
    const QRgb rgb = toQColor(color).rgb();
    auto* px = reinterpret_cast<QRgb*>(bits);
    for (size_t i = 0; i < count; ++i) {
        int x = lines[i].x1(), y = lines[i].y1();
        const int x2 = lines[i].x2(), y2 = lines[i].y2();
        const int dx = std::abs(x2 - x), sx = x < x2 ? 1 : -1;
        const int dy = -std::abs(y2 - y), sy = y < y2 ? 1 : -1;
        const int n = std::max(dx, -dy);  // the end pixel is left out
        if ((dx == 0 || dy == 0) && static_cast<unsigned>(x) < static_cast<unsigned>(w) &&
            static_cast<unsigned>(x2) < static_cast<unsigned>(w) &&
            static_cast<unsigned>(y) < static_cast<unsigned>(h) &&
            static_cast<unsigned>(y2) < static_cast<unsigned>(h)) {
            // Straight down, up or across on the picture, as the walk below
            // goes: each step one pixel along (most lines of a dense curve).
            const qsizetype step = dx == 0 ? sy * stride : sx;
            QRgb* p = px + y * stride + x;
            for (int k = 0; k < n; k += dotted ? 3 : 1) p[k * step] = rgb;
            continue;
        }
        int err = dx + dy;
        for (int k = 0; k < n; ++k) {
            // One dot and a gap of two along a dotted line.
            if ((!dotted || k % 3 == 0) && static_cast<unsigned>(x) < static_cast<unsigned>(w) &&
                static_cast<unsigned>(y) < static_cast<unsigned>(h))
                px[y * stride + x] = rgb;
            const int e2 = 2 * err;
            if (e2 >= dy) {
                err += dy;
                x += sx;
            }
            if (e2 <= dx) {
                err += dx;
                y += sy;
            }
        }
    }
    return true;
}

}  // namespace lumivex
