/*
 * Computes the statistics of one channel over a period, shows them as a two-column table and gives
 * the same lines to the clipboard, a CSV file, a printer or a PDF. load fills m_stats and m_lines,
 * and the output actions read only m_lines, so they match the table as of the last load. The
 * functions at the end connect this to the main window: they pass its channel, period and interval
 * to load, the menu function creating the window when needed and the follow function refreshing
 * only a visible one.
 */
#include "ui/main_window/statistics_window.h"

#include <QApplication>
#include <QClipboard>
#include <QDate>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QSaveFile>
#include <QTableWidget>
#include <QVBoxLayout>

#include "config/program_data.h"
#include "data/list_csv.h"
#include "data/value_list.h"
#include "data/year_spanning_read.h"
#include "printing/print_job.h"
#include "ui/main_window/extras_dialogs.h"
#include "ui/main_window/main_window.h"
#include "ui/main_window/precision_menu.h"
#include "ui/widgets/error_report.h"

namespace lumivex {

namespace {

// The share of a day's minutes that makes it count, as the command line's
// default has it.
constexpr double kDayCapturePercent = 75;

}  // namespace

// Draws all lines on a single page from top to bottom, y holding the upper edge of the next line.
// Printer and PDF share the whole layout and differ only in the setup at the start and the file
// check at the end.
Status PrintStatistics(const std::vector<StatisticsLine>& lines, const PrintTarget& target) {
    QPrinter printer(QPrinter::HighResolution);
    if (target.kind == PrintTarget::Kind::Pdf) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(target.name);
    } else {
        // A name that is not installed ends here, before a document is started.
        if (!InstalledPrinterNames().contains(target.name))
            return Error(PrintJobError::NoPrinter, target.name);
        printer.setPrinterName(target.name);
    }
    // The page is set up before anything is measured, since the page rectangle below depends on
    // size and orientation.
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Portrait);
    printer.setDocName(QStringLiteral("Statistik"));

    QPainter painter;
    if (!painter.begin(&printer)) return Error(PrintJobError::CannotStart, target.name);
    // Only width and height are used: the painter's origin already lies at the corner of the
    // printable area, so the 15 mm below come on top of the printer's own margins.
    const QRect page = printer.pageRect(QPrinter::DevicePixel).toRect();
    // Device pixels per millimetre; at 1200 dpi that is 47.24, which makes the 15 mm margin 708
    // pixels.
    const double mm = printer.resolution() / 25.4;
    const int left = static_cast<int>(15 * mm);
    const int width = page.width() - 2 * left;
    int y = static_cast<int>(15 * mm);

    QFont title(QStringLiteral("Arial"), 16, QFont::Bold);
    painter.setFont(title);
    const int titleHeight = painter.fontMetrics().height();
    painter.drawText(QRect(left, y, width, titleHeight), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("Statistik"));
    y += titleHeight + static_cast<int>(6 * mm);

    // The lines fill one page: the font shrinks when many lines would not fit.
    const int room = page.height() - y - static_cast<int>(15 * mm);
    int points = 11;
    QFont body(QStringLiteral("Arial"), points);
    painter.setFont(body);
    // Tests the same line height of 1.5 times the font height that is used for drawing. With a
    // font height of 200 and 27 lines, 300 * 27 = 8100 pixels are compared with room. The size
    // goes down to 6 points at the least.
    while (points > 6 &&
           static_cast<qsizetype>(painter.fontMetrics().height() * 3 / 2) * std::ssize(lines) > room) {
        body.setPointSize(--points);
        painter.setFont(body);
    }
    const int lineHeight = painter.fontMetrics().height() * 3 / 2;
    // The captions get 55 % of the width, the values the rest. Multiplying first keeps the integer
    // division from losing the fraction.
    const int labelWidth = width * 11 / 20;
    for (size_t i = 0; i < lines.size(); ++i) {
        // The heading (channel, period, interval) apart from the figures.
        if (i == 3) y += lineHeight / 2;
        const QRect labelBox(left, y, labelWidth, lineHeight);
        const QRect valueBox(left + labelWidth, y, width - labelWidth, lineHeight);
        painter.drawText(labelBox, Qt::AlignLeft | Qt::AlignVCenter, lines[i].label);
        painter.drawText(valueBox, Qt::AlignLeft | Qt::AlignVCenter, lines[i].value);
        // Width 0 is a cosmetic pen, one pixel wide at every resolution.
        painter.setPen(QPen(QColor(200, 200, 200), 0));
        painter.drawLine(left, y + lineHeight, left + width, y + lineHeight);
        // Text is drawn with the pen too, so without this the following lines would come out grey.
        painter.setPen(Qt::black);
        y += lineHeight;
    }
    // Ended explicitly and not by the destructor, to get the result and to have the PDF finished
    // before its size is looked at.
    if (!painter.end()) return Error(PrintJobError::CannotStart, target.name);
    if (target.kind == PrintTarget::Kind::Pdf && QFileInfo(target.name).size() <= 0)
        return Error(PrintJobError::NotWritten, target.name);
    return {};
}

