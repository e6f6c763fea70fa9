#pragma once

#include <QString>
#include <cstdint>
#include <optional>

#include "util/day_number.h"
#include "util/result.h"

namespace lumivex {

// A period start..end in day numbers, as the pickers give it.
struct Period {
    DayNumber start = 0;
    DayNumber end = 0;
    double span() const { return end - start; }
    bool operator==(const Period&) const = default;
};

// A range of the value axis; both ends kAutoYRange ask the line diagram for
// an automatic range.
struct ValueRange {
    double low = 0;
    double high = 0;
};

// The two limit values of a diagram (limit 1 is drawn as Hilfslinie1).
struct LimitValues {
    double limit1 = 0;
    double limit2 = 0;
};

// The display settings a diagram is built with: what the main window's left
// column holds, or what a batch row gives.
struct DisplaySettings {
    QString intervalText;    // the selInterval entry of the interval, "10 Minuten"
    bool autoScale = true;   // scale option "Automatisch"
    ValueRange manualRange;  // the range when autoScale is false
    bool showMean = false;   // the mean line
    // nullopt: the limit lines come from the channel's presets (the window
    // puts them into its limit boxes). Set: these are the lines (the batch
    // print), each checked against the valid range.
    std::optional<LimitValues> givenLimits;
    bool showLimits = false;  // with givenLimits: false draws no limit lines
    // The window's rule: with the automatic scale, fewer than two intervals
    // with a value give the range -5..5.
    bool narrowWhenSparse = false;
};

// What a diagram builder computed for one load; the shells apply it to the
// diagram component and their widgets. The columns themselves are in the
// DiagData table the builder was given.
struct DiagramSeries {
    bool channelKnown = false;        // false: the channel is none of the configuration's
    QString intervalText;             // the interval text the series was built with
    std::optional<QString> headLine;  // set when the builder sets it
    QString headLine2;                // these four and yMinLow: with channelKnown
    QString unit;
    QString dirOut;                   // RichtungRaus
    QString dirIn;                    // RichtungRein
    bool hasDirections = false;       // dirOut and dirIn are set (project channels)
    double yMinLow = 0;               // Y1MinLow
    std::optional<Period> axis;       // the time axis (XLow, XHigh)
    bool tableFilled = false;         // the table holds `columns` columns (SetArray)
    int64_t columns = 0;              // columns written: values and gap markers
    int64_t valued = 0;               // intervals with a value
    std::optional<ValueRange> range;  // the range decision (Y1Low, Y1High)
    std::optional<bool> showMean;
    // The channel's limit presets, for the window's limit boxes.
    std::optional<LimitValues> channelLimits;
    // The limit lines to draw as they are (0 = no line).
    std::optional<LimitValues> limitLines;
    // Why nothing was read, where a file is the cause (DataFileError::Missing
    // with the file's path): the window shows the empty diagram, the command
    // line says it.
    Status read;
};

}  // namespace lumivex
