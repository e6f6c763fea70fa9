#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "data/aggregate.h"
#include "data/data_values.h"
#include "util/day_number.h"

namespace lumivex {

// Settings of a statistics run besides the series itself.
struct StatisticsOptions {
    // Limits compared with interval and daily values; 0 or a magnitude of
    // NoValue or more means "no limit".
    double limit1 = 0;
    double limit2 = 0;
    // A whole day counts when its usable minutes are at least this share
    // (percent) of 1440.
    double capturePercent = 75;
};

// What the statistics are computed from: the interval values the diagram
// builder computes for a period, and the minutes it read for them.
struct StatisticsInput {
    int32_t mode = kAggMean;  // the channel's aggregation mode (Aggregate)
    DayNumber start = 0;      // start of the period, on the minute grid
    int32_t interval = 1;     // minutes per interval
    // Intervals of the period, counted with or without a value.
    int64_t intervals = 0;
    // Interval values, NoValue where an interval has none. With starts empty
    // value i belongs to the interval starting at start + i * interval / 1440
    // (one value per interval); otherwise starts[i] is its start (a builder
    // that yields only some of the intervals).
    std::span<const double> values;
    std::span<const DayNumber> starts;
    // Minutes of the period (start up to, excluding, its end).
    int64_t periodMinutes = 0;
    // Minute m of the period is minutes[m - minutesFrom]; minutes outside
    // the span are missing (a file that ends early, days without records).
    // Usable as isUsableValue says.
    std::span<const double> minutes;
    int64_t minutesFrom = 0;
    // Mode 36: the weighting speeds of the same minutes (same minutesFrom); a minute is usable
    // only when both its direction and its speed are.
    std::span<const double> speeds;
};

// The statistics of one channel over a period. Every figure without a value
// is NoValue (99999900): no interval with a value, no counted day, no limit,
// or a figure that an angle does not have (mode 36: percentiles, daily
// values and limits).
struct PeriodStatistics {
    int64_t intervals = 0;
    int64_t intervalsWithValue = 0;
    // 100 x usable minutes / minutes of the period; NoValue for a period of
    // no minutes.
    double capturePercent = NoValue;
    // Mean of the interval values; mode 36 the speed-weighted vector mean
    // of the period's minutes (Aggregate mode 36).
    double mean = NoValue;
    double min = NoValue;
    DayNumber minTime = NoValue;  // start of the first interval holding min
    double max = NoValue;
    DayNumber maxTime = NoValue;  // start of the first interval holding max
    // Nearest-rank percentiles: the value at rank ceil(p / 100 x n) of the n
    // interval values in ascending order.
    double median = NoValue;
    double p90 = NoValue;
    double p95 = NoValue;
    double p98 = NoValue;
    double p99 = NoValue;
    double sum = NoValue;     // sum of the interval values
    int64_t days = 0;         // calendar days wholly inside the period
    int64_t daysCounted = 0;  // those with enough usable minutes
    // Highest daily value (a day's 1440 minutes through Aggregate with the
    // channel's mode) of the counted days, and that day (whole day number).
    double maxDailyMean = NoValue;
    DayNumber maxDailyMeanDay = NoValue;
    double limit1 = NoValue;  // the limits in use
    double limit2 = NoValue;
    // Interval values, and daily values of counted days, strictly above the
    // limit; NoValue without the limit. Whole numbers otherwise.
    double intervalsOverLimit1 = NoValue;
    double intervalsOverLimit2 = NoValue;
    double daysOverLimit1 = NoValue;
    double daysOverLimit2 = NoValue;
};

// Computes the statistics. Allocation-free after the first call on a thread
// (the percentile selection works in scratch kept between calls).
PeriodStatistics ComputeStatistics(const StatisticsInput& in, const StatisticsOptions& options);

// The nearest-rank percentile p (0 < p <= 100) of values, which are
// reordered: the value at rank ceil(p / 100 x n) in ascending order; NoValue
// for no values. For several percentiles of the same values, see
// ComputeStatistics, which selects them in one shrinking pass.
double NearestRankPercentile(std::span<double> values, int p);

// How a statistics figure is written.
enum class StatisticsKind {
    Count,    // a whole number
    Number,   // a value of the channel
    Percent,  // a share in percent (the command line writes it as a number)
    Time,     // a day number with time of day
    Date,     // a whole day number
};

// The figures of the statistics, in the order the command line prints them
// and the window shows them: one row each. Adding a figure is one row here
// plus its field and computation in PeriodStatistics / ComputeStatistics.
struct StatisticsFigure {
    const char* key;  // the command line's name ("max_daily_mean")
    StatisticsKind kind;
    const char* caption;  // the window's German caption (UTF-8)
    // The caption for a channel that sums (AggMode 0); nullptr: caption.
    const char* sumCaption;
    // The caption is followed by the day capture threshold ("Tage mit
    // Datenerfassung ab 75 %").
    bool withThreshold;
    // The window shows the figure for a wind-direction channel too (angles
    // have no percentiles, daily values or limits).
    bool forWindDirection;
    // The window shows the wind rose's calm share after this figure for a
    // wind-direction channel.
    bool calmShareFollows;
    double (*value)(const PeriodStatistics&);
};
extern const std::array<StatisticsFigure, 24> kStatisticsFigures;

// One line of the statistics, in the order the command line and the window
// show them. key is the command line's name ("max_daily_mean"); value is
// NoValue where the figure has none.
struct StatisticsRow {
    const char* key;
    StatisticsKind kind;
    double value;
};
std::vector<StatisticsRow> StatisticsRows(const PeriodStatistics& s);

}  // namespace lumivex
