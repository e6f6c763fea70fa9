#include "data/series_builders.h"

#include <QByteArray>
#include <algorithm>
#include <cmath>
#include <span>
#include <vector>

#include "config/program_data.h"
#include "config/read_cfg.h"
#include "data/aggregate.h"
#include "data/channel_file.h"
#include "data/data_values.h"
#include "data/station_file.h"
#include "data/value_list.h"
#include "diagram/polar_sys.h"
#include "util/diag_data.h"
#include "util/rounding.h"

namespace lumivex {

namespace {

// Y1Low = Y1High = this asks the line diagram for an automatic range.
constexpr double kAutoRange = 100000005.0;
// The diagram builders show KS again on every way out.
class ShowAgain {
public:
    explicit ShowAgain(PolarSys& ks) : m_ks(ks) { m_ks.setVisible(false); }
    ~ShowAgain() { m_ks.setVisible(true); }
    ShowAgain(const ShowAgain&) = delete;
    ShowAgain& operator=(const ShowAgain&) = delete;

private:
    PolarSys& m_ks;
};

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
    int64_t intervals = 0;     // loop passes: the first block is always read
    int64_t upperBound = 0;    // r: DiagData is made room for columns 0..r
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
std::span<const double> readSpan(const QString& file, int64_t p, int64_t n, std::vector<double>& buffer) {
    const int64_t length = FileLength(file);
    const int64_t inFile = length < 0 ? 0 : std::max<int64_t>(0, (length - (p - 1)) / 8);
    const int64_t count = std::min(n, inFile);
    if (count <= 0) return {};
    if (buffer.size() < static_cast<size_t>(count)) buffer.resize(static_cast<size_t>(count));
    if (!ReadMinutes(file, p, buffer.data(), count)) return {};
    return {buffer.data(), static_cast<size_t>(count)};
}

// Locates and reads the channel's span. False when the start year's file
// does not exist, interval <= 0, or the table bound r would be negative (the
// period starts beyond the end of the file). The values are read into
// `into` when given (with room for the table's columns 0..r reserved first),
// else into the value buffer kept between loads.
bool openChannelSpan(const ProgramData& pd, const ChanDef& ch, int32_t chan, DayNumber start, DayNumber end,
                     int32_t interval, ChannelSpan& span, std::vector<double>* into = nullptr) {
    const QString file = ChannelFilePath(pd, chan, start);
    if (!FileExists(file) || interval <= 0) return false;
    const PeriodPlaces places = PeriodToPlaces(start, end);
    const int64_t p = places.first;
    int64_t e = places.last;
    if (e <= p) e = FileLength(file) + 1;
    const int64_t step = 8 * static_cast<int64_t>(interval);
    const double r = roundHalfEven(static_cast<double>(e - p) / static_cast<double>(step));
    if (r < 0) return false;
    span.interval = interval;
    span.upperBound = static_cast<int64_t>(r);
    span.intervals = e > p ? (e - p + step - 1) / step : 1;
    span.periodMinutes = std::max<int64_t>(0, (e - p) / 8);
    const int64_t minutes = span.intervals * interval;
    if (into) into->reserve(static_cast<size_t>(std::max<int64_t>(span.upperBound + 1, span.intervals)));
    span.values = readSpan(file, p, minutes, into ? *into : valueBuffer());
    span.speeds = {};
    if (ch.AggMode == kAggWindDirection) {
        // A missing speed file means every speed is missing.
        const QString speedFile = ChannelFilePath(pd, ch.SpeedChan, start);
        if (FileExists(speedFile)) span.speeds = readSpan(speedFile, p, minutes, speedBuffer());
    }
    return true;
}

// The wind-direction means of every interval of the span, computed in one
// pass into a buffer kept between loads.
const double* windMeans(const ChannelSpan& span) {
    static thread_local std::vector<double> means;
    if (means.size() < static_cast<size_t>(span.intervals)) means.resize(static_cast<size_t>(span.intervals));
    WindDirectionMeans(span.values, span.speeds, span.interval, span.intervals, kCheckLow, kCheckHigh, means.data());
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

// The window's scale option: the automatic range, or the manual range of
// the program data.
void applyScaleOption(PolarSys& KS, const ProgramData& pd, const DiagramSettingsSource& window) {
    if (window.autoScaleSelected()) {
        KS.setY1Low(kAutoRange);
        KS.setY1High(kAutoRange);
    } else {
        KS.setY1Low(pd.ManualYMin);
        KS.setY1High(pd.ManualYMax);
    }
}

}  // namespace

void LoadChanDiagram(SeriesEnv& env, int32_t chan, DayNumber start, DayNumber end, int32_t interval,
                     bool useGiven, bool autoScale, double yLow, double yHigh, bool showLimits, double limit1,
                     double limit2, QString& intervalText, bool showMean) {
    PolarSys& KS = env.KS;
    const ProgramData& pd = env.pd;
    const ShowAgain showAgain(KS);
    const ChanDef* ch = projectChannel(pd, chan);

    // Display settings.
    if (!useGiven) {
        if (!env.window) return;
        intervalText = env.window->selectedIntervalText();
        if (!ch) return;
        env.window->setLimitTexts(ch->Limit1, ch->Limit2);
        applyScaleOption(KS, pd, *env.window);
        KS.setShowMittel(env.window->meanLineChecked());
    } else {
        if (showLimits) {
            KS.setHilfslinie1(CheckValue(limit1, kCheckLow, kCheckHigh));
            KS.setHilfslinie2(CheckValue(limit2, kCheckLow, kCheckHigh));
        } else {
            KS.setHilfslinie1(0);
            KS.setHilfslinie2(0);
        }
        if (autoScale) {
            KS.setY1Low(kAutoRange);
            KS.setY1High(kAutoRange);
        } else {
            KS.setY1Low(yLow);
            KS.setY1High(yHigh);
        }
        KS.setShowMittel(showMean);
    }

    KS.Clear();
    KS.setXLow(start);
    KS.setXHigh(end);
    if (!ch) return;

    KS.setHeadLine(pd.HeadText + QStringLiteral(" - ") + ch->Name + QStringLiteral(" [") + ch->Unit +
                   QStringLiteral("]"));
    KS.setHeadLine2(pd.HeadText2 + QStringLiteral(" - ") + intervalText + QStringLiteral(" Mittelwert"));
    KS.setEinheit(ch->Unit);
    KS.setRichtungRaus(ch->DirOut);
    KS.setRichtungRein(ch->DirIn);
    KS.setY1MinLow(0.005);

    int64_t c = 0;
    ChannelSpan span;
    DiagData& dd = KS.diagData();
    // One-minute sums and means are read straight into the table's value
    // row and compacted there (column k <= minute i, so no value is
    // overwritten before it is read): a year of minutes then takes the table
    // alone, not the table and a second copy of the values.
    const bool inPlace = (ch->AggMode == kAggSum || ch->AggMode == kAggMean) && interval == 1;
    if (openChannelSpan(pd, *ch, chan, start, end, interval, span, inPlace ? &dd.y1() : nullptr)) {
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
            c = fillColumns(dd, span, start,
                            [&](int64_t i) {
                                return static_cast<size_t>(i) < nv ? Aggregate({v + i, 1}, mode, {}, kCheckLow, kCheckHigh)
                                                                   : NoValue;
                            },
                            k);
        } else if (mode == kAggSum || mode == kAggMean) {
            c = fillColumns(dd, span, start,
                            [&](int64_t i) { return Aggregate(span.block(span.values, i), mode, {}, kCheckLow, kCheckHigh); }, k);
        } else if (mode == kAggWindDirection) {
            const double* means = windMeans(span);
            c = fillColumns(dd, span, start, [&](int64_t i) { return means[i]; }, k);
        } else {
            c = fillColumns(dd, span, start, [](int64_t) { return 0.0; }, k);
        }
        if (k == 0)
            dd.reset();
        else
            dd.resize(static_cast<size_t>(k));
        KS.SetArray(static_cast<int32_t>(k));
    }

