#pragma once

#include <QString>
#include <cstdint>

#include "util/day_number.h"
#include "util/result.h"

namespace lumivex {

struct DisplaySettings;
struct ProgramData;
class PolarSys;

struct SecondChannelOutcome {
    bool shown = false;  // the second series and its axis are in the diagram
    // DataFileError::Missing naming the second channel's yearly file that
    // was not found: nothing is drawn on the right axis and the diagram stays
    // the first channel's alone.
    Status read;
    int64_t values = 0;  // intervals of the second channel with a value
};

// Lays project channel chan2 into the diagram that LoadDiagram has just
// built on KS for chan1 (same period, interval, reading across years or not,
// and display settings), as the second series (DiagData row 2) with its own
// axis at the right edge:
// - the table gets one column per interval in which either channel has a
//   value and one gap column per run of intervals in which neither has
//   (Y1 and Y2 as the builder computes each channel's interval values,
//   NoValue where one has none);
// - the second range follows the rules of the first axis: the manual range
//   of the settings when their autoScale is false, else the smallest and
//   largest value widened to at least the first axis' least span and by 5 %,
//   or -5..5 with fewer than two values;
// - HeadLine2 names both channels with their units and the settings'
//   interval text; the second axis' unit and the legend names are set
//   (PolarSys::SecondAxis);
// - the second curve is drawn in D2 and its axis in Y2axe; where D2 is the
//   first curve's colour D1, both become orange (0x0080FF), so that the two
//   curves can be told apart.
// A channel that is no project channel, or a missing file, leaves KS as
// LoadDiagram left it (with the second axis off).
SecondChannelOutcome LoadSecondChannel(const ProgramData& pd, PolarSys& KS, int32_t chan1, int32_t chan2,
                                       DayNumber start, DayNumber end, int32_t interval, bool acrossYears,
                                       const DisplaySettings& settings);

// The diagram of one channel again: the second axis off, and the second
// range and colours the component had before LoadSecondChannel. Nothing
// when it is off.
void DropSecondChannel(PolarSys& KS);

}  // namespace lumivex
