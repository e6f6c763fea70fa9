#pragma once

namespace lumivex {

// The averaging interval's grid of a day: the points 00:00, 00:00 + k x the
// interval. The main window snaps its time pickers to it, and every print
// that averages over intervals takes its period from it, so that a "1 Tag"
// value is the mean of a calendar day wherever it is shown.

// Snaps a time picker value t (a day fraction) to the grid of
// intervalMinutes. prev is the value the picker held after its last
// snapping: when t lies later than prev the next grid point at or after t is
// taken, otherwise the grid point at or before t. Both comparison and
// rounding work in whole seconds of the day, so a time already on the grid
// keeps its value in either direction. The result can be 1.0 (a time after
// the day's last grid point, moved later). intervalMinutes <= 0 has no grid:
// t comes back unchanged.
double snapTime(double t, double prev, int intervalMinutes);

// A period [start, end) in day numbers.
struct GridPeriod {
    double start = 0;
    double end = 0;
    bool operator==(const GridPeriod&) const = default;
};

// The period as the main window holds it after choosing intervalMinutes:
// start and end each snapped down to the grid (the interval change's rule),
// and a period that became empty widened to one hour, as loading does with
// an empty period. intervalMinutes <= 0 leaves the period as it is.
GridPeriod snapPeriodToGrid(GridPeriod p, int intervalMinutes);

}  // namespace lumivex
