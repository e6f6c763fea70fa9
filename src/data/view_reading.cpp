/*
 * Reads minutes from a ChannelSource and shapes them for the views, as whole days of minutes or as
 * computed intervals. Both read functions lend a per-thread MinuteSeries to the source through
 * ReadOptions::reuse, take what they need from the result and then hand its storage back with
 * keepForNextRead. That hand-over has to come last, because it may move the series out of the
 * result. The other functions derive channel facts, day counts and the ten-year test that go with
 * a view.
 */
#include "data/view_reading.h"

#include <algorithm>
#include <cmath>

#include "data/channel_source.h"
#include "data/interval_series.h"

namespace lumivex {

namespace {

// Storage kept for the next read: up to two years of minutes, so that a
// view read again (or the next channel of the capture overview) reuses it,
// while a ten-year period does not stay in memory after its view is built.
constexpr size_t kKeptMinutesAtMost = 2 * 366 * 1440;

void keepForNextRead(MinuteSeries& kept, MinuteSeries&& read) {
    // Tests capacity, not size, since capacity is the memory actually held. The limit is 1,054,080
    // entries; above it an empty series replaces the kept one, and the large one is freed with the
    // caller's result.
    if (read.minutes.capacity() <= kKeptMinutesAtMost && read.speeds.capacity() <= kKeptMinutesAtMost)
        kept = std::move(read);
    else
        kept = MinuteSeries{};
}

}  // namespace

ViewChannel ViewChannelOf(const ChannelSource& source, int32_t chan) {
    ViewChannel c;
    const Result<ChannelInfo> info = source.info(chan);
    // An unknown channel and a placeholder look the same to the caller: the ViewChannel comes back
    // as constructed, without known being set here.
    if (!info || info.value().placeholder) return c;
    c.known = true;
    c.name = info.value().name;
    c.unit = info.value().unit;
    c.mode = info.value().mode;
    c.limit1 = info.value().limits.limit1;
    c.limit2 = info.value().limits.limit2;
    c.stampsAtEnd = info.value().conventions.stamp == IntervalStamp::End;
    return c;
}

std::vector<int32_t> ViewChannelList(const ChannelSource& source) {
    return source.channels();
}

ViewDays ViewDaysOf(DayNumber start, DayNumber end) {
    ViewDays d;
    d.firstDay = static_cast<int64_t>(std::floor(start));
    // The 1e-9 day (under 0.1 ms) absorbs rounding, so an end that lands a hair past midnight does
    // not add a day. From 45000.5 to 45002.0 gives first day 45000 and 2 days; an end not after
    // the start leaves days at its default.
    if (end > start) d.days = static_cast<int64_t>(std::ceil(end - 1e-9)) - d.firstDay;
    return d;
}

bool LongerThanTenYears(DayNumber start, DayNumber end) {
    const CivilDateTime from = civilDateTimeOf(start);
    const int year = from.date.year + 10;
    // A start on 29 February 2024 has no counterpart in 2034, so the day is lowered to 28. A
    // period of exactly ten years does not count as longer.
    const int day = std::min(from.date.day, daysInMonth(year, from.date.month));
    return end > dayNumberOf(year, from.date.month, day, from.hour * 60 + from.minute);
}

bool ReadDayMinutes(const ChannelSource& source, int32_t chan, int64_t firstDay, int64_t days,
                    std::vector<double>& out) {
    // Filled with zeros first, so minutes the series does not cover stay 0, and after a failed
    // read out still has its full length.
    out.assign(static_cast<size_t>(std::max<int64_t>(0, days) * 1440), 0.0);
    if (out.empty()) return false;
    // Kept between reads: the capture overview reads a year for each channel.
    static thread_local MinuteSeries kept;
    ReadOptions options;
    options.acrossYears = true;
    options.withSpeeds = false;
    options.reuse = &kept;
    const Period period{static_cast<double>(firstDay), static_cast<double>(firstDay + days)};
    Result<MinuteSeries> read = source.minutes(chan, period, options);
    if (!read) return false;
    const MinuteSeries& s = read.value();
    // minutesFrom is the position in out of the series' first minute and may be negative. With
    // minutesFrom -60, 1500 minutes and one day, from is 0 and to is 1440, so entries 60 to 1499
    // are copied. Without overlap, to is not above from and nothing is copied.
    const int64_t from = std::max<int64_t>(0, s.minutesFrom);
    const int64_t to = std::min<int64_t>(static_cast<int64_t>(out.size()),
                                         s.minutesFrom + static_cast<int64_t>(s.minutes.size()));
    if (to > from)
        std::copy(s.minutes.begin() + (from - s.minutesFrom), s.minutes.begin() + (to - s.minutesFrom),
                  out.begin() + from);
    keepForNextRead(kept, std::move(read.value()));
    return true;
}

bool ReadViewIntervals(const ChannelSource& source, int32_t chan, DayNumber start, DayNumber end,
                       int32_t interval, bool acrossYears, ViewIntervals& out) {
    // Cleared before the first return, so a failed call leaves no values of an earlier view
    // behind.
    out.values.clear();
    out.starts.clear();
    const Result<ChannelInfo> info = source.info(chan);
    if (!info || interval <= 0) return false;
    static thread_local MinuteSeries kept;
    ReadOptions options;
    options.acrossYears = acrossYears;
    options.interval = interval;
    options.reuse = &kept;
    Result<MinuteSeries> read = source.minutes(chan, Period{start, end}, options);
    if (!read) return false;
    static thread_local IntervalSeries intervals;
    ComputeIntervals(info.value(), read.value(), interval, intervals);
    keepForNextRead(kept, std::move(read.value()));
    // Swapped, not copied: both keep their storage for the next read.
    out.values.swap(intervals.values);
    out.starts.clear();
    // Filled only for stamps at the end of the interval; otherwise starts stays empty. The swap
    // above took just the values, so times is still there to count and convert.
    if (intervals.stamp == IntervalStamp::End) {
        out.starts.resize(intervals.times.size());
        for (size_t i = 0; i < intervals.times.size(); ++i) out.starts[i] = intervals.startOf(i);
    }
    // After the swap this holds the buffer that out brought along, so it is that one's size that
    // is tested here. It must follow the loop above, which still reads times.
    if (intervals.values.capacity() > kKeptMinutesAtMost) intervals = IntervalSeries{};
    return true;
}

}  // namespace lumivex
