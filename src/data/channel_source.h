#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <vector>

#include "data/aggregate.h"
#include "data/channel_file.h"
#include "data/data_extent.h"
#include "data/series_result.h"
#include "util/day_number.h"
#include "util/result.h"

namespace lumivex {

struct ProgramData;
class ValueListSink;

// The seam between the data files and every view computed from them (line
// diagram, value list, statistics, wind rose, and analyses to come). A view
// asks a ChannelSource for a channel's description (ChannelInfo) and its
// minutes over a period (MinuteSeries) and computes from those alone; whether
// the configuration is a project (yearly channel files) or a station (daily
// record files) is decided once, by OpenChannelSource. Where the two kinds
// have different rules, the rule is named in ChannelConventions and the view
// follows the convention, not the kind.
//
// Times are day numbers (util/day_number.h). Values are as stored, passed
// through CheckValue: NoValue (99999900) or more in magnitude, and 0, are no
// measurement (isUsableValue tells a usable minute); 1e-300 is a measured 0.

// Which end of an interval a view's time stamp names.
enum class IntervalStamp {
    Start,  // project: interval i of a period is stamped start + i x interval
    End,    // station: an interval is stamped with its end; the first ends at start
};

// How a kind of source is shown, averaged and loaded: everything in which
// project and station views and loads differ, in one place.
struct ChannelConventions {
    IntervalStamp stamp = IntervalStamp::Start;
    // Project: intervals are consecutive blocks of minutes from the period's
    // start, one value per block (a block without a usable minute: NoValue).
    // Station: an interval gathers the records stamped in it, both ends
    // included, and is closed only by a later record, so the interval in
    // which reading stops and intervals without records yield no value; its
    // mean is kept in single precision (the files' float values).
    bool recordIntervals = false;
    // The diagram's range is -5..5 when fewer than two intervals hold a
    // value: always (station), or only with the window's narrowWhenSparse
    // under the automatic scale (project).
    bool alwaysNarrowWhenSparse = false;
    // Lowest value of a logarithmic value axis (Y1MinLow).
    double yMinLow = 0.005;
    // The first diagram headline when the channel is none of the
    // configuration's (station: the configuration's headline; project: not
    // set, hasHeadLineWithoutChannel false).
    bool hasHeadLineWithoutChannel = false;
    QString headLineWithoutChannel;
    // The diagram takes the mean line, the limit lines and the time axis
    // from the display settings (project); a station's diagram keeps what the
    // window set before (it has no limits and no mean line). Both take the
    // scale option.
    bool appliesDisplaySettings = true;
    // The value list shows one row per record with one column per channel
    // of the configuration (station), instead of one row per interval of the
    // chosen channel (project).
    bool listsRecords = false;

    // ---- The diagram load (LoadDiagram, series/series_appliers.h) ----

    // A configuration without channels loads no diagram at all, the diagram
    // not even hidden (station); a project's load goes on over its channel
    // table (whose entry 0 reads as any channel's file).
    bool loadsNothingWithoutChannels = false;
    // A load that builds nothing, because it has no display settings
    // (neither given nor a window's) or is the window's load of a channel
    // the source does not know, clears the diagram and leaves only the
    // headline named for no channel (station); a project's leaves the
    // diagram as it was.
    bool clearsUnbuiltDiagram = false;

    // ---- The main window's load (MainWindow::LoadData) ----

