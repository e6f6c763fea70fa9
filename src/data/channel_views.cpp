// The diagram series, the value list and the interval series of a channel,
// computed from what a ChannelSource gives: one function each for projects
// and stations, the differences taken from the source's conventions.

#include <algorithm>
#include <cmath>
#include <vector>

#include "config/program_data.h"
#include "data/channel_source.h"
#include "data/data_file_check.h"
#include "data/data_values.h"
#include "data/interval_rules.h"
#include "data/interval_series.h"
#include "data/scratch_memory.h"
#include "data/series_builders.h"
#include "data/source_kinds.h"
#include "data/value_list.h"
#include "util/diag_data.h"

namespace lumivex {

namespace {

using interval_rules::forEachBlock;
using interval_rules::forEachRecordInterval;

// The range the scale option asks for.
ValueRange optionRange(const DisplaySettings& settings) {
    return settings.autoScale ? ValueRange{kAutoYRange, kAutoYRange} : settings.manualRange;
}

// What the display settings decide whether or not the channel is known.
void applyDisplaySettings(const ChannelConventions& conv, const DisplaySettings& settings,
                          const ChannelInfo* info, Period period, DiagramSeries& out) {
    out.intervalText = settings.intervalText;
    if (conv.hasHeadLineWithoutChannel) out.headLine = conv.headLineWithoutChannel;
    if (!conv.appliesDisplaySettings) return;
    if (!settings.givenLimits) {
        if (info) out.channelLimits = info->limits;
    } else if (settings.showLimits) {
        out.limitLines = LimitValues{CheckValue(settings.givenLimits->limit1, kCheckLow, kCheckHigh),
                                     CheckValue(settings.givenLimits->limit2, kCheckLow, kCheckHigh)};
    } else {
        out.limitLines = LimitValues{0, 0};
    }
    out.range = optionRange(settings);
    out.showMean = settings.showMean;
    out.axis = period;
}

// Blocks: one column per interval with a value, one gap column per run of
// intervals without. The table has room for columns 0..tableBound (>= the
// number of intervals - 1), but never more than the visited blocks and the
// one column written past them: the diagram keeps what it draws, not the
// period (a century with two years of files needs two years of columns).
// Column k is written on every pass and kept only when it holds a value or
// opens a gap, which keeps the loop free of branches that data decide.
// forEachValue(take) calls take(i, v) for the `visited` blocks in order,
// after the table was made room.
template <typename ForEachValue>
void fillColumns(const MinuteSeries& s, int32_t interval, int64_t visited, DiagData& dd, DiagramSeries& out,
                 ForEachValue forEachValue) {
    const size_t room =
        static_cast<size_t>(std::min<int64_t>(std::max<int64_t>(s.tableBound + 1, s.intervals), visited + 1));
    // Never below the value row's size: the minutes read into it are kept.
    dd.resize(std::max(room, dd.y1().size()));
    double* times = dd.time().data();
    double* y1 = dd.y1().data();
    double* y2 = dd.y2().data();
    const double d = static_cast<double>(interval) / 1440.0;
    int64_t c = 0;
    int64_t col = 0;
    bool prevValid = true;
    forEachValue([&](int64_t i, double v) {
        // Stamped start + i d rather than summed interval by interval, so
        // that a year of steps does not drift off the minute grid.
        const double t = s.start + static_cast<double>(i) * d;
        const bool valid = v != NoValue;
        times[col] = t;
        y1[col] = v;
        y2[col] = NoValue;
        col += valid || prevValid;
        c += valid;
        prevValid = valid;
    });
    if (col == 0)
        dd.reset();
    else
        dd.resize(static_cast<size_t>(col));
    out.tableFilled = true;
    out.columns = col;
    out.valued = c;
}

void fillBlockColumns(const ChannelInfo& info, const MinuteSeries& s, int32_t interval, DiagData& dd,
                      DiagramSeries& out) {
    fillColumns(s, interval, interval_rules::visitedBlocks(s, interval), dd, out,
                [&](auto take) { forEachBlock(info.mode, s, interval, take); });
}

// One-minute sums and means whose minutes were read straight into the
// table's value row (the first minutesRead of it): the row is compacted in
// place (column k <= minute i, so no minute is overwritten before it is
// read), so that a year of minutes takes the table alone, not the table and
// a second copy of the minutes.
void fillMinuteColumnsInPlace(const ChannelInfo& info, const MinuteSeries& s, size_t minutesRead,
                              DiagData& dd, DiagramSeries& out) {
    // The minutes are in the row, not in s: the minutes read and the first
    // minute past them are visited.
    const int64_t blocks = std::min<int64_t>(s.intervals, static_cast<int64_t>(minutesRead) + 1);
    fillColumns(s, 1, blocks, dd, out, [&](auto take) {
        const double* v = dd.y1().data();
        for (int64_t i = 0; i < blocks; ++i)
            take(i, static_cast<size_t>(i) < minutesRead
                        ? Aggregate({v + i, 1}, info.mode, {}, kCheckLow, kCheckHigh)
                        : NoValue);
    });
}

// Record intervals: one column per interval closed by a later record.
void fillRecordColumns(const MinuteSeries& s, Period period, int32_t interval, DiagData& table,
                       DiagramSeries& out) {
    size_t n = 0;
    int64_t c = 0;
    forEachRecordInterval(s, period, interval, [&](double t, double m) {
        if (n >= table.columns()) table.resize(std::max<size_t>(n + 1, table.columns() * 2));
        table.at(0, n) = t;
        table.at(1, n) = m;
        table.at(2, n) = NoValue;
        ++n;
        if (m != 0 && std::fabs(m) < NoValue) ++c;
    });
    // The table keeps exactly the columns written; none leaves it as it was.
    if (n > 0) table.resize(n);
    out.columns = static_cast<int64_t>(n);
    out.valued = c;
}

// Minutes of a diagram load, read into memory kept between loads on the
// thread (a year of minutes is read into memory already there).
MinuteSeries& keptSeries() {
    static thread_local MinuteSeries kept;
    return kept;
}

}  // namespace

namespace {

// Everything of a known channel's diagram but its columns.
DiagramSeries describeDiagram(const ChannelInfo& info, Period period, const DisplaySettings& settings) {
    DiagramSeries out;
    const ChannelConventions& conv = info.conventions;
    applyDisplaySettings(conv, settings, &info, period, out);
    out.channelKnown = true;
    out.headLine = info.headLine;
    out.headLine2 =
        info.headLine2Lead + QStringLiteral(" - ") + settings.intervalText + QStringLiteral(" Mittelwert");
    out.unit = info.unit;
    if (info.hasDirections) {
        out.dirOut = info.dirOut;
        out.dirIn = info.dirIn;
        out.hasDirections = true;
    }
    out.range = optionRange(settings);
    out.yMinLow = conv.yMinLow;
    return out;
}

// The narrow range of a diagram with fewer than two values.
void narrowWhenSparse(const ChannelConventions& conv, const DisplaySettings& settings, DiagramSeries& out) {
    const bool narrow = conv.alwaysNarrowWhenSparse || (settings.narrowWhenSparse && settings.autoScale);
    if (narrow && out.valued < 2) out.range = ValueRange{-5, 5};
}

// Whether the diagram reads the channel's minutes into its table's value row
// (fillMinuteColumnsInPlace).
bool readsIntoTable(const ChannelInfo& info, int32_t interval) {
    return !info.conventions.recordIntervals && interval == 1 &&
           (info.mode == kAggSum || info.mode == kAggMean);
}

}  // namespace

DiagramSeries DiagramOf(const ChannelInfo& info, const Result<MinuteSeries>& minutes, Period period,
                        int32_t interval, const DisplaySettings& settings, DiagData& table) {
    table.reset();
    const ChannelConventions& conv = info.conventions;
    DiagramSeries out = describeDiagram(info, period, settings);
    if (conv.recordIntervals) {
        // Reading always fills the table, with no column when nothing was read.
        out.tableFilled = true;
        if (minutes) fillRecordColumns(minutes.value(), period, interval, table, out);
    } else if (minutes) {
        fillBlockColumns(info, minutes.value(), interval, table, out);
    } else if (IsDataFileProblem(minutes.error())) {
        out.read = minutes.error();
    }
    narrowWhenSparse(conv, settings, out);
    return out;
}

DiagramSeries BuildDiagram(const ChannelSource& source, const ChannelRequest& request,
                           const DisplaySettings& settings, DiagData& table) {
    const Result<ChannelInfo> info = source.info(request.chan);
    if (!info) {
        DiagramSeries out;
        table.reset();
        applyDisplaySettings(source.conventions(), settings, nullptr, request.period, out);
        return out;
    }
    ReadOptions read;
    read.acrossYears = request.acrossYears;
    read.interval = request.interval;
    if (!readsIntoTable(info.value(), request.interval)) {
        MinuteSeries& kept = keptSeries();
        read.reuse = &kept;
        Result<MinuteSeries> minutes = source.minutes(request.chan, request.period, read);
        DiagramSeries out =
            DiagramOf(info.value(), minutes, request.period, request.interval, settings, table);
        if (minutes) kept = std::move(minutes).value();
        giveBackLongScratch(kept.minutes);
        giveBackLongScratch(kept.speeds);
        return out;
    }
    // The table's value row is the read's storage, and takes the minutes.
    MinuteSeries storage;
    storage.minutes = std::move(table.y1());
    read.reuse = &storage;
    Result<MinuteSeries> minutes = source.minutes(request.chan, request.period, read);
    DiagramSeries out = describeDiagram(info.value(), request.period, settings);
    if (minutes) {
        MinuteSeries& s = minutes.value();
        const size_t minutesRead = s.minutes.size();
        table.y1() = std::move(s.minutes);
        fillMinuteColumnsInPlace(info.value(), s, minutesRead, table, out);
    } else {
        table.reset();
        if (IsDataFileProblem(minutes.error())) out.read = minutes.error();
    }
    narrowWhenSparse(info.value().conventions, settings, out);
    return out;
}

DiagramSeries BuildChanDiagram(const ProgramData& pd, int32_t chan, Period period, int32_t interval,
                               bool acrossYears, const DisplaySettings& settings, DiagData& table) {
    return BuildDiagram(*OpenProjectSource(pd), {chan, period, interval, acrossYears}, settings, table);
}

DiagramSeries BuildStationDiagram(const ProgramData& pd, int32_t chanIndex, Period period, int32_t interval,
                                  const DisplaySettings& settings, DiagData& table) {
    return BuildDiagram(*OpenStationSource(pd), {chanIndex, period, interval, false}, settings, table);
}

void ShowValue(ValueList& lView, DayNumber t, double v) {
    if (std::fabs(v) < NoValue && v != 0) lView.appendRow(t, v);
}

void ListOf(const ChannelInfo& info, const MinuteSeries& minutes, int32_t interval, ValueList& lView) {
    lView.reserveRows(static_cast<size_t>(interval_rules::visitedBlocks(minutes, interval)));
    const double d = static_cast<double>(interval) / 1440.0;
    forEachBlock(info.mode, minutes, interval, [&](int64_t i, double v) {
        ShowValue(lView, minutes.start + static_cast<double>(i) * d, v);
    });
}

Status BuildList(const ChannelSource& source, const ChannelRequest& request, ValueListSink& sink) {
    if (source.conventions().listsRecords) {
        source.listRecords(request.period, sink);
        return {};
    }
    sink.beginRows();
    ValueList& lView = sink.valueList();
    lView.clearRows(1, 15);
    const Result<ChannelInfo> info = source.info(request.chan);
    // The value column is titled with the channel's name and unit.
    ChanDef titles;
    if (info) {
        titles.Name = info.value().name;
        titles.Unit = info.value().unit;
    }
    lView.columns = projectListColumns(info ? &titles : nullptr);
    Status status;
    if (info) {
        MinuteSeries& kept = keptSeries();
        ReadOptions read;
        read.acrossYears = request.acrossYears;
        read.interval = request.interval;
        read.reuse = &kept;
        Result<MinuteSeries> minutes = source.minutes(request.chan, request.period, read);
        if (minutes) {
            ListOf(info.value(), minutes.value(), request.interval, lView);
            kept = std::move(minutes).value();
            giveBackLongScratch(kept.minutes);
            giveBackLongScratch(kept.speeds);
        } else if (IsDataFileProblem(minutes.error())) {
            status = minutes.error();
        }
    }
    sink.endRows();
    return status;
}

Status LoadChanList(const ProgramData& pd, ValueListSink& sink, int32_t chan, DayNumber start, DayNumber end,
                    int32_t interval, bool acrossYears) {
    return BuildList(*OpenProjectSource(pd), {chan, Period{start, end}, interval, acrossYears}, sink);
}

void FillListTrop(const ProgramData& pd, ValueListSink& sink, DayNumber start, DayNumber end,
                  int32_t interval) {
    (void)interval;
    OpenStationSource(pd)->listRecords(Period{start, end}, sink);
}

IntervalSeries ComputeIntervals(const ChannelInfo& info, const MinuteSeries& series, int32_t interval) {
    IntervalSeries out;
    ComputeIntervals(info, series, interval, out);
    return out;
}

void ComputeIntervals(const ChannelInfo& info, const MinuteSeries& series, int32_t interval,
                      IntervalSeries& out) {
    out.interval = interval;
    out.stamp = info.conventions.stamp;
    out.times.clear();
    out.values.clear();
    if (interval <= 0) return;
    if (info.conventions.recordIntervals) {
        forEachRecordInterval(series, Period{series.start, series.end}, interval, [&](double t, double m) {
            out.times.push_back(t);
            out.values.push_back(m);
        });
        return;
    }
    const size_t blocks = static_cast<size_t>(interval_rules::visitedBlocks(series, interval));
    out.times.resize(blocks);
    out.values.resize(blocks);
    const double d = static_cast<double>(interval) / 1440.0;
    forEachBlock(info.mode, series, interval, [&](int64_t i, double v) {
        out.times[static_cast<size_t>(i)] = series.start + static_cast<double>(i) * d;
        out.values[static_cast<size_t>(i)] = v;
    });
}

}  // namespace lumivex

namespace lumivex {

Status ReadChannelIntervals(const ProgramData& pd, int32_t chan, DayNumber start, DayNumber end,
                            int32_t interval, bool acrossYears, ChannelIntervals& out) {
    out.interval = interval;
    out.periodMinutes = 0;
    out.minutes.clear();
    out.speeds.clear();
    out.values.clear();
    const std::unique_ptr<ChannelSource> source = OpenProjectSource(pd);
    const Result<ChannelInfo> info = source->info(chan);
    if (!info) return info.error();
    MinuteSeries reuse;
    reuse.minutes = std::move(out.minutes);
    reuse.speeds = std::move(out.speeds);
    ReadOptions read;
    read.acrossYears = acrossYears;
    read.interval = interval;
    read.reuse = &reuse;
    Result<MinuteSeries> minutes = source->minutes(chan, Period{start, end}, read);
    if (!minutes) return minutes.error();
    MinuteSeries& m = minutes.value();
    out.periodMinutes = m.periodMinutes;
    out.values = ComputeIntervals(info.value(), m, interval).values;
    out.minutes = std::move(m.minutes);
    out.speeds = std::move(m.speeds);
    return {};
}

}  // namespace lumivex
