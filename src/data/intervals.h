#pragma once

#include <QString>
#include <QStringView>
#include <array>
#include <cstdint>

namespace lumivex {

// The averaging intervals the program offers, in the order every list shows
// them (the main window's "Mittelwerte-Intervall", the batch window's rows,
// the command line's --interval and its help, the wind rose and the
// statistics window). Adding an interval is one row here.
//
// storedCode is the number Sammeldruck.cfg keeps at offset 24 of a row's
// record. The codes are frozen: a file written today must read back with the
// same interval in every later version, so a new row takes a new code and
// never reuses or renumbers one (a row's place in the table is free to move).
//   0 "1 Minute", 1 "5 Minuten", 2 "10 Minuten", 3 "15 Minuten",
//   4 "1 Stunde", 5 "1 Tag"; -1 in the file: no interval chosen.
struct IntervalEntry {
    int32_t minutes;       // length of one interval in minutes (> 0)
    const char* text;      // the German entry text, UTF-8 ("10 Minuten")
    int16_t storedCode;    // Sammeldruck.cfg offset 24; frozen
    const char* cliValue;  // the command line's --interval value ("10")
};

inline constexpr std::array<IntervalEntry, 6> kIntervals = {{
    {1, "1 Minute", 0, "1"},
    {5, "5 Minuten", 1, "5"},
    {10, "10 Minuten", 2, "10"},
    {15, "15 Minuten", 3, "15"},
    {60, "1 Stunde", 4, "60"},
    {1440, "1 Tag", 5, "1440"},
}};

// The code Sammeldruck.cfg stores for a row without an interval.
inline constexpr int16_t kNoIntervalCode = -1;

// The entry of an interval length; nullptr when the table has none.
const IntervalEntry* IntervalByMinutes(int32_t minutes);

// The entry a stored Sammeldruck.cfg code stands for; nullptr for
// kNoIntervalCode and for codes no entry has.
const IntervalEntry* IntervalByStoredCode(int code);

// The place of a stored code's entry in the table (the list position of the
// windows' interval lists); -1 for kNoIntervalCode and unknown codes.
int IntervalPositionOfCode(int code);

// The stored code of the entry at list position `position`; kNoIntervalCode
// for -1 (no entry chosen) and positions outside the table.
int16_t IntervalCodeAt(int position);

// The entry whose command-line value is `value` (exactly, no blanks);
// nullptr when none is.
const IntervalEntry* IntervalByCliValue(QStringView value);

// The entry text of an interval length as a QString; empty when the table
// has no such interval.
QString IntervalText(int32_t minutes);

// The command-line values in table order, joined by ", " ("1, 5, 10, 15,
// 60, 1440"), for the help and the messages of the command line.
QString IntervalCliValueList();

}  // namespace lumivex
