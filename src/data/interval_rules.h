#pragma once

// The two rules that turn a channel's minutes into interval values, shared
// by the views (diagram, list, interval series): consecutive blocks of
// minutes (project) and record intervals closed by a later record (station).
// Internal to data/.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <span>
#include <vector>

#include "data/aggregate.h"
#include "data/channel_source.h"
#include "data/data_values.h"
#include "data/scratch_memory.h"
#include "util/day_seconds.h"

namespace lumivex::interval_rules {

// Block i of `interval` minutes of a series' minutes, cut at their end.
inline std::span<const double> block(std::span<const double> all, int32_t interval, int64_t i) {
    const size_t from = static_cast<size_t>(i) * static_cast<size_t>(interval);
    if (from >= all.size()) return {};
    return all.subspan(from, std::min<size_t>(static_cast<size_t>(interval), all.size() - from));
}

// The blocks forEachBlock visits: those the series' minutes reach into, and
// the first one past them when the period goes on (its gap opens the run of
// gaps to the period's end), at most s.intervals. The blocks after that have
// no value either and are not visited, so that a period of a century with
// two years of files costs the two years.
inline int64_t visitedBlocks(const MinuteSeries& s, int32_t interval) {
    if (interval <= 0) return 0;
    const int64_t reached = s.minutesFrom + static_cast<int64_t>(s.minutes.size());
    const int64_t covered = (std::max<int64_t>(reached, 0) + interval - 1) / interval;
    return std::min(s.intervals, covered + 1);
}

// The wind-direction means of the visited blocks, computed in one pass into
// a buffer kept between calls on the thread.
inline const double* windMeans(const MinuteSeries& s, int32_t interval, int64_t blocks) {
    static thread_local std::vector<double> means;
    fitScratch(means, static_cast<size_t>(blocks));
    WindDirectionMeans(s.minutes, s.speeds, interval, blocks, kCheckLow, kCheckHigh, means.data());
    return means.data();
}

// Calls take(i, v) for the series' blocks in order (visitedBlocks of its
// s.intervals), v the block's value by the channel's mode (NoValue without
// a usable minute). Blocks not visited have no value.
template <typename Emit>
void forEachBlock(int32_t mode, const MinuteSeries& s, int32_t interval, Emit take) {
    const int64_t blocks = visitedBlocks(s, interval);
    if (mode == kAggWindDirection) {
        const double* means = windMeans(s, interval, blocks);
        for (int64_t i = 0; i < blocks; ++i) take(i, means[i]);
        return;
    }
    if ((mode == kAggSum || mode == kAggMean) && interval == 1) {
        // One minute per block: no span per block.
        const double* v = s.minutes.data();
        const size_t nv = s.minutes.size();
        for (int64_t i = 0; i < blocks; ++i)
            take(i, static_cast<size_t>(i) < nv ? Aggregate({v + i, 1}, mode, {}, kCheckLow, kCheckHigh)
                                                : NoValue);
        return;
    }
    const std::span<const double> all = s.minutes;
    for (int64_t i = 0; i < blocks; ++i)
        take(i, Aggregate(block(all, interval, i), mode, {}, kCheckLow, kCheckHigh));
}

// The record intervals of a period: interval j ends at start + j d and
// begins where j - 1 ends (the first, j = 0, ends at start); it gathers the
// records stamped in it, both ends included, and is closed by the first
// later record, which calls take(end, mean) with the single-precision mean
// of its usable values (NoValue without one). Reading stops at the first
// record of the current interval stamped at or after the period's end.
template <typename Emit>
void forEachRecordInterval(const MinuteSeries& s, Period period, int32_t interval, Emit take) {
    if (interval <= 0) return;
    const DayNumber start = period.start;
    const DayNumber end = period.end;
    const double d = static_cast<double>(interval) / 1440.0;
    auto bEnd = [&](int64_t j) { return start + static_cast<double>(j) * d; };
    int64_t j = 0;
    std::vector<double> buffer;
    buffer.reserve(static_cast<size_t>(interval) * 2 + 16);
    double lastT = start;
    for (const StampedValue& rec : s.records) {
        if (lastT >= end) break;
        const double t = rec.time;
        const int64_t ts = wholeSecondsOf(t);
        if (ts > wholeSecondsOf(bEnd(j))) {
            // A later record closes the interval.
            const float m = static_cast<float>(Aggregate(buffer, kAggMean, buffer, kCheckLow, kCheckHigh));
            take(bEnd(j), static_cast<double>(m));
            // On to the interval that holds t (computed, not walked: a
            // damaged stamp far ahead must not take forever).
            int64_t next = static_cast<int64_t>(std::ceil((t - start) / d));
            if (next <= j) next = j + 1;
            while (next > j + 1 && wholeSecondsOf(bEnd(next - 1)) >= ts) --next;
            while (wholeSecondsOf(bEnd(next)) < ts) ++next;
            j = next;
            buffer.clear();
        }
        if (wholeSecondsOf(bEnd(j - 1)) <= ts && ts <= wholeSecondsOf(bEnd(j))) {
            buffer.push_back(rec.value);
            lastT = t;
        }
    }
}

}  // namespace lumivex::interval_rules
