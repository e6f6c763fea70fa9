#pragma once

#include <cstdint>
#include <optional>

#include "util/day_number.h"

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

// Project channel chan: every yearly file of the channel in its data folder
// (Kanal<nn>_<yyyy>.chn, the name ignoring case), the oldest holding a
// value giving the first, the newest the last. nullopt when no file holds a
// usable value. Files are read from their ends, so a full year costs little.
std::optional<DataExtent> ProjectChannelExtent(const ProgramData& pd, int32_t chan);

// Station configuration: the valid records of the day files in ConfFolder
// (<yyyymmdd>*.KMH), the oldest day's first record and the newest day's
// last. nullopt when no day file holds a valid record.
std::optional<DataExtent> StationExtent(const ProgramData& pd);

// The extent of channel chan (channel list item data) of the configuration
// in pd: ProjectChannelExtent for a project, StationExtent for a station
// (whose channels share their records), nullopt for none.
std::optional<DataExtent> ChannelDataExtent(const ProgramData& pd, int32_t chan);

}  // namespace lumivex
