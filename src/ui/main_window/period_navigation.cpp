/*
 * Computes the next period for a drag, a wheel step, a zoom or a preset, and keeps the history of
 * loaded periods. The four calculations end in snapOutward, so their results lie on the interval
 * grid and are at least one interval long. pickersOf then turns such a period into picker values,
 * the form PeriodHistory stores. The history depends on loaded() being told what was shown,
 * because back() and forward() only move entries between its two lists. WheelGate stands apart and
 * remembers only when the last load ended.
 */
#include "ui/main_window/period_navigation.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "drawing/time_scale.h"
#include "util/day_number.h"
#include "util/day_seconds.h"

namespace lumivex {

namespace {

// Seconds of one grid step; every interval divides the day, so the grid
// counted from day 0 is the grid counted from each midnight.
int64_t gridSeconds(int intervalMinutes) {
    // An interval of 0 or less counts as one minute, which keeps the divisions by the grid step
    // valid.
    return std::max(1, intervalMinutes) * int64_t{60};
}

int64_t floorTo(int64_t s, int64_t g) {
    // Integer division cuts towards zero, which is upwards for negative values: -100 on a grid of
    // 60 gives -1, corrected to -2, so -120.
    int64_t q = s / g;
    if (s % g != 0 && s < 0) --q;
    return q * g;
}
int64_t ceilTo(int64_t s, int64_t g) {
    // Rounding the negated value down rounds the value up: 100 on a grid of 60 goes through -120
    // to 120.
    return -floorTo(-s, g);
}

// Takes months outside 1 to 12, so callers may pass month + 1 or month - 1 unchecked: month 13 of
// 2023 is January 2024, month 0 is December 2022.
double firstOfMonth(int year, int month) {
    while (month < 1) {
        month += 12;
        --year;
    }
    while (month > 12) {
        month -= 12;
        ++year;
    }
    return static_cast<double>(dayNumberOf(year, month, 1));
}

constexpr std::array<PresetEntry, 10> kPresets{{
    {PeriodPreset::Today, "&Heute"},
    {PeriodPreset::Yesterday, "&Gestern"},
    {PeriodPreset::Last24Hours, "Letzte &24 Stunden"},
    {PeriodPreset::Last7Days, "Letzte &7 Tage"},
    {PeriodPreset::Last30Days, "Letzte &30 Tage"},
    {PeriodPreset::CurrentMonth, "Aktueller &Monat"},
    {PeriodPreset::PreviousMonth, "&Vormonat"},
    {PeriodPreset::CurrentYear, "Aktuelles &Jahr"},
    {PeriodPreset::PreviousYear, "V&orjahr"},
    {PeriodPreset::ProjectPeriod, "Gesamter &Projektzeitraum"},
}};
}  // namespace

// On a 15 minute grid 10:07 to 10:52 becomes 10:00 to 11:00. Rounding to whole seconds first keeps
// a tiny floating-point excess from pushing the end one step further.
Period snapOutward(Period p, int intervalMinutes) {
    const int64_t g = gridSeconds(intervalMinutes);
    const int64_t s = floorTo(wholeSecondsOf(p.start), g);
    int64_t e = ceilTo(wholeSecondsOf(p.end), g);
    // Catches an empty or reversed range: 10:00 to 10:00 becomes 10:00 to 10:15 on that grid.
    if (e <= s) e = s + g;
    return Period{dayNumberOfSeconds(s), dayNumberOfSeconds(e)};
}

PickerValues pickersOf(const Period& p) {
    const DateAndTime s = splitDayNumber(p.start);
    const DateAndTime e = splitDayNumber(p.end);
    return PickerValues{s.date, s.time, e.date, e.time};
}

std::optional<Period> dragPeriod(const TimeScale& scale, double x0, double x1, int intervalMinutes) {
    if (!scale.valid()) return std::nullopt;
    // Taking the smaller and larger x makes a drag to the left mark the same period as one to the
    // right.
    const double a = scale.clampX(std::min(x0, x1));
    const double b = scale.clampX(std::max(x0, x1));
    if (b - a < kMinDragPixels) return std::nullopt;
    return snapOutward(Period{scale.timeAt(a), scale.timeAt(b)}, intervalMinutes);
}

Period panPeriod(const Period& p, int steps, int intervalMinutes) {
    const int64_t g = gridSeconds(intervalMinutes);
    const int64_t span = wholeSecondsOf(p.end) - wholeSecondsOf(p.start);
    // A one-day period on a 60 minute grid gives 8640 / 3600 = 2.4, rounded to 2, so each step
    // moves two hours. A one-hour period would round to 0 and is raised to one interval.
    const int64_t tenth =
        std::max<int64_t>(1, std::llround(static_cast<double>(std::llabs(span)) / 10.0 / g)) * g;
    const double shift = dayNumberOfSeconds(tenth * steps);
    return snapOutward(Period{p.start + shift, p.end + shift}, intervalMinutes);
}

Period zoomPeriod(const Period& p, double anchor, double factor, int intervalMinutes) {
    // An empty or reversed period is zoomed as if it were one day long. The positive span also
    // keeps the clamp bounds in order and the division below away from zero.
    const double span = p.span() > 0 ? p.span() : 1.0;
    // A pointer beyond the period's ends zooms around that end.
    anchor = std::clamp(anchor, p.start, p.start + span);
    const double place = (anchor - p.start) / span;
    const double minSpan = dayNumberOfSeconds(gridSeconds(intervalMinutes));
    // std::clamp needs minSpan to be no larger than kMaxZoomDays, which holds for intervals up to
    // a day.
    const double newSpan = std::clamp(span * factor, minSpan, kMaxZoomDays);
    // For days 10 to 14, anchor 11 and factor 0.5, place is 0.25 and newSpan is 2, so the period
    // runs from 10.5 to 12.5 with the anchor again a quarter of the way in.
    const double start = anchor - place * newSpan;
    return snapOutward(Period{start, start + newSpan}, intervalMinutes);
}

std::span<const PresetEntry> periodPresets() {
    // The table has static storage, so the span stays valid after the return.
    return kPresets;
}

Period presetPeriod(PeriodPreset preset, double now, double projectFrom, double projectTo,
                    int intervalMinutes) {
    const double today = std::floor(now);
    const CivilDate d = civilDateOf(now);
    Period p;
    switch (preset) {
        case PeriodPreset::Today:
            p = {today, today + 1};
            break;
        case PeriodPreset::Yesterday:
            p = {today - 1, today};
            break;
        case PeriodPreset::Last24Hours:
            // At 14:20 on a 60 minute grid this becomes 14:00 yesterday to 15:00 today, 25 hours,
            // because both ends snap outward.
            p = {now - 1, now};
            break;
        case PeriodPreset::Last7Days:
            p = {now - 7, now};
            break;
        case PeriodPreset::Last30Days:
            p = {now - 30, now};
            break;
        case PeriodPreset::CurrentMonth:
            p = {firstOfMonth(d.year, d.month), firstOfMonth(d.year, d.month + 1)};
            break;
        case PeriodPreset::PreviousMonth:
            p = {firstOfMonth(d.year, d.month - 1), firstOfMonth(d.year, d.month)};
            break;
        case PeriodPreset::CurrentYear:
            p = {firstOfMonth(d.year, 1), firstOfMonth(d.year + 1, 1)};
            break;
        case PeriodPreset::PreviousYear:
            p = {firstOfMonth(d.year - 1, 1), firstOfMonth(d.year, 1)};
            break;
        case PeriodPreset::ProjectPeriod:
            p = {projectFrom, projectTo};
            break;
    }
    return snapOutward(p, intervalMinutes);
}

// The first period only becomes the current one. Loading the current period again, as after back()
// or forward(), leaves both lists alone.
void PeriodHistory::loaded(const PickerValues& p) {
    if (m_current && *m_current != p) {
        m_back.push_back(*m_current);
        if (m_back.size() > kDepth) m_back.pop_front();
        m_forward.clear();
    }
    m_current = p;
}

// After loading A, B and C this returns B, with A left on the back list and C on the forward list.
std::optional<PickerValues> PeriodHistory::back() {
    if (m_back.empty() || !m_current) return std::nullopt;
    m_forward.push_back(*m_current);
    m_current = m_back.back();
    m_back.pop_back();
    return m_current;
}

std::optional<PickerValues> PeriodHistory::forward() {
    if (m_forward.empty() || !m_current) return std::nullopt;
    // No depth check is needed: an entry on the forward list got there by back() taking one off
    // the back list, so the two together never exceed kDepth.
    m_back.push_back(*m_current);
    m_current = m_forward.back();
    m_forward.pop_back();
    return m_current;
}

void PeriodHistory::clear() {
    m_current.reset();
    m_back.clear();
    m_forward.clear();
}

void WheelGate::loadRan(uint64_t startTimestamp, int64_t elapsedMs) {
    // A negative duration would wrap to a huge unsigned number and shut out later stamped events.
    // A load started at 5000 that took 300 ms rejects stamps up to 5300 and accepts 5301.
    m_busyUntil = startTimestamp + static_cast<uint64_t>(std::max<int64_t>(0, elapsedMs));
}

}  // namespace lumivex
