#pragma once

#include "util/day_number.h"

namespace lumivex {

// The longest period a view reads: a hundred years. Longer periods hold
// nothing a diagram or list could show, and counting their intervals alone
// would take the memory of the whole span; the viewer's pickers and the
// command line refuse them.
inline constexpr int kMaxPeriodYears = 100;

// True when end lies more than kMaxPeriodYears calendar years after start
// (29 February steps to 28 February where the later year has none). A
// reversed or empty period is never too long.
bool exceedsMaxPeriod(DayNumber start, DayNumber end);

}  // namespace lumivex
