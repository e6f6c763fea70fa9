#pragma once

#include <QString>
#include <cstdint>
#include <optional>

#include "data/period_statistics.h"
#include "util/day_number.h"
#include "util/result.h"

namespace lumivex {

struct ProgramData;
class ChannelSource;
struct ChannelInfo;
struct MinuteSeries;

// A statistics request: the channel, period and interval of the diagram
// (the channel as the channel list's item data: a project's channel number,
// a station's channel index), limits that replace the channel's KGW limits
// when given, and the day capture threshold in percent.
struct StatisticsRequest {
    int32_t chan = 0;
    DayNumber start = 0;
    DayNumber end = 0;
    int32_t interval = 1;
    std::optional<double> limit1;
    std::optional<double> limit2;
    double capturePercent = 75;
    // Wind direction: also count the wind rose's calm share (a second
    // reading of the period, for the window).
    bool calmShare = false;
};

struct ChannelStatistics {
    PeriodStatistics stats;
    QString name;  // the channel's name and unit, as the diagram's headline has them
    QString unit;
    int32_t mode = kAggMean;  // the channel's aggregation mode (a station's: the mean)
    bool windDirection = false;
    // DataFileError::Missing naming the yearly file that was not found (the
    // statistics are then those of no data); ok when it was there, and for a
    // station.
    Status read;
    // Wind direction: the share (percent) of the wind rose's pairs whose
    // speed is calm, counted as the wind rose counts them; nullopt without
    // pairs, for other channels and without calmShare.
    std::optional<double> calmPercent;
};

// The statistics of a channel over a period, from the interval values the
// diagram builder computes for it: a project channel's yearly files read as
// BuildChanDiagram reads them, a station channel's interval means as
// BuildStationDiagram builds them (minutes from the records present on the
// 1-minute grid, from the day files the diagram reads). A channel without
// data, or a missing file, gives the statistics of no data.
ChannelStatistics BuildChannelStatistics(const ProgramData& pd, const StatisticsRequest& request,
                                         bool acrossYears);

// The statistics of a channel from its description and minutes (read with
// ReadOptions::interval == request.interval); periodMinutesUnread counts the
// period when the minutes could not be read (ChannelSource::periodMinutes).
// A new figure is computed from these in ComputeStatistics.
ChannelStatistics StatisticsOf(const ChannelInfo& info, const Result<MinuteSeries>& minutes,
                               const StatisticsRequest& request, int64_t periodMinutesUnread);

// The statistics of a channel of a source (BuildChannelStatistics(pd, ...)
// is this on OpenChannelSource(pd)); acrossYears: "Über Jahresgrenzen lesen".
ChannelStatistics BuildChannelStatistics(const ChannelSource& source, const StatisticsRequest& request,
                                         bool acrossYears);

}  // namespace lumivex
