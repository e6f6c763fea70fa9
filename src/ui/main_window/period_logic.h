#pragma once

#include <QRect>
#include <QString>
#include <optional>

#include "util/interval_grid.h"

class QLocale;

namespace lumivex {

// The arithmetic behind the main window's period, scaling and layout
// controls, free of widgets so that it can be checked without a screen.
// All times are day numbers (days since 30 Dec 1899, fraction = time of day).

// The four picker values. Date values are whole days; time values are pure
// day fractions in 0 .. 1. A time of exactly 1.0 is legal: it stands for
// 24:00 (shown as 00:00) and moves the combined point to 00:00 of the next day.
struct PickerValues {
    double startDate = 0;  // DTPicker
    double startTime = 0;  // DTPicker1
    double endDate = 0;    // DTPicker2
    double endTime = 0;    // DTPicker3

    double start() const { return startDate + startTime; }
    double end() const { return endDate + endTime; }
    bool operator==(const PickerValues&) const = default;
};

// A day number split into the value of a date picker (whole-day part, cut
// towards zero) and of a time picker (the rest). The time of day is taken in
// whole seconds, so that v = d + t holds on the second grid.
struct DateAndTime {
    double date = 0;
    double time = 0;
    bool operator==(const DateAndTime&) const = default;
};
DateAndTime splitDayNumber(double v);

// Order fixes on the combined values. Towards the end: when start > end the
// end pickers take the start pickers' values; towards the start the reverse.
void orderFixTowardsEnd(PickerValues& p);
void orderFixTowardsStart(PickerValues& p);

// LoadData's guard against an empty period: when end equals start the end
// moves one hour later (end pickers rewritten from the new end). Returns
// whether it changed anything.
bool widenEmptyPeriod(PickerValues& p);

// Day-step buttons: Command3 start - 1 day; Command4 start + 1 day, then the
// order fix towards the end; Command6 end - 1 day, then the order fix towards
// the start; Command5 end + 1 day.
enum class DayStep { StartBack, StartForward, EndBack, EndForward };
void applyDayStep(PickerValues& p, DayStep step);

// Moves v by k units of the date-add letter: 'n' minutes, 'h' hours, 'd'
// days, 'm' calendar months (time of day and day of month kept, the day
// clamped to the target month's last day). Any other letter leaves v as it is.
// The result is split as the pickers take it.
DateAndTime shiftDayNumber(double v, char letter, int k);

// Command7 (k = -1: start first, then end) and Command8 (k = +1: end first,
// then start). No snapping and no order fix: a month shift may leave the
// start after the end, and that period is loaded as it stands.
void shiftPeriod(PickerValues& p, char letter, int k);

// Left edge of the diagram and the list: the control column is 118 pixels wide.
constexpr int kControlColumnWidth = 118;

// Where the resize handler puts the controls right of the control column, for
// a client area of w x h pixels. A rectangle whose width or height would be
// negative is nullopt: that move fails and the control keeps its place.
struct MainLayout {
    std::optional<QRect> hscroll;  // the hidden HScroll
    std::optional<QRect> ks;       // the diagram
    std::optional<QRect> lview;    // the value list, covering the diagram
    int label1Top = 0;             // the hidden "Startzeit" label
    int frame2Top = 0;             // the hidden thin frame
};
// left is where the diagram starts: the control column's width, and the
// width of its scroll bar when it scrolls.
MainLayout computeMainLayout(int w, int h, int left = kControlColumnWidth);

// The window is held at this outer width at least (4000 twips at 15 twips per
// pixel, rounded up), which keeps w - 120 positive.
constexpr int kMinimumWindowWidth = 267;

// The text a time picker shows for its value: hours and minutes "hh:mm",
// 24-hour, of the time rounded to whole seconds; 1.0 (24:00) shows "00:00".
QString timePickerLabel(double dayFraction);

// Zoom buttons: Command1 lowers the factor while it is above 1, Command2
// raises it while it is below 25; afterwards Command1 is enabled exactly when
// the factor is above 1 and Command2 exactly when it is below 20.
struct ZoomState {
    int factor = 1;
    bool lowerEnabled = false;
    bool raiseEnabled = true;
    bool changed = false;  // whether the factor moved (then the layout runs again)
};
ZoomState zoomStep(int factor, int direction);

}  // namespace lumivex
