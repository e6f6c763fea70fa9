#pragma once

// A channel source held in memory, for the tests of what is computed from
// channel descriptions and minutes (diagram, list, statistics, wind rose):
// channels are added with their minutes, or their records, and read back as
// a project's yearly files or a station's day files would give them, without
// files (fake_channel_source_test holds the two side by side).

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>
#include <vector>

#include "data/channel_file.h"
#include "data/channel_source.h"
#include "data/data_values.h"
#include "data/year_spanning_read.h"
#include "util/rounding.h"

namespace lumivex::testing {

class FakeChannelSource : public ChannelSource {
public:
    // Blocks of minutes stamped at the interval's start (a project), or
    // record intervals stamped at the end (a station).
    explicit FakeChannelSource(const ChannelConventions& conventions) : m_conventions(conventions) {}

    // A channel whose minute m (0-based from `first`) is values[m]; minutes
    // after the vector read as missing, as beyond a yearly file's end (the
    // start year's file ends there). speeds: a wind direction's speed
    // channel's minutes, index for index; empty as a missing speed file.
    void addChannel(const ChannelInfo& info, DayNumber first, std::vector<double> values,
                    std::vector<double> speeds = {}) {
        ChannelInfo i = info;
        i.conventions = m_conventions;
        m_channels[info.chan] = Channel{i, first, std::move(values), std::move(speeds), {}};
    }
    // A channel of records in file order (record intervals); several usable
    // records of one minute give their mean on the minute grid.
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

    // A project's up to end in the start year, or to that year's end; a
    // station's the whole period.
    int64_t periodMinutes(Period period) const override {
        if (m_conventions.recordIntervals)
            return std::max<int64_t>(0, std::llround((period.end - period.start) * kMinutesPerDay));
        const PeriodPlaces places = PeriodToPlaces(period.start, period.end);
        if (!places.toFileEnd) return std::max<int64_t>(0, (places.last - places.first) / 8);
        const int year = civilDateOf(period.start).year;
        return std::max<int64_t>(0,
                                 static_cast<int64_t>(daysInYear(year)) * 1440 - MinuteOfYear(period.start));
    }

