#pragma once

#include <QLocale>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "util/day_number.h"
#include "util/result.h"

namespace lumivex {

struct ProgramData;
struct ChannelInfo;
struct MinuteSeries;

// The wind rose of a wind-direction channel over a period: one speed and
// direction pair per interval that has a direction value.
struct WindRoseSeries {
    QString headLine;               // the line diagram's headline of the channel
    std::vector<double> speed;      // mean of the speed channel over the interval
    std::vector<double> direction;  // speed-weighted vector mean, degrees (0 < d <= 360)
    size_t calm = 0;                // pairs whose speed is below kCalmSpeed (no sector)
    size_t count() const { return speed.size(); }
};

// True for a channel of the configuration that aggregates as a wind
// direction (AggMode 36; a station has none).
bool IsWindDirectionChannel(const ProgramData& pd, int32_t chan);

// The pairs of a wind-direction channel from its minutes (read with
// ReadOptions::interval == interval): the direction is the channel's own
// interval value (weighted by its speed channel), the speed the plain mean
// of the speed channel's minutes in the same interval. Intervals without a
// direction, or without a speed, are left out; no pairs without a speed
// channel or without minutes.
WindRoseSeries WindRoseOf(const ChannelInfo& info, const Result<MinuteSeries>& minutes, int32_t interval);

// Builds the pairs of channel `chan` over start..end in intervals of
// `interval` minutes, by the same reading and averaging as the channel's line
// diagram: the direction is the channel's own interval value (weighted by
// its speed channel SpeedChan), the speed the plain mean of SpeedChan's
// values in the same interval. Intervals without a direction, or without a
// speed, are left out. UnknownChannel (data/channel_file.h) when `chan` is
// no wind-direction channel of a project; missing files give an empty series.
// acrossYears: "Über Jahresgrenzen lesen".
Result<WindRoseSeries> BuildWindRoseSeries(const ProgramData& pd, int32_t chan, DayNumber start,
                                           DayNumber end, int32_t interval, bool acrossYears);

// "<start> - <end>" with the list's time texts, dates alone when both ends
// lie at midnight.
QString WindRosePeriodText(DayNumber start, DayNumber end, const QLocale& locale = QLocale());

// "<start> - <end>, Windstille <share> %" with the list's time texts (dates
// alone when both ends lie at midnight) and the share of calm pairs in
// percent ("#0.0"); ", keine Werte" instead of the share when there is no
// pair.
QString WindRoseFootnote(DayNumber start, DayNumber end, size_t calm, size_t count,
                         const QLocale& locale = QLocale());

}  // namespace lumivex
