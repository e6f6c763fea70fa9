/*
 * Writes and reads numbers through QLocale, reporting unusable input as nullopt.
 */
#include "util/locale_number.h"

#include <cmath>

namespace lumivex {

QString localeNumberText(double v, const QLocale& locale, int precision) {
    QLocale l(locale);
    // Set on a copy, so the caller's locale keeps its grouping.
    l.setNumberOptions(l.numberOptions() | QLocale::OmitGroupSeparator);
    return l.toString(v, 'g', precision);
}

std::optional<double> localeNumber(const QString& text, const QLocale& locale) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return std::nullopt;
    bool ok = false;
    const double v = locale.toDouble(t, &ok);
    // ok alone does not promise a finite value, hence the second test.
    if (!ok || !std::isfinite(v)) return std::nullopt;
    return v;
}

}  // namespace lumivex
