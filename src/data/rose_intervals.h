#pragma once

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

#include "data/rose_tables.h"
#include "data/series_result.h"
#include "util/day_number.h"

namespace lumivex {

struct ProgramData;
class ChannelSource;

// The sentence for a configuration that has no wind direction channel, in
// the window's tool tip and on the command line alike.
QString NoWindDirectionText();

// The first wind direction channel of the source (a channel that aggregates
// as a wind direction and names a speed channel the source has); nullopt
// when there is none (a station has none).
std::optional<int32_t> FirstWindDirectionChannel(const ChannelSource& source);

// The channels a "Konzentration" rose may show: every channel that
// aggregates as a mean, in list order.
std::vector<int32_t> RoseValueChannels(const ChannelSource& source);
// Its default: the first dust channel (a mean in µg/m³), else the first
// mean channel; nullopt when there is none.
std::optional<int32_t> DefaultRoseValueChannel(const ChannelSource& source);
// "Name [Unit]" of a channel, for the legend and the window.
QString RoseChannelTitle(const ChannelSource& source, int32_t chan);

// What a rose reads: the wind direction channel, the channel of the
// "Konzentration" rose (none for the other kinds), period, interval in
// minutes and "Über Jahresgrenzen lesen".
struct RoseRequest {
    int32_t dirChan = 0;
    std::optional<int32_t> valueChan;
    Period period;
    int32_t interval = 1;
    bool acrossYears = false;
};

// The per-interval arrays of a rose, one entry per interval of the
// direction channel: its own interval value (the speed-weighted vector
// mean), the plain mean of its speed channel in the same interval, and,
// with a value channel, that channel's interval value, each computed as the
// channel's line diagram computes it (its source's interval rule). An
// interval another channel does not have holds NoValue there. headLine is
// the direction channel's diagram headline; valueTitle ("Name [Unit]") and
// valueUnit name the value channel. UnknownChannel (DataFileError) when
// dirChan is no wind direction channel of the source; a channel whose
// minutes cannot be read has no interval values (NoValue where aligned).
struct RoseInput {
    RoseIntervals intervals;
    QString headLine;
    QString valueTitle;
    QString valueUnit;
};
Result<RoseInput> RoseInputOf(const ChannelSource& source, const RoseRequest& request);

// The same on the configuration in pd (its project or station source);
// acrossYears: "Über Jahresgrenzen lesen".
std::optional<int32_t> FirstWindDirectionChannel(const ProgramData& pd);
std::vector<int32_t> RoseValueChannels(const ProgramData& pd);
std::optional<int32_t> DefaultRoseValueChannel(const ProgramData& pd);
Result<RoseInput> BuildRoseInput(const ProgramData& pd, int32_t dirChan, std::optional<int32_t> valueChan,
                                 DayNumber start, DayNumber end, int32_t interval, bool acrossYears);

}  // namespace lumivex
