#pragma once

#include <QString>
#include <vector>

#include "drawing/drawing_surface.h"

namespace lumivex {

// The profile chart: panels side by side (hour of day, day of week, month),
// each with one column per class: the mean as a line with a dot per class,
// and a band between two percentiles. All panels share one value axis so
// that their heights compare. Values are NaN where a class has none.
struct ProfilePanelChart {
    QString heading;              // "Stunde"
    std::vector<QString> labels;  // one per class, as the axis writes it
    std::vector<double> mean;
    std::vector<double> low;  // the band; empty without band
    std::vector<double> high;
};

struct ProfileChart {
    QString title;     // the channel
    QString subtitle;  // the period and what the band shows
    std::vector<ProfilePanelChart> panels;
    // Wind direction: the value axis runs 0..360 and the panels have no band.
    bool angles = false;
};

// Draws the chart over the whole surface (its current units). Without any
// value the panels' frames stand empty with kNoDataText in the middle.
void DrawProfileChart(DrawingSurface& s, const ProfileChart& chart);

}  // namespace lumivex
