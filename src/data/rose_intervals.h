#pragma once

#include <QString>
#include <cstdint>
#include <optional>

#include "data/rose_tables.h"
#include "util/day_number.h"

namespace lumivex {

struct ProgramData;

// The sentence for a configuration that has no wind direction channel, in
// the window's tool tip and on the command line alike.
QString NoWindDirectionText();

// The first wind direction channel of the configuration (a channel that
// aggregates as a wind direction and names its speed channel); nullopt when
// there is none.
std::optional<int32_t> FirstWindDirectionChannel(const ProgramData& pd);

// The channels a "Konzentration" rose may show: every listed channel that
// aggregates as a mean, in list order.
std::vector<int32_t> RoseValueChannels(const ProgramData& pd);
// Its default: the first dust channel (a mean in µg/m³), else the first
// mean channel; nullopt when there is none.
std::optional<int32_t> DefaultRoseValueChannel(const ProgramData& pd);
// "Name [Unit]" of a channel, for the legend and the window.
QString RoseChannelTitle(const ProgramData& pd, int32_t chan);

// The per-interval arrays of a rose over start..end in intervals of
// `interval` minutes: the direction channel's own interval value (its
// speed-weighted vector mean), the plain mean of its speed channel, and,
// when valueChan is given, that channel's interval value, each read and
// aggregated as the channel's line diagram does. Intervals a file does
// not reach hold NoValue. headLine is the direction channel's diagram
// headline; valueTitle ("Name [Unit]") and valueUnit name the value channel.
struct RoseInput {
    RoseIntervals intervals;
    QString headLine;
    QString valueTitle;
    QString valueUnit;
};
std::optional<RoseInput> BuildRoseInput(const ProgramData& pd, int32_t dirChan,
                                        std::optional<int32_t> valueChan, DayNumber start, DayNumber end,
                                        int32_t interval);

}  // namespace lumivex
