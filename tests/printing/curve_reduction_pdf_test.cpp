// The printed diagram with its curves reduced to the device's pixel columns
// against the same page with every segment: rasterized, the painted area is
// the same pixel for pixel, and antialiasing changes nothing away from the
// curve.
#include <gtest/gtest.h>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLocale>
#include <QPageSize>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <cmath>
#include <functional>

#include "drawing/diagram_print.h"
#include "printing/printer_surface.h"
#include "util/day_number.h"
#include "util/diag_data.h"

using namespace lumivex;

namespace {

// A PDF page as the print job gives it (a PDF needs no installed printer),
// with the curves reduced or, as before the reduction, every segment drawn.
class PdfSurface : public PrinterSurface {
public:
    PdfSurface(QPrinter& printer, bool reduce) : PrinterSurface(printer), m_reduce(reduce) {}
    QString PrinterName() const override { return QStringLiteral("PDF"); }

protected:
    bool reducesCurves() const override { return m_reduce; }

private:
    bool m_reduce;
};

constexpr SurfaceColor kCurve = 0xFF;  // red, and nothing else on the page is
constexpr double kStart = 45658;       // 01.01.2025

struct CurveCase {
    const char* name;
    int rows;
    double minutesPerRow;
    double span;  // days shown
    std::function<double(int)> value;
};
void PrintTo(const CurveCase& c, std::ostream* os) {
    *os << c.name;
}

LineDiagramSettings settingsFor(const CurveCase& c) {
    LineDiagramSettings s;
    s.XLow = kStart;
    s.XHigh = kStart + c.span;
    s.Y1Low = s.Y1High = kAutoYRange;
    s.Y1MinLow = 0.005;
    s.D1 = kCurve;
    s.Y1axe = 0x404040;
    s.HeadLine = QStringLiteral("Nordhafen - Staub PM10 [µg/m³]");
    s.HeadLine2 = QStringLiteral("1 Minute Mittelwert");
    s.Einheit = QStringLiteral("µg/m³");
    return s;
}

void printPdf(const QString& path, const CurveCase& c, const DiagData& d, bool reduce) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setFullPage(false);
    printer.setColorMode(QPrinter::Color);
    PdfSurface surface(printer, reduce);
    ASSERT_TRUE(PrintLineDiagram(surface, settingsFor(c), d, c.rows, true).ok());
    surface.EndDocument();
}

// Page 1 as pdftoppm renders it; without vector antialiasing each pixel is
// either painted or not, which shows the painted area itself.
QImage rasterized(const QString& pdf, int dpi, bool antialiased) {
    const QString base = pdf + QStringLiteral("-%1-%2").arg(dpi).arg(antialiased ? "aa" : "plain");
    QStringList args{QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-png"),
                     QStringLiteral("-singlefile")};
    if (!antialiased) args << QStringLiteral("-aaVector") << QStringLiteral("no");
    QProcess p;
    p.start(QStringLiteral("pdftoppm"), args << pdf << base);
    if (!p.waitForFinished(120000) || p.exitCode() != 0) return {};
    return QImage(base + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
}

bool curveLike(QRgb c) {
    return qRed(c) - qGreen(c) > 40 && qRed(c) - qBlue(c) > 40;
}

// Whether a pixel of the curve's colour lies within r pixels of (x, y) in img.
bool nearCurve(const QImage& img, int x, int y, int r) {
    for (int yy = std::max(0, y - r); yy <= std::min(img.height() - 1, y + r); ++yy)
        for (int xx = std::max(0, x - r); xx <= std::min(img.width() - 1, x + r); ++xx)
            if (curveLike(img.pixel(xx, yy))) return true;
    return false;
}

class ReducedCurvePdf : public ::testing::TestWithParam<CurveCase> {};

TEST_P(ReducedCurvePdf, LooksTheSameAtScreenAndPrintResolutions) {
    const CurveCase& c = GetParam();
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    DiagData d;
    d.resize(size_t(c.rows));
    for (int i = 0; i < c.rows; ++i) {
        d.at(0, size_t(i)) = kStart + i * c.minutesPerRow / 1440.0;
        d.at(1, size_t(i)) = c.value(i);
        d.at(2, size_t(i)) = 99999900;
    }
    const QString every = dir.filePath(QStringLiteral("every.pdf"));
    const QString fewer = dir.filePath(QStringLiteral("reduced.pdf"));
    printPdf(every, c, d, false);
    printPdf(fewer, c, d, true);
    EXPECT_LE(QFileInfo(fewer).size(), QFileInfo(every).size());

    for (int dpi : {150, 300}) {
        SCOPED_TRACE(dpi);
        // The painted area is the same, pixel for pixel.
        EXPECT_EQ(rasterized(every, dpi, false), rasterized(fewer, dpi, false));

        // As a reader renders it, antialiased: poppler blends every stroke
        // of a pixel column on its own, so the edge of a curve that the old
        // page drew with dozens of overlapping strokes per column comes out
        // in another shade; away from the curve nothing may change.
        const QImage a = rasterized(every, dpi, true);
        const QImage b = rasterized(fewer, dpi, true);
        ASSERT_FALSE(a.isNull());
        ASSERT_EQ(a.size(), b.size());
        qint64 differing = 0, away = 0, curve = 0;
        for (int y = 0; y < a.height(); ++y) {
            const QRgb* ra = reinterpret_cast<const QRgb*>(a.constScanLine(y));
            const QRgb* rb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
            for (int x = 0; x < a.width(); ++x) {
                if (curveLike(ra[x])) ++curve;
                if (ra[x] == rb[x]) continue;
                ++differing;
                if (!nearCurve(a, x, y, 2) && !nearCurve(b, x, y, 2)) ++away;
            }
        }
        EXPECT_GT(curve, 0) << "the curve must be on the page";
        EXPECT_EQ(away, 0) << "pixels differ away from the curve";
        RecordProperty("shaded_pixels_" + std::to_string(dpi), std::to_string(differing));
    }
}

double noisyDust(int i) {
    return 40 + 15 * std::sin(i / 3000.0) + 8 * std::sin(i / 7.0) + 3 * std::sin(i * 1.7);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReducedCurvePdf,
    ::testing::Values(CurveCase{"year_of_minutes", 525600, 1, 365, noisyDust},
                      CurveCase{"day_of_minutes", 1440, 1, 1, noisyDust},
                      // Missing values (the marker) and zeros break the curve: the gaps
                      // must stay where they are.
                      CurveCase{"month_with_gaps", 44640, 1, 31,
                                [](int i) {
                                    if ((i / 500) % 7 == 3) return 99999900.0;
                                    if (i % 977 < 3) return 0.0;
                                    return noisyDust(i);
                                }},
                      // A wind direction jumps across the whole range from minute to minute.
                      CurveCase{"wind_direction_week", 10080, 1, 7,
                                [](int i) {
                                    return std::fmod(180 + 170 * std::sin(i / 50.0) + 97.0 * (i % 5), 360.0) +
                                           1;
                                }}),
    [](const ::testing::TestParamInfo<CurveCase>& i) { return std::string(i.param.name); });

}  // namespace
