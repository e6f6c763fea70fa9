/*
 * Formats the cells of the value list and works out its columns and decimals. Numbers stay as
 * doubles in the table until a text is asked for; ValueList::text and displayText then pass column
 * 0 to the time formatter and the other columns to a number formatter. Times are formatted either
 * one by one with listRowTimeText or through a ListTimeTexts object, which remembers the last day;
 * both use the same widened date pattern.
 */
#include "data/value_list.h"

#include <QDate>
#include <algorithm>
#include <cmath>

#include "config/conf_sinks.h"
#include "config/program_data.h"
#include "data/display_precision.h"
#include "util/day_number.h"
#include "util/locale_number.h"

namespace lumivex {

std::vector<ValueListColumn> ValueList::defaultColumns() {
    return {{QStringLiteral("Zeit"), QString(), 140}, {QStringLiteral("Wert"), QString(), 100}};
}

std::vector<ValueListColumn> projectListColumns(const ChanDef* channel) {
    QString title = kProjectValueColumnTitle;
    if (channel) {
        title = channel->Name;
        if (!channel->Unit.isEmpty()) title += QStringLiteral(" [") + channel->Unit + QLatin1Char(']');
    }
    return {{kListTimeColumnTitle, kListTimeColumnKey, kListTimeColumnWidth},
            {title, QString(), kProjectValueColumnWidth}};
}

QString ValueList::text(size_t row, int column, const QLocale& locale) const {
    if (column == 0) return listRowTimeText(time(row), locale);
    return listValueText(value(row, column), m_digits, locale);
}

// Columns without an entry in decimals, the time column among them, fall back to text(). Column 2
// reads decimals[1], the order in which automaticDecimals() returns them.
QString ValueList::displayText(size_t row, int column, std::span<const int> decimals,
                               const QLocale& locale) const {
    if (column >= 1 && size_t(column) <= decimals.size())
        return DisplayNumberText(value(row, column), decimals[size_t(column - 1)], locale);
    return text(row, column, locale);
}

std::vector<int> ValueList::automaticDecimals() const {
    std::vector<int> out;
    // One buffer serves all columns: each pass overwrites every row of it, so nothing of the
    // previous column remains. Cells never written go in as NaN.
    std::vector<double> column(rowCount());
    for (int c = 1; c <= m_valuesPerRow; ++c) {
        for (size_t r = 0; r < rowCount(); ++r) column[r] = value(r, c);
        out.push_back(AutomaticDecimals(column));
    }
    return out;
}

// Copies the pattern and replaces each unquoted run of "y" as a whole, so "dd.MM.yy" becomes
// "dd.MM.yyyy". Text between single quotes is literal and is copied unchanged, even if it contains
// a "y".
QString fourDigitYearShortDateFormat(const QLocale& locale) {
    const QString f = locale.dateFormat(QLocale::ShortFormat);
    QString out;
    out.reserve(f.size() + 2);
    bool quoted = false;
    for (qsizetype i = 0; i < f.size();) {
        const QChar ch = f[i];
        if (ch == QLatin1Char('\'')) {
            // A doubled quote, which stands for a literal one, flips the state twice and so leaves
            // it as it was.
            quoted = !quoted;
            out += ch;
            ++i;
            continue;
        }
        if (!quoted && ch == QLatin1Char('y')) {
            qsizetype j = i;
            while (j < f.size() && f[j] == QLatin1Char('y')) ++j;
            // Two (or one, or three) letters are a short year; four stay.
            out += (j - i == 4) ? f.mid(i, 4) : QStringLiteral("yyyy");
            i = j;
            continue;
        }
        out += ch;
        ++i;
    }
    return out;
}

QString listRowTimeText(double t, const QLocale& locale) {
    const CivilDateTime dt = civilDateTimeOf(t);
    const QDate date(dt.date.year, dt.date.month, dt.date.day);
    return locale.toString(date, fourDigitYearShortDateFormat(locale)) +
           QString::asprintf(" %02d:%02d", dt.hour, dt.minute);
}

ListTimeTexts::ListTimeTexts(const QLocale& locale)
    : m_locale(locale), m_dateFormat(fourDigitYearShortDateFormat(locale)) {}

// Updates the remembered day, so it is not const, and one object must not be used by several
// threads at once. Rows in time order format the date once per day; other orders give the same
// texts with more work.
QString ListTimeTexts::text(double t) {
    const CivilDateTime dt = civilDateTimeOf(t);
    // m_day starts as 0/0/0, which matches no real date, so the first call always fills
    // m_dateText.
    if (dt.date.year != m_day.year || dt.date.month != m_day.month || dt.date.day != m_day.day) {
        m_day = dt.date;
        m_dateText = m_locale.toString(QDate(dt.date.year, dt.date.month, dt.date.day), m_dateFormat);
    }
    // Builds the clock digit by digit to avoid a format call per row: 9:05 gives " 09:05". The
    // array has no terminating zero, hence the explicit length of 6 below.
    const char16_t clock[6] = {u' ', char16_t(u'0' + dt.hour / 10),   char16_t(u'0' + dt.hour % 10),
                               u':', char16_t(u'0' + dt.minute / 10), char16_t(u'0' + dt.minute % 10)};
    QString out;
    out.reserve(m_dateText.size() + 6);
    out += m_dateText;
    out.append(reinterpret_cast<const QChar*>(clock), 6);
    return out;
}

QString listValueText(double v, int significantDigits, const QLocale& locale) {
    if (ValueList::isEmptyCell(v)) return QString();
    if (std::fabs(v) <= 1e-200) return QStringLiteral("0");
    return localeNumberText(v, locale, significantDigits);
}

QString listValueTextKeepingWholeDigits(double v, int significantDigits, const QLocale& locale) {
    // For 29849372 log10 is about 7.47, so floor gives 7 and the count is 8, which beats a
    // requested 7. Values below 1 count as one digit, which also keeps zero away from log10; NaN
    // fails the comparison and ends as an empty text.
    const int wholeDigits =
        std::fabs(v) >= 1 ? static_cast<int>(std::floor(std::log10(std::fabs(v)))) + 1 : 1;
    return listValueText(v, std::max(significantDigits, wholeDigits), locale);
}

}  // namespace lumivex
