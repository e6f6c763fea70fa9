/*
 * Collects the per-interval arrays a wind rose is counted from and picks the channels it can
 * offer. RoseInputOf reads the direction first, and its interval times become the base to which
 * speed and value are aligned, so one index means the same interval in each filled array. Channel
 * lookups go through shown(), which turns unknown and placeholder channels into nullopt. The
 * ProgramData overloads open a source for the length of one call and pass on to the ChannelSource
 * versions.
 */
#include "data/rose_intervals.h"

#include <algorithm>

#include "config/program_data.h"
#include "data/aggregate.h"
#include "data/channel_source.h"
#include "data/data_values.h"
#include "data/interval_series.h"

namespace lumivex {

namespace {

// A channel of the source that views may show (not the project table's
// empty entry 0).
std::optional<ChannelInfo> shown(const ChannelSource& source, int32_t chan) {
    // Not const, so that the channel data can be moved out below.
    Result<ChannelInfo> info = source.info(chan);
    if (!info || info.value().placeholder) return std::nullopt;
    return std::move(info).value();
}

bool isRoseDirection(const ChannelSource& source, const ChannelInfo& info) {
    // The speed channel must itself be found by shown(); a number that leads nowhere does not
    // qualify the direction.
    return info.isWindDirection() && info.speedChan > 0 && shown(source, info.speedChan).has_value();
}

// The interval values of a channel, each under its interval's start; none
// when its minutes cannot be read.
IntervalSeries intervalsOf(const ChannelSource& source, const ChannelInfo& info, Period period,
                           const ReadOptions& read) {
    const Result<MinuteSeries> minutes = source.minutes(info.chan, period, read);
    // A failed read becomes an empty series, so the caller sees no intervals rather than an error.
    if (!minutes) return {};
    return ComputeIntervals(info, minutes.value(), read.interval);
}

// The values of `other` under the times of `base`, NoValue where `other`
// has no interval with that time. Both run in time order and stamp their
// intervals by the same rule, so equal intervals have equal times.
std::vector<double> alignedTo(const IntervalSeries& base, const IntervalSeries& other) {
    // The result has the size of base whatever other holds, and only matched entries replace
    // NoValue.
    std::vector<double> out(base.size(), NoValue);
    size_t j = 0;
    // j never goes back, so one pass over both series is enough. With base times 1, 2, 3 and other
    // times 2, 3 holding 5 and 6, the result is NoValue, 5, 6.
    for (size_t i = 0; i < base.size(); ++i) {
        while (j < other.size() && other.times[j] < base.times[i]) ++j;
        if (j < other.size() && other.times[j] == base.times[i]) out[i] = other.values[j];
    }
    return out;
}

}  // namespace

QString NoWindDirectionText() {
    return QStringLiteral("Das Projekt hat keinen Windrichtungskanal mit Geschwindigkeitskanal.");
}

std::optional<int32_t> FirstWindDirectionChannel(const ChannelSource& source) {
    for (int32_t c : source.channels()) {
        const std::optional<ChannelInfo> info = shown(source, c);
        if (info && isRoseDirection(source, *info)) return c;
    }
    return std::nullopt;
}

std::vector<int32_t> RoseValueChannels(const ChannelSource& source) {
    std::vector<int32_t> out;
    for (int32_t c : source.channels()) {
        const std::optional<ChannelInfo> info = shown(source, c);
        if (info && info->mode == kAggMean) out.push_back(c);
    }
    return out;
}

std::optional<int32_t> DefaultRoseValueChannel(const ChannelSource& source) {
    const std::vector<int32_t> means = RoseValueChannels(source);
    // Each channel in means has just passed shown(), which the unchecked dereference below relies
    // on.
    for (int32_t c : means)
        if (shown(source, c)->unit.trimmed() == QStringLiteral("µg/m³")) return c;
    if (!means.empty()) return means.front();
    return std::nullopt;
}

QString RoseChannelTitle(const ChannelSource& source, int32_t chan) {
    const std::optional<ChannelInfo> info = shown(source, chan);
    if (!info) return {};
    return info->name + QStringLiteral(" [") + info->unit + QStringLiteral("]");
}

Result<RoseInput> RoseInputOf(const ChannelSource& source, const RoseRequest& r) {
    const std::optional<ChannelInfo> dir = shown(source, r.dirChan);
    // This asks less than isRoseDirection: a direction without a usable speed channel is accepted
    // here, and its speeds are then all NoValue, so no interval takes part in the tables.
    if (!dir || !dir->isWindDirection())
        return Error(DataFileError::UnknownChannel,
                     QStringLiteral("no wind direction channel %1").arg(r.dirChan));
    RoseInput in;
    in.headLine = dir->headLine;
    ReadOptions read;
    read.acrossYears = r.acrossYears;
    read.interval = r.interval;
    const IntervalSeries directions = intervalsOf(source, *dir, r.period, read);
    // The order and number of these entries set the layout for speed and value.
    in.intervals.direction = directions.values;

    // The speed is averaged whatever the speed channel's own mode says.
    read.withSpeeds = false;
    if (std::optional<ChannelInfo> speed = shown(source, dir->speedChan)) {
        // shown() returned a copy, so the changed mode affects this computation only.
        speed->mode = kAggMean;
        in.intervals.speed = alignedTo(directions, intervalsOf(source, *speed, r.period, read));
    } else {
        in.intervals.speed.assign(directions.size(), NoValue);
    }
    // With no value channel asked for, value stays empty. One that is asked for but not found
    // gives NoValue in every interval and no title, not an error.
    if (r.valueChan) {
        const std::optional<ChannelInfo> value = shown(source, *r.valueChan);
        in.intervals.value = value ? alignedTo(directions, intervalsOf(source, *value, r.period, read))
                                   : std::vector<double>(directions.size(), NoValue);
        if (value) {
            in.valueTitle = RoseChannelTitle(source, *r.valueChan);
            in.valueUnit = value->unit;
        }
    }
    return in;
}

std::optional<int32_t> FirstWindDirectionChannel(const ProgramData& pd) {
    // The temporary source lives until the whole expression is done, and the result does not refer
    // to it.
    return FirstWindDirectionChannel(*OpenChannelSource(pd));
}

std::vector<int32_t> RoseValueChannels(const ProgramData& pd) {
    return RoseValueChannels(*OpenChannelSource(pd));
}

std::optional<int32_t> DefaultRoseValueChannel(const ProgramData& pd) {
    return DefaultRoseValueChannel(*OpenChannelSource(pd));
}

Result<RoseInput> BuildRoseInput(const ProgramData& pd, int32_t dirChan, std::optional<int32_t> valueChan,
                                 DayNumber start, DayNumber end, int32_t interval, bool acrossYears) {
    // The braces fill RoseRequest by position, so reordering its fields changes what is passed
    // here.
    return RoseInputOf(*OpenChannelSource(pd),
                       {dirChan, valueChan, Period{start, end}, interval, acrossYears});
}

}  // namespace lumivex
