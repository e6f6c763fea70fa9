#include "data/data_extent.h"

#include "data/channel_source.h"

namespace lumivex {

Result<DataExtent> ChannelDataExtent(const ProgramData& pd, int32_t chan) {
    return OpenChannelSource(pd)->extent(chan);
}

}  // namespace lumivex
