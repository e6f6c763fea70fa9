#pragma once

// A channel source held in memory, for the tests of what is computed from
// channel descriptions and minutes (diagram, list, statistics, wind rose):
// channels are added with their minutes, or their records, and read back as
// a project's yearly files or a station's day files would give them, without
// files.

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>
#include <vector>

#include "data/channel_source.h"
#include "data/data_values.h"

namespace lumivex::testing {

class FakeChannelSource : public ChannelSource {
public:
    // Blocks of minutes stamped at the interval's start (a project), or
    // record intervals stamped at the end (a station).
    explicit FakeChannelSource(const ChannelConventions& conventions) : m_conventions(conventions) {}

    // A channel whose minute m (0-based from `first`) is values[m]; minutes
    // after the vector read as missing, as beyond a yearly file's end.
    void addChannel(const ChannelInfo& info, DayNumber first, std::vector<double> values,
                    std::vector<double> speeds = {}) {
        ChannelInfo i = info;
        i.conventions = m_conventions;
        m_channels[info.chan] = Channel{i, first, std::move(values), std::move(speeds), {}};
    }
    // A channel of records in file order (record intervals). Its minute grid
    // takes the last usable record of a minute: give one record a minute
    // where a test reads the grid.
    void addRecords(const ChannelInfo& info, std::vector<StampedValue> records) {
        ChannelInfo i = info;
        i.conventions = m_conventions;
        m_channels[info.chan] = Channel{i, 0, {}, {}, std::move(records)};
    }
    // minutes() of channel chan fails with this error.
    void failWith(int32_t chan, Error error) { m_errors[chan] = std::move(error); }

    const ChannelConventions& conventions() const override { return m_conventions; }

    std::vector<int32_t> channels() const override {
        std::vector<int32_t> out;
        for (const auto& [chan, c] : m_channels) out.push_back(chan);
        return out;
    }

    Result<ChannelInfo> info(int32_t chan) const override {
        const auto it = m_channels.find(chan);
        if (it == m_channels.end()) return Error(DataFileError::UnknownChannel, QStringLiteral("no channel"));
        return it->second.info;
    }

    int64_t periodMinutes(Period period) const override {
        return std::max<int64_t>(0, std::llround((period.end - period.start) * kMinutesPerDay));
    }

    Result<MinuteSeries> minutes(int32_t chan, Period period, const ReadOptions& options) const override {
        if (const auto e = m_errors.find(chan); e != m_errors.end()) return e->second;
        const auto it = m_channels.find(chan);
        if (it == m_channels.end()) return Error(DataFileError::UnknownChannel, QStringLiteral("no channel"));
        const Channel& c = it->second;
        MinuteSeries s;
        s.start = period.start;
        s.end = period.end;
        s.periodMinutes = periodMinutes(period);
        const int32_t interval = std::max(options.interval, 1);
        s.intervals = s.periodMinutes > 0 ? (s.periodMinutes + interval - 1) / interval : 1;
        s.tableBound = s.intervals;
        if (m_conventions.recordIntervals) {
            s.records = c.records;
            for (const StampedValue& r : c.records) {
                if (!r.valid || r.time < period.start || r.time >= period.end) continue;
                const int64_t m = std::llround((r.time - period.start) * kMinutesPerDay);
                if (s.minutes.empty()) s.minutesFrom = m;
                if (m >= s.minutesFrom + static_cast<int64_t>(s.minutes.size()))
                    s.minutes.resize(static_cast<size_t>(m - s.minutesFrom + 1), 0.0);
                if (m >= s.minutesFrom && isUsableValue(r.value))
                    s.minutes[static_cast<size_t>(m - s.minutesFrom)] = r.value;
            }
            return s;
        }
        // Whole intervals from the period's start, cut where the values end.
        const int64_t offset = std::llround((period.start - c.first) * kMinutesPerDay);
        const int64_t wanted = s.intervals * interval;
        const auto slice = [&](const std::vector<double>& from) {
            std::vector<double> out;
            for (int64_t m = offset; m < offset + wanted && m < static_cast<int64_t>(from.size()); ++m)
                out.push_back(m >= 0 ? from[static_cast<size_t>(m)] : 0.0);
            return out;
        };
        s.minutes = slice(c.values);
        if (options.withSpeeds) s.speeds = slice(c.speeds);
        return s;
    }

    // The first and last usable minute (or valid record) of the channel.
    Result<DataExtent> extent(int32_t chan) const override {
        const auto it = m_channels.find(chan);
        if (it == m_channels.end()) return Error(DataFileError::UnknownChannel, QStringLiteral("no channel"));
        const Channel& c = it->second;
        std::vector<DayNumber> times;
        for (const StampedValue& r : c.records)
            if (r.valid) times.push_back(r.time);
        for (size_t m = 0; m < c.values.size(); ++m)
            if (isUsableValue(c.values[m]))
                times.push_back(c.first + static_cast<double>(m) / kMinutesPerDay);
        if (times.empty()) return Error(DataFileError::NothingRead, QStringLiteral("no value"));
        const auto [lo, hi] = std::minmax_element(times.begin(), times.end());
        return DataExtent{*lo, *hi};
    }

    // Held in memory: no file to watch, and no printed list to head.
    QStringList watchedFiles(int32_t, Period) const override { return {}; }
    QStringList listValueHeadings(int, int32_t) const override { return {}; }

private:
    struct Channel {
        ChannelInfo info;
        DayNumber first = 0;
        std::vector<double> values;
        std::vector<double> speeds;
        std::vector<StampedValue> records;
    };
    ChannelConventions m_conventions;
    std::map<int32_t, Channel> m_channels;
    std::map<int32_t, Error> m_errors;
};

}  // namespace lumivex::testing
