#pragma once

#include <QLocale>
#include <cstdint>

#include "data/daily_calendar.h"
#include "data/view_reading.h"
#include "data/view_table.h"
#include "drawing/calendar_chart.h"

namespace lumivex {

class ChannelSource;
struct ProgramData;

// The "Kalender" of a channel: every day the period touches with its daily
// value, the day rule of the statistics.
struct CalendarRequest {
    int32_t chan = 0;
    DayNumber start = 0;
    DayNumber end = 0;
    double capturePercent = 75;
};

struct CalendarView {
    CalendarRequest request;
    ViewChannel channel;
    bool fileFound = false;
    DailyCalendar calendar;

    // Some day of the period has a daily value.
    bool hasValues() const;
};

// The view of a channel of the source; a project reads every year's file
// the days touch.
CalendarView BuildCalendarView(const ChannelSource& source, const CalendarRequest& request);
CalendarView BuildCalendarView(const ProgramData& pd, const CalendarRequest& request);

// "Tageswert", or "Tagessumme" for a sum channel.
QString CalendarValueTitle(const CalendarView& view);

CalendarChart CalendarChartOf(const CalendarView& view, const QLocale& locale = QLocale());

// One row per day: Datum, Tageswert (Tagessumme), gezählt, über Grenzwert 1,
// über Grenzwert 2 ("ja"/"nein"; empty without the limit).
ViewTable CalendarTableOf(const CalendarView& view, const QLocale& locale = QLocale());

}  // namespace lumivex
