#pragma once

#include <cstdint>

#include "util/day_number.h"
#include "util/result.h"

namespace lumivex {

struct ProgramData;

// Where the stored data of a channel begin and end: the times of its first
// and its last usable value (a stored 0 is no measurement, NoValue or more
// is invalid), as day numbers on the minute grid.
struct DataExtent {
    DayNumber first = 0;
    DayNumber last = 0;
    bool operator==(const DataExtent&) const = default;
};

// The extent of channel chan (channel list item data) of the configuration
// in pd, as its channel source finds it (ChannelSource::extent): a
// project's yearly files of the channel, a station's day files (whose
// channels share their records). NothingRead when none holds a value.
Result<DataExtent> ChannelDataExtent(const ProgramData& pd, int32_t chan);

}  // namespace lumivex
