/*
 * Converts between day numbers and calendar parts by way of days since 1970-01-01, with
 * kEpochOffset as the shift between the two counts. daysFromCivil and civilFromDays are inverses
 * that reckon in years starting in March; the date, time and QDateTime functions build on them.
 */
#include "util/day_number.h"

#include <QDateTime>
#include <cmath>

namespace lumivex {

namespace {
// Days from 1970-01-01 of a proleptic Gregorian date (H. Hinnant's algorithm).
int64_t daysFromCivil(int64_t y, unsigned m, unsigned d) {
    // January and February belong to the previous March-based year, which puts the leap day at the
    // year's end, where it shifts no other month.
    y -= m <= 2;
    // Division truncates towards zero, so negative years are lowered first: year -1 gives era -1
    // and yoe 399, never a negative yoe.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Months count from March = 0, and the 153/5 term gives the days before the month: April is 1,
    // (153 + 2) / 5 = 31.
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

CivilDate civilFromDays(int64_t z) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Leap days are taken out before dividing by 365. The era's last day, 146096, becomes 146096 -
    // 100 + 4 - 1 = 145999 and so year 399, not 400.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t y = static_cast<int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    return CivilDate{static_cast<int>(y + (m <= 2)), static_cast<int>(m), static_cast<int>(d)};
}

constexpr int64_t kEpochOffset = 25569;  // 1970-01-01 as a day number
}  // namespace

bool isLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int daysInMonth(int year, int month) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    return month == 2 && isLeapYear(year) ? 29 : kDays[month - 1];
}

int daysInYear(int year) {
    return isLeapYear(year) ? 366 : 365;
}

int64_t dayNumberOf(int year, int month, int day) {
    return daysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) + kEpochOffset;
}

DayNumber dayNumberOf(int year, int month, int day, int minuteOfDay) {
    return static_cast<double>(dayNumberOf(year, month, day)) + minuteOfDay / kMinutesPerDay;
}

CivilDate civilDateOf(DayNumber t) {
    // Converting a NaN or infinity to an integer is undefined, so such input gives the default
    // date.
    if (!std::isfinite(t)) return CivilDate{};
    return civilFromDays(static_cast<int64_t>(std::floor(t)) - kEpochOffset);
}

CivilDateTime civilDateTimeOf(DayNumber t) {
    if (!std::isfinite(t)) return CivilDateTime{};
    const double whole = std::floor(t);
    // The fraction is measured from the floor and is never negative: -0.25 is 18:00 on day -1.
    int64_t seconds = std::llround((t - whole) * 86400.0);
    int64_t day = static_cast<int64_t>(whole);
    // Rounding can fill the day: a fraction of 0.999999 gives 86400 seconds, which must become
    // 00:00:00 of the next day rather than hour 24.
    if (seconds >= 86400) {
        seconds -= 86400;
        ++day;
    }
    CivilDateTime r;
    r.date = civilFromDays(day - kEpochOffset);
    r.hour = static_cast<int>(seconds / 3600);
    r.minute = static_cast<int>(seconds / 60 % 60);
    r.second = static_cast<int>(seconds % 60);
    return r;
}

int dayOfYear(DayNumber t) {
    const CivilDate d = civilDateOf(t);
    return static_cast<int>(static_cast<int64_t>(std::floor(t)) - dayNumberOf(d.year, 1, 1)) + 1;
}

QDateTime toQDateTime(DayNumber t) {
    const CivilDateTime c = civilDateTimeOf(t);
    return QDateTime(QDate(c.date.year, c.date.month, c.date.day), QTime(c.hour, c.minute, c.second));
}

DayNumber fromQDateTime(const QDateTime& dt) {
    const QDate d = dt.date();
    const QTime tm = dt.time();
    return static_cast<double>(dayNumberOf(d.year(), d.month(), d.day())) +
           (tm.hour() * 3600 + tm.minute() * 60 + tm.second()) / 86400.0;
}

}  // namespace lumivex
