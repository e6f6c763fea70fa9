#include "data/report_data.h"

#include <algorithm>
#include <cmath>

#include "config/program_data.h"
#include "data/aggregate.h"
#include "data/channel_file.h"
#include "data/display_precision.h"
#include "data/series_builders.h"
#include "data/statistics_table.h"

namespace lumivex {

namespace {

bool hasLimit(double v) {
    return v != 0 && std::fabs(v) < NoValue;
}

// The usable minutes of [from, to) of the period; minutes the file does not
// hold are missing. A wind direction needs its speed as well.
int usableIn(const ChannelIntervals& read, bool wind, int64_t from, int64_t to) {
    int c = 0;
    const int64_t end = std::min<int64_t>(to, int64_t(read.minutes.size()));
    for (int64_t m = std::max<int64_t>(0, from); m < end; ++m) {
        const bool ok = isUsableValue(read.minutes[size_t(m)]) &&
                        (!wind || (size_t(m) < read.speeds.size() && isUsableValue(read.speeds[size_t(m)])));
        c += ok;
    }
    return c;
}

}  // namespace

bool ReportData::belowCapture(size_t i) const {
    if (i >= usableMinutes.size()) return true;
    return double(usableMinutes[i]) < request.capturePercent / 100.0 * double(request.interval);
}

ReportData BuildReportData(const ProgramData& pd, const ReportRequest& r) {
    ReportData out;
    out.request = r;
    if (r.chan <= 0 || size_t(r.chan) >= pd.IniChan.size() || pd.IniChan[size_t(r.chan)].Name.isEmpty())
        return out;
    const ChanDef& ch = pd.IniChan[size_t(r.chan)];
    out.name = ch.Name;
    out.unit = ch.Unit;
    out.windDirection = ch.AggMode == kAggWindDirection;
    out.sum = ch.AggMode == kAggSum;
    out.limit1 = r.limit1.value_or(ch.Limit1);
    out.limit2 = r.limit2.value_or(ch.Limit2);
    if (!hasLimit(out.limit1)) out.limit1 = 0;
    if (!hasLimit(out.limit2)) out.limit2 = 0;

    StatisticsRequest sr;
    sr.chan = r.chan;
    sr.start = r.start;
    sr.end = r.end;
    sr.interval = r.interval;
    sr.limit1 = r.limit1;
    sr.limit2 = r.limit2;
    sr.capturePercent = r.capturePercent;
    sr.calmShare = true;
    out.statistics = BuildChannelStatistics(pd, sr);
    if (!out.statistics.read.ok()) out.missingFile = out.statistics.read.error().file;
    out.decimals = StatisticsDecimals(out.statistics, r.decimalsChoice);

    ChannelIntervals read;
    if (!ReadChannelIntervals(pd, r.chan, r.start, r.end, r.interval, read)) return out;
    out.values = read.values;
    out.usableMinutes.resize(out.values.size());
    for (size_t i = 0; i < out.values.size(); ++i)
        out.usableMinutes[i] =
            usableIn(read, out.windDirection, int64_t(i) * r.interval, int64_t(i + 1) * r.interval);

    // Calendar days wholly inside the period, as the statistics count them;
    // angles have no daily values.
    if (out.windDirection) return out;
    const int64_t startMinute = std::llround(r.start * kMinutesPerDay);
    const int64_t firstDay = startMinute >= 0 ? (startMinute + 1439) / 1440 : -((-startMinute) / 1440);
    const int64_t offset = firstDay * 1440 - startMinute;
    const int64_t period = read.periodMinutes;
    const double needed = r.capturePercent / 100.0 * kMinutesPerDay;
    double sum = 0;
    for (int64_t from = offset; from + 1440 <= period; from += 1440) {
        ReportDay d;
        d.day = double(firstDay + (from - offset) / 1440);
        d.usableMinutes = usableIn(read, false, from, from + 1440);
        d.counted = double(d.usableMinutes) >= needed;
        if (d.counted) {
            const int64_t n = std::min<int64_t>(1440, int64_t(read.minutes.size()) - from);
            const double v =
                n > 0 ? Aggregate(std::span<const double>(read.minutes).subspan(size_t(from), size_t(n)),
                                  ch.AggMode, {}, kCheckLow, kCheckHigh)
                      : NoValue;
            if (std::fabs(v) < NoValue)
                d.value = v;
            else
                d.counted = false;
        }
        const CivilDate cd = civilDateOf(d.day);
        if (out.months.empty() || out.months.back().year != cd.year || out.months.back().month != cd.month) {
            out.months.push_back({});
            out.months.back().year = cd.year;
            out.months.back().month = cd.month;
            out.months.back().capturePercent = 0;
        }
        ReportMonth& m = out.months.back();
        ++m.daysInPeriod;
        m.capturePercent += d.usableMinutes;  // minutes until the month is done
        if (d.counted) {
            ++m.daysCounted;
            m.mean = m.daysCounted == 1 ? d.value : m.mean + d.value;
            m.daysOverLimit1 += out.limit1 != 0 && d.value > out.limit1;
            m.daysOverLimit2 += out.limit2 != 0 && d.value > out.limit2;
            ++out.daysCounted;
            sum += d.value;
        }
        out.days.push_back(d);
    }
    for (ReportMonth& m : out.months) {
        m.capturePercent = 100.0 * m.capturePercent / (double(m.daysInPeriod) * kMinutesPerDay);
        if (m.daysCounted > 0) m.mean /= double(m.daysCounted);
        out.daysOverLimit1 += m.daysOverLimit1;
        out.daysOverLimit2 += m.daysOverLimit2;
    }
    if (out.daysCounted > 0) out.daysMean = sum / double(out.daysCounted);
    return out;
}

}  // namespace lumivex