    if (!useGiven && env.window->autoScaleSelected() && c < 2) {
        KS.setY1Low(-5);
        KS.setY1High(5);
    }
}

void ShowValue(ValueList& lView, DayNumber t, double v) {
    if (std::fabs(v) < NoValue && v != 0) lView.appendRow(t, v);
}

void LoadChanList(const ProgramData& pd, ValueListSink& sink, int32_t chan, DayNumber start, DayNumber end,
                  int32_t interval) {
    sink.beginRows();
    ValueList& lView = sink.valueList();
    lView.clearRows(1, 15);
    const ChanDef* ch = projectChannel(pd, chan);
    ChannelSpan span;
    if (ch && openChannelSpan(pd, *ch, chan, start, end, interval, span)) {
        lView.reserveRows(static_cast<size_t>(span.intervals));
        const double d = static_cast<double>(interval) / 1440.0;
        const double* means = ch->AggMode == kAggWindDirection ? windMeans(span) : nullptr;
        for (int64_t i = 0; i < span.intervals; ++i) {
            const double t = start + static_cast<double>(i) * d;
            const double v = means ? means[i]
                                   : Aggregate(span.block(span.values, i), ch->AggMode, {}, kCheckLow, kCheckHigh);
            ShowValue(lView, t, v);
        }
    }
    sink.endRows();
}

namespace {

// The list position k (1-based) of channel index chanIndex: ChanNo(k) =
// chanIndex + 1; 0 when the channel is not in the list.
int listPositionOf(const ProgramData& pd, int32_t chanIndex) {
    for (int k = 1; k <= pd.ChanCount && k < static_cast<int>(pd.ChanNo.size()); ++k)
        if (pd.ChanNo[static_cast<size_t>(k)] == chanIndex + 1) return k;
    return 0;
}

// Whole seconds of a day number: the station builder compares record
// stamps with its interval bounds in these, so that a record stamped exactly
// on a bound lies on it (bounds summed from doubles drift off by an ulp).
int64_t toSeconds(double t) { return std::llround(t * 86400.0); }

}  // namespace

void LoadStationDiagram(SeriesEnv& env, DayNumber start, DayNumber end, int32_t chanIndex, int32_t interval) {
    const ProgramData& pd = env.pd;
    PolarSys& KS = env.KS;
    if (pd.ChanCount < 1) return;
    const ShowAgain showAgain(KS);
    KS.Clear();
    KS.setHeadLine(pd.HeadText);
    if (chanIndex < 0 || chanIndex >= kStationChannelCount || !env.window) return;

    const ConfChannel& channel = pd.StationConf.Channels[static_cast<size_t>(chanIndex)];
    const QString name = CleanName(channel.Name);
    const QString unit = CleanName(channel.Unit);
    KS.setHeadLine2(name + QStringLiteral(" [") + unit + QStringLiteral("]") + QStringLiteral(" - ") +
                    env.window->selectedIntervalText() + QStringLiteral(" Mittelwert"));
    KS.setEinheit(unit);
    applyScaleOption(KS, pd, *env.window);
    KS.setY1MinLow(0.2);

    int64_t c = 0;
    const int k = listPositionOf(pd, chanIndex);
    // An interval of no length would never leave its bucket.
    if (k > 0 && interval > 0) {
        // Interval j ends at bEnd(j) = start + j d and begins where j - 1
        // ends; the first one (j = 0) ends at start.
        const double d = static_cast<double>(interval) / 1440.0;
        auto bEnd = [&](int64_t j) { return start + static_cast<double>(j) * d; };
        int64_t j = 0;
        std::vector<double> buffer;
        buffer.reserve(static_cast<size_t>(interval) * 2 + 16);
        double lastT = start;
        double day = start - d;
        QByteArray content;
        const StationFolder folder(pd);
        // The day's file is read while the day begins before end. (Comparing
        // day itself, which carries the time of start - d, would skip the
        // last day of every period that ends earlier in the day than that
        // time: a period of one day from 00:00 would read no file at all.)
        while (lastT < end && std::floor(day) < end) {
            const QString file = folder.dayFile(day);
            if (!file.isEmpty() && readKmhFile(file, content)) {
                int64_t pos = 1;
                while (pos <= content.size()) {
                    const KmhRecord rec = ReadKmhRecord(pd, content, pos);
                    pos = rec.next;
                    const double t = rec.time;
                    const int64_t ts = toSeconds(t);
                    const double x = rec.values[static_cast<size_t>(k - 1)];
                    if (ts > toSeconds(bEnd(j))) {
                        // A later record closes the interval.
                        const float m = static_cast<float>(Aggregate(buffer, kAggMean, buffer, kCheckLow, kCheckHigh));
                        KS.AddData(bEnd(j), m, NoValue);
                        // On to the interval that holds t (computed, not walked:
                        // a damaged stamp far ahead must not take forever).
                        int64_t next = static_cast<int64_t>(std::ceil((t - start) / d));
                        if (next <= j) next = j + 1;
                        while (next > j + 1 && toSeconds(bEnd(next - 1)) >= ts) --next;
                        while (toSeconds(bEnd(next)) < ts) ++next;
                        j = next;
                        buffer.clear();
                        if (m != 0 && std::fabs(m) < NoValue) ++c;
                    }
                    if (toSeconds(bEnd(j - 1)) <= ts && ts <= toSeconds(bEnd(j))) {
                        buffer.push_back(CheckValue(x, kCheckLow, kCheckHigh));
                        lastT = t;
                    }
                    if (lastT >= end) break;
                }
            }
            day = day + 1;
        }
    }
    if (c < 2) {
        KS.setY1Low(-5);
        KS.setY1High(5);
    }
}

void FillListTrop(const ProgramData& pd, ValueListSink& sink, DayNumber start, DayNumber end, int32_t interval) {
    (void)interval;
    if (pd.ChanCount < 1) return;
    sink.beginRows();
    ValueList& lView = sink.valueList();
    const int n = pd.ChanCount;
    lView.clearRows(n, 7);
    double lastT = start;
    QByteArray content;
    // Every day whose files can hold records of the period is read: up to
    // the day of end itself, so that a period ending later in the day than
    // start's time of day, or exactly at midnight, still lists the records of
    // its last day (comparing day itself would skip that day).
    // The files of all days are found first and the rows they can hold
    // reserved at once: a table of a year of records grown by doubling would
    // for a moment be held twice (pages reserved beyond the rows written are
    // never touched).
    std::vector<QStringList> days;
    int64_t records = 0;
    const int64_t recordLength = KmhRecordLength(n, pd.StationConf.valueWidth());
    const StationFolder folder(pd);
    for (double day = start; lastT < end && std::floor(day) <= end; day = day + 1) {
        days.push_back(folder.dayFiles(day));
        for (const QString& file : days.back()) records += std::max<int64_t>(0, FileLength(file)) / recordLength + 1;
    }
    lView.reserveRows(static_cast<size_t>(records));
    for (size_t d = 0; lastT < end && d < days.size(); ++d) {
        for (const QString& file : days[d]) {
            if (!FileExists(file) || !readKmhFile(file, content)) continue;
            int64_t pos = 1;
            while (pos <= content.size()) {
                const KmhRecord rec = ReadKmhRecord(pd, content, pos);
                pos = rec.next;
                const double t = rec.time;
                if (start <= t && t <= end) {
                    const size_t row = lView.appendRow(t);
                    lastT = t;
                    for (int j = 0; j < n; ++j) {
                        const double x = rec.values[static_cast<size_t>(j)];
                        if (std::fabs(x) < NoValue) lView.setCell(row, j, x);
                    }
                }
                if (lastT >= end) break;
            }
        }
    }
    sink.endRows();
}

bool ReadChannelIntervals(const ProgramData& pd, int32_t chan, DayNumber start, DayNumber end, int32_t interval,
                          ChannelIntervals& out) {
    const ChanDef* ch = projectChannel(pd, chan);
    ChannelSpan span;
    out.interval = interval;
    out.periodMinutes = 0;
    out.minutes.clear();
    out.speeds.clear();
    out.values.clear();
    if (!ch || !openChannelSpan(pd, *ch, chan, start, end, interval, span, &out.minutes)) return false;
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
