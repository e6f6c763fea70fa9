#pragma once

#include <cstdint>
#include <vector>

#include "data/channel_source.h"
#include "util/day_number.h"

namespace lumivex {

// A channel's interval values over a period, computed from its minutes by
// the rule of its kind (ChannelConventions) and its aggregation mode: what
// the line diagram draws, the statistics count and the wind rose pairs. A
// new analysis of interval values starts here.
struct IntervalSeries {
    int32_t interval = 0;  // minutes per interval
    IntervalStamp stamp = IntervalStamp::Start;
    // times[i] is value i's stamp (its interval's start or end, as `stamp`
    // says); values[i] is NoValue where the interval has no value.
    // Blocks (project): one entry per interval of the period, NoValue
    // included, as far as the minutes reach and one interval past them; the
    // intervals after that have no value and no entry. Record intervals
    // (station): one entry per interval closed by a later record.
    std::vector<DayNumber> times;
    std::vector<double> values;

    // The start of interval i, whichever end its stamp names.
    DayNumber startOf(size_t i) const {
        return stamp == IntervalStamp::Start ? times[i] : times[i] - static_cast<double>(interval) / 1440.0;
    }
    size_t size() const { return values.size(); }
};

// The interval values of `series` (read with ReadOptions::interval ==
// interval) for a channel described by `info`; interval <= 0 gives none.
// Mode kAggWindDirection weights each direction by the speed of the same
// minute (series.speeds).
IntervalSeries ComputeIntervals(const ChannelInfo& info, const MinuteSeries& series, int32_t interval);
// The same into `out`, refilled in the memory it already holds.
void ComputeIntervals(const ChannelInfo& info, const MinuteSeries& series, int32_t interval,
                      IntervalSeries& out);

}  // namespace lumivex
