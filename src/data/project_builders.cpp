#include "data/series_builders.h"

#include <QByteArray>
#include <algorithm>
#include <cmath>
#include <span>
#include <vector>

#include "config/program_data.h"
#include "data/aggregate.h"
#include "data/channel_file.h"
#include "data/data_values.h"
#include "data/value_list.h"
#include "data/year_spanning_read.h"
#include "util/diag_data.h"
#include "util/rounding.h"
#include "util/windows_path.h"

namespace lumivex {

namespace {

// Read buffers of the yearly-file builders, kept between loads so that a
// year of minutes is read into memory that is already there.
std::vector<double>& valueBuffer() {
    static thread_local std::vector<double> buffer;
    return buffer;
}
std::vector<double>& speedBuffer() {
    static thread_local std::vector<double> buffer;
    return buffer;
}

// The span of a yearly-file builder, as the diagram and the list read it:
// `intervals` blocks of `interval` minutes from the place of start. Blocks
// reaching beyond a file's end are cut there, which changes nothing: places
// beyond the end read as 0, and 0 is never a usable value.
struct ChannelSpan {
    int32_t interval = 0;
    int64_t intervals = 0;      // loop passes: the first block is always read
    int64_t upperBound = 0;     // r: DiagData is made room for columns 0..r
    int64_t periodMinutes = 0;  // minutes from start up to the end read (e - p) / 8
    std::span<const double> values;
    std::span<const double> speeds;  // mode 36 only

