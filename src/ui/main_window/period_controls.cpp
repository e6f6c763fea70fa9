// The period controls: the four pickers, the day steps, the shift by one
// unit, the interval and the (hidden) zoom.
#include "ui/main_window/main_window.h"
#include "ui/widgets/error_report.h"
#include "ui/widgets/typed_date_edit.h"

#include "config/program_data.h"
#include "data/period_limit.h"
#include "util/day_number.h"

#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>
#include <QStatusBar>
#include <QTime>
#include <QTimeEdit>

namespace lumivex {

namespace {
// The pickers want a calendar date, while m_period holds day numbers; any fraction in day plays no
// part in the QDate built here.
QDate qdateOf(double day) {
    const CivilDate c = civilDateOf(day);
    return QDate(c.year, c.month, c.day);
}

// The time a picker shows for its value (1.0, 24:00, shows as 00:00).
QTime shownTime(double fraction) {
    // Going through the label drops the seconds, so the widget holds a plain minute. m_period
    // keeps the exact value, 1.0 included, which a QTime cannot express.
    return QTime::fromString(timePickerLabel(fraction), QStringLiteral("HH:mm"));
}
}  // namespace

// Wires the widgets to handlers that work on day numbers, so the lambdas convert at this border
// and the handlers never see Qt dates. The widgets must exist before this runs, because connect
// takes their pointers as they are now.
void MainWindow::connectPeriodControls() {
    auto dayOf = [](const QDate& d) {
        return static_cast<double>(dayNumberOf(d.year(), d.month(), d.day()));
    };
    // Milliseconds since midnight over milliseconds per day: 06:00 is 21600000 / 86400000 = 0.25.
    // The result stays below 1.0, so 24:00 cannot come from the widget itself.
    auto fractionOf = [](const QTime& t) { return t.msecsSinceStartOfDay() / 86400000.0; };
    connect(m_DTPicker, &QDateEdit::dateChanged, this,
            [=, this](const QDate& d) { DTPicker_Change(dayOf(d)); });
    connect(m_DTPicker2, &QDateEdit::dateChanged, this,
            [=, this](const QDate& d) { DTPicker2_Change(dayOf(d)); });
    connect(m_DTPicker1, &QTimeEdit::timeChanged, this,
            [=, this](const QTime& t) { DTPicker1_Change(fractionOf(t)); });
    connect(m_DTPicker3, &QTimeEdit::timeChanged, this,
            [=, this](const QTime& t) { DTPicker3_Change(fractionOf(t)); });
    // A typed date that cannot be read stays in its field, red; the status line says why.
    for (QDateEdit* picker : {m_DTPicker, m_DTPicker2})
        if (auto* typed = qobject_cast<TypedDateEdit*>(picker))
            connect(typed, &TypedDateEdit::dateNotTaken, this, [this](const QString& reason) {
                statusBar()->showMessage(QStringLiteral("Datum nicht übernommen: ") + reason);
            });
    connect(m_Command[3], &QPushButton::clicked, this, [this] { dayStep(DayStep::StartBack); });
    connect(m_Command[4], &QPushButton::clicked, this, [this] { dayStep(DayStep::StartForward); });
    connect(m_Command[6], &QPushButton::clicked, this, [this] { dayStep(DayStep::EndBack); });
    connect(m_Command[5], &QPushButton::clicked, this, [this] { dayStep(DayStep::EndForward); });

    connect(m_Command[7], &QPushButton::clicked, this, [this] { shiftBy(-1); });
    connect(m_Command[8], &QPushButton::clicked, this, [this] { shiftBy(+1); });

    // Qt reports index -1 when the box loses its selection; currentData() would then yield an
    // interval of 0.
    connect(m_selInterval, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (i >= 0) selInterval_Click();
    });

    connect(m_Command[1], &QPushButton::clicked, this, [this] { zoom(-1); });
    connect(m_Command[2], &QPushButton::clicked, this, [this] { zoom(+1); });
    // Both only redraw the whole period; a failing redraw keeps the old picture.
    auto redraw = [this] {
        // Qt does not support exceptions that leave a slot, so they are caught here and reported.
        try {
            SetXHigh();
        } catch (const std::exception& e) {
            ReportToStderr(QStringLiteral("Diagramm nicht neu gezeichnet"), e);
        }
    };
    connect(m_HScroll, &QScrollBar::valueChanged, this, redraw);
    connect(m_HScroll, &QScrollBar::sliderMoved, this, redraw);
    connect(m_Slider1, &QSlider::actionTriggered, this, redraw);
}

// Stores and shows the period only. Loading is left to the caller, and neither the order fix nor
// the length check runs here.
void MainWindow::setPeriod(const PickerValues& p) {
    m_period = p;
    writePickers();
}

