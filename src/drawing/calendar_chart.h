#pragma once

#include <QString>
#include <vector>

#include "drawing/drawing_surface.h"

namespace lumivex {

// The calendar chart: one month grid per month (weeks as rows, Monday to
// Sunday as columns), each day of the period a cell coloured by its value
// class with its value written in it; days not counted hatched, days over
// limit 1 outlined in a thick line, which black-and-white print keeps.

struct CalendarChartDay {
    int dayOfMonth = 1;
    QString valueText;     // empty without value
    int valueClass = -1;   // index into CalendarChart::classColors; -1 none
    bool counted = false;  // false: hatched
    bool overLimit1 = false;
};

struct CalendarChartMonth {
    QString heading;       // "März 2024"
    int firstWeekday = 0;  // weekday of day 1: 0 Monday .. 6 Sunday
    int daysInMonth = 31;
    // The days of the period in this month, ascending; the others are blank.
    std::vector<CalendarChartDay> days;
    QString footer;  // the days over the limits
};

struct CalendarChart {
    QString title;
    QString subtitle;
    std::vector<CalendarChartMonth> months;
    std::vector<QString> classLabels;  // the legend, one per class
    std::vector<SurfaceColor> classColors;
    QString over1Label;       // legend of the outline; empty without limit 1
    QString notCountedLabel;  // legend of the hatching
    bool empty = false;       // no day has a value: kNoDataText over the grids
};

// The most months one page holds (four columns, three rows).
constexpr int kCalendarMonthsPerPage = 12;

// The class colours: up to five light tones from green through yellow to
// red, on which black text reads.
std::vector<SurfaceColor> CalendarClassColors(int count);

// Draws months [first, first + kCalendarMonthsPerPage) of the chart with its
// title and legend over the whole surface.
void DrawCalendarChart(DrawingSurface& s, const CalendarChart& chart, size_t first = 0);

}  // namespace lumivex
