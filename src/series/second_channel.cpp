#include "series/second_channel.h"

#include <algorithm>
#include <cmath>

#include "config/program_data.h"
#include "data/channel_file.h"
#include "data/channel_source.h"
#include "data/data_values.h"
#include "data/series_builders.h"
#include "diagram/polar_sys.h"
#include "util/diag_data.h"

namespace lumivex {

namespace {

// The first axis' least span of an automatic range (what LoadDiagram
// gives a project channel).
constexpr double kLeastSpan = 0.005;
// The second curve and its axis where D2 is the first curve's colour (the
// viewer draws its first curve in blue, D2's colour at creation): orange,
// apart from the limit lines (green, dark red) and the mean line (purple).
constexpr int32_t kSecondCurveColor = 0x0080FF;

bool isValue(double v) {
    return std::fabs(v) < NoValue;
}

// A channel of the project table, where the configuration's kind has a
// second channel.
const ChanDef* projectChannel(const ProgramData& pd, int32_t chan) {
    if (!ConventionsOf(pd).hasSecondChannel || chan <= 0 || static_cast<size_t>(chan) >= pd.IniChan.size())
        return nullptr;
    return &pd.IniChan[static_cast<size_t>(chan)];
}

}  // namespace

void DropSecondChannel(PolarSys& KS) {
    PolarSysSecondAxis axis = KS.SecondAxis();
    if (!axis.on) return;
    KS.setY2Low(axis.savedY2Low);
    KS.setY2High(axis.savedY2High);
    KS.setD2(axis.savedD2);
    KS.setY2axe(axis.savedY2axe);
    KS.setSecondAxis(PolarSysSecondAxis{});
}

SecondChannelOutcome LoadSecondChannel(const ProgramData& pd, PolarSys& KS, int32_t chan1, int32_t chan2,
                                       DayNumber start, DayNumber end, int32_t interval, bool acrossYears,
                                       const DisplaySettings& settings) {
    SecondChannelOutcome out;
    DropSecondChannel(KS);
    const ChanDef* ch1 = projectChannel(pd, chan1);
    const ChanDef* ch2 = projectChannel(pd, chan2);
    if (!ch1 || !ch2) return out;

    ChannelIntervals second;
    if (!ReadChannelIntervals(pd, chan2, start, end, interval, acrossYears, second).ok()) {
        const QString file = ChannelFilePath(pd, chan2, start);
        if (!FileExists(file))
            out.read = Error(DataFileError::Missing, QStringLiteral("no data file %1").arg(file), file);
        return out;
    }
    // The first channel's interval values as its diagram has them (none when
    // its own file is missing).
    ChannelIntervals first;
    ReadChannelIntervals(pd, chan1, start, end, interval, acrossYears, first);

    // Both channels' columns, compacted as the builder compacts one.
    const size_t n = std::max(first.values.size(), second.values.size());
    DiagData& dd = KS.diagData();
    dd.resize(std::max<size_t>(n, 1));
    double* times = dd.time().data();
    double* y1 = dd.y1().data();
    double* y2 = dd.y2().data();
    const double d = static_cast<double>(interval) / 1440.0;
    size_t col = 0;
    bool prevValid = true;
    double low = NoValue, high = -NoValue;
    for (size_t i = 0; i < n; ++i) {
        const double v1 = i < first.values.size() ? first.values[i] : NoValue;
        const double v2 = i < second.values.size() ? second.values[i] : NoValue;
        const bool valid = isValue(v1) || isValue(v2);
        if (isValue(v2)) {
            ++out.values;
            low = std::min(low, v2);
            high = std::max(high, v2);
        }
        if (!valid && !prevValid) continue;
        times[col] = start + static_cast<double>(i) * d;
        y1[col] = isValue(v1) ? v1 : NoValue;
        y2[col] = isValue(v2) ? v2 : NoValue;
        ++col;
        prevValid = valid;
    }
    if (col == 0)
        dd.reset();
    else
        dd.resize(col);
    KS.SetArray(static_cast<int32_t>(col));

    double y2Low, y2High;
    if (!settings.autoScale) {
        y2Low = settings.manualRange.low;
        y2High = settings.manualRange.high;
    } else if (out.values < 2) {
        y2Low = -5;
        y2High = 5;
    } else {
        if (high - low < kLeastSpan) high = low + kLeastSpan;
        const double m = (high - low) * 0.05;
        y2Low = low - m;
        y2High = high + m;
    }
    PolarSysSecondAxis axis;
    axis.on = true;
    axis.unit = ch2->Unit;
    axis.firstName = ch1->Name;
    axis.secondName = ch2->Name;
    axis.savedY2Low = KS.Y2Low();
    axis.savedY2High = KS.Y2High();
    axis.savedD2 = KS.D2();
    axis.savedY2axe = KS.Y2axe();
    KS.setSecondAxis(axis);
    if (KS.D2() == KS.D1()) {
        KS.setD2(kSecondCurveColor);
        KS.setY2axe(kSecondCurveColor);
    }
    KS.setY2Low(y2Low);
    KS.setY2High(y2High);
    KS.setHeadLine2(pd.HeadText2 + QStringLiteral(" - ") + ch1->Name + QStringLiteral(" [") + ch1->Unit +
                    QStringLiteral("] und ") + ch2->Name + QStringLiteral(" [") + ch2->Unit +
                    QStringLiteral("] - ") + settings.intervalText + QStringLiteral(" Mittelwert"));
    out.shown = true;
    return out;
}

}  // namespace lumivex
