#pragma once

#include <QLocale>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "util/day_number.h"

namespace lumivex {

struct ProgramData;

// The wind rose of a wind-direction channel over a period: one speed and
// direction pair per interval that has a direction value.
struct WindRoseSeries {
    QString headLine;               // the line diagram's headline of the channel
    std::vector<double> speed;      // mean of the speed channel over the interval
    std::vector<double> direction;  // speed-weighted vector mean, degrees (0 < d <= 360)
    size_t calm = 0;                // pairs whose speed is below kCalmSpeed (no sector)
    size_t count() const { return speed.size(); }
};

// True for a channel of a project ini (ConfType 1) that aggregates as a wind
// direction (AggMode 36).
bool IsWindDirectionChannel(const ProgramData& pd, int32_t chan);

// Builds the pairs of channel `chan` over start..end in intervals of
// `interval` minutes, by the same reading and averaging as the channel's line
// diagram: the direction is the channel's own interval value (weighted by
// its speed channel SpeedChan), the speed the plain mean of SpeedChan's
// values in the same interval. Intervals without a direction, or without a
// speed, are left out. nullopt when `chan` is no wind-direction channel of a
// project; missing files give an empty series.
std::optional<WindRoseSeries> BuildWindRoseSeries(const ProgramData& pd, int32_t chan, DayNumber start,
                                                  DayNumber end, int32_t interval);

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
