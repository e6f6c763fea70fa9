/*
 * Takes a new correction factor from the user and has the derived channel's files recomputed with
 * it. The constructor shows the factor in force, each edit decides whether the button is offered,
 * and the button's handler checks, asks, recomputes, writes the journal, reloads the main window
 * and closes. A running flag spans the recomputation, because events are processed meanwhile and
 * could otherwise close the dialog or start a second run.
 */
#include "ui/main_window/fchange.h"

#include <QApplication>

#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include "ui/widgets/error_report.h"

#include "config/program_data.h"
#include "data/correction.h"
#include "data/correction_journal.h"
#include "util/locale_number.h"
#include "util/save_failure.h"

namespace lumivex {

QString corrFactorText(double factor) {
    return localeNumberText(factor, QLocale(), QLocale::FloatingPointShortest);
}

fChange::fChange(ProgramData& data, std::function<void()> loadData, QWidget* parent)
    : QDialog(parent), m_data(data), m_loadData(std::move(loadData)) {
    setModal(true);
    m_Label1 = new QLabel(this);
    m_Text1 = new QLineEdit(this);
    m_Label2 = new QLabel(this);
    m_OKButton = new QPushButton(QStringLiteral("Berechnen"), this);
    m_CancelButton = new QPushButton(QStringLiteral("Abbrechen"), this);
    // Reserves room for the waiting text, so that the fixed-size dialog does not grow when a run
    // begins.
    m_Label2->setMinimumWidth(m_Label2->fontMetrics().horizontalAdvance(
        QStringLiteral("Bitte warten - Berechnung wird durchgeführt!")));

    auto* grid = new QGridLayout(this);
    grid->addWidget(m_Label1, 0, 0);
    grid->addWidget(m_Text1, 0, 1);
    grid->addWidget(m_Label2, 1, 0, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_OKButton);
    buttons->addWidget(m_CancelButton);
    grid->addLayout(buttons, 2, 0, 1, 2);
    setSizeGripEnabled(false);
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    // Enter in the field must not start a computation the button does not offer.
    m_OKButton->setAutoDefault(false);
    m_CancelButton->setAutoDefault(false);

    connect(m_Text1, &QLineEdit::textChanged, this, [this] { Text1_Change(); });
    connect(m_OKButton, &QPushButton::clicked, this, [this] { OKButton_Click(); });
    connect(m_CancelButton, &QPushButton::clicked, this, [this] { CancelButton_Click(); });

    // Loading the dialog: the factor in force.
    m_Text1->setText(corrFactorText(m_data.CorrFactor));
    // setText signals only a changed text; the direct call settles the button's state in either
    // case.
    Text1_Change();
    // What the journal says was applied last, where that is not the factor in force.
    if (const auto last = lastAppliedCorrection(correctionJournalPath(m_data), m_data.CorrKind);
        last && last->factor != m_data.CorrFactor)
        m_Label2->setText(lastAppliedText(*last));
}

fChange::~fChange() = default;

void fChange::Text1_Change() {
    if (m_running) return;
    // Compares numbers, not texts: another spelling of the factor in force leaves the button
    // disabled.
    m_OKButton->setEnabled(parseCorrFactor(m_Text1->text()) != m_data.CorrFactor);
}

void fChange::CancelButton_Click() {
    // Goes through reject(), so that its check for a running computation covers this button too.
    reject();
}

void fChange::reject() {
    if (m_running) return;
    QDialog::reject();
}

void fChange::report(const QString& message) {
    if (m_report)
        m_report(message);
    else
        ShowErrorBox(this, message);
}

bool fChange::confirm(const QString& question) {
    if (m_ask) return m_ask(question);
    // No is the default button, so a hasty Enter rewrites nothing; any answer but Yes counts as a
    // refusal.
    return QMessageBox::question(this, windowTitle(), question, QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::No) == QMessageBox::Yes;
}

void fChange::OKButton_Click() {
    // The handler is public and can be called without a click, so the button's state is checked
    // here again.
    if (m_running || !m_OKButton->isEnabled()) return;
    // A slip of the keyboard must not empty the derived channel.
    const Result<double> checked = checkCorrFactor(m_Text1->text());
    if (!checked) {
        report(checked.error().message);
        return;
    }
    if (!confirm(correctionQuestion(m_data, m_data.CorrKind))) return;
    // Must be set before the first processEvents below, which may deliver a close request or
    // another click.
    m_running = true;
    m_OKButton->setEnabled(false);
    m_CancelButton->setEnabled(false);
    m_Text1->setReadOnly(true);
    m_Label2->setText(QStringLiteral("Bitte warten - Berechnung wird durchgeführt!"));
    repaint();
    QCoreApplication::processEvents();

    const double f = checked.value();
    // Read before the run, so that the journal gets the earlier factor whatever the run does to
    // m_data.
    const double oldFactor = m_data.CorrFactor;
    // The wait cursor for the whole application while the files are rewritten.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const Status status = RecomputeCorrection(
        m_data, m_data.CorrKind, f,
        [this](const CorrectionYearReport&) { QCoreApplication::processEvents(); }, m_syncToDisk);
    QApplication::restoreOverrideCursor();

    // Cleared after success and failure alike; left set, it would make reject() refuse every later
    // attempt to close.
    m_running = false;
    if (!status) report(status.error().message);
    // After the files: the journal says what was done, a failed run too
    // (the years before the failure are rewritten).
    const QString journal = correctionJournalPath(m_data);
    if (const Status logged = appendCorrectionJournal(
            journal, correctionJournalEntry(m_data, m_data.CorrKind, oldFactor, f, status));
        !logged)
        report(SaveFailedText(journal, logged.error().message));
    if (m_loadData) m_loadData();
    // A failed run closes the dialog too; a refused factor or a declined question returned earlier
    // and left it open for another try.
    accept();
}

}  // namespace lumivex
