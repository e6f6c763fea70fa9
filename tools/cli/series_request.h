#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>

#include "cli_config.h"
#include "cli_options.h"
#include "data/series_builders.h"
#include "series/series_appliers.h"

namespace lumivex::cli {

// The options that `series` and `list` share, besides --config/--project:
// --chan N (item data of the channel list), --from and --to
// ("YYYY-MM-DD hh:mm" or "YYYY-MM-DD"), --interval MIN (1, 5, 10, 15, 60 or
// 1440).
inline const std::set<QString> kSeriesOptions = {QStringLiteral("chan"), QStringLiteral("from"),
                                                 QStringLiteral("to"), QStringLiteral("interval")};

struct SeriesRequest {
    int32_t chan = 0;
    DayNumber start = 0;  // as the pickers give it: whole day + minutes / 1440
    DayNumber end = 0;
    int32_t interval = 1;
    QString intervalText;  // the selInterval entry of the interval, "10 Minuten"
};

// "YYYY-MM-DD hh:mm" (or a date alone, 00:00) as a day number: the whole
// day plus the minute of the day / 1440. nullopt for anything else.
std::optional<DayNumber> parseCliTime(const QString& text);

// A day number as ISO 8601 local time, "2024-03-15T10:30" (":ss" added when
// the time has seconds), rounded to the nearest second.
QString isoTime(DayNumber t);
// The same text appended to out.
void appendIsoTime(std::string& out, DayNumber t);

// The text of the selInterval entry of an interval; empty for other values.
QString intervalEntryText(int32_t minutes);

// The valued options of a command on one channel's period: kConfigOptions,
// kSeriesOptions and the command's own.
std::set<QString> seriesCommandOptions(const std::set<QString>& own = {});

// The time option --name (parseCliTime); nullopt when it is absent, and
// also, after setting the options' error, when it is no time.
std::optional<DayNumber> readTimeOption(Options& opts, const QString& name);

// Reads the shared options into out; sets the options' error (usage) when one
// is missing or malformed, when --to lies before --from, or when the period
// is longer than kMaxPeriodYears.
void readSeriesRequest(Options& opts, SeriesRequest& out);

// The channel must be an entry of the loaded channel list; false after one
// line on stderr otherwise.
bool checkListedChannel(const LoadedConfig& loaded, int32_t chan);

// The opening steps of a command on one channel's period, on options parsed
// with seriesCommandOptions: readSeriesRequest into req, then the command's
// own checks (may be empty; they record a usage error with opts.fail and
// only the first error counts), then loadConfig into loaded and
// checkListedChannel. Returns kExitOk, or the exit code after one line on
// stderr (kExitUsage for the options and the channel, loadConfig's codes).
int openChannelPeriod(Options& opts, SeriesRequest& req, LoadedConfig& loaded,
                      const std::function<void(Options&)>& checks = {});

// A project channel's yearly file for the start of the period must exist and
// be one (CheckDataFile; the builders would show an empty period otherwise);
// false after one line on stderr: "no data file PATH", or the path and what
// is wrong with it.
bool checkChannelFile(const ProgramData& pd, int32_t chan, DayNumber start);

// Whether the configuration's source says a missing or damaged data file
// (ChannelConventions::notesReadProblems): a project's yearly files, not a
// station's day files.
bool notesReadProblems(const ProgramData& pd);

// The main window's display settings as a command-line run has them: the
// interval's entry text, the scale option (a manual range given: "Manuell"
// with it, as --ymin/--ymax; none: "Automatisch") and mean box, and the
// window's narrow range of a sparse automatic diagram.
DisplaySettings cliDisplaySettings(const SeriesRequest& req,
                                   std::optional<ValueRange> manualRange = std::nullopt,
                                   bool showMean = false);

// The diagram series as the viewer builds it for a channel, into `table`
// (BuildDiagram on the configuration's channel source, across years as
// loaded.ReadAcrossYears says). kExitOk, or kExitFailure after "no data file
// PATH" on stderr when the channel file is missing.
int buildDiagramSeries(const LoadedConfig& loaded, const SeriesRequest& req, const DisplaySettings& settings,
                       DiagData& table, DiagramSeries& out);

// The value list as the viewer's list view fills it (BuildList on the
// configuration's channel source, across years as loaded.ReadAcrossYears
// says). kExitOk, or kExitFailure after "no data file PATH" on stderr when
// the file is missing.
int loadValueList(const LoadedConfig& loaded, ValueListSink& sink, const SeriesRequest& req);

}  // namespace lumivex::cli
