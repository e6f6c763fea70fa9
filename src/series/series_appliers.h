#pragma once

#include <QString>
#include <cstdint>
#include <optional>

#include "data/series_result.h"
#include "util/day_number.h"

namespace lumivex {

struct ProgramData;
class PolarSys;
class ChannelSource;
struct ChannelRequest;

// The display settings that the diagram appliers take from the main window
// when they are not given (LoadDiagram without settings). The main window
// implements it over its widgets; tests and the command line over plain
// values.
class DiagramSettingsSource {
public:
    virtual ~DiagramSettingsSource() = default;
    // Text of the selected selInterval entry, e.g. "10 Minuten".
    virtual QString selectedIntervalText() const = 0;
    // Whether the automatic scale option Option1 ("Automatisch") is selected.
    virtual bool autoScaleSelected() const = 0;
    // Whether the mean check box Check2 ("Mittelwert") is ticked.
    virtual bool meanLineChecked() const = 0;
    // The manual range ManualYMin .. ManualYMax of the fields Text1
    // ("Minimum") and Text2 ("Maximum"), in force when Option2 is selected.
    virtual ValueRange manualRange() const = 0;
    // Shows the channel's limit values in the limit boxes, limit1 in Text4
    // and limit2 in Text3, and sets the limit lines (KS.Hilfslinie1/2) from
    // the numbers as typing them would.
    virtual void setLimitTexts(double limit1, double limit2) = 0;
};

// The window's settings as a builder takes them: its interval text, scale
// option and manual range, mean box, the channel's limit presets and the
// narrow range of a sparse automatic diagram.
DisplaySettings WindowDisplaySettings(const DiagramSettingsSource& window);

// What the appliers work on: the program data (the configuration), the
// diagram component KS (its DiagData is the program's one table), where
// settings come from the main window, the window, and whether a project
// period reads across years. None is owned.
struct SeriesEnv {
    const ProgramData& pd;
    PolarSys& KS;
    DiagramSettingsSource* window = nullptr;  // needed without given settings
    // "Über Jahresgrenzen lesen" of the window or the command line: a project
    // period past its start year reads the following years' files too.
    bool acrossYears = false;
};

// One project channel's diagram load.
struct ChanDiagramArgs {
    int32_t chan = 0;  // IniChan index
    DayNumber start = 0;
    DayNumber end = 0;
    int32_t interval = 0;  // minutes
    // nullopt: the settings come from env.window. Set: these (the batch
    // print, the command line); givenLimits unset there means the channel's
    // presets.
    std::optional<DisplaySettings> settings;
};

// Sets a builder's result on KS: the limit lines given as lines (presets go
// to the caller's window), the range, the mean switch, the time axis, head
// lines, unit, direction texts and Y1MinLow where the builder set them, and
// the column count (SetArray) when the table was filled. KS is not drawn.
void ApplyDiagramSeries(PolarSys& KS, const DiagramSeries& series);

// The diagram of a channel of the source as the window loads it: hides KS,
// clears it, builds into KS's table with BuildDiagram, applies the result
// (the channel's limit presets into env.window's limit boxes) and shows KS
// again on every way out. The settings are the given ones, else
// env.window's. What a load that builds nothing does (no settings at all, or
// without given settings a channel the source does not know), and one of a
// configuration without channels, the source's conventions say
// (clearsUnbuiltDiagram, loadsNothingWithoutChannels). Returns the result.
DiagramSeries LoadDiagram(SeriesEnv& env, const ChannelSource& source, const ChannelRequest& request,
                          const std::optional<DisplaySettings>& given = std::nullopt);

// LoadDiagram of project channel args.chan (IniChan index), across years as
// env.acrossYears says: the batch print and the command line.
DiagramSeries LoadChanDiagram(SeriesEnv& env, const ChanDiagramArgs& args);

// LoadDiagram of station channel chanIndex (0..33) with env.window's settings.
void LoadStationDiagram(SeriesEnv& env, DayNumber start, DayNumber end, int32_t chanIndex, int32_t interval);

}  // namespace lumivex
