#include "ui/main_window/fchange.h"

#include <QApplication>

#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include "ui/widgets/error_report.h"

#include "config/program_data.h"
#include "data/correction.h"
#include "util/locale_number.h"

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
    Text1_Change();
}

fChange::~fChange() = default;

void fChange::Text1_Change() {
    if (m_running) return;
    m_OKButton->setEnabled(parseCorrFactor(m_Text1->text()) != m_data.CorrFactor);
}

void fChange::CancelButton_Click() {
    reject();
}

void fChange::reject() {
    if (m_running) return;
    QDialog::reject();
}

void fChange::OKButton_Click() {
    if (m_running || !m_OKButton->isEnabled()) return;
    m_running = true;
    m_OKButton->setEnabled(false);
    m_CancelButton->setEnabled(false);
    m_Text1->setReadOnly(true);
    m_Label2->setText(QStringLiteral("Bitte warten - Berechnung wird durchgeführt!"));
    repaint();
    QCoreApplication::processEvents();

    const double f = parseCorrFactor(m_Text1->text());
    // The wait cursor for the whole application while the files are rewritten.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const Status status = RecomputeCorrection(
        m_data, m_data.CorrKind, f,
        [this](const CorrectionYearReport&) { QCoreApplication::processEvents(); }, m_syncToDisk);
    QApplication::restoreOverrideCursor();

    m_running = false;
    if (!status) {
        if (m_report) {
            m_report(status.error().message);
        } else {
            ShowErrorBox(this, status.error().message);
        }
    }
    if (m_loadData) m_loadData();
    accept();
}

}  // namespace lumivex
