#pragma once

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

#include "data/channel_statistics.h"
#include "data/series_result.h"
#include "util/day_number.h"
#include "util/diag_data.h"

namespace lumivex {

struct ProgramData;
class ChannelSource;

// What a report ("Bericht") shows of one project channel over a period,
// computed once and laid out by the report printer: the statistics of the
// Statistik window, the calendar days' values, and the interval values with
// their usable minutes.
struct ReportRequest {
    int32_t chan = 0;
    DayNumber start = 0;
    DayNumber end = 0;
    int32_t interval = 1;
    std::optional<double> limit1;  // instead of the channel's limits (0: none)
    std::optional<double> limit2;
    double capturePercent = 75;  // the share of minutes that makes a day or an interval count
    int decimalsChoice = -1;     // "Nachkommastellen": 0 .. 6, or automatic
};

// One calendar day wholly inside the period.
struct ReportDay {
    DayNumber day = 0;  // whole day number
    double value =
        NoValue;  // the day's value (the channel's mode over its 1440 minutes); NoValue when not counted
    int usableMinutes = 0;
    bool counted = false;  // enough usable minutes (capturePercent of 1440)
};

// A calendar month of the daily table: its days in the period and what is
// said under its column.
struct ReportMonth {
    int year = 0, month = 0;
    int daysInPeriod = 0;
    int daysCounted = 0;
    double mean = NoValue;            // mean of the counted days' values
    double capturePercent = NoValue;  // usable minutes / minutes of its days in the period
    int daysOverLimit1 = 0, daysOverLimit2 = 0;
};

struct ReportData {
    ReportRequest request;
    QString intervalText;  // the interval entry's text, for the diagram's headline
    QString name, unit;
    bool windDirection = false;
    bool sum = false;               // a channel of sums (daily sums, not means)
    QString missingFile;            // the yearly file that was not found
    ChannelStatistics statistics;   // as the Statistik window computes them
    int decimals = 1;               // display decimals (display_precision.h)
    double limit1 = 0, limit2 = 0;  // in use; 0 = none
    // The diagram as the diagram builder makes it (the table and what
    // applies to the component).
    DiagData diagram;
    DiagramSeries diagramSeries;
    // Interval values (NoValue where none), their stamps as the channel's
    // list shows them, and the usable minutes of each.
    std::vector<DayNumber> times;
    std::vector<double> values;
    std::vector<int> usableMinutes;
    std::vector<ReportDay> days;
    std::vector<ReportMonth> months;  // in calendar order, of the days above
    // The period's line of the daily table: the mean of the counted days,
    // their number, and the days over each limit.
    double daysMean = NoValue;
    int daysCounted = 0, daysOverLimit1 = 0, daysOverLimit2 = 0;

    bool hasData() const { return statistics.stats.intervalsWithValue > 0; }
    // An interval whose usable minutes are below the capture share of its length.
    bool belowCapture(size_t i) const;
};

// Reads the channel's minutes once and computes its report: a project's
// or a station's channel alike. Nothing is computed for a channel the
// source does not know (name empty).
ReportData BuildReportData(const ChannelSource& source, const ReportRequest& r, bool acrossYears,
                           const QString& intervalText);
// The same on the configuration's source (OpenChannelSource).
ReportData BuildReportData(const ProgramData& pd, const ReportRequest& r, bool acrossYears,
                           const QString& intervalText);

}  // namespace lumivex
