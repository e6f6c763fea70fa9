/*
 * Builds the calendar of daily values for one channel and turns it into chart texts or table rows.
 * BuildCalendarView reads the period's minutes and lets ComputeCalendar derive days, months and
 * classes from them. CalendarChartOf and CalendarTableOf work from the finished view and a locale
 * alone, so one view serves both without a second read. A value whose magnitude reaches NoValue
 * counts as missing, and a limit equal to NoValue counts as not set.
 */
#include "series/calendar_view.h"

#include <QDate>
#include <cmath>

#include "config/program_data.h"
#include "data/aggregate.h"
#include "data/channel_source.h"
#include "data/profile.h"
#include "data/value_list.h"
#include "series/view_texts.h"

namespace lumivex {

namespace {

QString dateText(int64_t day, const QLocale& locale) {
    const CivilDate d = civilDateOf(static_cast<double>(day));
    return locale.toString(QDate(d.year, d.month, d.day), fourDigitYearShortDateFormat(locale));
}

// A class bound in the legend: four significant digits read at a glance.
QString boundText(double v, const QLocale& locale) {
    return ViewValueText(v, locale, 4);
}

// A cell's value: short enough for a day cell (three significant digits).
QString cellText(double v, const QLocale& locale) {
    return std::fabs(v) < NoValue ? ViewValueText(v, locale, 3) : QString();
}

}  // namespace

bool CalendarView::hasValues() const {
    // The counted flag is not asked: a day that has a value but misses the capture percentage
    // still makes the view non-empty.
    for (const CalendarDay& d : calendar.days)
        if (std::fabs(d.value) < NoValue) return true;
    return false;
}

CalendarView BuildCalendarView(const ProgramData& pd, const CalendarRequest& r) {
    return BuildCalendarView(*OpenChannelSource(pd), r);
}

CalendarView BuildCalendarView(const ChannelSource& source, const CalendarRequest& r) {
    CalendarView v;
    v.request = r;
    v.channel = ViewChannelOf(source, r.chan);
    const ViewDays days = ViewDaysOf(r.start, r.end);
    std::vector<double> minutes;
    // An unknown channel is not read: minutes stays empty and fileFound false, yet ComputeCalendar
    // still runs on the requested days.
    if (v.channel.known) v.fileFound = ReadDayMinutes(source, r.chan, days.firstDay, days.days, minutes);
    CalendarInput in;
    in.firstDay = days.firstDay;
    in.days = days.days;
    in.minutes = minutes;
    in.mode = v.channel.mode;
    in.capturePercent = r.capturePercent;
    in.limit1 = v.channel.limit1;
    in.limit2 = v.channel.limit2;
    v.calendar = ComputeCalendar(in);
    return v;
}

QString CalendarValueTitle(const CalendarView& v) {
    return v.calendar.daySum ? QStringLiteral("Tagessumme") : QStringLiteral("Tageswert");
}

CalendarChart CalendarChartOf(const CalendarView& v, const QLocale& locale) {
    const DailyCalendar& cal = v.calendar;
    CalendarChart c;
    c.title = QStringLiteral("Kalender: ") + ViewChannelText(v.channel) + QStringLiteral(" – ") +
              CalendarValueTitle(v);
    c.subtitle = ViewPeriodText(v.request.start, v.request.end, locale) +
                 QStringLiteral("; ein Tag zählt ab %1 % Datenerfassung")
                     .arg(locale.toString(v.request.capturePercent, 'g', 3));
    c.empty = !v.hasValues();
    c.classColors = CalendarClassColors(cal.classes.count);
    const std::vector<double>& up = cal.classes.upper;
    if (cal.classes.count > 0) {
        // With bounds 10 and 20 and three classes the labels are "bis 10", "über 10 bis 20" and
        // "über 20". The open top class is found by i == up.size(), so upper must hold one bound
        // fewer than there are classes. A single class shows its low value and reads no bound.
        for (int k = 0; k < cal.classes.count; ++k) {
            const size_t i = static_cast<size_t>(k);
            QString label;
            if (cal.classes.count == 1)
                label = boundText(cal.classes.low, locale);
            else if (k == 0)
                label = QStringLiteral("bis ") + boundText(up[0], locale);
            else if (i == up.size())
                label = QStringLiteral("über ") + boundText(up[i - 1], locale);
            else
                label = QStringLiteral("über %1 bis %2")
                            .arg(boundText(up[i - 1], locale), boundText(up[i], locale));
            c.classLabels.push_back(label);
        }
    }
    c.notCountedLabel = QStringLiteral("nicht gezählt");
    if (cal.limit1 != NoValue)
        c.over1Label = QStringLiteral("über Grenzwert 1 (%1)").arg(ViewValueText(cal.limit1, locale));

    // d runs on across the months, so each day is looked at for its own month and not searched
    // again. This needs days and months in the same ascending order. For 30 January to 2 February,
    // January takes indices 0 and 1 and stops at 2, where February goes on.
    size_t d = 0;
    for (const CalendarMonth& month : cal.months) {
        CalendarChartMonth m;
        // The month's name in German as all window texts, whatever the locale.
        m.heading = QLocale(QLocale::German).standaloneMonthName(month.month, QLocale::LongFormat) +
                    QLatin1Char(' ') + QString::number(month.year);
        m.daysInMonth = daysInMonth(month.year, month.month);
        // The weekday is that of the 1st, even if the period starts later in the month, because
        // the grid is that of the full month.
        m.firstWeekday = WeekdayOf(dayNumberOf(month.year, month.month, 1));
        for (; d < cal.days.size(); ++d) {
            const CalendarDay& day = cal.days[d];
            const CivilDate date = civilDateOf(static_cast<double>(day.day));
            if (date.month != month.month || date.year != month.year) break;
            // Over the limit means strictly greater: a value equal to limit 1 is not marked, nor
            // is a day without a value.
            m.days.push_back(
                {date.day, cellText(day.value, locale), day.valueClass, day.counted,
                 cal.limit1 != NoValue && std::fabs(day.value) < NoValue && day.value > cal.limit1});
        }
        QStringList footer;
        footer << QStringLiteral("gezählt: %1").arg(month.daysCounted);
        if (cal.limit1 != NoValue) footer << QStringLiteral("> GW 1: %1").arg(month.overLimit1);
        if (cal.limit2 != NoValue) footer << QStringLiteral("> GW 2: %1").arg(month.overLimit2);
        m.footer = footer.join(QStringLiteral(", "));
        c.months.push_back(std::move(m));
    }
    return c;
}

ViewTable CalendarTableOf(const CalendarView& v, const QLocale& locale) {
    const DailyCalendar& cal = v.calendar;
    ViewTable t;
    t.header = {QStringLiteral("Datum"), CalendarValueTitle(v), QStringLiteral("gezählt"),
                QStringLiteral("über Grenzwert 1"), QStringLiteral("über Grenzwert 2")};
    const auto yesNo = [](bool b) { return b ? QStringLiteral("ja") : QStringLiteral("nein"); };
    for (const CalendarDay& d : cal.days) {
        const bool valued = std::fabs(d.value) < NoValue;
        // With a limit set, a day without a value reads "nein"; without the limit the cell is
        // empty. The column stays in both cases, so the rows match the five headers.
        t.rows.push_back({dateText(d.day, locale), ViewValueText(d.value, locale), yesNo(d.counted),
                          cal.limit1 == NoValue ? QString() : yesNo(valued && d.value > cal.limit1),
                          cal.limit2 == NoValue ? QString() : yesNo(valued && d.value > cal.limit2)});
    }
    return t;
}

}  // namespace lumivex
