#include "printing/printer_surface.h"

#include <QPageLayout>
#include <QPrinter>
#include <QPrinterInfo>

namespace lumivex {

PrinterSurface::PrinterSurface(QPrinter& printer) : PainterSurfaceBase(false), m_printer(printer) {
    setMetricsDevice(&m_printer);
    SetFontName(QStringLiteral("DejaVu Sans"));
}

PrinterSurface::~PrinterSurface() {
    // A document left open is finished rather than lost.
    EndDocument();
}

void PrinterSurface::SetLandscape() {
    // Before the first page this sets the document's orientation; during
    // printing it applies to the pages that follow.
    m_printer.setPageOrientation(QPageLayout::Landscape);
}

void PrinterSurface::NewPage() {
    // A page that was never drawn on still counts.
    if (painter().isActive()) m_printer.newPage();
}

void PrinterSurface::EndDocument() {
    if (m_painter) {
        if (m_painter->isActive()) m_painter->end();
        m_painter.reset();
    }
}

QString PrinterSurface::PrinterName() const {
    if (QPrinterInfo::availablePrinters().isEmpty()) return QString();
    return m_printer.printerName();
}

QPainter& PrinterSurface::painter() {
    if (!m_painter) {
        m_painter = std::make_unique<QPainter>();
        if (m_painter->begin(&m_printer)) {
            m_painter->setRenderHint(QPainter::Antialiasing, false);
            m_painter->setRenderHint(QPainter::TextAntialiasing, true);
        }
    }
    return *m_painter;
}

double PrinterSurface::deviceWidth() const {
    return m_printer.pageRect(QPrinter::DevicePixel).width();
}
double PrinterSurface::deviceHeight() const {
    return m_printer.pageRect(QPrinter::DevicePixel).height();
}
double PrinterSurface::deviceDpiX() const {
    return m_printer.resolution();
}
double PrinterSurface::deviceDpiY() const {
    return m_printer.resolution();
}

}  // namespace lumivex
