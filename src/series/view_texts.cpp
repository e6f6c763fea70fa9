/*
 * Puts together the period, channel and value texts from the value list's formatters.
 */
#include "series/view_texts.h"

#include <algorithm>
#include <cmath>

#include "data/data_values.h"
#include "data/value_list.h"

namespace lumivex {

QString ViewPeriodText(DayNumber start, DayNumber end, const QLocale& locale) {
    return listRowTimeText(start, locale) + QStringLiteral(" - ") + listRowTimeText(end, locale);
}

QString ViewChannelText(const ViewChannel& channel) {
    if (channel.unit.isEmpty()) return channel.name;
    return channel.name + QStringLiteral(" [") + channel.unit + QStringLiteral("]");
}

QString ViewValueText(double v, const QLocale& locale, int digits) {
    // The comparison is negated so that NaN, which fails every <, gets the dash too, like values
    // of NoValue's size with either sign.
    if (!(std::fabs(v) < NoValue)) return QStringLiteral("–");
    return listValueTextKeepingWholeDigits(v, digits, locale);
}

}  // namespace lumivex