    // Without a selected channel the load ends at once: the diagram keeps
    // its range and is not drawn again, and nothing that follows a load runs
    // (station). A project's load still sets the period on the diagram and
    // draws it.
    bool loadNeedsChannel = false;
    // Every load builds both the diagram and the list, whichever is shown
    // (station); a project's builds the one shown.
    bool buildsEveryView = false;
    // The channels carry no direction texts, so a load clears those a
    // project's channel left in the diagram (station).
    bool clearsDirectionTexts = false;
    // Every load of a channel shows its limit presets in the window's limit
    // boxes, the list's as the diagram's (project); a station's channels
    // have none, and its loads leave the boxes as they are.
    bool showsLimitPresets = true;
    // A second channel can be laid into the diagram and the list (project).
    bool hasSecondChannel = true;
    // A read that failed is said: in the window's status line, a damaged
    // file once in a box, and by the command line's views before they draw
    // (project). A station's missing day files are days without records:
    // its loads leave the status line alone and its views say nothing.
    bool notesReadProblems = true;
    // The correction menu is offered where a factors file is installed
    // (project); a station's loads disable it.
    bool offersCorrection = true;
};

// One channel as the views need it. Texts are as the diagram shows them
// (a station's names without their NUL padding).
struct ChannelInfo {
    int32_t chan = 0;  // the channel list's item data: project channel number, station channel index 0..33
    // The project table's entry 0, which holds no channel: the diagram and
    // the list read its file as any channel's, the statistics count nothing.
    bool placeholder = false;
    QString name;  // "Windrichtung"
    QString unit;  // "Grad"; may be empty
    // Aggregation of the channel's minutes into an interval value
    // (data/aggregate.h): kAggSum, kAggMean, kAggWindDirection; a station's
    // channels are means.
    int32_t mode = kAggMean;
    // The KGW presets of the two limit lines; 0 = none (a station: none).
    LimitValues limits;
    // Mode kAggWindDirection: the channel number of the wind speed that
    // weights the directions (its minutes come in MinuteSeries::speeds);
    // 0 for other channels, and when the speed channel is none of the
    // configuration's (the minutes of its number are still read).
    int32_t speedChan = 0;
    // The direction texts handed to the diagram (RichtungRaus,
    // RichtungRein); hasDirections false for a station, which has none.
    QString dirOut;
    QString dirIn;
    bool hasDirections = false;
    // The diagram's first headline, and the lead of its second: the second
    // reads headLine2Lead + " - " + interval text + " Mittelwert".
    QString headLine;
    QString headLine2Lead;
    // The rules of the channel's kind of source.
    ChannelConventions conventions;

    bool isWindDirection() const { return mode == kAggWindDirection; }
};

// What a view asks of a read besides channel and period.
struct ReadOptions {
    // "Über Jahresgrenzen lesen" (project): a period past its start year
    // reads the following years' files too, a missing year file then being a
    // gap; off, the start year's file alone is read and the period is cut at
    // its end. Stations ignore it.
    bool acrossYears = false;
    // Minutes per interval of the view that will average the minutes (> 0).
    // A project reads whole intervals: the last one begun in the period is
    // read to its end, even past the period's end. A station's day loop
    // begins with the day of start - interval (the first interval ends at
    // start).
    int32_t interval = 1;
    // Whether mode kAggWindDirection channels also read their speed
    // channel's minutes into MinuteSeries::speeds.
    bool withSpeeds = true;
    // Storage of an earlier series to read into (its vectors are taken and
    // refilled), so that a year of minutes is read into memory already
    // there; nullptr: fresh storage.
    struct MinuteSeries* reuse = nullptr;
};

// A time-stamped value of a record file, in the order the files hold them.
struct StampedValue {
    DayNumber time = 0;  // the record's stamp; 0 for a record with an impossible date
    double value = 0;    // CheckValue'd
    bool valid = false;  // false: the record's date is impossible (time 0)
};

// A channel's minutes over a period.
struct MinuteSeries {
    // First minute of the series: the period's start, on the minute grid.
    DayNumber start = 0;
    // The period's end as asked (record intervals stop at it).
    DayNumber end = 0;
    // Minutes of the period itself, from start up to (excluding) its end, as
    // far as the data reach: a project's period cut at the end of its start
    // year's file (unless read across years), a station's the whole period.
    int64_t periodMinutes = 0;
    // Minute m (0-based from start) is minutes[m - minutesFrom]; minutes
    // outside the vector are missing. A project's vector begins at start
    // (minutesFrom 0) and holds whole intervals of ReadOptions::interval as
    // far as its file holds them (shorter when the file ends first); a
    // station's runs from its first to its last record in the period, each
    // minute the mean of the usable records in it (0: none).
    std::vector<double> minutes;
    int64_t minutesFrom = 0;
    // Mode kAggWindDirection with ReadOptions::withSpeeds: the speed
    // channel's minutes, index for index with `minutes`; empty when its file
    // is missing (every speed missing). Empty for other channels.
    std::vector<double> speeds;
    // Intervals of ReadOptions::interval the views count over the period:
    // a project's loop passes (from start to the end read; the first block
    // is always counted), a station's ceil(periodMinutes / interval).
    int64_t intervals = 0;
    // A project's diagram table bound: the table needs room for columns
    // 0..tableBound (the rounded number of intervals, >= intervals - 1).
    int64_t tableBound = 0;
    // conventions.recordIntervals: the records of the day files read, in file
    // order, from the day of start - interval up to the last day before the
    // period's end (the views' interval rule works on these).
    std::vector<StampedValue> records;