void MainWindow::writePickers() {
    // Without the blockers each setDate or setTime that changes a widget would run its change
    // handler, which writes the pickers and loads again. They hold until the function returns.
    const QSignalBlocker b0(m_DTPicker), b1(m_DTPicker1), b2(m_DTPicker2), b3(m_DTPicker3);
    m_DTPicker->setDate(qdateOf(m_period.startDate));
    m_DTPicker1->setTime(shownTime(m_period.startTime));
    m_DTPicker2->setDate(qdateOf(m_period.endDate));
    m_DTPicker3->setTime(shownTime(m_period.endTime));
    // The dates written replace a typed text that was not taken.
    for (QDateEdit* picker : {m_DTPicker, m_DTPicker2})
        if (auto* typed = qobject_cast<TypedDateEdit*>(picker)) typed->clearNotTaken();
}

// Expects m_period already changed and before to be the copy taken ahead of the change. On true
// the old period is back in m_period and in the pickers, and the caller must return without
// loading.
bool MainWindow::refuseOverlongPeriod(const PickerValues& before) {
    if (!exceedsMaxPeriod(m_period.start(), m_period.end())) return false;
    m_period = before;
    writePickers();
    statusBar()->showMessage(
        QStringLiteral("Zeiträume über %1 Jahre werden nicht geladen; das Datum wurde zurückgesetzt.")
            .arg(kMaxPeriodYears),
        10000);
    return true;
}

// The order fix comes before the length check, so a start moved past the end pulls the end along
// instead of being refused. With the end on day 5, a start set to day 10 leaves both ends on day
// 10 at the start's time.
void MainWindow::DTPicker_Change(double date) {
    emit periodNavigated();
    const PickerValues before = m_period;
    m_period.startDate = date;
    orderFixTowardsEnd(m_period);
    if (refuseOverlongPeriod(before)) return;
    writePickers();
    LoadData();
}

// Mirror of DTPicker_Change: the end was just set and wins, so the fix moves the start.
void MainWindow::DTPicker2_Change(double date) {
    emit periodNavigated();
    const PickerValues before = m_period;
    m_period.endDate = date;
    orderFixTowardsStart(m_period);
    if (refuseOverlongPeriod(before)) return;
    writePickers();
    LoadData();
}

// m_SuppressLoad silences both the signal and the load, which lets selInterval_Click reuse this
// handler for the snapping alone.
void MainWindow::DTPicker1_Change(double time) {
    if (!m_SuppressLoad) emit periodNavigated();
    // snapTime also gets the previous start time, so m_LastFromTime may be replaced only after
    // this call.
    m_period.startTime = snapTime(time, m_LastFromTime, m_data.IntervalMinutes);
    m_LastFromTime = m_period.startTime;
    orderFixTowardsEnd(m_period);
    writePickers();
    if (!m_SuppressLoad) LoadData();
}

// Works like DTPicker1_Change with its own memory, m_LastToTime, and with the order fix moving the
// start.
void MainWindow::DTPicker3_Change(double time) {
    if (!m_SuppressLoad) emit periodNavigated();
    m_period.endTime = snapTime(time, m_LastToTime, m_data.IntervalMinutes);
    m_LastToTime = m_period.endTime;
    orderFixTowardsStart(m_period);
    writePickers();
    if (!m_SuppressLoad) LoadData();
}

void MainWindow::selInterval_Click() {
    // The new interval must be stored first, because both handlers below snap with it.
    m_data.IntervalMinutes = m_selInterval->currentData().toInt();
    // Both times snap down to the new grid; the period is loaded once.
    m_SuppressLoad = true;
    DTPicker1_Change(m_period.startTime);
    // Reads the end time only now, as the order fix in the call above may have replaced it.
    DTPicker3_Change(m_period.endTime);
    m_SuppressLoad = false;
    LoadData();
}

// applyDayStep has already done the order fix, so only the length check remains. It matters for
// StartBack and EndForward, the two steps that lengthen the period.
void MainWindow::dayStep(DayStep step) {
    emit periodNavigated();
    const PickerValues before = m_period;
    applyDayStep(m_period, step);
    if (refuseOverlongPeriod(before)) return;
    writePickers();
    LoadData();
}

void MainWindow::shiftBy(int k) {
    emit periodNavigated();
    // The item data holds the letter's character code, for example 100 for 'd'. With nothing
    // selected it is 0, which shiftDayNumber treats as an unknown letter, so the period stays
    // where it is and is loaded again.
    const char letter = static_cast<char>(m_selScroll->currentData().toInt());
    shiftPeriod(m_period, letter, k);
    writePickers();
    LoadData();
}

// The layout runs only when the factor moved, but the buttons are set on every call, so they match
// the factor even at a limit.
void MainWindow::zoom(int direction) {
    const ZoomState z = zoomStep(static_cast<int>(m_data.ZoomFactor), direction);
    if (z.changed) {
        m_data.ZoomFactor = z.factor;
        m_lZoom->setText(QString::number(z.factor));
        layoutRightArea();
    }
    m_Command[1]->setEnabled(z.lowerEnabled);
    m_Command[2]->setEnabled(z.raiseEnabled);
}

}  // namespace lumivex
