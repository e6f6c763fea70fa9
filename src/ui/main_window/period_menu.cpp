// The menu "Zeitraum" and the moves through time that the diagram's mouse
// handling and the keys share: presets, back and forward.
#include "ui/main_window/main_window.h"

#include "config/program_data.h"
#include "data/value_list.h"
#include "data/year_spanning_read.h"
#include "ui/main_window/viewer_settings.h"
#include "util/day_number.h"

#include <QAction>
#include <QDate>
#include <QDateTime>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

namespace lumivex {

// p must already be ordered and on the grid, as snapOutward leaves it, because nothing here
// corrects it. The pickers are written with their signals blocked, so the load at the end is the
// only one.
void MainWindow::navigateTo(const Period& p) {
    emit periodNavigated();
    m_period = pickersOf(p);
    // The time pickers snap from the values they now show.
    m_LastFromTime = m_period.startTime;
    m_LastToTime = m_period.endTime;
    writePickers();
    LoadData();
}

void MainWindow::periodBack() {
    // This test must come before m_history.back(), which already moves the history; leaving after
    // that call would lose a step without showing it.
    if (m_loading) return;
    if (const std::optional<PickerValues> p = m_history.back()) {
        emit periodNavigated();
        m_period = *p;
        // The remembered times follow the restored period, so the next edit in a time picker snaps
        // from what is shown.
        m_LastFromTime = p->startTime;
        m_LastToTime = p->endTime;
        writePickers();
        LoadData();
    }
}

// Mirror of periodBack, with the same need to test m_loading before touching the history.
void MainWindow::periodForward() {
    if (m_loading) return;
    if (const std::optional<PickerValues> p = m_history.forward()) {
        emit periodNavigated();
        m_period = *p;
        m_LastFromTime = p->startTime;
        m_LastToTime = p->endTime;
        writePickers();
        LoadData();
    }
}

void MainWindow::applyPreset(PeriodPreset preset) {
    // A time set in m_nowForPresets takes the place of the clock.
    const double now = m_nowForPresets ? *m_nowForPresets : fromQDateTime(QDateTime::currentDateTime());
    navigateTo(presetPeriod(preset, now, m_data.TimeFrom, m_data.TimeTo, m_data.IntervalMinutes));
}

void MainWindow::setReadAcrossYears(bool on) {
    if (m_menAcrossYears->isChecked() != on) {
        m_menAcrossYears->setChecked(on);  // runs this again through its handler
        return;
    }
    // Reached once the menu tick equals on, either through the handler or by a direct call. The
    // work therefore runs once for each change, and a call with the value already ticked stores
    // and loads again.
    m_ReadAcrossYears = on;
    storeReadAcrossYears(on);
    LoadData();
}

QString MainWindow::yearNote() const {
    // Empty as long as the label has not been created.
    return m_yearNote ? m_yearNote->text() : QString();
}

void MainWindow::updateYearNote() {
    if (!m_yearNote) return;
    const double start = m_period.start(), end = m_period.end();
    // Stays empty unless all three conditions hold, and setText below then removes an earlier
    // note.
    QString note;
    if (m_data.ConfType == 1 && !m_ReadAcrossYears && PeriodPassesStartYear(start, end)) {
        const CivilDate last = civilDateOf(StartYearLastDay(start));
        const QString day =
            QDate(last.year, last.month, last.day).toString(fourDigitYearShortDateFormat(QLocale()));
        note = QStringLiteral("Daten nach dem %1 sind nicht geladen (Ansicht → Über Jahresgrenzen lesen)")
                   .arg(day);
    }
    m_yearNote->setText(note);
}

void MainWindow::buildPeriodMenu() {
    QMenu* menu = menuBar()->addMenu(QStringLiteral("&Zeitraum"));
    for (const PresetEntry& e : periodPresets()) {
        // The lambda keeps its own copy of the value, since it runs long after the loop has ended.
        const PeriodPreset preset = e.preset;
        menu->addAction(QString::fromUtf8(e.caption), this, [this, preset] { applyPreset(preset); });
    }
    menu->addSeparator();
    // Alt+Left and Alt+Right walk through the periods loaded before, while Ctrl+Left and
    // Ctrl+Right below shift the period in time.
    QAction* back = menu->addAction(QStringLiteral("&Zurück"), this, [this] { periodBack(); });
    back->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Left));
    QAction* forward = menu->addAction(QStringLiteral("Vor&wärts"), this, [this] { periodForward(); });
    forward->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Right));
    // The scroll buttons "<-" and "->" by key.
    QAction* earlier = menu->addAction(QStringLiteral("&Früher"), this, [this] { m_Command[7]->click(); });
    earlier->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Left));
    // click() takes the button's own path to shiftBy, and does nothing while the button is
    // disabled.
    QAction* later = menu->addAction(QStringLiteral("&Später"), this, [this] { m_Command[8]->click(); });
    later->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Right));
}

}  // namespace lumivex
