/*
 * Shows how completely each channel of a source was recorded, as percentages per day or per month.
 * BuildCaptureView fixes the cells once and then computes one row per channel against them.
 * CaptureChartOf reduces the percentages to classes, while CaptureTableOf writes them out. Both
 * pair rows[r] with channels[r] and rely on one percentage per cell.
 */
#include "series/capture_view.h"

#include <QDate>

#include "config/program_data.h"
#include "data/channel_source.h"
#include "data/value_list.h"
#include "series/view_texts.h"

namespace lumivex {

namespace {

QString percentText(double v, const QLocale& locale) {
    // The number options are changed on a copy, since the caller's locale is const and must keep
    // its own grouping. In German notation 87.5 becomes "87,5 %".
    QLocale plain = locale;
    plain.setNumberOptions(plain.numberOptions() | QLocale::OmitGroupSeparator);
    return plain.toString(v, 'f', 1) + QStringLiteral(" %");
}

}  // namespace

bool CaptureView::hasValues() const {
    for (const CaptureRow& r : rows)
        if (r.total > 0) return true;
    return false;
}

CaptureView BuildCaptureView(const ProgramData& pd, const CaptureRequest& r) {
    return BuildCaptureView(*OpenChannelSource(pd), r);
}

CaptureView BuildCaptureView(const ChannelSource& source, const CaptureRequest& r) {
    CaptureView v;
    v.request = r;
    const ViewDays days = ViewDaysOf(r.start, r.end);
    // The decision is kept in v.byMonth, while request.byMonth stays as asked and may be unset.
    // Later functions must read v.byMonth. A period of exactly kCaptureDaysAtMost days still gets
    // day cells.
    v.byMonth = r.byMonth.value_or(days.days > kCaptureDaysAtMost);
    v.cells = CaptureCells(days.firstDay, days.days, v.byMonth);
    v.chans = ViewChannelList(source);
    // One buffer for every channel: a year of minutes each, read in turn.
    std::vector<double> minutes;
    // Channel and row are appended in the same turn, which keeps their indices equal. The minutes
    // are read for the same first day and day count the cells were made from; otherwise the
    // percentages would fall into the wrong cells.
    for (const int32_t chan : v.chans) {
        v.channels.push_back(ViewChannelOf(source, chan));
        ReadDayMinutes(source, chan, days.firstDay, days.days, minutes);
        CaptureRow row;
        ComputeCaptureRow(minutes, v.cells, row);
        v.rows.push_back(std::move(row));
    }
    return v;
}

QString CaptureCellText(const CaptureView& v, size_t cell, const QLocale& locale) {
    // A cell index past the end gives an empty text instead of reading outside the list.
    if (cell >= v.cells.size()) return {};
    const CivilDate d = civilDateOf(static_cast<double>(v.cells[cell].firstDay));
    if (v.byMonth) return QStringLiteral("%1/%2").arg(d.month, 2, 10, QLatin1Char('0')).arg(d.year);
    return locale.toString(QDate(d.year, d.month, d.day), fourDigitYearShortDateFormat(locale));
}

CaptureChart CaptureChartOf(const CaptureView& v, const QLocale& locale) {
    CaptureChart c;
    c.title = QStringLiteral("Datenerfassung");
    c.subtitle = ViewPeriodText(v.request.start, v.request.end, locale) +
                 (v.byMonth ? QStringLiteral("; je Monat") : QStringLiteral("; je Tag"));
    c.empty = !v.hasValues();
    c.classLabels = {QStringLiteral("100 %"), QStringLiteral("ab 90 %"), QStringLiteral("ab 75 %"),
                     QStringLiteral("unter 75 %"), QStringLiteral("keine Werte")};
    // March 2024 gives "3/24" here, shorter than the "03/2024" of CaptureCellText; the year is
    // padded, so 2005 gives "05".
    for (size_t k = 0; k < v.cells.size(); ++k) {
        const CivilDate d = civilDateOf(static_cast<double>(v.cells[k].firstDay));
        // Days: the day of the month; months: the month's short name and year.
        c.columnLabels.push_back(
            v.byMonth ? QStringLiteral("%1/%2").arg(d.month).arg(d.year % 100, 2, 10, QLatin1Char('0'))
                      : QString::number(d.day));
    }
    for (size_t r = 0; r < v.rows.size(); ++r) {
        CaptureChartRow row;
        row.name = v.channels[r].name;
        for (const double p : v.rows[r].percent) row.classes.push_back(static_cast<int>(CaptureClassOf(p)));
        row.total = percentText(v.rows[r].total, locale);
        c.rows.push_back(std::move(row));
    }
    return c;
}

ViewTable CaptureTableOf(const CaptureView& v, const QLocale& locale) {
    ViewTable t;
    t.header << QStringLiteral("Kanal");
    // Each row below must have the same width as this header: the name, one text per cell and the
    // total.
    for (size_t k = 0; k < v.cells.size(); ++k) t.header << CaptureCellText(v, k, locale);
    t.header << QStringLiteral("Gesamt");
    for (size_t r = 0; r < v.rows.size(); ++r) {
        QStringList row{v.channels[r].name};
        for (const double p : v.rows[r].percent) row << percentText(p, locale);
        row << percentText(v.rows[r].total, locale);
        t.rows.push_back(row);
    }
    return t;
}

}  // namespace lumivex
