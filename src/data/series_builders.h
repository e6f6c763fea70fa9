#pragma once

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

#include "data/series_result.h"
#include "util/day_number.h"

namespace lumivex {

struct ProgramData;
class DiagData;
class ValueList;
class ValueListSink;
class ChannelSource;
struct ChannelInfo;
struct MinuteSeries;

// One channel's load: the channel (the channel list's item data), the
// period, the interval in minutes and the "Über Jahresgrenzen lesen" choice
// of the window or the command line.
struct ChannelRequest {
    int32_t chan = 0;
    Period period;
    int32_t interval = 1;
    bool acrossYears = false;
};

// The diagram series of a channel from its description and minutes (read
// with ReadOptions::interval == interval): the table reset and filled with
// one column per interval with a value, stamped as the channel's
// conventions say, and the result's head lines, unit, direction texts, range
// decision, mean switch and limits. Blocks (project): one column per
// interval with a value (Y2 = NoValue) and one gap column (Y1 = NoValue) per
// run of intervals without one; a failed read leaves the table empty
// (tableFilled false), `read` holding a DataFileError::Missing. Record
// intervals (station): one column per interval closed by a later record; the
// table counts as filled, with no column when nothing was read. The range is
// -5..5 when fewer than two intervals hold a value and the conventions or
// settings.narrowWhenSparse under the automatic scale ask for it.
DiagramSeries DiagramOf(const ChannelInfo& info, const Result<MinuteSeries>& minutes, Period period,
                        int32_t interval, const DisplaySettings& settings, DiagData& table);

// DiagramOf for a channel of a source, reading its minutes; a channel the
// source does not know gives the display settings' part alone (and the
// headline the source's conventions name for it).
DiagramSeries BuildDiagram(const ChannelSource& source, const ChannelRequest& request,
                           const DisplaySettings& settings, DiagData& table);

// Appends one list row per interval of the series whose value ShowValue
// accepts, stamped with the interval's start.
void ListOf(const ChannelInfo& info, const MinuteSeries& minutes, int32_t interval, ValueList& lView);

// Fills the value list of a channel as the list view shows it: a source that
// lists records (station) every record of the period with one column per
// channel; otherwise the time and value columns of the channel (titled with
// its name and unit) and ListOf's rows. Removes all rows first; a missing
// file leaves the list empty and is returned as DataFileError::Missing ("no
// data file PATH").
Status BuildList(const ChannelSource& source, const ChannelRequest& request, ValueListSink& sink);

// The builders below are BuildDiagram and BuildList on the project or
// station source of pd; the project ones read across years as acrossYears
// ("Über Jahresgrenzen lesen") says.

// The series builders: plain inputs in, values out. The diagram builders
// fill the DiagData table they are given and return what the shells set on
// the diagram component and their widgets (series/series_appliers.h applies
// it to KS); the list builders fill a list sink row by row, since a year of
// rows should not be held twice.

// The diagram series of project channel `chan` (IniChan index) over the
// period, averaged over `interval` minutes by the channel's AggMode. Reads
// the start year's file (and the speed channel's file beside a
// wind-direction channel) with one read of the span, each file looked up
// once, and writes one column per interval with a value (stamped with the
// interval's start; Y2 = NoValue) and one gap column (Y1 = NoValue) per run
// of intervals without one. The table is reset first; with a missing file
// or interval <= 0 it stays so (tableFilled false). The result carries the
// head lines, unit and direction texts, the range decision (the scale
// option; -5..5 when settings.narrowWhenSparse and fewer than two intervals
// hold a value under the automatic scale), the mean switch and the limits:
// the channel's presets, or the given lines; `read` DataFileError::Missing when the start year's
// file is missing.
DiagramSeries BuildChanDiagram(const ProgramData& pd, int32_t chan, Period period, int32_t interval,
                               bool acrossYears, const DisplaySettings& settings, DiagData& table);

// The diagram series of station channel `chanIndex` (0..33, item data of
// selChan) from the daily station files: one point per interval, stamped
// with the interval's end and holding the mean of the records in it (ends
// included); an interval is closed only by a later record, so the interval
// in which reading stops yields no point and empty intervals yield none.
// The range is -5..5 when fewer than two points hold a value, else the scale
// option's. The head line is always set; the rest only for a channel index
// in 0..33 of a configuration with channels (channelKnown).
DiagramSeries BuildStationDiagram(const ProgramData& pd, int32_t chanIndex, Period period, int32_t interval,
                                  const DisplaySettings& settings, DiagData& table);

// Fills the list with one row per interval of project channel `chan` whose
// value ShowValue accepts (stamped with the interval's start). Removes all
// rows first; a missing file leaves the list empty and is returned as
// DataFileError::Missing ("no data file PATH").
Status LoadChanList(const ProgramData& pd, ValueListSink& lView, int32_t chan, DayNumber start, DayNumber end,
                    int32_t interval, bool acrossYears);

// Fills the list with every record of the station's daily files (DayFiles
// order) stamped within start..end, ends included: the time and one column per
// active channel (7 significant digits; a value of magnitude 99999900 or more
// leaves its cell empty). interval is not used. Does nothing when ChanCount
// < 1.
void FillListTrop(const ProgramData& pd, ValueListSink& lView, DayNumber start, DayNumber end,
                  int32_t interval);

// Adds one row (time t, value v) to the list when |v| < 99999900 and v != 0;
// otherwise nothing. The value shows with up to 15 significant digits, or as
// "0" when |v| <= 1e-200 (a stored measured zero).
void ShowValue(ValueList& lView, DayNumber t, double v);

// The minutes and interval values of project channel `chan` over
// start..end, read and aggregated as BuildChanDiagram reads and aggregates
// them (one value per interval, NoValue where it has none). For the
// figures that need more than the diagram's columns (the statistics).
// An error (data/channel_source.h's codes) when the channel does not exist,
// its start year's file is missing, interval <= 0 or the period starts
// beyond the file's end; out is then empty. The vectors of out are refilled in the memory they already hold.
struct ChannelIntervals {
    int32_t interval = 0;
    int64_t periodMinutes = 0;    // minutes from start to the end read
    std::vector<double> minutes;  // as read from start; shorter when the file ends first
    std::vector<double> speeds;   // wind direction: the speed channel's minutes (empty without its file)
    std::vector<double> values;   // one per interval the diagram builder visits (see ComputeIntervals)
};
Status ReadChannelIntervals(const ProgramData& pd, int32_t chan, DayNumber start, DayNumber end,
                            int32_t interval, bool acrossYears, ChannelIntervals& out);

}  // namespace lumivex
