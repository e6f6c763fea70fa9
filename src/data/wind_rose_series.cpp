#include "data/wind_rose_series.h"

#include <algorithm>

#include <QDateTime>

#include "config/program_data.h"
#include "data/aggregate.h"
#include "data/data_values.h"
#include "data/series_builders.h"
#include "data/value_list.h"
#include "util/calm_speed.h"
#include "util/diag_data.h"
#include "util/pattern_format.h"

namespace lumivex {

namespace {

// The line diagram builder's columns of one channel, in a table of their
// own so that the program's table stays untouched.
struct ChannelColumns {
    DiagData data;
    DiagramSeries series;
    int32_t count() const { return series.tableFilled ? static_cast<int32_t>(series.columns) : 0; }
};

void buildColumns(const ProgramData& pd, int32_t chan, DayNumber start, DayNumber end, int32_t interval,
                  ChannelColumns& out) {
    DisplaySettings settings;
    settings.givenLimits = LimitValues{};
    out.series = BuildChanDiagram(pd, chan, Period{start, end}, interval, settings, out.data);
}

}  // namespace

bool IsWindDirectionChannel(const ProgramData& pd, int32_t chan) {
    return pd.ConfType == 1 && chan > 0 && static_cast<size_t>(chan) < pd.IniChan.size() &&
           pd.IniChan[static_cast<size_t>(chan)].AggMode == kAggWindDirection;
}

std::optional<WindRoseSeries> BuildWindRoseSeries(const ProgramData& pd, int32_t chan, DayNumber start,
                                                  DayNumber end, int32_t interval) {
    if (!IsWindDirectionChannel(pd, chan)) return std::nullopt;
    WindRoseSeries series;

    ChannelColumns dir;
    buildColumns(pd, chan, start, end, interval, dir);
    series.headLine = dir.series.headLine.value_or(QString());

    const int32_t speedChan = pd.IniChan[static_cast<size_t>(chan)].SpeedChan;
    if (speedChan <= 0 || static_cast<size_t>(speedChan) >= pd.IniChan.size()) return series;
    // The speed is averaged whatever the speed channel's own mode says.
    ProgramData meanOfSpeed = pd;
    meanOfSpeed.IniChan[static_cast<size_t>(speedChan)].AggMode = kAggMean;
    ChannelColumns spd;
    buildColumns(meanOfSpeed, speedChan, start, end, interval, spd);

    // Both tables hold interval starts computed by the same steps, so equal
    // intervals have equal times; gap columns hold NoValue.
    const int32_t nd = dir.count();
    const int32_t ns = spd.count();
    int32_t j = 0;
    for (int32_t i = 0; i < nd; ++i) {
        const double t = dir.data.at(0, static_cast<size_t>(i));
        const double d = dir.data.at(1, static_cast<size_t>(i));
        if (d == NoValue) continue;
        while (j < ns && spd.data.at(0, static_cast<size_t>(j)) < t) ++j;
        if (j >= ns) break;
        if (spd.data.at(0, static_cast<size_t>(j)) != t) continue;
        const double s = spd.data.at(1, static_cast<size_t>(j));
        if (s == NoValue) continue;
        series.speed.push_back(s);
        series.direction.push_back(d);
        if (s < kCalmSpeed) ++series.calm;
    }
    return series;
}

QString WindRosePeriodText(DayNumber start, DayNumber end, const QLocale& locale) {
    // Whole days read as dates alone: the footnote stays short enough to
    // keep clear of the compass letter "S" on small roses.
    const auto midnight = [](DayNumber t) {
        const CivilDateTime c = civilDateTimeOf(t);
        return c.hour == 0 && c.minute == 0 && c.second == 0;
    };
    if (midnight(start) && midnight(end)) {
        const QString f = fourDigitYearShortDateFormat(locale);
        return locale.toString(toQDateTime(start).date(), f) + QStringLiteral(" - ") +
               locale.toString(toQDateTime(end).date(), f);
    }
    return listRowTimeText(start, locale) + QStringLiteral(" - ") + listRowTimeText(end, locale);
}

QString WindRoseFootnote(DayNumber start, DayNumber end, size_t calm, size_t count, const QLocale& locale) {
    const QString text = WindRosePeriodText(start, end, locale);
    if (count == 0) return text + QStringLiteral(", keine Werte");
    const double share = static_cast<double>(calm) * 100.0 / static_cast<double>(count);
    return text + QStringLiteral(", Windstille ") +
           formatNumberPattern(share, QStringLiteral("#0.0"), locale) + QStringLiteral(" %");
}

}  // namespace lumivex
