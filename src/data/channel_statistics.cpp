#include "data/channel_statistics.h"

#include <QByteArray>
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "config/program_data.h"
#include "config/read_cfg.h"
#include "data/channel_file.h"
#include "data/series_builders.h"
#include "data/station_file.h"
#include "data/wind_rose_series.h"
#include "util/diag_data.h"

namespace lumivex {

namespace {

StatisticsOptions optionsFor(const StatisticsRequest& r, double channelLimit1, double channelLimit2) {
    StatisticsOptions o;
    o.limit1 = r.limit1.value_or(channelLimit1);
    o.limit2 = r.limit2.value_or(channelLimit2);
    o.capturePercent = r.capturePercent;
    return o;
}

int64_t intervalsOf(int64_t periodMinutes, int32_t interval) {
    return interval > 0 ? (periodMinutes + interval - 1) / interval : 0;
}

// The minutes of a yearly-file period when its file is missing, as the
// builder would count them: up to end in the start year, else to the end of
// that year.
int64_t periodMinutesWithoutFile(DayNumber start, DayNumber end) {
    const PeriodPlaces places = PeriodToPlaces(start, end);
    if (!places.toFileEnd) return (places.last - places.first) / 8;
    const int year = civilDateOf(start).year;
    return static_cast<int64_t>(daysInYear(year)) * 1440 - MinuteOfYear(start);
}

void projectStatistics(const ProgramData& pd, const StatisticsRequest& r, ChannelStatistics& out) {
    if (r.chan <= 0 || static_cast<size_t>(r.chan) >= pd.IniChan.size()) {
        out.stats = ComputeStatistics({}, {});
        return;
    }
    const ChanDef& ch = pd.IniChan[static_cast<size_t>(r.chan)];
    out.name = ch.Name;
    out.unit = ch.Unit;
    out.mode = ch.AggMode;
    out.windDirection = ch.AggMode == kAggWindDirection;
    const StatisticsOptions options = optionsFor(r, ch.Limit1, ch.Limit2);

    StatisticsInput in;
    in.mode = ch.AggMode;
    in.start = r.start;
    in.interval = r.interval;
    // Kept between runs: a year of minutes is read into memory already there.
    static thread_local ChannelIntervals read;
    if (ReadChannelIntervals(pd, r.chan, r.start, r.end, r.interval, read)) {
        in.intervals = static_cast<int64_t>(read.values.size());
        in.values = read.values;
        in.periodMinutes = read.periodMinutes;
        in.minutes = read.minutes;
        in.speeds = read.speeds;
    } else {
        const QString file = ChannelFilePath(pd, r.chan, r.start);
        if (!FileExists(file)) out.missingFile = file;
        in.periodMinutes = std::max<int64_t>(0, periodMinutesWithoutFile(r.start, r.end));
        in.intervals = intervalsOf(in.periodMinutes, r.interval);
    }
    out.stats = ComputeStatistics(in, options);

    if (out.windDirection && r.calmShare) {
        const auto rose = BuildWindRoseSeries(pd, r.chan, r.start, r.end, r.interval);
        if (rose && rose->count() > 0)
            out.calmPercent = 100.0 * static_cast<double>(rose->calm) / static_cast<double>(rose->count());
    }
}

// The list position (1-based) of a station channel index; 0 when not listed.
int stationListPosition(const ProgramData& pd, int32_t chanIndex) {
    for (int k = 1; k <= pd.ChanCount && k < static_cast<int>(pd.ChanNo.size()); ++k)
        if (pd.ChanNo[static_cast<size_t>(k)] == chanIndex + 1) return k;
    return 0;
}

void stationStatistics(const ProgramData& pd, const StatisticsRequest& r, ChannelStatistics& out) {
    StatisticsInput in;
    in.mode = kAggMean;
    in.start = r.start;
    in.interval = r.interval;
    in.periodMinutes = std::max<int64_t>(0, std::llround((r.end - r.start) * kMinutesPerDay));
    in.intervals = intervalsOf(in.periodMinutes, r.interval);
    const StatisticsOptions options = optionsFor(r, 0, 0);
    const int k = r.chan >= 0 && r.chan < kStationChannelCount ? stationListPosition(pd, r.chan) : 0;
    if (k == 0 || r.interval <= 0) {
        out.stats = ComputeStatistics(in, options);
        return;
    }
    const ConfChannel& channel = pd.StationConf.Channels[static_cast<size_t>(r.chan)];
    out.name = CleanName(channel.Name);
    out.unit = CleanName(channel.Unit);

    // Interval means exactly as the diagram has them: its points are stamped
    // with their interval's end.
    DiagData data;
    const DiagramSeries series =
        BuildStationDiagram(pd, r.chan, Period{r.start, r.end}, r.interval, {}, data);
    const size_t points = series.tableFilled ? static_cast<size_t>(std::max<int64_t>(0, series.columns)) : 0;
    std::vector<double> values(points), starts(points);
    const double d = static_cast<double>(r.interval) / kMinutesPerDay;
    for (size_t i = 0; i < points; ++i) {
        starts[i] = data.at(0, i) - d;
        values[i] = data.at(1, i);
    }
    in.values = values;
    in.starts = starts;

    // The records present, on the minute grid of the period (several in one
    // minute give their mean), from the day files the diagram reads.
    std::vector<std::pair<int64_t, double>> records;
    QByteArray content;
    const StationFolder folder(pd);
    for (double day = std::floor(r.start); day < r.end; day += 1) {
        const QString file = folder.dayFile(day);
        if (file.isEmpty() || !readKmhFile(file, content)) continue;
        int64_t pos = 1;
        while (pos <= content.size()) {
            const KmhRecord rec = ReadKmhRecord(pd, content, pos);
            pos = rec.next;
            if (!rec.valid || rec.time < r.start || rec.time >= r.end) continue;
            const int64_t m = std::llround((rec.time - r.start) * kMinutesPerDay);
            records.emplace_back(m,
                                 CheckValue(rec.values[static_cast<size_t>(k - 1)], kCheckLow, kCheckHigh));
        }
    }
    std::vector<double> minutes;
    if (!records.empty()) {
        const auto [lo, hi] = std::minmax_element(records.begin(), records.end());
        in.minutesFrom = lo->first;
        const size_t n = static_cast<size_t>(hi->first - lo->first + 1);
        std::vector<double> sums(n, 0.0);
        std::vector<int> counts(n, 0);
        for (const auto& [m, v] : records) {
            if (!isUsableValue(v)) continue;
            const size_t i = static_cast<size_t>(m - in.minutesFrom);
            sums[i] += v;
            ++counts[i];
        }
        minutes.assign(n, 0.0);
        for (size_t i = 0; i < n; ++i)
            if (counts[i] > 0) minutes[i] = sums[i] / counts[i];
        in.minutes = minutes;
    }
    out.stats = ComputeStatistics(in, options);
}

}  // namespace

ChannelStatistics BuildChannelStatistics(const ProgramData& pd, const StatisticsRequest& request) {
    ChannelStatistics out;
    if (pd.ConfType == 2)
        stationStatistics(pd, request, out);
    else
        projectStatistics(pd, request, out);
    return out;
}

}  // namespace lumivex
