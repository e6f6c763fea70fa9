#pragma once

#include <QLocale>
#include <QString>

#include "util/day_number.h"

namespace lumivex {

// Number patterns such as "######0.0", "######0.00", "######0" and
// "########0.0#": the 0s before the decimal point give the least number of
// integer digits (at least one), the 0s after it the decimals always shown,
// the #s after those up to as many more (trailing zeros of those dropped).
// The value is rounded to the most decimals the pattern allows, by its exact
// binary value; an exact tie goes to the even digit (the system's rounding
// rule). A result that rounds to zero shows no minus sign. No digit grouping.
// The decimal separator and the minus sign are the locale's. Characters of
// the pattern other than '#', '0' and '.' are copied literally around the
// number. Non-finite values format as the locale would print them.
QString formatNumberPattern(double value, const QString& pattern, const QLocale& locale = QLocale());

// Date and time patterns such as "hh:mm", "dd/mm/yy", "m/yyyy":
//   h, hh   hour 0-23 / 00-23      n, nn  minute (as is mm after an hour)
//   d, dd   day                    m, mm  month (minute right after an hour)
//   yy      two-digit year         yyyy   four-digit year
//   s, ss   second
//   "/" the locale's date separator, ":" its time separator; other
//   characters are copied.
// The day number is first rounded to the nearest whole second, so that a
// label at 10:14:59.9999 (accumulated steps) reads "10:15".
// Day numbers outside the years 100 to 9999 (the range a date value holds)
// give an empty text.
QString formatDatePattern(DayNumber t, const QString& pattern, const QLocale& locale = QLocale());

// The separators the patterns above use: the first punctuation character of
// the locale's short date / time format; "/" and ":" when it has none.
QChar dateSeparator(const QLocale& locale);
QChar timeSeparator(const QLocale& locale);

}  // namespace lumivex
