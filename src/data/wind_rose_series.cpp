#include "data/wind_rose_series.h"

#include <algorithm>

#include <QDateTime>

#include "config/program_data.h"
#include "data/aggregate.h"
#include "data/data_values.h"
#include "data/series_builders.h"
#include "data/value_list.h"
#include "diagram/polar_diagram.h"
#include "diagram/polar_sys.h"
#include "util/diag_data.h"
#include "util/pattern_format.h"

namespace lumivex {

namespace {

// The line diagram builder's columns of one channel, on a component of its
// own so that the program's table and KS stay untouched.
struct ChannelColumns {
    DiagData data;
    PolarSys sys{data};
};

void buildColumns(const ProgramData& pd, int32_t chan, DayNumber start, DayNumber end, int32_t interval,
                  ChannelColumns& out) {
    SeriesEnv env{pd, out.sys, nullptr};
    QString intervalText;
    LoadChanDiagram(env, chan, start, end, interval, true, true, 0, 0, false, 0, 0, intervalText, false);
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
    series.headLine = dir.sys.HeadLine();

    const int32_t speedChan = pd.IniChan[static_cast<size_t>(chan)].SpeedChan;
    if (speedChan <= 0 || static_cast<size_t>(speedChan) >= pd.IniChan.size()) return series;
    // The speed is averaged whatever the speed channel's own mode says.
    ProgramData meanOfSpeed = pd;
    meanOfSpeed.IniChan[static_cast<size_t>(speedChan)].AggMode = kAggMean;
    ChannelColumns spd;
    buildColumns(meanOfSpeed, speedChan, start, end, interval, spd);

    // Both tables hold interval starts computed by the same steps, so equal
    // intervals have equal times; gap columns hold NoValue.
    const int32_t nd = dir.sys.mDataCount();
    const int32_t ns = spd.sys.mDataCount();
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

QString WindRoseFootnote(DayNumber start, DayNumber end, size_t calm, size_t count, const QLocale& locale) {
    // Whole days read as dates alone: the footnote stays short enough to
    // keep clear of the compass letter "S" on small roses.
    const auto midnight = [](DayNumber t) {
        const CivilDateTime c = civilDateTimeOf(t);
        return c.hour == 0 && c.minute == 0 && c.second == 0;
    };
    QString text;
    if (midnight(start) && midnight(end)) {
        const QString f = fourDigitYearShortDateFormat(locale);
        text = locale.toString(toQDateTime(start).date(), f) + QStringLiteral(" - ") +
               locale.toString(toQDateTime(end).date(), f);
    } else {
        text = listRowTimeText(start, locale) + QStringLiteral(" - ") + listRowTimeText(end, locale);
    }
    if (count == 0) return text + QStringLiteral(", keine Werte");
    const double share = static_cast<double>(calm) * 100.0 / static_cast<double>(count);
    return text + QStringLiteral(", Windstille ") +
           formatNumberPattern(share, QStringLiteral("#0.0"), locale) + QStringLiteral(" %");
}

void FillWindRose(PolarSys& rose, const WindRoseSeries& series, DayNumber start, DayNumber end,
                  const QLocale& locale) {
    rose.Clear();
    rose.setDiagTyp(1);
    rose.setBogenmass(1);
    rose.setHeadLine(series.headLine);
    rose.setFussnote(WindRoseFootnote(start, end, series.calm, series.count(), locale));
    // AddItem's index is a 16-bit integer: item 32768 would overflow. A year
    // of 10-minute intervals has more, so those beyond go straight into the
    // item arrays, in radians as AddItem stores them.
    constexpr size_t kAddItemLimit = 32768;
    const size_t viaAddItem = std::min(series.count(), kAddItemLimit);
    for (size_t i = 0; i < viaAddItem; ++i) rose.AddItem(series.speed[i], series.direction[i]);
    if (series.count() > viaAddItem) {
        PolarSysState& s = rose.state();
        s.mSpeed.insert(s.mSpeed.end(), series.speed.begin() + viaAddItem, series.speed.end());
        for (size_t i = viaAddItem; i < series.count(); ++i)
            s.mDirection.push_back(series.direction[i] * PolarSys::kDegToRad);
        s.mListCount = static_cast<int32_t>(s.mSpeed.size());
        s.mListIndex = s.mListCount - 1;
        rose.Refresh();
    }
}

}  // namespace lumivex
