#include "drawing/painter_surface.h"

#include <algorithm>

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

PainterSurface::~PainterSurface() { endPainter(); }

void PainterSurface::endPainter() {
    if (m_painter) {
        m_painter->end();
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
        if (!m_image.isNull()) m_painter->begin(&m_image);
        m_painter->setRenderHint(QPainter::Antialiasing, false);
        m_painter->setRenderHint(QPainter::TextAntialiasing, true);
    }
    return *m_painter;
}

}  // namespace lumivex
