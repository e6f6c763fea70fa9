/*
 * Finds the data row under the mouse in a line diagram and puts it into words. NearestDiagramPoint
 * converts the pixel to a time with the same frame and scale type the mouse navigation uses, then
 * searches the time row of the data. DiagramReadoutText takes the point found and formats time,
 * value and an optional second value.
 */
#include "ui/main_window/diagram_readout.h"

#include <cmath>

#include "data/display_precision.h"
#include "data/value_list.h"
#include "diagram/polar_sys.h"
#include "drawing/line_diagram.h"
#include "drawing/time_scale.h"
#include "util/diag_data.h"

namespace lumivex {

std::optional<DiagramPoint> NearestDiagramPoint(const PolarSys& KS, double W, double H, double x) {
    const int32_t typ = KS.DiagTyp();
    if (typ != 0 && typ != 2 && typ != 3 && typ != 4) return std::nullopt;
    const DiagData& data = KS.diagData();
    // The smaller of the two counts, so the loop never reads past the columns the data holds.
    const int32_t rows = std::min<int32_t>(KS.mDataCount(), static_cast<int32_t>(data.columns()));
    if (rows <= 0) return std::nullopt;
    (void)H;  // only the time axis matters here, which depends on the width and the period alone
    const TimeScale scale(kScreenFrame, W, KS.XLow(), KS.XHigh());
    if (!scale.inPlot(x) || !scale.valid()) return std::nullopt;
    const double xLow = scale.xLow();
    const double span = scale.span();
    const double t = scale.timeAt(x);

    const double* times = data.row(0);
    int32_t best = -1;
    double bestDistance = INFINITY;
    for (int32_t i = 0; i < rows; ++i) {
        const double d = std::fabs(times[i] - t);
        // Each row is compared, so the times need not be sorted. On a tie the earlier row stays:
        // with times 10.0 and 10.5, a pointer at 10.25 gives 10.0.
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    if (best < 0) return std::nullopt;
    const double bestTime = times[best];
    if (bestTime < xLow || bestTime > xLow + span) return std::nullopt;
    const double v = data.at(1, static_cast<size_t>(best));
    std::optional<double> v2;
    if (KS.SecondAxis().on && isPresentY2(data.at(2, static_cast<size_t>(best))))
        v2 = data.at(2, static_cast<size_t>(best));
    // With a second value present the point is returned even if the first is missing; value then
    // still holds the missing mark, which DiagramReadoutText checks for.
    if (isMissingY1(v) && !v2) return std::nullopt;
    return DiagramPoint{best, bestTime, v, v2};
}

namespace {
// With decimals rounded to them (DisplayNumberText), else with seven
// significant digits.
QString valueWithUnit(std::optional<double> v, const QString& unit, const QLocale& locale,
                      std::optional<int> decimals) {
    if (!v) return QStringLiteral("–");
    QString text = decimals ? DisplayNumberText(*v, *decimals, locale) : listValueText(*v, 7, locale);
    if (!unit.trimmed().isEmpty()) text += QLatin1Char(' ') + unit.trimmed();
    return text;
}
}  // namespace

QString DiagramReadoutText(const DiagramPoint& p, const QString& unit, const QLocale& locale,
                           const QString& unit2, std::optional<int> decimals, std::optional<int> decimals2) {
    const std::optional<double> first = isMissingY1(p.value) ? std::nullopt : std::optional<double>(p.value);
    QString text = listRowTimeText(p.time, locale) + QStringLiteral("   ") +
                   valueWithUnit(first, unit, locale, decimals);
    if (p.value2) text += QStringLiteral("   ") + valueWithUnit(p.value2, unit2, locale, decimals2);
    return text;
}

}  // namespace lumivex
