/*
 * Prints a wind rose on a landscape A4 page by drawing it as a picture at screen resolution and
 * then scaling that picture up to the printer's pixels. RosePagePixels gives the picture size for
 * the same page setup without needing an installed printer, and PrintRosePage prints to a queue or
 * a PDF file.
 */
#include "printing/rose_print.h"

#include <QFileInfo>
#include <QPainter>
#include <QPrinter>

#include "diagram/polar_sys.h"
#include "drawing/painter_surface.h"
#include "series/rose_picture.h"

namespace lumivex {

namespace {

// The rose's layout has fixed pixel offsets (compass letters, footnote)
// that a printer's resolution would make tiny: it is drawn at the screen's.
constexpr double kScreenDpi = 96.0;

// Has to run before pixelsOf, because page size and orientation decide the rectangle measured
// there.
void setUpPage(QPrinter& printer) {
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Landscape);
    printer.setDocName(QStringLiteral("Windrose"));
}

// At 1200 dpi the factor is 96 / 1200 = 0.08, so 13000 device pixels become 1040; fractions are
// cut off.
RosePageSize pixelsOf(const QPrinter& printer) {
    const QRect page = printer.pageRect(QPrinter::DevicePixel).toRect();
    const double toScreen = kScreenDpi / printer.resolution();
    return {static_cast<int>(page.width() * toScreen), static_cast<int>(page.height() * toScreen)};
}

}  // namespace

RosePageSize RosePagePixels() {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    setUpPage(printer);
    return pixelsOf(printer);
}

Status PrintRosePage(const RoseModel& model, PolarSys& rose, const PrintTarget& target) {
    QPrinter printer(QPrinter::HighResolution);
    if (target.kind == PrintTarget::Kind::Pdf) {
        if (Status writable = checkPdfWritable(target.name); !writable) return writable;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(target.name);
    } else {
        if (!InstalledPrinterNames().contains(target.name))
            return Error(PrintJobError::NoPrinter, target.name);
        printer.setPrinterName(target.name);
    }
    setUpPage(printer);

    const RosePageSize size = pixelsOf(printer);
    PainterSurface picture(size.width, size.height);
    picture.SetBackColor(rose.BgCol());
    DrawRosePicture(model, rose, picture);

    // Both sides scale by the same factor, so the circles stay circles on
    // paper.
    const double toPrinter = printer.resolution() / kScreenDpi;
    const QRect page(0, 0, qRound(size.width * toPrinter), qRound(size.height * toPrinter));
    QPainter painter;
    if (!painter.begin(&printer)) return Error(PrintJobError::CannotStart, target.name);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(page, picture.image());
    if (!painter.end()) return Error(PrintJobError::CannotStart, target.name);
    // QFileInfo gives size 0 for a file that does not exist, so this catches a missing file as
    // well as an empty one.
    if (target.kind == PrintTarget::Kind::Pdf && QFileInfo(target.name).size() <= 0)
        return Error(PrintJobError::NotWritten, target.name);
    return {};
}

}  // namespace lumivex
