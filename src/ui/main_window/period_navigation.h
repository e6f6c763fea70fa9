#pragma once

#include <QString>
#include <cstdint>
#include <deque>
#include <optional>
#include <span>

#include "data/series_result.h"
#include "ui/main_window/period_logic.h"

namespace lumivex {

class TimeScale;

// Moving the period with the mouse, by presets and through the history of
// periods, free of widgets. Times are day numbers; the interval grid starts
// at midnight and counts intervalMinutes (1440: whole days), in whole seconds.

// Start down and end up to the interval grid. An end that would not lie
// after the start becomes the start's next grid point.
Period snapOutward(Period p, int intervalMinutes);

// The pickers' values for a period: each end split into date and time of
// day (an end at midnight is that day at 00:00).
PickerValues pickersOf(const Period& p);

// A drag shorter than this many pixels is a click.
constexpr double kMinDragPixels = 5;

// The period a left-button drag from x0 to x1 marks on the diagram: both
// ends clamped to the plot, the range snapped outward. nullopt for a click
// (less than kMinDragPixels after clamping) or a scale that maps nothing.
std::optional<Period> dragPeriod(const TimeScale& scale, double x0, double x1, int intervalMinutes);

// The wheel: the period shifted by a tenth of its length, rounded to whole
// intervals (at least one). steps > 0 later, < 0 earlier.
Period panPeriod(const Period& p, int steps, int intervalMinutes);

// Ctrl+wheel: the period's length times factor (0.5 zooms in, 2 out) with
// anchor (the time under the pointer) keeping its place in the period. The
// result is snapped outward, at least one interval long and at most
// kMaxZoomDays.
constexpr double kMaxZoomDays = 100 * 366;
Period zoomPeriod(const Period& p, double anchor, double factor, int intervalMinutes);

// The "Zeitraum" presets, in menu order.
enum class PeriodPreset {
    Today,
    Yesterday,
    Last24Hours,
    Last7Days,
    Last30Days,
    CurrentMonth,
    PreviousMonth,
    CurrentYear,
    PreviousYear,
    ProjectPeriod,
};
struct PresetEntry {
    PeriodPreset preset;
    const char* caption;  // the menu text, UTF-8, with its mnemonic
};
std::span<const PresetEntry> periodPresets();

// The period of a preset: now is the current day number (date and time),
// projectFrom/projectTo the project period (ZEITVON, ZEITBIS). The result is
// snapped outward to the interval grid.
Period presetPeriod(PeriodPreset preset, double now, double projectFrom, double projectTo,
                    int intervalMinutes);

// The periods loaded before the current one (at most kDepth), and those left
// by going back. loaded() is told each period a load shows; a new period
// puts the one before on the back list and forgets the forward list. back()
// and forward() return the period to load next (which loaded() then sees as
// the current one).
class PeriodHistory {
public:
    static constexpr size_t kDepth = 20;

    void loaded(const PickerValues& p);
    std::optional<PickerValues> back();
    std::optional<PickerValues> forward();
    bool canGoBack() const { return !m_back.empty(); }
    bool canGoForward() const { return !m_forward.empty(); }
    size_t backCount() const { return m_back.size(); }
    void clear();

private:
    std::optional<PickerValues> m_current;
    std::deque<PickerValues> m_back;     // most recent last
    std::deque<PickerValues> m_forward;  // next one last
};

// Wheel events that waited while a load ran are dropped: a load that a wheel
// event with timestamp t started, taking ms milliseconds, ends at t + ms on
// the events' clock; events stamped before that came in during the load.
// Events without a stamp (0, made by the program itself) always pass.
class WheelGate {
public:
    bool accepts(uint64_t timestamp) const {
        return timestamp == 0 || !m_busyUntil || timestamp > *m_busyUntil;
    }
    void loadRan(uint64_t startTimestamp, int64_t elapsedMs);

private:
    std::optional<uint64_t> m_busyUntil;
};

}  // namespace lumivex