    // Value of minute m of the period (0-based), 0 (no measurement) outside
    // the vector.
    double minute(int64_t m) const {
        const int64_t i = m - minutesFrom;
        return i >= 0 && i < static_cast<int64_t>(minutes.size()) ? minutes[static_cast<size_t>(i)] : 0.0;
    }
};

// The channels and minutes of the current configuration.
//
// Errors (Result/Status, util/result.h) are DataFileError codes
// (data/channel_file.h): Missing with the file's path when the start year's
// file of a project channel does not exist; UnknownChannel for a channel
// that is none of the configuration's; NothingRead when the period lies
// beyond the data (after the end of the file, no year's file across years,
// interval <= 0); across years without any year's file its file is the start
// year's. A station's missing day files are days without records,
// not errors.
class ChannelSource {
public:
    virtual ~ChannelSource() = default;

    // The rules of this kind of source (also in every ChannelInfo).
    virtual const ChannelConventions& conventions() const = 0;

    // The channels the channel list offers, in list order (item data).
    virtual std::vector<int32_t> channels() const = 0;

    // The description of channel chan (item data); UnknownChannel when the
    // configuration has no such channel.
    virtual Result<ChannelInfo> info(int32_t chan) const = 0;

    // The minutes of channel chan over the period.
    virtual Result<MinuteSeries> minutes(int32_t chan, Period period, const ReadOptions& options) const = 0;

    // Where the stored data of channel chan begin and end (DataExtent);
    // NothingRead when no file holds a usable value.
    virtual Result<DataExtent> extent(int32_t chan) const = 0;

    // The minutes of the period as the source counts them when nothing can
    // be read: a project's up to end in the start year's file, else to the
    // end of that year; a station's the whole period.
    virtual int64_t periodMinutes(Period period) const = 0;

    // conventions().listsRecords: fills the list with every record of the
    // period (ends included), a time and one column per channel of the
    // configuration; other sources list intervals and leave the list alone.
    virtual void listRecords(Period period, ValueListSink& sink) const {
        (void)period;
        (void)sink;
    }

    // The local paths of the files that take channel chan's newest data
    // while the period is shown, in watching order: a project's yearly file
    // of the year the period ends in (an end at 1 January 00:00 names the new
    // year's file); a station's day file of the period's last second and the
    // next day's, where records go after midnight.
    virtual QStringList watchedFiles(int32_t chan, Period period) const = 0;

    // The headings of the printed value list's value columns, for a channel
    // list of listEntries entries with selectedChannel (item data) chosen: a
    // station heads one column per entry with its channel's name and unit
    // (empty for an entry naming no channel); a project one column headed
    // with the chosen channel's short name and unit, left empty when that
    // channel is none of its table, or no column at all when the channel
    // list offers no channel either (nothing loaded).
    virtual QStringList listValueHeadings(int listEntries, int32_t selectedChannel) const = 0;
};

// The source of the configuration in pd: a project's yearly files
// (ConfType 1, and none recognised yet) or a station's day files
// (ConfType 2). The source refers to pd, which must outlive it; it reads
// the files on each minutes() call and holds no minutes itself.
std::unique_ptr<ChannelSource> OpenChannelSource(const ProgramData& pd);

// The conventions of that source, for the places that follow a rule of the
// configuration's kind without reading its files.
ChannelConventions ConventionsOf(const ProgramData& pd);

}  // namespace lumivex
