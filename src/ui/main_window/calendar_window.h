#pragma once

#include "series/calendar_view.h"
#include "ui/main_window/chart_window.h"

namespace lumivex {

struct ProgramData;

// The "Kalender" window: the daily values of the main window's channel over
// every day its period touches, twelve months to a page.
class CalendarWindow : public ChartWindow {
    Q_OBJECT
public:
    explicit CalendarWindow(QWidget* parent = nullptr);

    void load(const ProgramData& pd, const CalendarRequest& request);
    void follow(MainWindow& w) override;
    const CalendarView& view() const { return m_view; }

protected:
    void drawPage(DrawingSurface& s, int page) const override;
    int pageCount() const override;

private:
    CalendarView m_view;
    CalendarChart m_chart;
};

// The share of a day's minutes that makes it count in the calendar, as in
// the statistics.
constexpr double kCalendarCapturePercent = 75;

// "Kalender ..." in the menu "Ansicht": asks first for a period longer than
// ten years, then opens the window (one for the main window).
void menKalender_Click(MainWindow& w);

}  // namespace lumivex
