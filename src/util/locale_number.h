#pragma once

#include <QLocale>
#include <QString>
#include <optional>

namespace lumivex {

// Numbers in the user's notation, as input fields and value lists show them:
// the locale's decimal separator and exponent, never digit grouping (the
// other number options of the locale are kept). precision is the number of
// significant digits ('g' form); QLocale::FloatingPointShortest gives the
// shortest text that reads back as exactly the same number.
QString localeNumberText(double v, const QLocale& locale, int precision = 15);

// A whole text that is a number in the locale's notation (blanks around it
// allowed, optional sign, decimal separator, digit grouping, exponent).
// Empty text, a lone sign, and non-finite results are no number (nullopt).
std::optional<double> localeNumber(const QString& text, const QLocale& locale);

}  // namespace lumivex