    std::span<const double> block(std::span<const double> all, int64_t i) const {
        const size_t from = static_cast<size_t>(i) * static_cast<size_t>(interval);
        if (from >= all.size()) return {};
        return all.subspan(from, std::min<size_t>(static_cast<size_t>(interval), all.size() - from));
    }
};

// Reads n values from place p of `file` into buffer with one read, leaving
// out what lies beyond the file's end; the span of the values read.
std::span<const double> readSpan(const ChannelFileRef& file, int64_t p, int64_t n,
                                 std::vector<double>& buffer) {
    const int64_t inFile = file.length < 0 ? 0 : std::max<int64_t>(0, (file.length - (p - 1)) / 8);
    const int64_t count = std::min(n, inFile);
    if (count <= 0) return {};
    if (buffer.size() < static_cast<size_t>(count)) buffer.resize(static_cast<size_t>(count));
    if (!ReadMinutes(file, p, buffer.data(), count)) return {};
    return {buffer.data(), static_cast<size_t>(count)};
}

// Locates and reads the channel's span; each file is looked up once. False
// when the start year's file does not exist, interval <= 0, or the table
// bound r would be negative (the period starts beyond the end of the file).
// The values are read into `into` when given (with room for the table's
// columns 0..r reserved first), else into the value buffer kept between
// loads.
bool openChannelSpan(const ProgramData& pd, const ChanDef& ch, int32_t chan, Period period, int32_t interval,
                     ChannelSpan& span, std::vector<double>* into = nullptr,
                     std::optional<Error>* missing = nullptr) {
    const PeriodPlaces places = PeriodToPlaces(period.start, period.end);
    const ChannelFileRef file = ResolveChannelFile(pd, chan, places.year);
    // Across years, the following years' files continue the start year's:
    // the end is placed as in one long file, and a missing file is a gap.
    const bool acrossYears = pd.ReadAcrossYears && PeriodPassesStartYear(period.start, period.end);
    if (!acrossYears && !file.exists()) {
        if (missing)
            *missing = Error(DataFileError::Missing,
                             QStringLiteral("no data file %1").arg(shownPath(file.path)), file.path);
        return false;
    }
    if (interval <= 0) return false;
    const int64_t p = places.first;
    int64_t e = acrossYears ? SpanningPlace(period.start, period.end) : places.last;
    if (e <= p) e = file.length + 1;
    const int64_t step = 8 * static_cast<int64_t>(interval);
    const double r = roundHalfEven(static_cast<double>(e - p) / static_cast<double>(step));
    if (r < 0) return false;
    span.interval = interval;
    span.upperBound = static_cast<int64_t>(r);
    span.intervals = e > p ? (e - p + step - 1) / step : 1;
    span.periodMinutes = std::max<int64_t>(0, (e - p) / 8);
    const int64_t minutes = span.intervals * interval;
    if (into) into->reserve(static_cast<size_t>(std::max<int64_t>(span.upperBound + 1, span.intervals)));
    if (acrossYears) {
        std::vector<double>& buffer = into ? *into : valueBuffer();
        if (buffer.size() < static_cast<size_t>(minutes)) buffer.resize(static_cast<size_t>(minutes));
        if (!ReadMinutesAcrossYears(pd, chan, period.start, buffer.data(), minutes)) return false;
        span.values = {buffer.data(), static_cast<size_t>(minutes)};
    } else {
        span.values = readSpan(file, p, minutes, into ? *into : valueBuffer());
    }
    span.speeds = {};
    if (ch.AggMode == kAggWindDirection) {
        // A missing speed file means every speed is missing.
        if (acrossYears) {
            std::vector<double>& buffer = speedBuffer();
            if (buffer.size() < static_cast<size_t>(minutes)) buffer.resize(static_cast<size_t>(minutes));
            if (ReadMinutesAcrossYears(pd, ch.SpeedChan, period.start, buffer.data(), minutes))
                span.speeds = {buffer.data(), static_cast<size_t>(minutes)};
        } else {
            const ChannelFileRef speedFile = ResolveChannelFile(pd, ch.SpeedChan, places.year);
            if (speedFile.exists()) span.speeds = readSpan(speedFile, p, minutes, speedBuffer());
        }
    }
    return true;
}

// The wind-direction means of every interval of the span, computed in one
// pass into a buffer kept between loads.
const double* windMeans(const ChannelSpan& span) {
    static thread_local std::vector<double> means;
    if (means.size() < static_cast<size_t>(span.intervals)) means.resize(static_cast<size_t>(span.intervals));
    WindDirectionMeans(span.values, span.speeds, span.interval, span.intervals, kCheckLow, kCheckHigh,
                       means.data());
    return means.data();
}

const ChanDef* projectChannel(const ProgramData& pd, int32_t chan) {
    if (chan < 0 || static_cast<size_t>(chan) >= pd.IniChan.size()) return nullptr;
    return &pd.IniChan[static_cast<size_t>(chan)];
}

// The interval loop of the diagram: one column per interval with a value,
// one gap column per run of intervals without. Returns the number of
// intervals with a value (c); k is the number of columns written.
template <typename Agg>
int64_t fillColumns(DiagData& dd, const ChannelSpan& span, DayNumber start, Agg aggregate, int64_t& k) {
    // The table has room for columns 0..r (r + 1 >= the number of
    // intervals); column k is written on every pass and kept only when it
    // holds a value or opens a gap, which keeps the loop free of branches
    // that data decides.
    double* times = dd.time().data();
    double* y1 = dd.y1().data();
    double* y2 = dd.y2().data();
    const double d = static_cast<double>(span.interval) / 1440.0;
    int64_t c = 0;
    int64_t col = 0;
    bool prevValid = true;
    for (int64_t i = 0; i < span.intervals; ++i) {
        // Stamped start + i d rather than summed interval by interval, so
        // that a year of steps does not drift off the minute grid.
        const double t = start + static_cast<double>(i) * d;
        const double v = aggregate(i);
        const bool valid = v != NoValue;
        times[col] = t;
        y1[col] = v;
        y2[col] = NoValue;
        col += valid || prevValid;
        c += valid;
        prevValid = valid;
    }
    k = col;
    return c;
}

// The range the scale option asks for.
ValueRange optionRange(const DisplaySettings& settings) {
    return settings.autoScale ? ValueRange{kAutoYRange, kAutoYRange} : settings.manualRange;
}

}  // namespace

DiagramSeries BuildChanDiagram(const ProgramData& pd, int32_t chan, Period period, int32_t interval,
                               const DisplaySettings& settings, DiagData& dd) {
    DiagramSeries out;
    dd.reset();
    const ChanDef* ch = projectChannel(pd, chan);

    // Display settings.
    if (!settings.givenLimits) {
        if (ch) out.channelLimits = LimitValues{ch->Limit1, ch->Limit2};
    } else if (settings.showLimits) {
        out.limitLines = LimitValues{CheckValue(settings.givenLimits->limit1, kCheckLow, kCheckHigh),
                                     CheckValue(settings.givenLimits->limit2, kCheckLow, kCheckHigh)};
    } else {
        out.limitLines = LimitValues{0, 0};
    }
    out.intervalText = settings.intervalText;
    out.range = optionRange(settings);
    out.showMean = settings.showMean;
    out.axis = period;
    if (!ch) return out;

    out.channelKnown = true;
    out.headLine = pd.HeadText + QStringLiteral(" - ") + ch->Name + QStringLiteral(" [") + ch->Unit +
                   QStringLiteral("]");
    out.headLine2 =
        pd.HeadText2 + QStringLiteral(" - ") + settings.intervalText + QStringLiteral(" Mittelwert");
    out.unit = ch->Unit;
    out.dirOut = ch->DirOut;
    out.dirIn = ch->DirIn;
    out.hasDirections = true;
    out.yMinLow = 0.005;

    int64_t c = 0;
    ChannelSpan span;
    // One-minute sums and means are read straight into the table's value
    // row and compacted there (column k <= minute i, so no value is
    // overwritten before it is read): a year of minutes then takes the table
    // alone, not the table and a second copy of the values.
    const bool inPlace = (ch->AggMode == kAggSum || ch->AggMode == kAggMean) && interval == 1;
    if (openChannelSpan(pd, *ch, chan, period, interval, span, inPlace ? &dd.y1() : nullptr,
                        &out.fileError)) {
        const DayNumber start = period.start;
        // Room for the largest possible count (columns 0..r), allocated once;
        // the memory stays with the table for the next load.
        const size_t room = static_cast<size_t>(std::max<int64_t>(span.upperBound + 1, span.intervals));
        dd.resize(room);
        if (inPlace) span.values = {dd.y1().data(), span.values.size()};
        int64_t k = 0;
        const int32_t mode = ch->AggMode;
        if ((mode == kAggSum || mode == kAggMean) && interval == 1) {
            const double* v = span.values.data();
            const size_t nv = span.values.size();
            c = fillColumns(
                dd, span, start,
                [&](int64_t i) {
                    return static_cast<size_t>(i) < nv
                               ? Aggregate({v + i, 1}, mode, {}, kCheckLow, kCheckHigh)
                               : NoValue;
                },
                k);
        } else if (mode == kAggSum || mode == kAggMean) {
            c = fillColumns(
                dd, span, start,
                [&](int64_t i) {
                    return Aggregate(span.block(span.values, i), mode, {}, kCheckLow, kCheckHigh);
                },
                k);
        } else if (mode == kAggWindDirection) {
            const double* means = windMeans(span);
            c = fillColumns(
                dd, span, start, [&](int64_t i) { return means[i]; }, k);
        } else {
            c = fillColumns(
                dd, span, start, [](int64_t) { return 0.0; }, k);
        }
        if (k == 0)
            dd.reset();
        else
            dd.resize(static_cast<size_t>(k));
        out.tableFilled = true;
        out.columns = k;
    }
    out.valued = c;

    if (settings.narrowWhenSparse && settings.autoScale && c < 2) out.range = ValueRange{-5, 5};
    return out;
}

void ShowValue(ValueList& lView, DayNumber t, double v) {
    if (std::fabs(v) < NoValue && v != 0) lView.appendRow(t, v);
}

Status LoadChanList(const ProgramData& pd, ValueListSink& sink, int32_t chan, DayNumber start, DayNumber end,
                    int32_t interval) {
    std::optional<Error> missing;
    sink.beginRows();
    ValueList& lView = sink.valueList();
    lView.clearRows(1, 15);
    const ChanDef* ch = projectChannel(pd, chan);
    lView.columns = projectListColumns(ch);
    ChannelSpan span;
    if (ch && openChannelSpan(pd, *ch, chan, Period{start, end}, interval, span, nullptr, &missing)) {
        lView.reserveRows(static_cast<size_t>(span.intervals));
        const double d = static_cast<double>(interval) / 1440.0;
        const double* means = ch->AggMode == kAggWindDirection ? windMeans(span) : nullptr;
        for (int64_t i = 0; i < span.intervals; ++i) {
            const double t = start + static_cast<double>(i) * d;
            const double v =
                means ? means[i]
                      : Aggregate(span.block(span.values, i), ch->AggMode, {}, kCheckLow, kCheckHigh);
            ShowValue(lView, t, v);
        }
    }
    sink.endRows();
    if (missing) return *missing;
    return {};
}

bool ReadChannelIntervals(const ProgramData& pd, int32_t chan, DayNumber start, DayNumber end,
                          int32_t interval, ChannelIntervals& out) {
    const ChanDef* ch = projectChannel(pd, chan);
    ChannelSpan span;
    out.interval = interval;
    out.periodMinutes = 0;
    out.minutes.clear();
    out.speeds.clear();
    out.values.clear();
    if (!ch || !openChannelSpan(pd, *ch, chan, Period{start, end}, interval, span, &out.minutes))
        return false;
    out.periodMinutes = span.periodMinutes;
    // The values were read into out.minutes (sized to what the file holds).
    out.minutes.resize(span.values.size());
    out.speeds.assign(span.speeds.begin(), span.speeds.end());
    span.values = out.minutes;
    span.speeds = out.speeds;
    out.values.resize(static_cast<size_t>(span.intervals));
    if (ch->AggMode == kAggWindDirection) {
        WindDirectionMeans(span.values, span.speeds, span.interval, span.intervals, kCheckLow, kCheckHigh,
                           out.values.data());
    } else {
        for (int64_t i = 0; i < span.intervals; ++i)
            out.values[static_cast<size_t>(i)] =
                Aggregate(span.block(span.values, i), ch->AggMode, {}, kCheckLow, kCheckHigh);
    }
    return true;
}

}  // namespace lumivex
