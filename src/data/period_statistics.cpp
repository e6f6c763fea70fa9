/*
 * Turns a channel's interval values and minutes into one PeriodStatistics. ComputeStatistics first
 * walks the interval values for extremes and sum and gathers the usable ones in a scratch vector.
 * It then walks the minutes day by day for capture, daily values and limit days, and last selects
 * percentiles and counts limit excesses from the scratch. The scratch belongs to the thread and is
 * shared by successive calls. The figure table at the end maps each result field to its key,
 * captions and reader, and StatisticsRows flattens a result through it.
 */
#include "data/period_statistics.h"

#include "data/scratch_memory.h"

#include <algorithm>
#include <cmath>

#include "data/day_capture.h"

namespace lumivex {

namespace {

// A NaN limit also counts as no limit, because its comparison with NoValue is false.
bool hasLimit(double limit) {
    return limit != 0 && std::fabs(limit) < NoValue;
}

// One vector per thread, handed out by reference: a caller must be done with its contents before
// anything else on the thread asks for it.
std::vector<double>& percentileScratch() {
    static thread_local std::vector<double> scratch;
    return scratch;
}

// Usable minutes of the period's minutes [from, to): mode 36 counts pairs
// whose direction and speed are both usable.
int64_t usableMinutes(const StatisticsInput& in, int64_t from, int64_t to) {
    // Both ends move from period minutes to span indexes and are cut to the span. With minutesFrom
    // 600 and 300 minutes held, the period's minutes [0, 1440) become indexes [0, 300).
    from = std::max<int64_t>(0, from - in.minutesFrom);
    to = std::min(to - in.minutesFrom, static_cast<int64_t>(in.minutes.size()));
    if (to <= from) return 0;
    const auto part = in.minutes.subspan(static_cast<size_t>(from), static_cast<size_t>(to - from));
    if (in.mode != kAggWindDirection) return UsableMinuteCount(part);
    // The speeds may be shorter than the minutes, and subspan must not start behind their end.
    if (static_cast<size_t>(from) >= in.speeds.size()) return 0;
    return UsablePairCount(part, in.speeds.subspan(static_cast<size_t>(from)));
}

// The period's minutes [from, from + count) that the span holds.
std::span<const double> slice(std::span<const double> all, int64_t minutesFrom, int64_t from, int64_t count) {
    from -= minutesFrom;
    // A start before the span shortens the count by the missing minutes: from -60 with count 1440
    // becomes from 0 with count 1380.
    if (from < 0) {
        count += from;
        from = 0;
    }
    const size_t f = static_cast<size_t>(from);
    if (count <= 0 || f >= all.size()) return {};
    return all.subspan(f, std::min(static_cast<size_t>(count), all.size() - f));
}

}  // namespace

// Rounds p * n / 100 up in integers, which avoids floating-point error at exact ranks: p 95 of 30
// values gives 2949 / 100 = 29. The result is at least 1 even for n = 0, so callers check for an
// empty set before using it as a position.
int64_t NearestRank(int p, int64_t n) {
    return std::max<int64_t>(1, (static_cast<int64_t>(p) * n + 99) / 100);
}

double NearestRankPercentile(std::span<double> values, int p) {
    if (values.empty()) return NoValue;
    const int64_t k = NearestRank(p, static_cast<int64_t>(values.size()));
    // Ranks count from 1, iterators from 0. nth_element puts only this position in order, which is
    // cheaper than a full sort.
    auto nth = values.begin() + (k - 1);
    std::nth_element(values.begin(), nth, values.end());
    return *nth;
}

PeriodStatistics ComputeStatistics(const StatisticsInput& in, const StatisticsOptions& options) {
    PeriodStatistics s;
    const bool angles = in.mode == kAggWindDirection;
    s.intervals = in.intervals;

    // Interval values: count, extremes, sum, and the values for the
    // percentiles gathered once.
    std::vector<double>& sel = percentileScratch();
    sel.clear();
    sel.reserve(in.values.size());
    const double d = static_cast<double>(in.interval) / kMinutesPerDay;
    // Only called for the two extremes after the loop, so the time of other values is never worked
    // out.
    auto startOf = [&](size_t i) {
        return in.starts.empty() ? in.start + static_cast<double>(i) * d : in.starts[i];
    };
    double sum = 0;
    size_t minAt = 0, maxAt = 0;
    for (size_t i = 0; i < in.values.size(); ++i) {
        const double v = in.values[i];
        // Negated so that NaN is skipped along with NoValue and anything as large in either
        // direction.
        if (!(std::fabs(v) < NoValue)) continue;
        // An empty sel marks the first usable value, which sets both extremes whatever they hold;
        // max begins at NoValue, which no usable value could exceed. The strict comparisons keep
        // the earliest interval among equals.
        if (sel.empty() || v < s.min) {
            s.min = v;
            minAt = i;
        }
        if (sel.empty() || v > s.max) {
            s.max = v;
            maxAt = i;
        }
        sum += v;
        sel.push_back(v);
    }
    const int64_t n = static_cast<int64_t>(sel.size());
    s.intervalsWithValue = n;
    if (n > 0) {
        s.minTime = startOf(minAt);
        s.maxTime = startOf(maxAt);
        s.sum = sum;
        s.mean = sum / static_cast<double>(n);
    }

    const int64_t period = std::max<int64_t>(0, in.periodMinutes);
    // Replaces the arithmetic mean of the interval values, which is meaningless for angles: 350
    // and 10 degrees would average to 180. It is taken from the minutes, since the weighting
    // speeds exist only there.
    if (angles)
        s.mean = WindDirectionMean(slice(in.minutes, in.minutesFrom, 0, period),
                                   slice(in.speeds, in.minutesFrom, 0, period), kCheckLow, kCheckHigh);

    // Whole days: the first begins at the first midnight not before start.
    // The usable minutes are counted once, day by day, with the pieces
    // before the first and after the last whole day.
    const int64_t startMinute = std::llround(in.start * kMinutesPerDay);
    // Division rounded up for either sign, as C++ truncates towards zero. A start at 06:00 of day
    // 10 is minute 14760, giving firstDay 11 and offset 1080; a period of 4320 minutes then has 2
    // whole days and a tail of 360 minutes from afterDays 3960.
    const int64_t firstDay = startMinute >= 0 ? (startMinute + 1439) / 1440 : -((-startMinute) / 1440);
    // A period that ends before the first midnight lies wholly in this leading piece, leaving no
    // days and an empty tail.
    const int64_t offset = std::min(period, firstDay * 1440 - startMinute);
    s.days = (period - offset) / 1440;
    const int64_t afterDays = offset + s.days * 1440;
    int64_t usable = usableMinutes(in, 0, offset) + usableMinutes(in, afterDays, period);
    const bool limit1 = !angles && hasLimit(options.limit1);
    const bool limit2 = !angles && hasLimit(options.limit2);
    int64_t over1 = 0, over2 = 0;
    for (int64_t j = 0; j < s.days; ++j) {
        const int64_t from = offset + j * 1440;
        const int64_t dayUsable = usableMinutes(in, from, from + 1440);
        usable += dayUsable;
        // The day's minutes enter the capture share above even when the day itself does not count.
        if (!DayCounts(dayUsable, options.capturePercent)) continue;
        ++s.daysCounted;
        // Wind direction still needs daysCounted, so the loop runs for it up to here.
        if (angles) continue;
        const double v = DailyValue(slice(in.minutes, in.minutesFrom, from, 1440), in.mode);
        // Such a day stays in daysCounted but adds nothing to the maximum or the limit counts.
        if (!(std::fabs(v) < NoValue)) continue;
        // NoValue means no daily value yet. On a tie the earlier day stays.
        if (s.maxDailyMean == NoValue || v > s.maxDailyMean) {
            s.maxDailyMean = v;
            s.maxDailyMeanDay = static_cast<double>(firstDay + j);
        }
        // Adds 0 or 1; without a limit the flag keeps the sum at 0.
        over1 += limit1 && v > options.limit1;
        over2 += limit2 && v > options.limit2;
    }
    if (period > 0) s.capturePercent = 100.0 * static_cast<double>(usable) / static_cast<double>(period);

    if (angles) {
        // Angles have no order: no percentiles, no daily values, no limits.
        giveBackLongScratch(sel);
        return s;
    }

    // Percentiles by selection in one shrinking range: after selecting rank
    // k, every value behind it is at least as large, so a higher rank lies
    // there.
    struct Wanted {
        int p;
        double PeriodStatistics::*field;
    };
    // The rows must stay in ascending order of p, because the selection below never goes back to a
    // lower rank.
    static constexpr Wanted kWanted[] = {{50, &PeriodStatistics::median},
                                         {90, &PeriodStatistics::p90},
                                         {95, &PeriodStatistics::p95},
                                         {98, &PeriodStatistics::p98},
                                         {99, &PeriodStatistics::p99}};
    if (n > 0) {
        auto from = sel.begin();
        for (const Wanted& w : kWanted) {
            // The rank counts from the start of all values, not from the shrunken range. For n =
            // 10 the ranks are 5, 9, 10, 10 and 10, so a repeated rank selects the same place
            // again.
            const auto nth = sel.begin() + (NearestRank(w.p, n) - 1);
            if (nth >= from) {
                std::nth_element(from, nth, sel.end());
                from = nth;
            }
            s.*w.field = *nth;
        }
    }

    if (limit1) {
        s.limit1 = options.limit1;
        // The selection only reordered sel, so counting over it still sees each usable interval
        // value once.
        s.intervalsOverLimit1 = static_cast<double>(
            std::count_if(sel.begin(), sel.end(), [&](double v) { return v > options.limit1; }));
        s.daysOverLimit1 = static_cast<double>(over1);
    }
    if (limit2) {
        s.limit2 = options.limit2;
        s.intervalsOverLimit2 = static_cast<double>(
            std::count_if(sel.begin(), sel.end(), [&](double v) { return v > options.limit2; }));
        s.daysOverLimit2 = static_cast<double>(over2);
    }
    giveBackLongScratch(sel);
    return s;
}

namespace {
using K = StatisticsKind;
using S = PeriodStatistics;
// Gives counts the double type that every figure's reader returns.
double whole(int64_t n) {
    return static_cast<double>(n);
}
}  // namespace

// The size is fixed here and in the header's declaration, and both must grow with a new row. A row
// short of the size would have a null reader, which StatisticsRows calls without a check. The
// order of the rows is the order of the output.
const std::array<StatisticsFigure, 24> kStatisticsFigures = {{
    {"intervals", K::Count, "Intervalle", nullptr, false, true, false,
     [](const S& s) { return whole(s.intervals); }},
    {"intervals_with_value", K::Count, "Intervalle mit Wert", nullptr, false, true, false,
     [](const S& s) { return whole(s.intervalsWithValue); }},
    {"capture_percent", K::Percent, "Datenerfassung", nullptr, false, true, false,
     [](const S& s) { return s.capturePercent; }},
    {"mean", K::Number, "Mittelwert", nullptr, false, true, false, [](const S& s) { return s.mean; }},
    {"min", K::Number, "Tiefstwert", nullptr, false, true, false, [](const S& s) { return s.min; }},
    {"min_time", K::Time, "Zeitpunkt des Tiefstwerts", nullptr, false, true, false,
     [](const S& s) { return s.minTime; }},
    {"max", K::Number, "Höchstwert", nullptr, false, true, false, [](const S& s) { return s.max; }},
    {"max_time", K::Time, "Zeitpunkt des Höchstwerts", nullptr, false, true, true,
     [](const S& s) { return s.maxTime; }},
    {"median", K::Number, "Median", nullptr, false, false, false, [](const S& s) { return s.median; }},
    {"p90", K::Number, "90. Perzentil", nullptr, false, false, false, [](const S& s) { return s.p90; }},
    {"p95", K::Number, "95. Perzentil", nullptr, false, false, false, [](const S& s) { return s.p95; }},
    {"p98", K::Number, "98. Perzentil", nullptr, false, false, false, [](const S& s) { return s.p98; }},
    {"p99", K::Number, "99. Perzentil", nullptr, false, false, false, [](const S& s) { return s.p99; }},
    {"sum", K::Number, "Summe", nullptr, false, false, false, [](const S& s) { return s.sum; }},
    {"days", K::Count, "Tage im Zeitraum", nullptr, false, true, false,
     [](const S& s) { return whole(s.days); }},
    {"days_counted", K::Count, "Tage mit Datenerfassung ab ", nullptr, true, true, false,
     [](const S& s) { return whole(s.daysCounted); }},
    {"max_daily_mean", K::Number, "Höchster Tagesmittelwert", "Höchste Tagessumme", false, false, false,
     [](const S& s) { return s.maxDailyMean; }},
    {"max_daily_mean_day", K::Date, "Tag des höchsten Tagesmittelwerts", "Tag der höchsten Tagessumme", false,
     false, false, [](const S& s) { return s.maxDailyMeanDay; }},
    {"limit1", K::Number, "Grenzwert 1", nullptr, false, false, false, [](const S& s) { return s.limit1; }},
    {"limit2", K::Number, "Grenzwert 2", nullptr, false, false, false, [](const S& s) { return s.limit2; }},
    {"intervals_over_limit1", K::Count, "Intervalle über Grenzwert 1", nullptr, false, false, false,
     [](const S& s) { return s.intervalsOverLimit1; }},
    {"intervals_over_limit2", K::Count, "Intervalle über Grenzwert 2", nullptr, false, false, false,
     [](const S& s) { return s.intervalsOverLimit2; }},
    {"days_over_limit1", K::Count, "Tage über Grenzwert 1", nullptr, false, false, false,
     [](const S& s) { return s.daysOverLimit1; }},
    {"days_over_limit2", K::Count, "Tage über Grenzwert 2", nullptr, false, false, false,
     [](const S& s) { return s.daysOverLimit2; }},
}};

// Figures without a value get a row too, holding NoValue, so the number and order of rows do not
// depend on the channel.
std::vector<StatisticsRow> StatisticsRows(const PeriodStatistics& s) {
    std::vector<StatisticsRow> rows;
    rows.reserve(kStatisticsFigures.size());
    for (const StatisticsFigure& f : kStatisticsFigures) rows.push_back({f.key, f.kind, f.value(s)});
    return rows;
}

}  // namespace lumivex