// Qt::Window makes it a window of its own although it has a parent, which still owns it.
StatisticsWindow::StatisticsWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    setWindowTitle(QStringLiteral("Statistik"));
    // Closing deletes the window together with its last figures; the next menu click builds a new
    // one.
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    m_table = new QTableWidget(0, 2, this);
    m_table->setHorizontalHeaderLabels({QStringLiteral("Kennwert"), QStringLiteral("Wert")});
    m_table->verticalHeader()->hide();
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setAlternatingRowColors(true);
    m_table->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    m_table->horizontalHeader()->setStretchLastSection(true);
    // Rows as high as a line of text needs, so that all figures fit at once.
    m_table->verticalHeader()->setDefaultSectionSize(m_table->fontMetrics().height() + 8);
    layout->addWidget(m_table, 1);
    m_note = new QLabel(this);
    m_note->setWordWrap(true);
    // Hidden until load has something to say, so that it takes no room from the table.
    m_note->hide();
    layout->addWidget(m_note);

    auto* buttons = new QHBoxLayout;
    auto* copy = new QPushButton(QStringLiteral("Kopieren"), this);
    auto* exportCsvButton = new QPushButton(QStringLiteral("Exportieren ..."), this);
    auto* print = new QPushButton(QStringLiteral("Drucken"), this);
    auto* pdf = new QPushButton(QStringLiteral("Als PDF speichern ..."), this);
    auto* close = new QPushButton(QStringLiteral("Schließen"), this);
    buttons->addWidget(copy);
    buttons->addWidget(exportCsvButton);
    buttons->addWidget(print);
    buttons->addWidget(pdf);
    buttons->addStretch(1);
    buttons->addWidget(close);
    layout->addLayout(buttons);
    connect(copy, &QPushButton::clicked, this, [this] { copyToClipboard(); });
    connect(exportCsvButton, &QPushButton::clicked, this, [this] { askAndExport(); });
    connect(print, &QPushButton::clicked, this, [this] { printToPrinter(); });
    connect(pdf, &QPushButton::clicked, this, [this] { askAndSavePdf(); });
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    // Room for the heading and the figures of a channel without scrolling.
    const int rows = 3 + 24;
    // Each of the 27 rows counts with the section height set above: a font height of 16 gives 27 *
    // 24 = 648 pixels, to which the header, the button row and 40 pixels for spacing are added.
    resize(560, m_table->horizontalHeader()->sizeHint().height() +
                    rows * (m_table->fontMetrics().height() + 8) + copy->sizeHint().height() + 40);
}

// Replaces the whole content. The order matters: the statistics come first because heading,
// decimals and figures are derived from them, then the lines, then the table and the note.
// Repeated calls are fine, as nothing of the former load is kept except the choice of decimals.
void StatisticsWindow::load(const ProgramData& pd, std::optional<int32_t> chan, DayNumber start,
                            DayNumber end, int32_t interval, bool acrossYears, const QString& intervalText) {
    ++m_loads;
    StatisticsRequest r;
    // -1 stands for no selected channel. The statistics are built all the same, and the note gives
    // the reason.
    r.chan = chan.value_or(-1);
    r.start = start;
    r.end = end;
    r.interval = interval;
    r.capturePercent = kDayCapturePercent;
    r.calmShare = true;
    m_stats = BuildChannelStatistics(pd, r, acrossYears);
    m_lines = StatisticsHeading(m_stats, start, end, intervalText);
    // Gets the same percentage as the request, so that the lines and the computation agree on
    // which days count.
    const std::vector<StatisticsLine> figures = StatisticsLines(
        m_stats, kDayCapturePercent, QLocale(), StatisticsDecimals(m_stats, m_decimalsChoice));
    // The heading must stay in front and three lines long: the bold captions below and the gap
    // before index 3 in PrintStatistics both go by the position.
    m_lines.insert(m_lines.end(), figures.begin(), figures.end());

    // Also removes surplus rows when the former load had more lines.
    m_table->setRowCount(static_cast<int>(m_lines.size()));
    for (size_t i = 0; i < m_lines.size(); ++i) {
        auto* label = new QTableWidgetItem(m_lines[i].label);
        auto* value = new QTableWidgetItem(m_lines[i].value);
        if (i < 3) {
            QFont bold = label->font();
            bold.setBold(true);
            label->setFont(bold);
        }
        // The table takes ownership of the item and deletes the one it replaces, so following
        // loads do not pile up items.
        m_table->setItem(static_cast<int>(i), 0, label);
        m_table->setItem(static_cast<int>(i), 1, value);
    }
    // The missing channel is tested first, so that it is not reported as a missing file. The hint
    // about the year comes last, as it matters only when values were read.
    QString note;
    if (!chan)
        note = QStringLiteral("Es ist kein Kanal gewählt.");
    else if (!m_stats.read)
        note = QStringLiteral("Keine Messwerte: die Datei %1 fehlt.").arg(m_stats.read.error().file);
    else if (pd.ConfType == 1 && !acrossYears && PeriodPassesStartYear(start, end)) {
        // The figures cover what the diagram has loaded: the start year only.
        const CivilDate last = civilDateOf(StartYearLastDay(start));
        note =
            QStringLiteral("Werte nach dem %1 sind nicht enthalten (Ansicht → Über Jahresgrenzen lesen).")
                .arg(
                    QDate(last.year, last.month, last.day).toString(fourDigitYearShortDateFormat(QLocale())));
    }
    m_note->setText(note);
    m_note->setVisible(!note.isEmpty());
}

