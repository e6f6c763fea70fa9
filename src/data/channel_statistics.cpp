/*
 * Turns a channel's minutes into the statistics of a period. The overload taking program data
 * opens a source and hands over to the one taking a source, which looks the channel up, reads its
 * minutes and passes both to StatisticsOf. That reduces the minutes to interval values and feeds
 * ComputeStatistics, which also runs when nothing was read, so callers get the statistics of no
 * data. Two thread-local buffers, for minutes and for interval values, carry memory between calls
 * on a thread.
 */
#include "data/channel_statistics.h"

#include <QByteArray>
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "config/program_data.h"
#include "data/channel_file.h"
#include "data/channel_source.h"
#include "data/data_file_check.h"
#include "data/interval_series.h"
#include "data/scratch_memory.h"
#include "data/wind_rose_series.h"

namespace lumivex {

namespace {

// A limit in the request wins even when it is 0; only an absent one falls back to the channel's.
StatisticsOptions optionsFor(const StatisticsRequest& r, double channelLimit1, double channelLimit2) {
    StatisticsOptions o;
    o.limit1 = r.limit1.value_or(channelLimit1);
    o.limit2 = r.limit2.value_or(channelLimit2);
    o.capturePercent = r.capturePercent;
    return o;
}

// Rounds up, so a begun interval counts: 100 minutes at 60 give 159 / 60 = 2. An interval of 0 or
// less gives 0 instead of a division by zero.
int64_t intervalsOf(int64_t periodMinutes, int32_t interval) {
    return interval > 0 ? (periodMinutes + interval - 1) / interval : 0;
}

}  // namespace

ChannelStatistics StatisticsOf(const ChannelInfo& info, const Result<MinuteSeries>& minutes,
                               const StatisticsRequest& r, int64_t periodMinutesUnread) {
    ChannelStatistics out;
    const StatisticsOptions options = optionsFor(r, info.limits.limit1, info.limits.limit2);
    StatisticsInput in;
    in.mode = info.mode;
    in.start = r.start;
    in.interval = r.interval;
    // A channel the source knows but cannot read minutes for (a station
    // channel outside the list) shows no name.
    if (minutes || !minutes.error().is(DataFileError::UnknownChannel)) {
        out.name = info.name;
        out.unit = info.unit;
        out.mode = info.mode;
        out.windDirection = info.isWindDirection();
    }
    if (!minutes) {
        const Error& e = minutes.error();
        if (e.is(DataFileError::Missing) || (e.is(DataFileError::NothingRead) && !e.file.isEmpty())) {
            // The disk is asked again: a named file that exists but gave no minutes leaves the
            // status ok.
            if (!FileExists(e.file))
                out.read =
                    Error(DataFileError::Missing, QStringLiteral("no data file %1").arg(e.file), e.file);
        } else if (IsDataFileProblem(e)) {
            out.read = e;
        }
        in.periodMinutes = periodMinutesUnread;
        in.intervals = intervalsOf(in.periodMinutes, r.interval);
        out.stats = ComputeStatistics(in, options);
        return out;
    }
    const MinuteSeries& m = minutes.value();
    // Kept between runs: a year of interval values is written into memory
    // already there.
    static thread_local IntervalSeries values;
    // Clears what the last run left in the buffer before filling it.
    ComputeIntervals(info, m, r.interval, values);
    in.periodMinutes = m.periodMinutes;
    in.values = values.values;
    in.minutes = m.minutes;
    in.minutesFrom = m.minutesFrom;
    in.speeds = m.speeds;
    // Values stamped at their interval's end give their starts; blocks are
    // one value per interval from the period's start.
    std::vector<DayNumber> starts;
    if (values.stamp == IntervalStamp::End) {
        starts.resize(values.size());
        for (size_t i = 0; i < values.size(); ++i) starts[i] = values.startOf(i);
        in.starts = starts;
        // Counted from the period's length, not from the values: 1440 minutes at 60 give 24,
        // however many values there are.
        in.intervals = intervalsOf(m.periodMinutes, r.interval);
    } else {
        // Entries stop after the minutes; the period's intervals go on.
        in.intervals = std::max(m.intervals, static_cast<int64_t>(values.size()));
    }
    // Must run before the buffers its input was set from are given back.
    out.stats = ComputeStatistics(in, options);
    giveBackLongScratch(values.times);
    giveBackLongScratch(values.values);
    // Without pairs the share stays nullopt, which also avoids dividing by zero; 30 calm of 200
    // give 15.
    if (out.windDirection && r.calmShare) {
        const WindRoseSeries rose = WindRoseOf(info, minutes, r.interval);
        if (rose.count() > 0)
            out.calmPercent = 100.0 * static_cast<double>(rose.calm) / static_cast<double>(rose.count());
    }
    return out;
}

ChannelStatistics BuildChannelStatistics(const ChannelSource& source, const StatisticsRequest& request,
                                         bool acrossYears) {
    const Period period{request.start, request.end};
    const Result<ChannelInfo> info = source.info(request.chan);
    if (!info || info.value().placeholder) {
        ChannelStatistics out;
        if (source.conventions().recordIntervals) {
            // A station counts the period's minutes and intervals even
            // without a channel.
            StatisticsInput in;
            in.start = request.start;
            in.interval = request.interval;
            in.periodMinutes = source.periodMinutes(period);
            in.intervals = intervalsOf(in.periodMinutes, request.interval);
            // With no channel to fall back on, limits missing from the request become 0.
            out.stats = ComputeStatistics(in, optionsFor(request, 0, 0));
        } else {
            out.stats = ComputeStatistics({}, {});
        }
        return out;
    }
    ReadOptions read;
    read.acrossYears = acrossYears;
    read.interval = request.interval;
    // Kept between runs: a year of minutes is read into memory already there.
    static thread_local MinuteSeries kept;
    read.reuse = &kept;
    Result<MinuteSeries> minutes = source.minutes(request.chan, period, read);
    // Has to come before the move below, which empties the result it reads.
    ChannelStatistics out = StatisticsOf(info.value(), minutes, request, source.periodMinutes(period));
    if (minutes) {
        // Returns the storage to the buffer, so that the next read can reuse it.
        kept = std::move(minutes).value();
        giveBackLongScratch(kept.minutes);
        giveBackLongScratch(kept.speeds);
    }
    return out;
}

ChannelStatistics BuildChannelStatistics(const ProgramData& pd, const StatisticsRequest& request,
                                         bool acrossYears) {
    // The opened source is a temporary that lives until the full expression ends, so the reference
    // holds for the whole call.
    return BuildChannelStatistics(*OpenChannelSource(pd), request, acrossYears);
}

}  // namespace lumivex
