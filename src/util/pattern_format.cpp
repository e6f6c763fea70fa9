/*
 * Formats numbers and day numbers by pattern strings in the locale's notation. A number pattern is
 * split into prefix, placeholder run and suffix, and the rounded digits are then trimmed or padded
 * to the placeholders. A date pattern is walked in runs of one repeated character, each replaced
 * by a part of the date or copied.
 */
#include "util/pattern_format.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace lumivex {

namespace {

bool isNumberChar(QChar c) {
    return c == u'#' || c == u'0' || c == u'.';
}

// Letters, digits, blanks and apostrophes are passed over, so "dd.MM.yyyy" yields '.'.
QChar firstPunctuation(const QString& format, QChar fallback) {
    for (QChar c : format) {
        if (c.isLetterOrNumber() || c.isSpace() || c == u'\'') continue;
        return c;
    }
    return fallback;
}

// Day numbers of 1 January 100 and 31 December 9999.
constexpr double kFirstDate = -657434.0;
// An exclusive bound, one past 31 December 9999 (2958465), so that times during that day are still
// accepted.
constexpr double kLastDate = 2958466.0;

}  // namespace

QChar dateSeparator(const QLocale& locale) {
    return firstPunctuation(locale.dateFormat(QLocale::ShortFormat), u'/');
}

QChar timeSeparator(const QLocale& locale) {
    return firstPunctuation(locale.timeFormat(QLocale::ShortFormat), u':');
}

QString formatNumberPattern(double value, const QString& pattern, const QLocale& locale) {
    // Only the first run of placeholders counts; later ones are plain suffix text. Without any,
    // the whole pattern is prefix and the value follows it as a whole number.
    qsizetype first = 0;
    while (first < pattern.size() && !isNumberChar(pattern[first])) ++first;
    qsizetype last = first;
    while (last < pattern.size() && isNumberChar(pattern[last])) ++last;
    const QString prefix = pattern.left(first);
    const QString suffix = pattern.mid(last);

    // "0.0#" gives minInt 1, minDec 1 and extraDec 1: one decimal is kept, a second appears if it
    // is not zero. A # before the point changes nothing.
    int minInt = 0, minDec = 0, extraDec = 0;
    bool afterPoint = false;
    for (qsizetype i = first; i < last; ++i) {
        const QChar c = pattern[i];
        if (c == u'.') {
            afterPoint = true;
        } else if (!afterPoint) {
            if (c == u'0') ++minInt;
        } else if (c == u'0') {
            // A 0 after a # still counts as a shown decimal.
            minDec += 1 + extraDec;
            // The pending # places are now part of minDec; without the reset "0.#0" would allow
            // three decimals instead of two.
            extraDec = 0;
        } else {
            ++extraDec;
        }
    }
    if (minInt < 1) minInt = 1;

    if (!std::isfinite(value)) return prefix + locale.toString(value) + suffix;

    // The cap bounds the text to_chars writes into buf.
    const int maxDec = std::min(minDec + extraDec, 40);
    // to_chars: the digits with "." under every locale (printf's %f would
    // follow LC_NUMERIC). 309 integer digits, the point and 40 decimals fit.
    char buf[400];
    const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, maxDec);
    if (res.ec != std::errc()) return prefix + suffix;
    QString digits = QString::fromLatin1(buf, res.ptr - buf);

    bool negative = false;
    if (digits.startsWith(u'-')) {
        negative = true;
        digits.remove(0, 1);
    }
    qsizetype point = digits.indexOf(u'.');
    QString intPart = point < 0 ? digits : digits.left(point);
    // Zeros past minDec are then dropped: 1.5 under "0.0#" arrives as "1.50" and leaves as "1.5".
    QString decPart = point < 0 ? QString() : digits.mid(point + 1);
    while (decPart.size() > minDec && decPart.endsWith(u'0')) decPart.chop(1);
    // to_chars gives at least one integer digit; leading 0 pads the rest.
    if (intPart.size() < minInt) intPart = QString(minInt - intPart.size(), u'0') + intPart;

    // Judged on the rounded digits, so -0.004 under "0.00" shows "0.00" without a minus sign.
    bool allZero = true;
    for (QChar c : intPart + decPart)
        if (c != u'0') allZero = false;

    QString out = prefix;
    if (negative && !allZero) out += locale.negativeSign();
    out += intPart;
    // The decimal point depends on decimals being left: 2 under "0.#" gives "2", with no trailing
    // point.
    if (!decPart.isEmpty()) out += locale.decimalPoint() + decPart;
    out += suffix;
    return out;
}

QString formatDatePattern(DayNumber t, const QString& pattern, const QLocale& locale) {
    // NaN would pass both range comparisons, so finiteness is tested separately.
    if (!std::isfinite(t) || t < kFirstDate || t >= kLastDate) return {};
    const CivilDateTime c = civilDateTimeOf(t);
    const QChar dateSep = dateSeparator(locale);
    const QChar timeSep = timeSeparator(locale);

    auto two = [](int v) { return QString::number(v).rightJustified(2, u'0'); };
    QString out;
    // Decides what m means: minutes if the last code was an hour, else the month. Separators and
    // literal text leave it set, so "hh:mm" shows minutes, while the m after s or d in "hh:mm:ss
    // dd.mm" is a month.
    bool lastWasHour = false;
    for (qsizetype i = 0; i < pattern.size();) {
        const QChar c0 = pattern[i].toLower();
        qsizetype run = 1;
        while (i + run < pattern.size() && pattern[i + run].toLower() == c0) ++run;
        switch (c0.unicode()) {
            case u'h':
                out += run >= 2 ? two(c.hour) : QString::number(c.hour);
                lastWasHour = true;
                break;
            case u'n':
                out += run >= 2 ? two(c.minute) : QString::number(c.minute);
                lastWasHour = false;
                break;
            case u'm':
                if (lastWasHour)
                    out += run >= 2 ? two(c.minute) : QString::number(c.minute);
                else
                    out += run >= 2 ? two(c.date.month) : QString::number(c.date.month);
                lastWasHour = false;
                break;
            case u'd':
                out += run >= 2 ? two(c.date.day) : QString::number(c.date.day);
                lastWasHour = false;
                break;
            case u'y':
                // Runs shorter than four give the last two digits, 2024 becoming "24".
                out +=
                    run >= 4 ? QString::number(c.date.year).rightJustified(4, u'0') : two(c.date.year % 100);
                lastWasHour = false;
                break;
            case u's':
                out += run >= 2 ? two(c.second) : QString::number(c.second);
                lastWasHour = false;
                break;
            case u'/':
                out += QString(run, dateSep);
                break;
            case u':':
                out += QString(run, timeSep);
                break;
            default:
                // Copied from the pattern rather than from c0, which keeps the original case.
                out += pattern.mid(i, run);
                break;
        }
        i += run;
    }
    return out;
}

}  // namespace lumivex
