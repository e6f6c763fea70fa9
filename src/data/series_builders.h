#pragma once

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

#include "util/day_number.h"

namespace lumivex {

struct ProgramData;
class PolarSys;
class ValueList;
class ValueListSink;

// The display settings that the diagram builders take from the main window
// when they are not given as arguments (LoadChanDiagram with useGiven false,
// LoadStationDiagram). The main window implements it over its widgets; tests
// and the command line over plain values.
class DiagramSettingsSource {
public:
    virtual ~DiagramSettingsSource() = default;
    // Text of the selected selInterval entry, e.g. "10 Minuten".
    virtual QString selectedIntervalText() const = 0;
    // Whether the automatic scale option Option1 ("Automatisch") is selected.
    virtual bool autoScaleSelected() const = 0;
    // Whether the mean check box Check2 ("Mittelwert") is ticked.
    virtual bool meanLineChecked() const = 0;
    // Writes the channel's limit values as text into the limit boxes, limit1
    // into Text4 and limit2 into Text3; their change handlers then set the
    // limit lines as typing would (KS.Hilfslinie1/2).
    virtual void setLimitTexts(double limit1, double limit2) = 0;
};

// What the builders work on: the program data (configuration, ManualYMin and
// ManualYMax), the diagram component KS (its DiagData is the program's one
// table) and, where settings come from the main window, the window. None is
// owned.
struct SeriesEnv {
    const ProgramData& pd;
    PolarSys& KS;
    DiagramSettingsSource* window = nullptr;  // needed by useGiven false and LoadStationDiagram
};

// Builds the diagram of project channel `chan` (IniChan index) over
// start..end (day numbers), averaged over `interval` minutes by the channel's
// AggMode: hides KS, sets its titles, unit, direction texts, scaling, limit
// lines and mean switch, clears it, reads the start year's file (and the
// speed channel's file beside a wind-direction channel) with one read of the
// span, writes one DiagData column per interval with a value (stamped with the
// interval's start; Y2 = NoValue) and one gap column (Y1 = NoValue) per run of
// intervals without one, announces the count with SetArray and shows KS again
// on every way out. KS is not drawn.
//
// useGiven false: the settings come from env.window (which must be set) and
// intervalText receives the selected interval's text. useGiven true: they come
// from autoScale, yLow, yHigh, showLimits, limit1, limit2, intervalText and
// showMean (the batch print). With a missing file or interval <= 0 the
// diagram keeps what KS.Clear left.
void LoadChanDiagram(SeriesEnv& env, int32_t chan, DayNumber start, DayNumber end, int32_t interval,
                     bool useGiven, bool autoScale, double yLow, double yHigh, bool showLimits, double limit1,
                     double limit2, QString& intervalText, bool showMean);

// Fills the list with one row per interval of project channel `chan` whose
// value ShowValue accepts (stamped with the interval's start). Removes all
// rows first; a missing file leaves the list empty.
void LoadChanList(const ProgramData& pd, ValueListSink& lView, int32_t chan, DayNumber start, DayNumber end,
                  int32_t interval);

// Builds the diagram of station channel `chanIndex` (0..33, item data of
// selChan) from the daily station files: one point per interval, stamped with
// the interval's end and holding the mean of the records in it (ends
// included); an interval is closed only by a later record, so the interval in
// which reading stops yields no point and empty intervals yield none. Reads
// the previous day's file when start lies in the first interval of a day.
// Needs env.window (interval text, scale option). Does nothing when ChanCount
// < 1; otherwise KS is shown again on every way out.
void LoadStationDiagram(SeriesEnv& env, DayNumber start, DayNumber end, int32_t chanIndex, int32_t interval);

// Fills the list with every record of the station's daily files (DayFiles
// order) stamped within start..end, ends included: the time and one column per
// active channel (7 significant digits; a value of magnitude 99999900 or more
// leaves its cell empty). interval is not used. Does nothing when ChanCount
// < 1.
void FillListTrop(const ProgramData& pd, ValueListSink& lView, DayNumber start, DayNumber end, int32_t interval);

// Adds one row (time t, value v) to the list when |v| < 99999900 and v != 0;
// otherwise nothing. The value shows with up to 15 significant digits, or as
// "0" when |v| <= 1e-200 (a stored measured zero).
void ShowValue(ValueList& lView, DayNumber t, double v);

// The minutes and interval values of project channel `chan` over
// start..end, read and aggregated as LoadChanDiagram reads and aggregates
// them (one value per interval, NoValue where it has none). For the
// figures that need more than the diagram's columns (the statistics).
// False when the channel does not exist, its start year's file is missing,
// interval <= 0 or the period starts beyond the file's end; out is then
// empty. The vectors of out are refilled in the memory they already hold.
struct ChannelIntervals {
    int32_t interval = 0;
    int64_t periodMinutes = 0;    // minutes from start to the end read
    std::vector<double> minutes;  // as read from start; shorter when the file ends first
    std::vector<double> speeds;   // wind direction: the speed channel's minutes (empty without its file)
    std::vector<double> values;   // one per interval the diagram builder reads
};
bool ReadChannelIntervals(const ProgramData& pd, int32_t chan, DayNumber start, DayNumber end, int32_t interval,
                          ChannelIntervals& out);

}  // namespace lumivex