QString StatisticsWindow::noteText() const {
    return m_note->text();
}

void StatisticsWindow::copyToClipboard() {
    // Takes all lines, whatever rows are selected in the table.
    QApplication::clipboard()->setText(StatisticsClipboardText(m_lines));
}

Status StatisticsWindow::exportCsv(const QString& file) {
    // QSaveFile writes to a temporary file and replaces the target only at commit, so a failed
    // export leaves an existing file as it was.
    QSaveFile out(file);
    const QByteArray bytes = StatisticsCsvBytes(m_lines);
    Status st;
    // The conditions run in this order and stop at the first failure; after a short write commit
    // is not reached and the temporary file is dropped.
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit())
        st = Error(ListCsvError::Write, out.errorString(), file);
    if (!st.ok()) ShowSaveFailedBox(this, file, st.error().message);
    return st;
}

Status StatisticsWindow::printToPrinter() {
    if (!PrinterCheck()) {
        // The message is shown here, so a caller must not report the returned error a second time.
        ShowErrorBox(this, QString::fromLatin1(kDriverMissingText), QString::fromLatin1(kDriverMissingTitle));
        return Error(PrintJobError::NoPrinter, QString());
    }
    const Status st = PrintStatistics(m_lines, PrintTarget::printer(CurrentPrinterName()));
    if (!st.ok()) showFailure(QStringLiteral("Drucken"), st);
    return st;
}

Status StatisticsWindow::printToPdf(const QString& file) {
    const Status st = PrintStatistics(m_lines, PrintTarget::pdf(file));
    if (!st.ok()) ShowSaveFailedBox(this, file, st.error().message);
    return st;
}

void StatisticsWindow::askAndExport() {
    const QString file = AskSaveFileName(
        this, QStringLiteral("Statistik exportieren"), kCsvFileFilter, QStringLiteral("csv"),
        SuggestedChildFileName(parentWidget(), QStringLiteral("Statistik"), QStringLiteral(".csv")));
    // An empty name ends the action without writing. The status can be ignored because exportCsv
    // shows its own message.
    if (!file.isEmpty()) exportCsv(file);
}

void StatisticsWindow::askAndSavePdf() {
    const QString file = AskSaveFileName(
        this, QStringLiteral("Als PDF speichern"), kPdfFileFilter, QStringLiteral("pdf"),
        SuggestedChildFileName(parentWidget(), QStringLiteral("Statistik"), QStringLiteral(".pdf")));
    if (!file.isEmpty()) printToPdf(file);
}

void StatisticsWindow::showFailure(const QString& what, const Status& st) {
    // Trimmed, so that white space around the message does not end up in the box.
    ShowErrorBox(this, what + QStringLiteral(" ist fehlgeschlagen: ") + st.error().message.trimmed());
}

namespace {

void loadFromMainWindow(MainWindow& w, StatisticsWindow& s) {
    // Override cursors are stacked, so this call needs exactly one restore after the load.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Has to precede load, which formats the figures with the choice. Without a precision control
    // the former choice stays.
    if (const PrecisionControl* precision = precisionControl(w)) s.setDecimalsChoice(precision->choice());
    s.load(w.programData(), w.selectedChannel(), w.period().start(), w.period().end(), w.IntervalMinutes(),
           w.ReadAcrossYears(), w.intervalText());
    QApplication::restoreOverrideCursor();
}

}  // namespace

void menStatistik_Click(MainWindow& w) {
    // Looks for an existing child first, which keeps it to one window for each main window and
    // brings that one to the front with new figures.
    StatisticsWindow* s = w.findChild<StatisticsWindow*>();
    if (!s) s = new StatisticsWindow(&w);
    // Loaded before it is shown, so that a new window does not appear empty.
    loadFromMainWindow(w, *s);
    s->show();
    s->raise();
    s->activateWindow();
}

void followLoadInStatisticsWindow(MainWindow& w) {
    StatisticsWindow* s = w.findChild<StatisticsWindow*>();
    // Does not create a window; without a visible one, a load of the main window costs no
    // statistics run.
    if (s && s->isVisible()) loadFromMainWindow(w, *s);
}

}  // namespace lumivex
