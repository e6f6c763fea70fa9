#include "ui/main_window/windrose_window.h"

#include <algorithm>
#include <cmath>

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QVBoxLayout>
#include "ui/widgets/error_report.h"

#include "config/program_data.h"
#include "data/intervals.h"
#include "data/wind_rose_series.h"
#include "diagram/polar_diagram.h"
#include "diagram/polar_sys.h"
#include "diagram/polar_sys_picture.h"
#include "drawing/painter_surface.h"
#include "printing/print_job.h"
#include "series/wind_rose_fill.h"
#include "ui/main_window/extras_dialogs.h"
#include "ui/main_window/main_window.h"
#include "ui/widgets/polar_sys_widget.h"
#include "util/diag_data.h"

namespace lumivex {

namespace {

// The printout draws the rose at the screen's scale on an image of the
// printable area's size at 96 dpi: the rose's layout has fixed pixel offsets
// (compass letters, footnote) that a larger font scale would push off the
// picture.
constexpr double kScreenDpi = 96.0;

}  // namespace

Status PrintWindRose(PolarSys& rose, const PrintTarget& target) {
    QPrinter printer(QPrinter::HighResolution);
    if (target.kind == PrintTarget::Kind::Pdf) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(target.name);
    } else {
        if (!InstalledPrinterNames().contains(target.name))
            return Error(PrintJobError::NoPrinter, target.name);
        printer.setPrinterName(target.name);
    }
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Landscape);
    printer.setDocName(QStringLiteral("Windrose"));

    const QRect page = printer.pageRect(QPrinter::DevicePixel).toRect();
    const double toScreen = kScreenDpi / printer.resolution();
    const int w = static_cast<int>(page.width() * toScreen);
    const int h = static_cast<int>(page.height() * toScreen);
    PainterSurface picture(w, h);
    picture.SetBackColor(rose.BgCol());
    rose.Paint(picture);

    QPainter painter;
    if (!painter.begin(&printer)) return Error(PrintJobError::CannotStart, target.name);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRect(0, 0, page.width(), page.height()), picture.image());
    if (!painter.end()) return Error(PrintJobError::CannotStart, target.name);
    if (target.kind == PrintTarget::Kind::Pdf && QFileInfo(target.name).size() <= 0)
        return Error(PrintJobError::NotWritten, target.name);
    return {};
}

namespace {
// An interval as the interval list names it ("1 Minute", "10 Minuten",
// "1 Stunde", "1 Tag"); a length the list does not offer in minutes.
QString intervalWords(int32_t minutes) {
    const QString text = IntervalText(minutes);
    return text.isEmpty() ? QStringLiteral("%1 Minuten").arg(minutes) : text;
}
}  // namespace

WindroseWindow::WindroseWindow(QWidget* parent)
    : QWidget(parent, Qt::Window),
      m_data(std::make_unique<DiagData>()),
      m_rose(std::make_unique<PolarSys>(*m_data)) {
    setWindowTitle(QStringLiteral("Windrose"));
    setAttribute(Qt::WA_DeleteOnClose);
    m_rose->Clear();
    m_rose->setDiagTyp(1);

    auto* layout = new QVBoxLayout(this);
    m_widget = new PolarSysWidget(*m_rose, this);
    m_widget->setMinimumSize(kLeastRoseWidth, 240);
    layout->addWidget(m_widget, 1);
    m_info = new QLabel(this);
    layout->addWidget(m_info);

    auto* buttons = new QHBoxLayout;
    auto* print = new QPushButton(QStringLiteral("Drucken"), this);
    auto* pdf = new QPushButton(QStringLiteral("Als PDF speichern ..."), this);
    auto* pic = new QPushButton(QStringLiteral("Bild speichern ..."), this);
    auto* close = new QPushButton(QStringLiteral("Schließen"), this);
    buttons->addWidget(print);
    buttons->addWidget(pdf);
    buttons->addWidget(pic);
    buttons->addStretch(1);
    buttons->addWidget(close);
    layout->addLayout(buttons);
    connect(print, &QPushButton::clicked, this, [this] { printToPrinter(); });
    connect(pdf, &QPushButton::clicked, this, [this] { askAndSavePdf(); });
    connect(pic, &QPushButton::clicked, this, [this] { askAndSavePicture(); });
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    resize(620, 600);
}

