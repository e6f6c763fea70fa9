/*
 * Pairs wind speed with direction per interval and words the footnote that goes with the pairs.
 * The builder checks the channel, reads its minutes and hands them to the pairing step, which
 * takes direction and speed from the same minutes, so both share one interval grid. Calm pairs
 * stay in the lists and are counted besides, and the footnote turns that count into a share.
 */
#include "data/wind_rose_series.h"

#include <algorithm>

#include <QDateTime>

#include "config/program_data.h"
#include "data/aggregate.h"
#include "data/channel_source.h"
#include "data/data_values.h"
#include "data/interval_rules.h"
#include "data/interval_series.h"
#include "data/value_list.h"
#include "util/calm_speed.h"
#include "util/pattern_format.h"

namespace lumivex {

bool IsWindDirectionChannel(const ProgramData& pd, int32_t chan) {
    const Result<ChannelInfo> info = OpenChannelSource(pd)->info(chan);
    // A failed lookup or a placeholder entry answers false, so value() is reached only on success.
    return info && !info.value().placeholder && info.value().isWindDirection();
}

WindRoseSeries WindRoseOf(const ChannelInfo& info, const Result<MinuteSeries>& minutes, int32_t interval) {
    WindRoseSeries series;
    series.headLine = info.headLine;
    // The headline is set before this return, so an empty series still carries its title.
    if (info.speedChan <= 0 || !minutes) return series;
    const MinuteSeries& m = minutes.value();
    const IntervalSeries directions = ComputeIntervals(info, m, interval);
    // Index i means the same interval in directions and in the speed block below; both must be cut
    // with the same interval length.
    for (size_t i = 0; i < directions.size(); ++i) {
        const double d = directions.values[i];
        // Either value missing drops the whole interval, before anything is pushed, which keeps
        // speed[k] and direction[k] a pair.
        if (d == NoValue) continue;
        // The speed is averaged whatever the speed channel's own mode says.
        const double s = Aggregate(interval_rules::block(m.speeds, interval, static_cast<int64_t>(i)),
                                   kAggMean, {}, kCheckLow, kCheckHigh);
        if (s == NoValue) continue;
        series.speed.push_back(s);
        series.direction.push_back(d);
        if (s < kCalmSpeed) ++series.calm;
    }
    return series;
}

Result<WindRoseSeries> BuildWindRoseSeries(const ProgramData& pd, int32_t chan, DayNumber start,
                                           DayNumber end, int32_t interval, bool acrossYears) {
    if (!IsWindDirectionChannel(pd, chan))
        return Error(DataFileError::UnknownChannel, QStringLiteral("no wind-direction channel %1").arg(chan));
    const std::unique_ptr<ChannelSource> source = OpenChannelSource(pd);
    const Result<ChannelInfo> info = source->info(chan);
    if (!info) return info.error();
    ReadOptions read;
    read.acrossYears = acrossYears;
    read.interval = interval;
    // A failed read is not returned as an error: the Result goes in as it is and comes out as a
    // series without pairs, unlike the failed info above.
    return WindRoseOf(info.value(), source->minutes(chan, Period{start, end}, read), interval);
}

QString WindRosePeriodText(DayNumber start, DayNumber end, const QLocale& locale) {
    // Whole days read as dates alone: the footnote stays short enough to
    // keep clear of the compass letter "S" on small roses.
    const auto midnight = [](DayNumber t) {
        const CivilDateTime c = civilDateTimeOf(t);
        return c.hour == 0 && c.minute == 0 && c.second == 0;
    };
    // One end off midnight gives both ends a time. The end shows its own date, so the single day
    // from 1 January 00:00 reads as 1 January to 2 January.
    if (midnight(start) && midnight(end)) {
        const QString f = fourDigitYearShortDateFormat(locale);
        return locale.toString(toQDateTime(start).date(), f) + QStringLiteral(" - ") +
               locale.toString(toQDateTime(end).date(), f);
    }
    return listRowTimeText(start, locale) + QStringLiteral(" - ") + listRowTimeText(end, locale);
}

QString WindRoseFootnote(DayNumber start, DayNumber end, size_t calm, size_t count, const QLocale& locale) {
    const QString text = WindRosePeriodText(start, end, locale);
    // Also keeps the division below from running with zero pairs; otherwise 3 calm of 40 give 7.5.
    if (count == 0) return text + QStringLiteral(", keine Werte");
    const double share = static_cast<double>(calm) * 100.0 / static_cast<double>(count);
    return text + QStringLiteral(", Windstille ") +
           formatNumberPattern(share, QStringLiteral("#0.0"), locale) + QStringLiteral(" %");
}

}  // namespace lumivex
