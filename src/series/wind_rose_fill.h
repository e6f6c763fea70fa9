#pragma once

#include <QLocale>

#include "data/wind_rose_series.h"
#include "util/day_number.h"

namespace lumivex {

class PolarSys;

// Puts the series into `rose`: Clear, DiagTyp 1, directions in degrees
// (Bogenmass 1), HeadLine, Fussnote (WindRoseFootnote), one AddItem per pair.
// AddItem takes 32768 items (its index is 16-bit); pairs beyond those are
// appended to the item arrays directly, so long periods still show whole.
void FillWindRose(PolarSys& rose, const WindRoseSeries& series, DayNumber start, DayNumber end,
                  const QLocale& locale = QLocale());

}  // namespace lumivex
