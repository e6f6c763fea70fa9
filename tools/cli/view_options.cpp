#include "view_options.h"

#include "data/view_reading.h"

namespace lumivex::cli {

void checkLongPeriod(Options& opts, DayNumber start, DayNumber end) {
    if (LongerThanTenYears(start, end) && !opts.has(kForceFlag))
        opts.fail(QStringLiteral("the period is longer than ten years; --force runs it all the same"));
}

QString isoDate(int64_t day) {
    const CivilDate d = civilDateOf(static_cast<double>(day));
    return QString::asprintf("%04d-%02d-%02d", d.year, d.month, d.day);
}

}  // namespace lumivex::cli
