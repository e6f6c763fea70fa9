#pragma once

#include <QString>

#include "drawing/drawing_surface.h"

namespace lumivex {

// Small pieces the profile, calendar and capture charts share. Coordinates
// in the surface's current units (device pixels on screen and printer).

// The width of a thin line on the surface: one pixel on screen, as thin a
// line as reads on paper at the printer's resolution (a 13-pixel text line
// on screen is about one millimetre of text on paper).
int ChartLineWidth(const DrawingSurface& s);

// The outline of the box, in the current line width.
void DrawChartBox(DrawingSurface& s, double x1, double y1, double x2, double y2, SurfaceColor color);

// Diagonal lines across the box, `spacing` apart: marks a cell without a
// value in colour and in black-and-white print alike.
void DrawChartHatch(DrawingSurface& s, double x1, double y1, double x2, double y2, double spacing,
                    SurfaceColor color);

// text centred on x, its top at y, in the foreground colour.
void DrawCentredText(DrawingSurface& s, double x, double y, const QString& text);

// The chart's title (bold, 10 pt) and subtitle (9 pt) at the top left, one
// margin m in from the edge and th (the 9-pt text height) apart by 1.4
// lines; leaves the regular 9-pt font set.
void DrawChartTitles(DrawingSurface& s, const QString& title, const QString& subtitle, double m, double th);

// The text a chart shows inside its frame when the period holds no value.
inline constexpr char kNoDataText[] = "Keine Daten im Zeitraum";

}  // namespace lumivex
