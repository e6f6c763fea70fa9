#pragma once

#include <memory>

#include "data/channel_source.h"

namespace lumivex {

// The two kinds of channel source; OpenChannelSource chooses between them.
// Views use ChannelSource and ChannelConventions, never these.

// Yearly channel files (project_source.cpp).
const ChannelConventions& ProjectConventions();
std::unique_ptr<ChannelSource> OpenProjectSource(const ProgramData& pd);

// Daily record files beside the station configuration (station_source.cpp).
const ChannelConventions& StationConventions();
std::unique_ptr<ChannelSource> OpenStationSource(const ProgramData& pd);

}  // namespace lumivex
