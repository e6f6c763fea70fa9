/*
 * Common base of the chart windows: a canvas and a table that take turns in the same place, with
 * buttons to copy, export, print and save. A derived window prepares its chart data and then calls
 * showResult, which keeps the table and sets up the paging. Screen, printer, PDF and picture
 * output all go through the same drawPage, so they differ only in the surface and the pages asked
 * for. Copy and CSV work from the stored table, not from the widget.
 */
#include "ui/main_window/chart_window.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSaveFile>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

#include "data/list_csv.h"
#include "data/view_reading.h"
#include "drawing/painter_surface.h"
#include "printing/chart_print.h"
#include "printing/print_job.h"
#include "ui/main_window/extras_dialogs.h"
#include "ui/main_window/main_window.h"
#include "ui/widgets/error_report.h"

namespace lumivex {

namespace {

// Returned by reference, so that setLongPeriodQuestionHook and ConfirmLongPeriod work on the same
// object. It is empty until set, which means a message box asks.
std::function<bool(const QString&)>& longPeriodHook() {
    static std::function<bool(const QString&)> hook;
    return hook;
}

}  // namespace

ChartCanvas::ChartCanvas(QWidget* parent) : QWidget(parent) {
    setMinimumSize(480, 320);
}

void ChartCanvas::setDraw(Draw draw) {
    m_draw = std::move(draw);
    update();
}

// Each paint draws the whole chart anew at the current widget size and then copies the image, so a
// resize needs no handling of its own. Without a draw function the surface is shown as created.
void ChartCanvas::paintEvent(QPaintEvent*) {
    PainterSurface surface(width(), height());
    if (m_draw) m_draw(surface);
    QPainter p(this);
    p.drawImage(0, 0, surface.image());
}

// The position is in the canvas's own coordinates, the same ones the chart is drawn in, so a
// receiver can compare it directly with a layout.
void ChartCanvas::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) emit clicked(e->position().x(), e->position().y());
}

ChartWindow::ChartWindow(const QString& title, const QString& fileTag, QWidget* parent)
    : QWidget(parent, Qt::Window), m_fileTag(fileTag) {
    setWindowTitle(title);
    // Closing deletes the window, so a pointer to it must not be kept past that. The menu
    // functions look for an open one with findChild and create a new one otherwise.
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    m_choices = new QHBoxLayout;
    layout->addLayout(m_choices);
    m_canvas = new ChartCanvas(this);
    // drawPage is virtual, but it is called only when the canvas paints, after the derived
    // constructor has finished.
    m_canvas->setDraw([this](DrawingSurface& s) { drawPage(s, shownPage()); });
    layout->addWidget(m_canvas, 1);
    m_tableWidget = new QTableWidget(this);
    m_tableWidget->verticalHeader()->hide();
    m_tableWidget->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tableWidget->setAlternatingRowColors(true);
    m_tableWidget->hide();
    layout->addWidget(m_tableWidget, 1);

    auto* buttons = new QHBoxLayout;
    m_tableButton = new QPushButton(QStringLiteral("Tabelle"), this);
    m_tableButton->setCheckable(true);
    auto* copy = new QPushButton(QStringLiteral("Kopieren"), this);
    auto* exportButton = new QPushButton(QStringLiteral("Exportieren ..."), this);
    auto* print = new QPushButton(QStringLiteral("Drucken"), this);
    auto* pdf = new QPushButton(QStringLiteral("Als PDF speichern ..."), this);
    auto* picture = new QPushButton(QStringLiteral("Bild speichern ..."), this);
    auto* close = new QPushButton(QStringLiteral("Schließen"), this);
    m_pageLabel = new QLabel(QStringLiteral("Seite"), this);
    m_page = new QSpinBox(this);
    m_page->setMinimum(1);
    for (QWidget* b : {static_cast<QWidget*>(m_tableButton), static_cast<QWidget*>(copy),
                       static_cast<QWidget*>(exportButton), static_cast<QWidget*>(print),
                       static_cast<QWidget*>(pdf), static_cast<QWidget*>(picture)})
        buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(m_pageLabel);
    buttons->addWidget(m_page);
    buttons->addWidget(close);
    layout->addLayout(buttons);
    // The page controls stay hidden until showResult finds more than one page.
    m_pageLabel->hide();
    m_page->hide();

    connect(m_tableButton, &QPushButton::toggled, this, [this](bool on) { setTableShown(on); });
    connect(copy, &QPushButton::clicked, this, [this] { copyToClipboard(); });
    connect(exportButton, &QPushButton::clicked, this, [this] { askAndExport(); });
    connect(print, &QPushButton::clicked, this, [this] { printToPrinter(); });
    connect(pdf, &QPushButton::clicked, this, [this] { askAndSavePdf(); });
    connect(picture, &QPushButton::clicked, this, [this] { askAndSavePicture(); });
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    // A new page needs only a repaint, since the draw function reads shownPage each time.
    connect(m_page, &QSpinBox::valueChanged, this, [this](int) { m_canvas->update(); });
    resize(1100, 700);
}

void ChartWindow::setTableShown(bool shown) {
    // Without the blocker setChecked would emit toggled, which calls this method again. Callers
    // other than the button rely on setChecked to keep the button in step.
    const QSignalBlocker block(m_tableButton);
    m_tableButton->setChecked(shown);
    m_tableWidget->setVisible(shown);
    m_canvas->setVisible(!shown);
}

bool ChartWindow::tableShown() const {
    // Asks for the hidden flag rather than isVisible, which would be false for the table as long
    // as the window itself is not shown.
    return !m_tableWidget->isHidden();
}

int ChartWindow::shownPage() const {
    // The spin box counts from 1, pages from 0. The clamp covers a value left over from a longer
    // result: value 5 with three pages gives clamp(4, 0, 2) = 2. A page count of 0 gives page 0.
    return std::clamp(m_page->value() - 1, 0, std::max(0, pageCount() - 1));
}

