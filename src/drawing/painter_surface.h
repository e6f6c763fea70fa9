#pragma once

#include <QImage>
#include <QPainter>
#include <memory>

#include "drawing/painter_surface_base.h"

namespace lumivex {

// The diagram component's screen picture pb: a QImage in pixels at 96 dpi,
// origin top-left. Text defaults to DejaVu Sans 8 pt (13 px high) and is
// measured in the regular weight. Printer operations do nothing here;
// PrinterName is empty. A new picture is white.
class PainterSurface : public PainterSurfaceBase {
public:
    PainterSurface(int width = 0, int height = 0);
    ~PainterSurface() override;

    // New size in pixels (negative counts as 0); the picture is cleared in
    // the background colour. The drawing state is kept.
    void resize(int width, int height);
    int width() const { return m_image.width(); }
    int height() const { return m_image.height(); }

    // The picture as drawn so far (ends the painter first so that
    // everything drawn is in the image).
    const QImage& image();

    void SetLandscape() override {}
    void NewPage() override {}
    void EndDocument() override {}
    QString PrinterName() const override { return QString(); }

protected:
    QPainter& painter() override;
    double deviceWidth() const override { return m_image.width(); }
    double deviceHeight() const override { return m_image.height(); }
    double deviceDpiX() const override { return 96.0; }
    double deviceDpiY() const override { return 96.0; }
    bool rasterLines(const QLine* lines, size_t count, SurfaceColor color, bool dotted) override;

private:
    void endPainter();

    QImage m_image;
    std::unique_ptr<QPainter> m_painter;
};

}  // namespace lumivex
