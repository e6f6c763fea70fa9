/*
 * Runs the report from the menu click to the status message: the dialog asks for content and
 * target, the window's channel, period and interval go into a job, and the job becomes a document
 * whose page count is known before anything is printed. Only then is a PDF name asked for and the
 * document sent. Each cancelled step returns before any output. The dialog can be answered by a
 * hook instead of the user.
 */
#include "ui/main_window/report_menu.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QVBoxLayout>

#include "config/program_data.h"
#include "lumivex_version.h"
#include "printing/print_job.h"
#include "printing/report_print.h"
#include "ui/main_window/extras_dialogs.h"
#include "ui/main_window/main_window.h"
#include "ui/main_window/precision_menu.h"
#include "ui/widgets/error_report.h"

namespace lumivex {

namespace {
ReportDialog::ModalHook& modalHook() {
    // A static inside the function gives run() and setModalHook() one shared hook, constructed on
    // first use.
    static ReportDialog::ModalHook hook;
    return hook;
}

void tell(MainWindow& w, const QString& text) {
    QMessageBox::information(w.dialogParent(), QStringLiteral("Lumivex"), QStringLiteral("Bericht: ") + text);
}
}  // namespace

ReportDialog::ReportDialog(QWidget* parent, bool valuesByDefault, const QString& printerName)
    : QDialog(parent) {
    setWindowTitle(QStringLiteral("Bericht"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(
        QStringLiteral(
            "Der Bericht zeigt Diagramm, Statistik und Tageswerte des gewählten Kanals im Zeitraum."),
        this));
    m_values = new QCheckBox(QStringLiteral("&Intervallwerte aufnehmen"), this);
    m_values->setChecked(valuesByDefault);
    layout->addWidget(m_values);
    m_pdf = new QRadioButton(QStringLiteral("Als &PDF-Datei speichern"), this);
    m_printer =
        new QRadioButton(printerName.isEmpty() ? QStringLiteral("&Drucken (kein Drucker eingerichtet)")
                                               : QStringLiteral("&Drucken auf %1").arg(printerName),
                         this);
    // An empty printer name leaves only the PDF choice, so an accepted dialog never asks for a
    // printer that is not there.
    m_printer->setEnabled(!printerName.isEmpty());
    m_pdf->setChecked(true);
    layout->addWidget(m_pdf);
    layout->addWidget(m_printer);
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("Abbrechen"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

int ReportDialog::run() {
    if (modalHook()) {
        // The hook has to call accept() or reject() itself, since result() is read right after it.
        // A hook that does neither leaves the initial 0, which is the same as Rejected. An empty
        // hook brings exec() back.
        modalHook()(*this);
        return result();
    }
    return exec();
}

void ReportDialog::setModalHook(ModalHook hook) {
    modalHook() = std::move(hook);
}

void menBericht_Click(MainWindow& w) {
    const ProgramData& pd = w.programData();
    const std::optional<int32_t> chan = w.selectedChannel();
    if (!chan) {
        tell(w, QStringLiteral("Bitte einen Kanal wählen."));
        return;
    }
    const double start = w.period().start(), end = w.period().end();
    // A failed printer check is no error here, because a PDF needs no printer. The empty name
    // disables the print choice in the dialog.
    const QString printer = PrinterCheck() ? CurrentPrinterName() : QString();
    ReportDialog dialog(w.dialogParent(), ReportValuesByDefault(start, end), printer);
    if (dialog.run() != QDialog::Accepted) return;

    ReportJob job;
    ReportRequest r;
    r.chan = *chan;
    r.start = start;
    r.end = end;
    r.interval = w.IntervalMinutes();
    // Without a control the request keeps its own default for the decimals.
    if (const PrecisionControl* precision = precisionControl(w)) r.decimalsChoice = precision->choice();
    job.channels.push_back(r);
    job.intervalText = w.intervalText();
    job.acrossYears = w.ReadAcrossYears();
    job.values = dialog.valuesBox()->isChecked();
    job.program = QStringLiteral("Lumivex " LUMIVEX_VERSION);
    job.printed = QDateTime::currentDateTime();

    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The whole document is laid out first, as the question below needs its page count. The wait
    // cursor is taken back before that question appears.
    const ReportDocument doc(pd, job);
    QApplication::restoreOverrideCursor();
    // Exactly kMostReportPagesUnasked pages still pass unasked; one more brings the question, for
    // a PDF as well as for the printer. Anything but Yes ends here.
    if (doc.pageCount() > kMostReportPagesUnasked &&
        QMessageBox::question(w.dialogParent(), QStringLiteral("Lumivex"),
                              QStringLiteral("Der Bericht hat %1 Seiten. Soll er trotzdem gedruckt werden?")
                                  .arg(doc.pageCount())) != QMessageBox::Yes)
        return;

    PrintTarget target = PrintTarget::printer(printer);
    if (dialog.pdfButton()->isChecked()) {
        // The prefix keeps this suggestion apart from the one in menPdf_Click(), which uses the
        // window's suggested name as it is.
        const QString file = AskSaveFileName(
            w.dialogParent(), QStringLiteral("Bericht speichern"), kPdfFileFilter, QStringLiteral("pdf"),
            QStringLiteral("Bericht_") + w.suggestedFileName(QStringLiteral(".pdf")));
        // An empty name means the file dialog was cancelled, so nothing is written or reported.
        if (file.isEmpty()) return;
        target = PrintTarget::pdf(file);
    }
    // Override cursors are stacked, so each set needs its own restore. It comes before the error
    // boxes, which would otherwise show the wait cursor.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const Status st = doc.printTo(target);
    QApplication::restoreOverrideCursor();
    if (!st.ok()) {
        if (target.kind == PrintTarget::Kind::Pdf)
            ShowSaveFailedBox(w.dialogParent(), target.name, st.error().message);
        else
            tell(w, st.error().message);
        return;
    }
    // Success is only noted in the status bar, for 5000 ms, so that no box has to be closed.
    w.statusBar()->showMessage(
        target.kind == PrintTarget::Kind::Pdf
            ? QStringLiteral("Bericht gespeichert: %1 (%2 Seiten)").arg(target.name).arg(doc.pageCount())
            : QStringLiteral("Bericht an %1 gesendet (%2 Seiten)").arg(target.name).arg(doc.pageCount()),
        5000);
}

}  // namespace lumivex
