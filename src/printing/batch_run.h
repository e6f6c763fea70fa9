#pragma once

#include <QString>
#include <array>
#include <optional>
#include <vector>

#include "data/intervals.h"
#include "printing/batch_settings.h"

class QLocale;

#include "util/result.h"

namespace lumivex {

struct ProgramData;

// The channel numbers (of the project ini's channel table) that the batch
// window's rows 0 .. 15 show; 0 = no row.
using PrintChannelArray = std::array<int, kBatchRows>;
constexpr PrintChannelArray kPresetPrintChannels = {1, 6, 2, 12, 13, 8, 9, 10, 14, 15, 0, 0, 0, 0, 0, 0};

// The batch channels of a project: the presets, with 0 (no row) for every
// channel that the project's channel table does not have (or has without a
// name). All 0 unless a project ini is the current configuration: a station
// configuration read keeps the channel table of a project opened before, and
// its channels would be printed under the station's headline.
PrintChannelArray BatchChannelsFor(const ProgramData& pd);

// Whether a batch row can show channel n: a project ini is current and its
// channel table has n with a name.
bool BatchChannelAvailable(const ProgramData& pd, int n);

// The channels a row's drop-down offers, in number order: every channel of
// the table that has a name. Empty unless a project ini is current.
std::vector<int> BatchChannelChoices(const ProgramData& pd);

// The value of a record's channel field for row i showing channel chan: 0
// when that is the row's preset channel, else chan.
int32_t StoredBatchChannel(int row, int chan);

// The rows of the batch window: the channel each row shows after the
// settings file (nullptr when there is none, or it was rejected).
//   - A record whose channel field is 0 keeps its row's preset channel; the
//     row is shown when the project has that channel (rows 10 .. 15 have no
//     preset: no row).
//   - A record naming a channel shows that channel in its row, also in rows
//     10 .. 15 (rows added in the window); the same channel may stand in
//     several rows.
//   - A record naming a channel the project does not have hides its row: it
//     is neither shown nor printed, and its record is kept when the window
//     saves, so that the project that has the channel shows it again.
struct BatchRowPlan {
    PrintChannelArray channels{};           // the channel each shown row shows; 0 = no row shown
    std::array<bool, kBatchRows> hidden{};  // rows hidden for a channel the project lacks
    std::vector<int> missingChannels;       // those channel numbers, each once, in row order
};
BatchRowPlan PlanBatchRows(const ProgramData& pd, const BatchSettings* stored);

// The records of a settings file that belong to a row in this project: a
// record naming a channel, or one whose row shows its preset channel.
BatchRecordInUse BatchRecordsInUse(const ProgramData& pd);

// The line said for each channel number in missingChannels (the window shows
// them in one message when it opens, the command line on stderr).
QString MissingBatchChannelText(int chan);

// A row of the batch window as its widgets hold it; numbers are the field
// texts, read in the user's locale only when the row is printed or saved.
struct BatchRowState {
    bool chKanal = true;
    bool chAuto = true;
    QString tMin = QStringLiteral("0");
    QString tMax = QStringLiteral("100");
    int selInterval = 0;  // stored interval code (data/intervals.h), kNoIntervalCode none
    bool chShowLines = true;
    QString aMin, aMax;
    bool chShowMittel = false;
};

// What the series builder gets for one printed row (LoadChanDiagram with
// use-given-settings).
struct BatchDiagramRequest {
    int chan = 0;
    // Day numbers: the window's period snapped down to the row's own interval
    // grid, as the main window snaps its period when that interval is chosen,
    // so that a "1 Tag" row averages calendar days.
    double start = 0, end = 0;
    int intervalMinutes = 0;  // item data of the selected interval item
    bool autoScale = true;
    double yLow = 0, yHigh = 0;
    bool showLimits = true;
    double limit1 = 0, limit2 = 0;
    QString intervalText;
    bool showMean = false;
};

// The rows as the batch window opens them: checked, automatic scale, the
// first interval, limit lines shown with the channel's limits, no mean line;
// rows without a channel unchecked.
std::vector<BatchRowState> PresetBatchRows(const ProgramData& pd, const PrintChannelArray& channels,
                                           const QLocale& locale);

// The index of the last row to print: the highest i with a channel and its
// box checked; -1 when there is none.
int BatchLastRow(const PrintChannelArray& channels, const std::vector<BatchRowState>& rows);

// Reads a printed row's fields as the run reads them: nullopt when a number
// field is not a number in the locale's notation, or when no interval item is
// selected (a stored index -1): the interval is the selected item's data, and
// without an item the row cannot be built, so the run stops there rather than
// print a page without a series.
std::optional<BatchDiagramRequest> BatchRequestFor(int chan, const BatchRowState& row, double start,
                                                   double end, const QLocale& locale);

// The run's steps on the outside world. A failed step ends the run (the
// pages already sent stay in the open job) and its error goes into the
// report.
class BatchRunHost {
public:
    virtual ~BatchRunHost() = default;
    virtual void setProgressMaximum(int max) = 0;
    virtual void setProgressValue(int value) = 0;
    virtual Status loadChanDiagram(const BatchDiagramRequest& r) = 0;
    // Prints the loaded diagram; lastPage ends the job, otherwise a new page follows.
    virtual Status printDiag(bool lastPage) = 0;
};

enum class BatchRunOutcome {
    Done,         // every checked row printed, the job ended
    NothingToDo,  // no row checked: nothing printed
    BadField,     // a row's number field was no number, or it had no interval item: stopped at that row
    Failed,       // the builder or the printout failed: stopped at that row
};

struct BatchRunReport {
    BatchRunOutcome outcome = BatchRunOutcome::Done;
    int pages = 0;     // pages handed to printDiag
    int stopRow = -1;  // the row the run stopped at (BadField, Failed)
    Status failure;    // Failed: the step's error
};

// The batch run proper, after the period check: progress maximum 3 x (last + 1),
// per row index up to the last three steps (3i + 1 before loading, 3i + 2
// before printing, 3(i + 1) after the row, printed or not), one page per
// checked row, the last one ending the job.
BatchRunReport RunBatch(const PrintChannelArray& channels, const std::vector<BatchRowState>& rows,
                        double start, double end, const QLocale& locale, BatchRunHost& host);

// Row states <-> settings records. Numbers that the record holds are shown in
// the locale's standard number format; a record cannot be built from a row
// whose number field is not a number (nullopt).
BatchRowState RowFromSetting(const PrintSetting& s, const QLocale& locale);
// storedChan is the record's channel field (StoredBatchChannel).
std::optional<PrintSetting> SettingFromRow(int index, const BatchRowState& row, const QLocale& locale,
                                           int32_t storedChan = 0);

}  // namespace lumivex
