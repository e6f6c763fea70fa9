#pragma once

#include <cstdint>

class QDateTime;

namespace lumivex {

// A day number counts days since 30 December 1899 00:00; the fraction is the
// time of day (1 minute = 1/1440). Pickers, data files, series and the
// diagram's time axis all speak it. Calendar parts are those of the local
// (proleptic Gregorian) calendar; no time zone is involved.
using DayNumber = double;

constexpr double kMinutesPerDay = 1440.0;
constexpr double kOneMinute = 1.0 / 1440.0;

struct CivilDate {
    int year = 1899;
    int month = 12;  // 1..12
    int day = 30;    // 1..31
};

struct CivilDateTime {
    CivilDate date;
    int hour = 0;
    int minute = 0;
    int second = 0;
};

bool isLeapYear(int year);
int daysInMonth(int year, int month);
int daysInYear(int year);

// Whole day number of a calendar date (30 Dec 1899 = 0, 1 Jan 2024 = 45292).
int64_t dayNumberOf(int year, int month, int day);
inline int64_t dayNumberOf(const CivilDate& d) {
    return dayNumberOf(d.year, d.month, d.day);
}
// Day number of a date and a minute of the day.
DayNumber dayNumberOf(int year, int month, int day, int minuteOfDay);

// Calendar date of the whole part of a day number (floor, so that negative
// day numbers with a fraction still land on the right date).
CivilDate civilDateOf(DayNumber t);
// Date and time of day, rounded to the nearest whole second.
CivilDateTime civilDateTimeOf(DayNumber t);

// Day of the year, 1 January = 1.
int dayOfYear(DayNumber t);

// Conversions to and from QDateTime (local time, no zone arithmetic),
// rounded to whole seconds.
QDateTime toQDateTime(DayNumber t);
DayNumber fromQDateTime(const QDateTime& dt);

}  // namespace lumivex
