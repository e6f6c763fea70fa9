/*
 * Turns day numbers into picker values and back, and does the date arithmetic behind the period
 * controls. The calculations that shift or widen a period go through whole seconds as integers,
 * and splitSeconds makes the date and time pair from the result, so repeated moves do not pile up
 * rounding errors. Order fixes and day steps work directly on the picker values, changing the
 * struct in place. The functions keep no state; what they need comes in as arguments.
 */
#include "ui/main_window/period_logic.h"

#include "util/day_number.h"
#include "util/day_seconds.h"

#include <QLocale>
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace lumivex {

namespace {
// Seconds since day 0 back into picker values: whole days cut towards zero.
DateAndTime splitSeconds(int64_t total) {
    // 129600 seconds give day 1 and 0.5. Division and remainder both cut towards zero, so -129600
    // gives day -1 and -0.5, and the two parts still add up to the input.
    const int64_t day = total / kSecondsPerDay;
    const int64_t rest = total % kSecondsPerDay;
    return DateAndTime{static_cast<double>(day),
                       static_cast<double>(rest) / static_cast<double>(kSecondsPerDay)};
}
}  // namespace

DateAndTime splitDayNumber(double v) {
    // NaN and infinity have no whole number of seconds; they become day 0 at 00:00.
    if (!std::isfinite(v)) return DateAndTime{};
    return splitSeconds(wholeSecondsOf(v));
}

void orderFixTowardsEnd(PickerValues& p) {
    // Copying both parts makes start() and end() exactly equal, which widenEmptyPeriod relies on
    // when it compares them.
    if (p.start() > p.end()) {
        p.endDate = p.startDate;
        p.endTime = p.startTime;
    }
}

void orderFixTowardsStart(PickerValues& p) {
    if (p.start() > p.end()) {
        p.startDate = p.endDate;
        p.startTime = p.endTime;
    }
}

bool widenEmptyPeriod(PickerValues& p) {
    if (p.end() != p.start()) return false;
    // Adding in seconds carries over midnight: day 5 at 23:30 becomes day 6 at 00:30.
    const DateAndTime e = splitSeconds(wholeSecondsOf(p.start()) + kSecondsPerDay / 24);
    p.endDate = e.date;
    p.endTime = e.time;
    return true;
}

// StartBack and EndForward only move the ends apart, so they need no order fix.
void applyDayStep(PickerValues& p, DayStep step) {
    switch (step) {
        case DayStep::StartBack:
            p.startDate -= 1;
            break;
        case DayStep::StartForward:
            p.startDate += 1;
            orderFixTowardsEnd(p);
            break;
        case DayStep::EndBack:
            p.endDate -= 1;
            orderFixTowardsStart(p);
            break;
        case DayStep::EndForward:
            p.endDate += 1;
            break;
    }
}

DateAndTime shiftDayNumber(double v, char letter, int k) {
    if (!std::isfinite(v)) return DateAndTime{};
    const int64_t total = wholeSecondsOf(v);
    switch (letter) {
        case 'n':
            return splitSeconds(total + int64_t{k} * 60);
        case 'h':
            return splitSeconds(total + int64_t{k} * 3600);
        case 'd':
            return splitSeconds(total + int64_t{k} * kSecondsPerDay);
        case 'm': {
            // floorDiv keeps secondOfDay from going negative before day 0: a total of -1 gives day
            // -1 and second 86399.
            const int64_t day = floorDiv(total, kSecondsPerDay);
            const int64_t secondOfDay = total - day * kSecondsPerDay;
            const CivilDate c = civilDateOf(static_cast<double>(day));
            // Months counted in one row carry over the year by themselves: December 2023 plus one
            // is 2023 * 12 + 11 + 1 = 24288, which is year 2024, month 1.
            const int64_t monthIndex = int64_t{c.year} * 12 + (c.month - 1) + k;
            const int year = static_cast<int>(floorDiv(monthIndex, 12));
            const int month = static_cast<int>(monthIndex - int64_t{year} * 12) + 1;
            // 31 January 2023 plus one month becomes 28 February; one month back from there gives
            // 28 January, so a clamped shift cannot be undone by the opposite one.
            const int dom = std::min(c.day, daysInMonth(year, month));
            return splitSeconds(dayNumberOf(year, month, dom) * kSecondsPerDay + secondOfDay);
        }
        default:
            return splitSeconds(total);
    }
}

// Each lambda reads and writes only its own end, so both orders give the same values.
void shiftPeriod(PickerValues& p, char letter, int k) {
    auto shiftStart = [&] {
        const DateAndTime s = shiftDayNumber(p.start(), letter, k);
        p.startDate = s.date;
        p.startTime = s.time;
    };
    auto shiftEnd = [&] {
        const DateAndTime e = shiftDayNumber(p.end(), letter, k);
        p.endDate = e.date;
        p.endTime = e.time;
    };
    if (k < 0) {
        shiftStart();
        shiftEnd();
    } else {
        shiftEnd();
        shiftStart();
    }
}

// For 800 x 600 and left 118 the width is 680 and the scroll bar sits at y 583. A width of exactly
// 0 still yields a rectangle; at w = 119 the width is -1 and all three are nullopt.
MainLayout computeMainLayout(int w, int h, int left) {
    auto rect = [](int left, int top, int width, int height) -> std::optional<QRect> {
        if (width < 0 || height < 0) return std::nullopt;
        return QRect(left, top, width, height);
    };
    MainLayout l;
    const int width = w - left - 2;
    l.hscroll = rect(left, h - 17, width, 16);
    l.ks = rect(left, 2, width, h - 5);
    l.lview = rect(left, 2, width, h - 2);
    l.label1Top = h - 17;
    l.frame2Top = h - 30;
    return l;
}

QString timePickerLabel(double dayFraction) {
    if (!std::isfinite(dayFraction)) return QStringLiteral("00:00");
    // The remainder turns 1.0 into 0; a negative time is lifted by one day below, so -0.25 shows
    // as 18:00. Left-over seconds are cut off, not rounded to the minute.
    int64_t s = wholeSecondsOf(dayFraction) % kSecondsPerDay;
    if (s < 0) s += kSecondsPerDay;
    return QStringLiteral("%1:%2")
        .arg(static_cast<int>(s / 3600), 2, 10, QLatin1Char('0'))
        .arg(static_cast<int>(s / 60 % 60), 2, 10, QLatin1Char('0'));
}

// The button flags come from the new factor: stepping up from 19 gives 20 and switches the raise
// button off.
ZoomState zoomStep(int factor, int direction) {
    ZoomState z;
    z.factor = factor;
    if (direction < 0 && factor > 1) {
        z.factor = factor - 1;
        z.changed = true;
    } else if (direction > 0 && factor < 25) {
        z.factor = factor + 1;
        z.changed = true;
    }
    z.lowerEnabled = z.factor > 1;
    z.raiseEnabled = z.factor < 20;
    return z;
}

}  // namespace lumivex