void ChartWindow::showPage(int page) {
    m_page->setValue(page + 1);
}

// To be called after the derived window has stored its new chart data, because pageCount and the
// repaint read it.
void ChartWindow::showResult(ViewTable table) {
    m_table = std::move(table);
    m_tableWidget->clear();
    m_tableWidget->setColumnCount(static_cast<int>(m_table.header.size()));
    m_tableWidget->setHorizontalHeaderLabels(m_table.header);
    m_tableWidget->setRowCount(static_cast<int>(m_table.rows.size()));
    for (size_t r = 0; r < m_table.rows.size(); ++r)
        for (int c = 0; c < m_table.rows[r].size(); ++c)
            m_tableWidget->setItem(static_cast<int>(r), c, new QTableWidgetItem(m_table.rows[r][c]));
    m_tableWidget->resizeColumnsToContents();
    const int pages = pageCount();
    // Lowering the maximum also pulls the current page back into range, so a shorter result shows
    // its last page.
    m_page->setMaximum(std::max(1, pages));
    m_page->setVisible(pages > 1);
    m_pageLabel->setVisible(pages > 1);
    m_canvas->update();
}

void ChartWindow::copyToClipboard() {
    QApplication::clipboard()->setText(ViewTableClipboardText(m_table));
}

Status ChartWindow::exportCsv(const QString& file) {
    QSaveFile out(file);
    const QByteArray bytes = ViewTableCsvBytes(m_table);
    Status st;
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // open or a short write leaves an existing file as it was. The chain stops at the first step
    // that fails.
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit())
        st = Error(ListCsvError::Write, file + QStringLiteral(": ") + out.errorString());
    if (!st.ok()) showFailure(QStringLiteral("Exportieren"), st);
    return st;
}

Status ChartWindow::printToPrinter() {
    if (!PrinterCheck()) {
        ShowErrorBox(this, QString::fromLatin1(kDriverMissingText), QString::fromLatin1(kDriverMissingTitle));
        // The message is empty because the box above has already told the user; the caller still
        // gets the error.
        return Error(PrintJobError::NoPrinter, QString());
    }
    // Prints every page, whichever one is on the screen.
    const Status st = PrintChartPages([this](DrawingSurface& s, int page) { drawPage(s, page); }, pageCount(),
                                      PrintTarget::printer(CurrentPrinterName()));
    if (!st.ok()) showFailure(QStringLiteral("Drucken"), st);
    return st;
}

// Same pages as printToPrinter, but without the printer check, as no printer is involved.
Status ChartWindow::printToPdf(const QString& file) {
    const Status st = PrintChartPages([this](DrawingSurface& s, int page) { drawPage(s, page); }, pageCount(),
                                      PrintTarget::pdf(file));
    if (!st.ok()) showFailure(QStringLiteral("Als PDF speichern"), st);
    return st;
}

Status ChartWindow::savePicture(const QString& file) {
    const Status st =
        SaveChartPicture([this](DrawingSurface& s, int page) { drawPage(s, page); }, shownPage(), file);
    if (!st.ok()) showFailure(QStringLiteral("Bild speichern"), st);
    return st;
}

void ChartWindow::askAndExport() {
    const QString file = AskSaveFileName(
        this, windowTitle() + QStringLiteral(" exportieren"), kCsvFileFilter, QStringLiteral("csv"),
        SuggestedChildFileName(parentWidget(), m_fileTag, QStringLiteral(".csv")));
    // An empty name means that no file was chosen, and nothing is written.
    if (!file.isEmpty()) exportCsv(file);
}

void ChartWindow::askAndSavePdf() {
    const QString file =
        AskSaveFileName(this, QStringLiteral("Als PDF speichern"), kPdfFileFilter, QStringLiteral("pdf"),
                        SuggestedChildFileName(parentWidget(), m_fileTag, QStringLiteral(".pdf")));
    if (!file.isEmpty()) printToPdf(file);
}

void ChartWindow::askAndSavePicture() {
    const QString file =
        AskSaveFileName(this, QStringLiteral("Bild speichern"), kPictureFileFilter, QStringLiteral("bild"),
                        SuggestedChildFileName(parentWidget(), m_fileTag, QStringLiteral(".png")));
    if (!file.isEmpty()) savePicture(file);
}

void ChartWindow::showFailure(const QString& what, const Status& st) {
    ShowErrorBox(this, what + QStringLiteral(" ist fehlgeschlagen: ") + st.error().message.trimmed());
}

void followLoadInChartWindows(MainWindow& w) {
    for (ChartWindow* c : w.findChildren<ChartWindow*>())
        if (c->isVisible()) {
            // Override cursors form a stack, so each set needs its restore, also when follow
            // returns early.
            QApplication::setOverrideCursor(Qt::WaitCursor);
            c->follow(w);
            QApplication::restoreOverrideCursor();
        }
}

bool ConfirmLongPeriod(QWidget* parent, double start, double end) {
    // Periods up to the limit pass without a question.
    if (!LongerThanTenYears(start, end)) return true;
    const QString question = QStringLiteral(
        "Der Zeitraum ist länger als zehn Jahre. Das Lesen kann lange dauern. Trotzdem anzeigen?");
    if (longPeriodHook()) return longPeriodHook()(question);
    // Only an explicit yes goes on; closing the box counts as no.
    return QMessageBox::question(parent, QStringLiteral("Lumivex"), question) == QMessageBox::Yes;
}

// An empty function brings the message box back.
void setLongPeriodQuestionHook(std::function<bool(const QString&)> hook) {
    longPeriodHook() = std::move(hook);
}

}  // namespace lumivex
