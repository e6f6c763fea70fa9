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
    m_bold = bold;
}

void SurfaceFont::setItalic(bool italic) {
    if (italic == m_italic) return;
    m_italic = italic;
    invalidate();
}

void SurfaceFont::invalidate() {
    for (auto& f : m_fonts) f.reset();
    for (auto& m : m_metrics) m.reset();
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

const QFont& SurfaceFont::fontOf(bool bold) const {
    std::optional<QFont>& f = m_fonts[bold ? 1 : 0];
    if (!f) f = build(bold);
    return *f;
}

const QFontMetrics& SurfaceFont::metricsOf(bool bold) const {
    std::optional<QFontMetrics>& m = m_metrics[bold ? 1 : 0];
    if (!m) m.emplace(fontOf(bold), m_device ? m_device : defaultDevice());
    return *m;
}

const QFont& SurfaceFont::font() const {
    return fontOf(m_bold);
}

double SurfaceFont::width(const QString& s, bool regular) const {
    return metricsOf(m_bold && !regular).horizontalAdvance(s);
}

double SurfaceFont::height(bool regular) const {
    return metricsOf(m_bold && !regular).height();
}

double SurfaceFont::ascent() const {
    return metricsOf(m_bold).ascent();
}

}  // namespace lumivex
