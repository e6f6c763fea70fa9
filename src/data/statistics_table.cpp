/*
 * Turns a channel's computed statistics into caption and value texts, then writes such pairs as
 * clipboard or CSV text. StatisticsHeading and StatisticsLines each build a list of
 * StatisticsLine; the two output functions take any such list and know nothing of the figures
 * behind it. The helpers in the unnamed namespace format one kind of value each and share one
 * rule: a value whose size is not below NoValue becomes the dash. Which figures can appear, and in
 * which order, is set by the table kStatisticsFigures; the code here filters and formats.
 */
#include "data/statistics_table.h"

#include <QDate>
#include <algorithm>
#include <cmath>

#include "data/display_precision.h"
#include "data/list_csv.h"
#include "data/value_list.h"

namespace lumivex {

namespace {

const QString kNone = QStringLiteral("–");

// With decimals: rounded to them. Without: seven significant digits as the
// value list shows them, but never fewer than the whole digits: a sum of two
// years of minutes reads 29849372, not 2,984937E+07.
QString numberText(double v, const QLocale& locale, std::optional<int> decimals) {
    // Written as a negated less-than so that NaN, for which the comparison is false, also gives
    // the dash; fabs(v) >= NoValue would let it through.
    if (!(std::fabs(v) < NoValue)) return kNone;
    if (decimals) return DisplayNumberText(v, *decimals, locale);
    return listValueTextKeepingWholeDigits(v, 7, locale);
}

QString countText(double v) {
    if (!(std::fabs(v) < NoValue)) return kNone;
    // Rounded, not cut off: a count held as 41.9999 reads 42. QString::number puts in no group
    // separators.
    return QString::number(static_cast<qlonglong>(std::llround(v)));
}

QString percentText(double v, const QLocale& locale) {
    if (!(std::fabs(v) < NoValue)) return kNone;
    QLocale plain = locale;
    // Set on a copy, because the caller's locale is const and its own options still apply to the
    // other texts. In German 1234.5 reads "1234,5 %", not "1.234,5 %".
    plain.setNumberOptions(plain.numberOptions() | QLocale::OmitGroupSeparator);
    return plain.toString(v, 'f', 1) + QStringLiteral(" %");
}

QString timeText(double t, const QLocale& locale) {
    if (!(std::fabs(t) < NoValue)) return kNone;
    return listRowTimeText(t, locale);
}

QString dayText(double t, const QLocale& locale) {
    if (!(std::fabs(t) < NoValue)) return kNone;
    const CivilDate d = civilDateOf(t);
    return locale.toString(QDate(d.year, d.month, d.day), fourDigitYearShortDateFormat(locale));
}

}  // namespace

std::vector<StatisticsLine> StatisticsHeading(const ChannelStatistics& c, DayNumber start, DayNumber end,
                                              const QString& intervalText, const QLocale& locale) {
    QString channel = c.name;
    if (!c.unit.isEmpty()) channel += QStringLiteral(" [") + c.unit + QStringLiteral("]");
    return {
        {QStringLiteral("Kanal"), channel},
        {QStringLiteral("Zeitraum"),
         listRowTimeText(start, locale) + QStringLiteral(" - ") + listRowTimeText(end, locale)},
        {QStringLiteral("Intervall"), intervalText},
    };
}

std::vector<StatisticsLine> StatisticsLines(const ChannelStatistics& c, double capturePercent,
                                            const QLocale& locale, std::optional<int> decimals) {
    const PeriodStatistics& s = c.stats;
    // Hides the namespace's function of the same name and binds decimals to it. The body needs the
    // qualified name, since the plain one would mean the lambda itself.
    const auto numberText = [&](double v, const QLocale& l) { return lumivex::numberText(v, l, decimals); };
    const QString threshold = percentText(capturePercent, locale);
    const bool sum = c.mode == kAggSum;
    std::vector<StatisticsLine> lines;
    for (const StatisticsFigure& f : kStatisticsFigures) {
        // Comes before anything is added, so the calm share below can only follow a figure that is
        // itself shown for wind direction.
        if (c.windDirection && !f.forWindDirection) continue;
        // sumCaption may be null; a figure without one keeps its normal caption for sum channels
        // too.
        QString label = QString::fromUtf8(sum && f.sumCaption ? f.sumCaption : f.caption);
        if (f.withThreshold) label += threshold;
        const double v = f.value(s);
        QString value;
        switch (f.kind) {
            case StatisticsKind::Count:
                value = countText(v);
                break;
            case StatisticsKind::Number:
                value = numberText(v, locale);
                break;
            case StatisticsKind::Percent:
                value = percentText(v, locale);
                break;
            case StatisticsKind::Time:
                value = timeText(v, locale);
                break;
            case StatisticsKind::Date:
                value = dayText(v, locale);
                break;
        }
        lines.push_back({label, value});
        // Angles have no order: the share of calm intervals says more.
        if (c.windDirection && f.calmShareFollows)
            lines.push_back(
                {QStringLiteral("Windstille"), c.calmPercent ? percentText(*c.calmPercent, locale) : kNone});
    }
    return lines;
}

// A choice outside 0 .. kMostDecimals, such as -1, selects the automatic rule, so callers need no
// separate flag for it.
int StatisticsDecimals(const ChannelStatistics& c, int choice) {
    if (choice >= 0 && choice <= kMostDecimals) return choice;
    return AutomaticDecimals(c.stats.min, c.stats.max);
}

QString StatisticsClipboardText(const std::vector<StatisticsLine>& lines) {
    QString text;
    for (const StatisticsLine& l : lines) {
        // A tab or line break inside a field would break the two columns.
        QString label = l.label, value = l.value;
        // Works on the copies, so the caller's lines stay unchanged. A CR LF pair becomes a single
        // blank: the line feed is replaced and the carriage return dropped.
        for (QString* f : {&label, &value}) {
            f->replace(QLatin1Char('\t'), QLatin1Char(' '));
            f->replace(QLatin1Char('\n'), QLatin1Char(' '));
            f->remove(QLatin1Char('\r'));
        }
        text += label + QLatin1Char('\t') + value + QLatin1Char('\n');
    }
    return text;
}

QByteArray StatisticsCsvBytes(const std::vector<StatisticsLine>& lines) {
    QString text;
    // A value that is no negative number (a channel name from the project's
    // files) is kept from being read as a formula.
    const auto negativeNumber = [](const QString& v) {
        // The size test must stay first, as a lone "-" has no second character to look at. "-3,5"
        // counts as a negative number, "-" and "-abc" do not.
        return v.size() > 1 && v.front() == QLatin1Char('-') && v.at(1).isDigit();
    };
    for (const StatisticsLine& l : lines)
        text += CsvField(l.label) + QLatin1Char(';') + CsvField(l.value, !negativeNumber(l.value)) +
                QStringLiteral("\r\n");
    // The mark goes in front as raw bytes, because toUtf8() writes none of its own.
    return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
}

}  // namespace lumivex
