/*
 * Chooses how many decimals a set of values is shown with and writes single values that way.
 * Without a valid choice, DisplayDecimals has the values reduced to their lowest and highest, from
 * which the two-number AutomaticDecimals derives the count.
 */
#include "data/display_precision.h"

#include <algorithm>
#include <cmath>

namespace lumivex {

namespace {
constexpr double kMissingAt = 999999;

bool present(double v) {
    return std::isfinite(v) && std::fabs(v) < kMissingAt;
}
}  // namespace

int AutomaticDecimals(double lowest, double highest) {
    if (!present(lowest) || !present(highest) || lowest > highest) return 1;
    const double largest = std::max(std::fabs(lowest), std::fabs(highest));
    // 1e-200 and below is a stored zero: no digits needed for it.
    int decimals = largest > 1e-200 ? 2 - int(std::floor(std::log10(largest))) : 0;
    const double span = highest - lowest;
    // For 1020.2 to 1020.9 the magnitude gives 2 - 3 = -1, but the span of 0.7 needs 1, so 1 wins.
    if (span > 1e-200) decimals = std::max(decimals, -int(std::floor(std::log10(span))));
    return std::clamp(decimals, 0, kMostAutomaticDecimals);
}

int AutomaticDecimals(std::span<const double> values) {
    // Without a present value these infinities remain, fail present() and lead to 1 decimal.
    double lowest = INFINITY, highest = -INFINITY;
    for (double v : values) {
        if (!present(v)) continue;
        lowest = std::min(lowest, v);
        highest = std::max(highest, v);
    }
    return AutomaticDecimals(lowest, highest);
}

int DisplayDecimals(int choice, std::span<const double> values) {
    if (choice >= 0 && choice <= kMostDecimals) return choice;
    return AutomaticDecimals(values);
}

QString DisplayNumberText(double v, int decimals, const QLocale& locale) {
    if (std::isnan(v)) return QString();
    if (!present(v)) return QStringLiteral("–");
    QLocale l = locale;
    l.setNumberOptions(l.numberOptions() | QLocale::OmitGroupSeparator);
    QString s = l.toString(v, 'f', std::clamp(decimals, 0, kMostDecimals));
    // -0,0 for a small negative value reads as a sign without a value.
    const QString zero = l.toString(0.0, 'f', std::clamp(decimals, 0, kMostDecimals));
    // "-0,0" is "0,0" with one character in front; the digit test keeps "10,0" from matching too.
    if (s.size() == zero.size() + 1 && s.endsWith(zero) && !s[0].isDigit()) s = zero;
    return s;
}

}  // namespace lumivex
