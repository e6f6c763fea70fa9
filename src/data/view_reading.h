#pragma once

#include <QString>
#include <cstdint>
#include <vector>

#include "util/day_number.h"

namespace lumivex {

class ChannelSource;

// What the profile, calendar and capture views read of a channel through
// the channel source: its facts and its minutes or interval values, for
// projects and stations alike.

struct ViewChannel {
    bool known = false;  // the channel exists in the configuration
    QString name;
    QString unit;
    int32_t mode = 1;   // aggregation mode (a station channel's: the mean)
    double limit1 = 0;  // KGW limits; 0: none
    double limit2 = 0;
    // Where an interval's time stamp stands (ChannelConventions): projects at
    // its start, stations at its end.
    bool stampsAtEnd = false;
};

// The channel `chan` (item data of the channel list: a project's channel
// number, a station's channel index).
ViewChannel ViewChannelOf(const ChannelSource& source, int32_t chan);

// The channel list's item data in list order: every channel of the
// configuration.
std::vector<int32_t> ViewChannelList(const ChannelSource& source);

// The whole days a period touches: from the day of start to the day of its
// last minute (an end at midnight leaves that day out).
struct ViewDays {
    int64_t firstDay = 0;
    int64_t days = 0;
};
ViewDays ViewDaysOf(DayNumber start, DayNumber end);

// Whether the period runs longer than ten calendar years (the calendar and
// the capture overview ask before reading that much).
bool LongerThanTenYears(DayNumber start, DayNumber end);

// The minutes of whole days firstDay .. firstDay + days - 1, one per minute,
// 0 (missing) where no file holds it: a project reads every year's file the
// days touch, whatever "Über Jahresgrenzen lesen" says (a calendar and an
// overview of gaps are about the days, not about one file); a station its
// day files. False when nothing could be read.
bool ReadDayMinutes(const ChannelSource& source, int32_t chan, int64_t firstDay, int64_t days,
                    std::vector<double>& out);

// The interval values of the diagram over start..end (ComputeIntervals):
// values[i] NoValue where an interval has none; starts[i] its interval's
// start where the source yields only some intervals (record intervals),
// empty where value i starts at start + i * interval (blocks). out is
// refilled in the memory it holds. False when the channel's minutes could
// not be read (a missing file).
struct ViewIntervals {
    std::vector<double> values;
    std::vector<DayNumber> starts;
};
bool ReadViewIntervals(const ChannelSource& source, int32_t chan, DayNumber start, DayNumber end,
                       int32_t interval, bool acrossYears, ViewIntervals& out);

}  // namespace lumivex
