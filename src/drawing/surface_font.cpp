#include "drawing/surface_font.h"

#include <QImage>

namespace lumivex {

namespace {

// 3780 dots per metre is what a 96-dpi screen gives an image.
QPaintDevice* defaultDevice() {
    static QImage* image = [] {
        auto* im = new QImage(1, 1, QImage::Format_RGB32);
        im->setDotsPerMeterX(3780);
        im->setDotsPerMeterY(3780);
        return im;
    }();
    return image;
}

}  // namespace

SurfaceFont::SurfaceFont(QPaintDevice* device) : m_device(device) {}

void SurfaceFont::setDevice(QPaintDevice* device) {
    m_device = device;
    invalidate();
}

void SurfaceFont::setName(const QString& name) {
    if (name == m_name) return;
    m_name = name;
    invalidate();
}

void SurfaceFont::setSize(double points) {
    if (points == m_size) return;
    m_size = points;
    invalidate();
}

void SurfaceFont::setBold(bool bold) {
    if (bold == m_bold) return;
    m_bold = bold;
    m_font.reset();
    m_metrics.reset();
}

void SurfaceFont::setItalic(bool italic) {
    if (italic == m_italic) return;
    m_italic = italic;
    invalidate();
}

void SurfaceFont::invalidate() {
    m_font.reset();
    m_metrics.reset();
    m_regularMetrics.reset();
}

QFont SurfaceFont::build(bool bold) const {
    QFont f(m_name);
    // A size of 0 or below cannot be set on a font; the smallest size stands
    // in, so that a text at such a size still has a position.
    f.setPointSizeF(m_size > 0 ? m_size : 1);
    f.setBold(bold);
    f.setItalic(m_italic);
    f.setKerning(false);
    return f;
}

const QFont& SurfaceFont::font() const {
    if (!m_font) m_font = build(m_bold);
    return *m_font;
}

double SurfaceFont::width(const QString& s, bool regular) const {
    QPaintDevice* dev = m_device ? m_device : defaultDevice();
    if (regular && m_bold) {
        if (!m_regularMetrics) m_regularMetrics.emplace(build(false), dev);
        return m_regularMetrics->horizontalAdvance(s);
    }
    if (!m_metrics) m_metrics.emplace(font(), dev);
    return m_metrics->horizontalAdvance(s);
}

double SurfaceFont::height(bool regular) const {
    QPaintDevice* dev = m_device ? m_device : defaultDevice();
    if (regular && m_bold) {
        if (!m_regularMetrics) m_regularMetrics.emplace(build(false), dev);
        return m_regularMetrics->height();
    }
    if (!m_metrics) m_metrics.emplace(font(), dev);
    return m_metrics->height();
}

double SurfaceFont::ascent() const {
    QPaintDevice* dev = m_device ? m_device : defaultDevice();
    if (!m_metrics) m_metrics.emplace(font(), dev);
    return m_metrics->ascent();
}

}  // namespace lumivex
