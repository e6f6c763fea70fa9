#pragma once

#include <QLocale>
#include <QString>

#include "data/view_reading.h"
#include "util/day_number.h"

namespace lumivex {

// The texts the profile, calendar and capture views write the same way.

// A view's period as its headline writes it: "01.03.2024 00:00 - 01.04.2024 00:00".
QString ViewPeriodText(DayNumber start, DayNumber end, const QLocale& locale = QLocale());
// The channel's name and unit: "Staub [µg/m³]".
QString ViewChannelText(const ViewChannel& channel);
// A value of the channel as tables and charts write it: up to `digits`
// significant digits (never fewer than its whole digits) in the locale's
// notation, "–" without value.
QString ViewValueText(double v, const QLocale& locale = QLocale(), int digits = 7);

}  // namespace lumivex
