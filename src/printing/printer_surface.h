#pragma once

#include <QPainter>
#include <memory>

#include "drawing/painter_surface_base.h"

class QPrinter;

namespace lumivex {

// A printer page as a drawing surface: the printable area of the QPrinter
// (also a PDF-output printer), in device pixels until SetUnitsMillimetres or
// SetUserScale. Millimetres use the printer's resolution() / 25.4; fonts
// keep their point size at the printer's resolution. Text is measured in the
// current font, bold included. The painter begins with the first drawing
// call; EndDocument ends it and so sends the job. The printer is the
// caller's and outlives the surface.
class PrinterSurface : public PainterSurfaceBase {
public:
    explicit PrinterSurface(QPrinter& printer);
    ~PrinterSurface() override;

    QPrinter& printer() { return m_printer; }
    // True while a document is open (something drawn, not yet ended).
    bool isPrinting() const { return m_painter != nullptr; }

    void SetLandscape() override;
    void NewPage() override;
    void EndDocument() override;
    // Empty when no printer is installed.
    QString PrinterName() const override;

protected:
    QPainter& painter() override;
    double deviceWidth() const override;
    double deviceHeight() const override;
    double deviceDpiX() const override;
    double deviceDpiY() const override;
    bool reducesCurves() const override { return true; }

private:
    QPrinter& m_printer;
    std::unique_ptr<QPainter> m_painter;
};

}  // namespace lumivex
