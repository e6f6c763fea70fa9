// The frames "Skalierung" and "Hilfslinien": Y range and reference lines of
// the diagram, each redrawn without reading the data again.
#include "ui/main_window/main_window.h"
#include "ui/widgets/error_report.h"

#include "config/program_data.h"
#include "data/data_values.h"
#include "diagram/polar_sys.h"
#include "util/diag_data.h"
#include "util/locale_number.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QRadioButton>

namespace lumivex {

namespace {
// A redraw after an edit: a failure keeps the old picture and is said on
// stderr (the edit itself took effect).
void drawIgnoringErrors(PolarSys& ks) {
    // Draw() is called from signal handlers here, and an exception must not pass through Qt's
    // event handling.
    try {
        ks.Draw();
    } catch (const std::exception& e) {
        ReportToStderr(QStringLiteral("Diagramm nicht neu gezeichnet"), e);
    }
}
}  // namespace

void MainWindow::connectScalingControls() {
    // Switching between the two buttons makes both emit toggled, one with false. Only the button
    // switched on acts, so the range is set once.
    connect(m_Option1, &QRadioButton::toggled, this, [this](bool on) {
        if (on) Option1_Click();
    });
    connect(m_Option2, &QRadioButton::toggled, this, [this](bool on) {
        if (on) Option2_Click();
    });
    connect(m_Text1, &QLineEdit::textChanged, this, [this] { manualText_Change(m_Text1, true); });
    connect(m_Text2, &QLineEdit::textChanged, this, [this] { manualText_Change(m_Text2, false); });

    connect(m_Check1, &QCheckBox::toggled, this, [this] { Check1_Click(); });
    connect(m_Check2, &QCheckBox::toggled, this, [this] { Check2_Click(); });
    connect(m_Text4, &QLineEdit::textChanged, this, [this] { limitText_Change(m_Text4, 1); });
    connect(m_Text3, &QLineEdit::textChanged, this, [this] { limitText_Change(m_Text3, 2); });
}

void MainWindow::setManualFieldsEnabled(bool on) {
    for (QWidget* w : {static_cast<QWidget*>(m_Label4), static_cast<QWidget*>(m_Label5),
                       static_cast<QWidget*>(m_Text1), static_cast<QWidget*>(m_Text2)})
        w->setEnabled(on);
    m_Text1->setReadOnly(!on);
    m_Text2->setReadOnly(!on);
}

void MainWindow::Option1_Click() {
    setManualFieldsEnabled(false);
    // The automatic range replaces only the diagram's limits. m_ManualYMin and m_ManualYMax keep
    // their numbers, and Option2_Click() puts those back.
    m_KS->setY1Low(kAutoYRange);
    m_KS->setY1High(kAutoYRange);
    drawIgnoringErrors(*m_KS);
}

void MainWindow::Option2_Click() {
    setManualFieldsEnabled(true);
    m_KS->setY1Low(m_ManualYMin);
    m_KS->setY1High(m_ManualYMax);
    drawIgnoringErrors(*m_KS);
}

void MainWindow::setFieldInvalid(QLineEdit* field, bool invalid) {
    if (invalid) {
        QPalette p = field->palette();
        p.setColor(QPalette::Base, QColor(0xFF, 0, 0));
        field->setPalette(p);
    } else {
        // Back to the window background of the style.
        field->setPalette(QPalette());
        field->setAttribute(Qt::WA_SetPalette, false);
    }
    // The property records the state apart from the colour.
    field->setProperty("invalid", invalid);
}

// Runs on each text change, so a valid number takes effect while typing. With a minimum of 10, the
// text "abc" turns the field red and returns early: m_ManualYMin and the axis both stay at 10.
void MainWindow::manualText_Change(QLineEdit* field, bool isMin) {
    const std::optional<double> v = localeNumber(field->text(), QLocale());
    if (!v) {
        setFieldInvalid(field, true);
        return;
    }
    setFieldInvalid(field, false);
    if (isMin) {
        m_ManualYMin = *v;
        m_KS->setY1Low(*v);
    } else {
        m_ManualYMax = *v;
        m_KS->setY1High(*v);
    }
    drawIgnoringErrors(*m_KS);
}

// Puts the last valid number back when the field is left with unreadable text; readable text stays
// as typed. In the example above "abc" becomes 10 again. The setText() also emits textChanged, so
// manualText_Change() runs once more and redraws.
void MainWindow::manualText_LostFocus(QLineEdit* field, bool isMin) {
    if (localeNumber(field->text(), QLocale())) return;
    field->setText(localeNumberText(isMin ? m_ManualYMin : m_ManualYMax, QLocale()));
    setFieldInvalid(field, false);
}

void MainWindow::limitText_Change(QLineEdit* field, int line) {
    // With "anzeigen" unchecked the lines stay off; checking the box takes
    // them from the fields.
    if (m_Check1->isChecked()) {
        if (const std::optional<double> v = localeNumber(field->text(), QLocale())) {
            // The same bounds as in Check1_Click(), so a number gives the same line whether it is
            // typed with the box checked or taken over when the box is checked. Unreadable text
            // leaves the line where it was and, unlike in the range fields, is not marked red.
            const double value = CheckValue(*v, kCheckLow, kCheckHigh);
            if (line == 1)
                m_KS->setHilfslinie1(value);
            else
                m_KS->setHilfslinie2(value);
        }
    }
    if (m_KS->Visible()) drawIgnoringErrors(*m_KS);
}

void MainWindow::Check1_Click() {
    const bool on = m_Check1->isChecked();
    m_Text3->setEnabled(on);
    m_Text4->setEnabled(on);
    m_Text3->setReadOnly(!on);
    m_Text4->setReadOnly(!on);
    m_Label6->setEnabled(on);
    m_Label7->setEnabled(on);
    if (on) {
        // Each field is read by itself, so unreadable text in one does not keep the other line
        // from appearing. The line of the unreadable field keeps its value, which is 0 after an
        // earlier unchecking.
        if (const std::optional<double> v = localeNumber(m_Text4->text(), QLocale()))
            m_KS->setHilfslinie1(CheckValue(*v, kCheckLow, kCheckHigh));
        if (const std::optional<double> v = localeNumber(m_Text3->text(), QLocale()))
            m_KS->setHilfslinie2(CheckValue(*v, kCheckLow, kCheckHigh));
    } else {
        // Only the diagram's values go to 0. The fields keep their text, from which the next
        // checking restores the lines.
        m_KS->setHilfslinie1(0);
        m_KS->setHilfslinie2(0);
    }
    drawIgnoringErrors(*m_KS);
}

void MainWindow::Check2_Click() {
    m_KS->setShowMittel(m_Check2->isChecked());
    drawIgnoringErrors(*m_KS);
}

}  // namespace lumivex
