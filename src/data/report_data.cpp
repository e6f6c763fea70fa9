/*
 * Builds the whole report of one channel from a single read of its minutes. The ProgramData
 * overload opens a source and hands over to the ChannelSource overload, which settles the limits,
 * reads, and then derives statistics, diagram, interval values, days and months in that order. The
 * failed read is still passed to the statistics and the diagram, and only the steps after them are
 * skipped. Each early return leaves the later fields at their defaults, so an empty list or
 * NoValue means the step was not reached or found nothing.
 */
#include "data/report_data.h"

#include <algorithm>
#include <cmath>

#include "config/program_data.h"
#include "data/aggregate.h"
#include "data/channel_source.h"
#include "data/display_precision.h"
#include "data/interval_series.h"
#include "data/series_builders.h"
#include "data/statistics_table.h"

namespace lumivex {

namespace {

// Zero and magnitudes from NoValue upwards mean no limit; NaN fails the comparison and counts as
// none too.
bool hasLimit(double v) {
    return v != 0 && std::fabs(v) < NoValue;
}

// The usable minutes of minutes [from, to) of the period; a wind direction
// needs its speed as well.
int usableIn(const MinuteSeries& m, bool wind, int64_t from, int64_t to) {
    int c = 0;
    for (int64_t k = from; k < to; ++k) {
        if (!isUsableValue(m.minute(k))) continue;
        if (wind) {
            // k counts from the period's start while speeds begins at minutesFrom: with
            // minutesFrom 60, minute 75 has its speed at index 15. A minute without a matching
            // speed entry is not usable.
            const int64_t i = k - m.minutesFrom;
            if (i < 0 || i >= int64_t(m.speeds.size()) || !isUsableValue(m.speeds[size_t(i)])) continue;
        }
        ++c;
    }
    return c;
}

}  // namespace

// An index without a count is reported as below. The comparison is strict, so an interval exactly
// at the share counts: 75 % of 60 minutes is 45, and 44 is below while 45 is not.
bool ReportData::belowCapture(size_t i) const {
    if (i >= usableMinutes.size()) return true;
    return double(usableMinutes[i]) < request.capturePercent / 100.0 * double(request.interval);
}

ReportData BuildReportData(const ProgramData& pd, const ReportRequest& r, bool acrossYears,
                           const QString& intervalText) {
    const std::unique_ptr<ChannelSource> source = OpenChannelSource(pd);
    return BuildReportData(*source, r, acrossYears, intervalText);
}

ReportData BuildReportData(const ChannelSource& source, const ReportRequest& r, bool acrossYears,
                           const QString& intervalText) {
    ReportData out;
    out.request = r;
    out.intervalText = intervalText;
    const Result<ChannelInfo> info = source.info(r.chan);
    if (!info || info.value().placeholder) return out;
    const ChannelInfo& ch = info.value();
    out.name = ch.name;
    out.unit = ch.unit;
    out.windDirection = ch.isWindDirection();
    out.sum = ch.mode == kAggSum;
    // A limit in the request wins even when it is 0, which switches the channel's own limit off.
    out.limit1 = r.limit1.value_or(ch.limits.limit1);
    out.limit2 = r.limit2.value_or(ch.limits.limit2);
    // After this, 0 is the one mark for no limit, and the tests further down rely on it.
    if (!hasLimit(out.limit1)) out.limit1 = 0;
    if (!hasLimit(out.limit2)) out.limit2 = 0;

    // One read for the statistics, the diagram, the days and the values.
    const Period period{r.start, r.end};
    ReadOptions read;
    read.acrossYears = acrossYears;
    read.interval = r.interval;
    const Result<MinuteSeries> minutes = source.minutes(r.chan, period, read);

    StatisticsRequest sr;
    sr.chan = r.chan;
    sr.start = r.start;
    sr.end = r.end;
    sr.interval = r.interval;
    // The statistics get the request's optional limits as given, not the resolved ones in out.
    sr.limit1 = r.limit1;
    sr.limit2 = r.limit2;
    sr.capturePercent = r.capturePercent;
    sr.calmShare = true;
    out.statistics = StatisticsOf(ch, minutes, sr, source.periodMinutes(period));
    if (!out.statistics.read.ok()) out.missingFile = out.statistics.read.error().file;
    out.decimals = StatisticsDecimals(out.statistics, r.decimalsChoice);

    DisplaySettings settings;
    settings.intervalText = intervalText;
    settings.givenLimits = LimitValues{out.limit1, out.limit2};
    settings.showLimits = out.limit1 != 0 || out.limit2 != 0;
    out.diagramSeries = DiagramOf(ch, minutes, period, r.interval, settings, out.diagram);
    // Without minutes the report ends here, with statistics, decimals and diagram already set.
    if (!minutes) return out;
    const MinuteSeries& m = minutes.value();

    const IntervalSeries intervals = ComputeIntervals(ch, m, r.interval);
    out.times = intervals.times;
    out.values = intervals.values;
    out.usableMinutes.resize(out.values.size());
    if (ch.conventions.recordIntervals) {
        // An interval gathers the records stamped in it (its end included),
        // also the first one, which ends at the period's start.
        size_t k = 0;
        // Record channels count valid records instead of minutes. The span excludes its start and
        // includes its end: for 10:00 to 10:30 a record stamped 10:00 is left out and one stamped
        // 10:30 is counted. k only moves forward, which needs records and interval starts in time
        // order.
        for (size_t i = 0; i < out.values.size(); ++i) {
            const DayNumber from = intervals.startOf(i), to = out.times[i];
            int c = 0;
            while (k < m.records.size() && m.records[k].time <= from) ++k;
            for (size_t j = k; j < m.records.size() && m.records[j].time <= to; ++j)
                c += m.records[j].valid && isUsableValue(m.records[j].value);
            // The cap keeps the count within the interval's length when it holds more records than
            // minutes.
            out.usableMinutes[i] = std::min(c, int(r.interval));
        }
    } else {
        for (size_t i = 0; i < out.values.size(); ++i) {
            // Times are in days, so the difference is scaled to minutes and rounded to absorb
            // floating-point error: 0.25 days after the start gives minute 360.
            const int64_t from = std::llround((intervals.startOf(i) - r.start) * kMinutesPerDay);
            out.usableMinutes[i] = usableIn(m, out.windDirection, from, from + r.interval);
        }
    }

    // Calendar days wholly inside the period, as the statistics count them;
    // angles have no daily values.
    if (out.windDirection) return out;
    const int64_t startMinute = std::llround(r.start * kMinutesPerDay);
    // Rounds the start up to the next midnight in whole minutes. Division truncates toward zero,
    // hence the separate negative case. A start at day 100.25 is minute 144360, which gives
    // firstDay 101 and an offset of 1080 minutes; a start at midnight gives offset 0.
    const int64_t firstDay = startMinute >= 0 ? (startMinute + 1439) / 1440 : -((-startMinute) / 1440);
    const int64_t offset = firstDay * 1440 - startMinute;
    const double needed = r.capturePercent / 100.0 * kMinutesPerDay;
    // One buffer serves all days; each counted day overwrites all 1440 entries, so nothing carries
    // over.
    std::vector<double> day(1440);
    double sum = 0;
    for (int64_t from = offset; from + 1440 <= m.periodMinutes; from += 1440) {
        ReportDay d;
        d.day = double(firstDay + (from - offset) / 1440);
        d.usableMinutes = usableIn(m, false, from, from + 1440);
        d.counted = double(d.usableMinutes) >= needed;
        if (d.counted) {
            for (int64_t k = 0; k < 1440; ++k) day[size_t(k)] = m.minute(from + k);
            const double v = Aggregate(day, ch.mode, {}, kCheckLow, kCheckHigh);
            // A day with enough minutes is still not counted when its aggregate is NoValue or NaN;
            // its value then stays NoValue.
            if (std::fabs(v) < NoValue)
                d.value = v;
            else
                d.counted = false;
        }
        const CivilDate cd = civilDateOf(d.day);
        // Days come in ascending order, so comparing with the last month is enough. A month
        // without a whole day in the period gets no entry.
        if (out.months.empty() || out.months.back().year != cd.year || out.months.back().month != cd.month) {
            out.months.push_back({});
            out.months.back().year = cd.year;
            out.months.back().month = cd.month;
            // The default is NoValue, which would spoil the sum of minutes collected here.
            out.months.back().capturePercent = 0;
        }
        ReportMonth& mo = out.months.back();
        ++mo.daysInPeriod;
        mo.capturePercent += d.usableMinutes;  // minutes until the month is done
        if (d.counted) {
            ++mo.daysCounted;
            // Until the closing loop mean holds a sum; the first counted day replaces the NoValue
            // default.
            mo.mean = mo.daysCounted == 1 ? d.value : mo.mean + d.value;
            // Only values strictly above the limit count.
            mo.daysOverLimit1 += out.limit1 != 0 && d.value > out.limit1;
            mo.daysOverLimit2 += out.limit2 != 0 && d.value > out.limit2;
            ++out.daysCounted;
            sum += d.value;
        }
        out.days.push_back(d);
    }
    for (ReportMonth& mo : out.months) {
        // Days that were not counted still contribute their minutes: 33480 usable minutes in 31
        // days of 1440 give 75 %.
        mo.capturePercent = 100.0 * mo.capturePercent / (double(mo.daysInPeriod) * kMinutesPerDay);
        if (mo.daysCounted > 0) mo.mean /= double(mo.daysCounted);
        out.daysOverLimit1 += mo.daysOverLimit1;
        out.daysOverLimit2 += mo.daysOverLimit2;
    }
    // The mean runs over days, not over monthly means, so a month with more counted days weighs
    // more.
    if (out.daysCounted > 0) out.daysMean = sum / double(out.daysCounted);
    return out;
}

}  // namespace lumivex
