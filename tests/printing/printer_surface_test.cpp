/*
 * Draws and measures on a PrinterSurface over a QPrinter that writes an A4 PDF, and compares the
 * results with what Qt reports and with the file produced. Units are set to millimetres before any
 * measuring or drawing, since the expected numbers are in that unit. The page count is read from
 * the PDF only after the document has ended.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "printing/printer_surface.h"

namespace lumivex {
namespace {

struct PdfPrinter {
    QTemporaryDir dir;
    QPrinter printer{QPrinter::HighResolution};
    QString path;
    PdfPrinter() {
        path = dir.filePath("page.pdf");
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        printer.setPageSize(QPageSize(QPageSize::A4));
    }
    int pages() const {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly)) return -1;
        const QString pdf = QString::fromLatin1(f.readAll());
        // The lookahead leaves out "/Type /Pages", the page tree node, which would otherwise add
        // to the count. An unreadable file gives -1, which no expected count equals.
        return static_cast<int>(pdf.count(QRegularExpression("/Type\\s*/Page(?![a-zA-Z])")));
    }
};

TEST(PrinterSurface, MillimetresLandscapeAndUserScale) {
    PdfPrinter pdf;
    PrinterSurface page(pdf.printer);
    page.SetUnitsMillimetres();
    page.SetLandscape();
    // Read after SetLandscape, because pageRect follows the orientation.
    const QRectF mm = pdf.printer.pageRect(QPrinter::Millimeter);
    const double SW = page.SurfaceWidth(), SH = page.SurfaceHeight();
    EXPECT_NEAR(SW, mm.width(), 0.1);
    EXPECT_NEAR(SH, mm.height(), 0.1);
    EXPECT_GT(SW, SH);  // landscape A4
    // The scale runs from -20 to SH vertically, so the height becomes SH + 20 while the width
    // stays SW. Setting the units again drops the scale.
    page.SetUserScale(0, -20, SW, SH);
    EXPECT_NEAR(page.SurfaceWidth(), SW, 1e-9);
    EXPECT_NEAR(page.SurfaceHeight(), SH + 20, 1e-9);
    page.SetUnits(SurfaceUnits::Millimetres);
    EXPECT_NEAR(page.SurfaceHeight(), SH, 1e-9);
}

TEST(PrinterSurface, TextKeepsItsPointSizeInMillimetres) {
    PdfPrinter pdf;
    PrinterSurface page(pdf.printer);
    page.SetUnitsMillimetres();
    page.SetFontSize(10);
    // 10 pt of DejaVu Sans: 15 px at 96 dpi, about 3.97 mm on any device.
    EXPECT_NEAR(page.TextHeight("X"), 15 * 25.4 / 96, 0.15);
    const double regular = page.TextWidth("Maxima");
    page.SetFontBold(true);
    EXPECT_GT(page.TextWidth("Maxima"), regular);  // measured in the font in force
}

TEST(PrinterSurface, NewPageAndEndDocumentMakeTheDocument) {
    PdfPrinter pdf;
    {
        PrinterSurface page(pdf.printer);
        page.SetUnitsMillimetres();
        page.SetLandscape();
        page.FillBox(10, 10, 50, 20, 0x800000);
        page.SetTextPosition(20, 30);
        page.PrintText("Seite 1");
        // Ends the page with the box and text; the line goes on a second one, hence the two pages
        // expected.
        page.NewPage();
        page.DrawLine(10, 10, 100, 100, 0);
        EXPECT_TRUE(page.isPrinting());
        page.EndDocument();
        EXPECT_FALSE(page.isPrinting());
    }
    EXPECT_EQ(pdf.pages(), 2);
    EXPECT_EQ(pdf.printer.pageLayout().orientation(), QPageLayout::Landscape);
}

}  // namespace
}  // namespace lumivex