WindroseWindow::~WindroseWindow() {
    // The widget refers to the component: it goes first.
    delete m_widget;
}

QString WindroseWindow::infoText() const {
    return m_info->text();
}

bool WindroseWindow::load(const ProgramData& pd, int32_t chan, DayNumber start, DayNumber end,
                          int32_t interval) {
    m_rose->setFrameColor(pd.FrameColor);
    m_rose->setHeadTextColor(pd.HeadTextColor);
    const std::optional<WindRoseSeries> series = BuildWindRoseSeries(pd, chan, start, end, interval);
    if (!series) {
        m_rose->Clear();
        m_pairs = m_calm = 0;
        m_info->clear();
        return false;
    }
    FillWindRose(*m_rose, *series, start, end);
    keepFootnoteClearOfTheSouthLetter();
    m_pairs = series->count();
    m_calm = series->calm;
    m_info->setText(QStringLiteral("%1 Intervalle zu %2, davon %3 Windstille (unter %4)")
                        .arg(m_pairs)
                        .arg(intervalWords(interval))
                        .arg(m_calm)
                        .arg(QLocale().toString(kCalmSpeed)));
    return true;
}

void WindroseWindow::keepFootnoteClearOfTheSouthLetter() {
    // The footnote ends 8 pixels left of the right edge; the "S" starts 3
    // pixels left of the middle and is at most kSouthLetterRoom wide.
    const double footnote = m_widget->Picture()->TextWidth(m_rose->Fussnote());
    const int least = static_cast<int>(std::ceil(2.0 * (footnote + 8.0 + kSouthLetterRoom)));
    m_widget->setMinimumWidth(std::max(kLeastRoseWidth, least));
}

Status WindroseWindow::printToPrinter() {
    if (!PrinterCheck()) {
        ShowErrorBox(this, QString::fromLatin1(kDriverMissingText), QString::fromLatin1(kDriverMissingTitle));
        return Error(PrintJobError::NoPrinter, QString());
    }
    const Status st = PrintWindRose(*m_rose, PrintTarget::printer(CurrentPrinterName()));
    if (!st.ok()) showFailure(QStringLiteral("Drucken"), st);
    return st;
}

Status WindroseWindow::printToPdf(const QString& file) {
    const Status st = PrintWindRose(*m_rose, PrintTarget::pdf(file));
    if (!st.ok()) showFailure(QStringLiteral("Als PDF speichern"), st);
    return st;
}

Status WindroseWindow::savePicture(const QString& file) {
    const Status st = SavePicture(*m_rose, file);
    if (!st.ok()) showFailure(QStringLiteral("Bild speichern"), st);
    return st;
}

void WindroseWindow::askAndSavePdf() {
    const QString file = AskSaveFileName(
        this, QStringLiteral("Als PDF speichern"), kPdfFileFilter, QStringLiteral("pdf"),
        SuggestedChildFileName(parentWidget(), QStringLiteral("Windrose"), QStringLiteral(".pdf")));
    if (!file.isEmpty()) printToPdf(file);
}

void WindroseWindow::askAndSavePicture() {
    const QString file = AskSaveFileName(
        this, QStringLiteral("Bild speichern"), kPictureFileFilter, QStringLiteral("bild"),
        SuggestedChildFileName(parentWidget(), QStringLiteral("Windrose"), QStringLiteral(".png")));
    if (!file.isEmpty()) savePicture(file);
}

void WindroseWindow::showFailure(const QString& what, const Status& st) {
    ShowErrorBox(this, what + QStringLiteral(" ist fehlgeschlagen: ") + st.error().message.trimmed());
}

}  // namespace lumivex
