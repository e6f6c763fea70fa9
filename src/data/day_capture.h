#pragma once

#include <cstdint>
#include <span>

namespace lumivex {

// The day rule the statistics, the calendar and the capture overview share:
// which minutes are usable, when a day counts, and what a day's value is.

// Usable minutes (isUsableValue) of the span.
int64_t UsableMinuteCount(std::span<const double> minutes);
// Wind direction: minutes whose direction and speed are both usable, pairs
// taken by index up to the shorter span.
int64_t UsablePairCount(std::span<const double> directions, std::span<const double> speeds);

// A day counts when its usable minutes are at least capturePercent of 1440:
// at 75 %, 1080 usable minutes count and 1079 do not.
bool DayCounts(int64_t usableMinutes, double capturePercent);

// The daily value of a day from its minutes (up to 1440; missing minutes
// beyond the span): the minutes through Aggregate with the channel's mode,
// so a sum channel has the day's sum and a mean channel its mean. NoValue
// without a usable minute, and for a wind direction, whose days have no
// value of their own.
double DailyValue(std::span<const double> dayMinutes, int32_t mode);

}  // namespace lumivex
