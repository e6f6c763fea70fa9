#include "ui/main_window/print_menu.h"

#include "ui/main_window/extras_dialogs.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QListWidget>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProgressDialog>
#include <memory>

#include "config/program_data.h"
#include "data/value_list.h"
#include "diagram/polar_sys.h"
#include "printing/print_commands.h"
#include "ui/batch_print/fcprint.h"
#include "ui/main_window/main_window.h"
#include "ui/widgets/error_report.h"

namespace lumivex {
namespace {

// Set while a list is being printed: the progress dialog processes pending
// events, and a second print started from them would run inside the first
// job. Clicks on the print entries meanwhile do nothing.
bool g_listPrinting = false;

// Lists shorter than this print in well under a second; they get only the
// wait cursor, no dialog that would flash up and vanish.
constexpr int kListProgressDialogRows = 1000;

void showError(MainWindow& w, const Error& e) {
    ShowErrorBox(w.dialogParent(), e.message);
}

bool checkPrinter(MainWindow& w) {
    if (PrinterCheck()) return true;
    ShowErrorBox(w.dialogParent(), QString::fromLatin1(kDriverMissingText),
                 QString::fromLatin1(kDriverMissingTitle));
    return false;
}

void printCurrentView(MainWindow& w, const PrintTarget& target) {
    const Status st = PrintCurrentView(w, target);
    if (st.ok()) return;
    if (target.kind == PrintTarget::Kind::Pdf)
        ShowSaveFailedBox(w.dialogParent(), target.name, st.error().message);
    else
        showError(w, st.error());
}

// The batch rows give KS their own limit lines, scale and mean line. LoadData
// afterwards takes the scale and the mean line from the main window, but the
// limit lines only through the change reaction of the limit fields, which
// does not run when the fields already hold the channel's limits; so the
// main window's values as they stood when the window opened are put back
// first, or its diagram would keep the last batch row's lines.
class MainWindowBatchHost : public BatchWindowHost {
public:
    explicit MainWindowBatchHost(MainWindow& w)
        : m_w(w),
          m_limit1(w.KS().Hilfslinie1()),
          m_limit2(w.KS().Hilfslinie2()),
          m_y1Low(w.KS().Y1Low()),
          m_y1High(w.KS().Y1High()),
          m_showMittel(w.KS().showMittel()) {}
    const ProgramData& programData() const override { return m_w.programData(); }
    bool readAcrossYears() const override { return m_w.ReadAcrossYears(); }
    PolarSys& diagram() override { return m_w.KS(); }
    void reloadMainWindow() override {
        PolarSys& ks = m_w.KS();
        ks.setHilfslinie1(m_limit1);
        ks.setHilfslinie2(m_limit2);
        ks.setY1Low(m_y1Low);
        ks.setY1High(m_y1High);
        ks.setShowMittel(m_showMittel);
        m_w.LoadData();
    }

private:
    MainWindow& m_w;
    double m_limit1, m_limit2, m_y1Low, m_y1High;
    bool m_showMittel;
};

}  // namespace

Status PrintCurrentView(MainWindow& w, const PrintTarget& target) {
    if (!w.listViewShown()) return PrintDiagramTo(w.KS(), target);
    g_listPrinting = true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const ProgramData& pd = w.programData();
    ListPrintJob job;
    job.title = pd.HeadText;
    job.channelListEntries = w.selChan()->count();
    job.valueHeadings = ListValueHeadings(pd, job.channelListEntries, w.selectedChannel().value_or(0));
    const ValueListRows rows(w.valueList());
    std::unique_ptr<QProgressDialog> dialog;
    ListPrintProgress progress;
    if (rows.rowCount() >= kListProgressDialogRows) {
        dialog = std::make_unique<QProgressDialog>(QStringLiteral("Liste wird gedruckt ..."), QString(), 0, 0,
                                                   w.dialogParent());
        dialog->setWindowTitle(QStringLiteral("Drucken"));
        dialog->setWindowModality(Qt::WindowModal);
        dialog->setCancelButton(nullptr);
        dialog->setMinimumDuration(0);
        dialog->setAutoClose(false);
        dialog->setAutoReset(false);
        dialog->setValue(0);
        progress = [&dialog](int done, int total) {
            dialog->setMaximum(total);
            dialog->setValue(done);
            QCoreApplication::processEvents();
        };
    }
    const Status st = PrintListTo(job, rows, target, progress);
    dialog.reset();
    QApplication::restoreOverrideCursor();
    g_listPrinting = false;
    return st;
}

bool ListPrintRunning() {
    return g_listPrinting;
}

void menPrint_Click(MainWindow& w) {
    if (g_listPrinting) return;
    if (!checkPrinter(w)) return;
    printCurrentView(w, PrintTarget::printer(CurrentPrinterName()));
}

void menSelP_Click(MainWindow& w) {
    if (g_listPrinting) return;
    const QString current = CurrentPrinterName();
    QPrinter printer(current.isEmpty() ? QPrinterInfo::defaultPrinter() : QPrinterInfo::printerInfo(current));
    QPrintDialog dialog(&printer, w.dialogParent());
    dialog.setWindowTitle(QStringLiteral("Drucker einrichten"));
    if (dialog.exec() != QDialog::Accepted) return;
    const PrintTarget target = DialogPrintTarget(printer);
    if (target.kind == PrintTarget::Kind::Pdf) {
        printCurrentView(w, target);
        return;
    }
    SetCurrentPrinterName(target.name);
    menPrint_Click(w);
}

PrintTarget DialogPrintTarget(const QPrinter& printer) {
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty())
        return PrintTarget::pdf(printer.outputFileName());
    return PrintTarget::printer(printer.printerName());
}

void menCPrint_Click(MainWindow& w) {
    if (g_listPrinting) return;
    // The window also opens without a printer: its "PDF ..." button needs
    // none, and its "Drucken" runs the printer check itself.
    MainWindowBatchHost host(w);
    const PickerValues& p = w.period();
    fCPrint dialog(host, BatchPeriod{p.startDate, p.startTime, p.endDate, p.endTime}, w.dialogParent());
    dialog.exec();
}

void menPdf_Click(MainWindow& w) {
    if (g_listPrinting) return;
    const QString path =
        AskSaveFileName(w.dialogParent(), QStringLiteral("Als PDF speichern"), kPdfFileFilter,
                        QStringLiteral("pdf"), w.suggestedFileName(QStringLiteral(".pdf")));
    if (path.isEmpty()) return;
    printCurrentView(w, PrintTarget::pdf(path));
}

}  // namespace lumivex
