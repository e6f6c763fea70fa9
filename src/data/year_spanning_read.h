#pragma once

#include <cstdint>
#include <optional>

#include "util/day_number.h"
#include "util/result.h"

namespace lumivex {

struct ProgramData;

// Reading a project channel over a period that runs past the end of its
// start year, by choice ("Über Jahresgrenzen lesen"): each year's file gives
// the part of the period in that year, so the minutes come out as one long
// file holding the years one after the other would give them. A missing year
// file, and minutes beyond a file's end, read as 0 (no value): a gap.

// Whether the period start..end has minutes after the start year (an end at
// 1 January 00:00 of the next year has none).
bool PeriodPassesStartYear(DayNumber start, DayNumber end);

// The last day of the start year (31 December), for the note that the rest
// was not read.
DayNumber StartYearLastDay(DayNumber start);

// The place of end counted in the start year's file as if the following
// years' files continued it: kFirstValuePlace + 8 * minutes from 1 January
// of the start year to end.
int64_t SpanningPlace(DayNumber start, DayNumber end);

// How far the year files of channel chan hold minutes of the n minutes from
// start on, read across years: up to the last value of the last year whose
// file exists. Minutes beyond are gaps that need no storage. A file that
// exists but is damaged (CheckDataFile: not a regular file, unreadable, cut
// inside its header or a value) is the error; a missing year is a gap.
struct HeldMinutes {
    int64_t minutes = 0;   // of the n, from start on
    bool anyFile = false;  // whether any year's file of the period exists
};
Result<HeldMinutes> MinutesHeldAcrossYears(const ProgramData& pd, int32_t chan, DayNumber start, int64_t n);

// Reads n minutes of channel chan from the minute of start on into
// out[0..n-1], each year's part from that year's file (places from 1 January
// of the following years). DataFileError::NothingRead, its file the start
// year's, when none of the years' files exists (or n <= 0): out is then all
// 0. A file that exists but cannot be read leaves its part 0, as a gap
// (MinutesHeldAcrossYears tells damaged files).
Status ReadMinutesAcrossYears(const ProgramData& pd, int32_t chan, DayNumber start, double* out, int64_t n);

}  // namespace lumivex
