/*
 * Shows a channel's daily values as a chart with a matching table. A load builds the view, derives
 * chart and table from it and hands the table to the base window, which then asks back for page
 * count and drawing.
 */
#include "ui/main_window/calendar_window.h"

#include "ui/main_window/main_window.h"

namespace lumivex {

CalendarWindow::CalendarWindow(QWidget* parent)
    : ChartWindow(QStringLiteral("Kalender"), QStringLiteral("Kalender"), parent) {}

void CalendarWindow::load(const ProgramData& pd, const CalendarRequest& request) {
    m_view = BuildCalendarView(pd, request);
    // Must be set before showResult, which calls pageCount and so reads the months of m_chart.
    m_chart = CalendarChartOf(m_view);
    showResult(CalendarTableOf(m_view));
}

void CalendarWindow::follow(MainWindow& w) {
    CalendarRequest r;
    r.chan = w.selectedChannel().value_or(-1);
    r.start = w.period().start();
    r.end = w.period().end();
    r.capturePercent = kCalendarCapturePercent;
    load(w.programData(), r);
}

int CalendarWindow::pageCount() const {
    // Rounds up: 13 months at twelve to a page give (13 + 11) / 12 = 2. No months still give one
    // page.
    return std::max<int>(
        1, static_cast<int>((m_chart.months.size() + kCalendarMonthsPerPage - 1) / kCalendarMonthsPerPage));
}

void CalendarWindow::drawPage(DrawingSurface& s, int page) const {
    DrawCalendarChart(s, m_chart, static_cast<size_t>(page) * kCalendarMonthsPerPage);
}

void menKalender_Click(MainWindow& w) {
    if (!ConfirmLongPeriod(&w, w.period().start(), w.period().end())) return;
    CalendarWindow* c = w.findChild<CalendarWindow*>();
    if (!c) c = new CalendarWindow(&w);
    c->follow(w);
    c->show();
    c->raise();
    c->activateWindow();
}

}  // namespace lumivex
