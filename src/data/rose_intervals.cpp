#include "data/rose_intervals.h"

#include <algorithm>

#include "config/program_data.h"
#include "data/aggregate.h"
#include "data/data_values.h"
#include "data/series_builders.h"
#include "data/wind_rose_series.h"

namespace lumivex {

namespace {

bool listed(const ProgramData& pd, int32_t chan) {
    return chan > 0 && static_cast<size_t>(chan) < pd.IniChan.size() &&
           !pd.IniChan[static_cast<size_t>(chan)].ShortName.isEmpty();
}

// The channel's interval values, one per interval from start, NoValue
// beyond its file; n intervals at least.
std::vector<double> intervalValues(const ProgramData& pd, int32_t chan, DayNumber start, DayNumber end,
                                   int32_t interval) {
    ChannelIntervals ci;
    if (!ReadChannelIntervals(pd, chan, start, end, interval, ci)) return {};
    return std::move(ci.values);
}

}  // namespace

QString NoWindDirectionText() {
    return QStringLiteral("Das Projekt hat keinen Windrichtungskanal mit Geschwindigkeitskanal.");
}

std::optional<int32_t> FirstWindDirectionChannel(const ProgramData& pd) {
    for (int32_t c = 1; c < static_cast<int32_t>(pd.IniChan.size()); ++c) {
        const ChanDef& d = pd.IniChan[static_cast<size_t>(c)];
        if (listed(pd, c) && IsWindDirectionChannel(pd, c) && listed(pd, d.SpeedChan)) return c;
    }
    return std::nullopt;
}

std::vector<int32_t> RoseValueChannels(const ProgramData& pd) {
    std::vector<int32_t> out;
    if (pd.ConfType != 1) return out;
    for (int32_t c = 1; c < static_cast<int32_t>(pd.IniChan.size()); ++c)
        if (listed(pd, c) && pd.IniChan[static_cast<size_t>(c)].AggMode == kAggMean) out.push_back(c);
    return out;
}

std::optional<int32_t> DefaultRoseValueChannel(const ProgramData& pd) {
    const std::vector<int32_t> means = RoseValueChannels(pd);
    for (int32_t c : means)
        if (pd.IniChan[static_cast<size_t>(c)].Unit.trimmed() == QStringLiteral("µg/m³")) return c;
    if (!means.empty()) return means.front();
    return std::nullopt;
}

QString RoseChannelTitle(const ProgramData& pd, int32_t chan) {
    if (chan <= 0 || static_cast<size_t>(chan) >= pd.IniChan.size()) return {};
    const ChanDef& d = pd.IniChan[static_cast<size_t>(chan)];
    return d.Name + QStringLiteral(" [") + d.Unit + QStringLiteral("]");
}

std::optional<RoseInput> BuildRoseInput(const ProgramData& pd, int32_t dirChan,
                                        std::optional<int32_t> valueChan, DayNumber start, DayNumber end,
                                        int32_t interval) {
    if (!IsWindDirectionChannel(pd, dirChan)) return std::nullopt;
    RoseInput in;
    const ChanDef& dir = pd.IniChan[static_cast<size_t>(dirChan)];
    in.headLine = pd.HeadText + QStringLiteral(" - ") + dir.Name + QStringLiteral(" [") + dir.Unit +
                  QStringLiteral("]");
    RoseIntervals& r = in.intervals;
    r.direction = intervalValues(pd, dirChan, start, end, interval);
    if (dir.SpeedChan > 0 && static_cast<size_t>(dir.SpeedChan) < pd.IniChan.size()) {
        // The speed is averaged whatever the speed channel's own mode says.
        ProgramData meanOfSpeed = pd;
        meanOfSpeed.IniChan[static_cast<size_t>(dir.SpeedChan)].AggMode = kAggMean;
        r.speed = intervalValues(meanOfSpeed, dir.SpeedChan, start, end, interval);
    }
    if (valueChan) {
        r.value = intervalValues(pd, *valueChan, start, end, interval);
        in.valueTitle = RoseChannelTitle(pd, *valueChan);
        in.valueUnit = pd.IniChan[static_cast<size_t>(*valueChan)].Unit;
    }
    const size_t n = r.direction.size();
    r.speed.resize(n, NoValue);
    if (valueChan) r.value.resize(n, NoValue);
    return in;
}

}  // namespace lumivex