    Result<MinuteSeries> minutes(int32_t chan, Period period, const ReadOptions& options) const override {
        if (const auto e = m_errors.find(chan); e != m_errors.end()) return e->second;
        const auto it = m_channels.find(chan);
        if (it == m_channels.end()) return Error(DataFileError::UnknownChannel, QStringLiteral("no channel"));
        return m_conventions.recordIntervals ? recordMinutes(it->second, period, options)
                                             : blockMinutes(it->second, period, options);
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

    // As a project's yearly files give them: the channel's values are its
    // start year's file, which ends where the values end. The period's end
    // is placed in that file as PeriodToPlaces (data/channel_file.h) places
    // it (an end at or before the start's minute of the year, a later
    // year's too, reads to the file's end); across years, one long file
    // holding the years one after the other.
    Result<MinuteSeries> blockMinutes(const Channel& c, Period period, const ReadOptions& options) const {
        if (options.interval <= 0) return Error(DataFileError::NothingRead, QStringLiteral("no interval"));
        // The storage of an earlier series is refilled, as the files are read into it.
        MinuteSeries s;
        if (options.reuse) {
            s.minutes = std::move(options.reuse->minutes);
            s.speeds = std::move(options.reuse->speeds);
        }
        s.start = period.start;
        s.end = period.end;
        const PeriodPlaces places = PeriodToPlaces(period.start, period.end);
        const DayNumber yearStart = static_cast<DayNumber>(dayNumberOf(places.year, 1, 1));
        const int64_t firstMinute = std::llround((c.first - yearStart) * kMinutesPerDay);
        const int64_t fileEnd =
            kFirstValuePlace + 8 * std::max<int64_t>(0, firstMinute + static_cast<int64_t>(c.values.size()));
        const bool acrossYears = options.acrossYears && PeriodPassesStartYear(period.start, period.end);
        const int64_t p = places.first;
        int64_t e = acrossYears ? SpanningPlace(period.start, period.end) : places.last;
        if (e <= p) e = fileEnd;
        const int64_t step = 8 * static_cast<int64_t>(options.interval);
        const double r = roundHalfEven(static_cast<double>(e - p) / static_cast<double>(step));
        if (r < 0) return Error(DataFileError::NothingRead, QStringLiteral("period beyond the values"));
        s.tableBound = static_cast<int64_t>(r);
        s.intervals = e > p ? (e - p + step - 1) / step : 1;
        s.periodMinutes = std::max<int64_t>(0, (e - p) / 8);
        // Whole intervals from the period's start, cut where the values end.
        const int64_t offset = (p - kFirstValuePlace) / 8 - firstMinute;
        const int64_t wanted = s.intervals * options.interval;
        const auto slice = [&](const std::vector<double>& from, std::vector<double>& out) {
            const int64_t n = std::clamp<int64_t>(static_cast<int64_t>(from.size()) - offset, 0, wanted);
            out.resize(static_cast<size_t>(n));
            for (int64_t i = 0; i < n; ++i)
                out[static_cast<size_t>(i)] = offset + i >= 0 ? from[static_cast<size_t>(offset + i)] : 0.0;
        };
        slice(c.values, s.minutes);
        if (options.withSpeeds && c.info.mode == kAggWindDirection)
            slice(c.speeds, s.speeds);
        else
            s.speeds.clear();
        return s;
    }

    // As a station's day files give them: the records of the days from the
    // day of start - interval to the last day before the period's end, and
    // the mean of the usable records of each minute of the period on its
    // grid.
    Result<MinuteSeries> recordMinutes(const Channel& c, Period period, const ReadOptions& options) const {
        MinuteSeries s;
        if (options.reuse) s.records = std::move(options.reuse->records);
        s.records.clear();
        s.start = period.start;
        s.end = period.end;
        s.periodMinutes = periodMinutes(period);
        const int32_t interval = options.interval;
        s.intervals = interval > 0 ? (s.periodMinutes + interval - 1) / interval : 0;
        if (interval <= 0) return Error(DataFileError::NothingRead, QStringLiteral("no interval"));
        const double firstDay = std::floor(period.start - static_cast<double>(interval) / kMinutesPerDay);
        // A record with an impossible date lies in the day file of the valid
        // record before it (or, before any, after it).
        double day = 0;
        for (const StampedValue& r : c.records)
            if (r.valid) {
                day = std::floor(r.time);
                break;
            }
        for (const StampedValue& r : c.records) {
            if (r.valid) day = std::floor(r.time);
            if (day >= firstDay && day < period.end) s.records.push_back(r);
        }
        std::map<int64_t, std::pair<double, int>> grid;  // minute: sum and count of usable records
        for (const StampedValue& r : s.records) {
            if (!r.valid || r.time < period.start || r.time >= period.end) continue;
            auto& [sum, count] = grid[std::llround((r.time - period.start) * kMinutesPerDay)];
            if (!isUsableValue(r.value)) continue;
            sum += r.value;
            ++count;
        }
        if (grid.empty()) return s;
        s.minutesFrom = grid.begin()->first;
        s.minutes.assign(static_cast<size_t>(grid.rbegin()->first - s.minutesFrom + 1), 0.0);
        for (const auto& [m, sc] : grid)
            if (sc.second > 0) s.minutes[static_cast<size_t>(m - s.minutesFrom)] = sc.first / sc.second;
        return s;
    }

    ChannelConventions m_conventions;
    std::map<int32_t, Channel> m_channels;
    std::map<int32_t, Error> m_errors;
};

// A channel description with what every view reads of it: number, name,
// unit, aggregation mode and the speed channel of a wind direction.
inline ChannelInfo describedChannel(int32_t chan, const char* name, const char* unit, int32_t mode,
                                    int32_t speedChan = 0) {
    ChannelInfo i;
    i.chan = chan;
    i.name = QString::fromUtf8(name);
    i.unit = QString::fromUtf8(unit);
    i.mode = mode;
    i.speedChan = speedChan;
    return i;
}

}  // namespace lumivex::testing
