/*
 * Stateless helpers that work on the surface's current settings: boxes and hatching go out as one
 * DrawLines call in the current line width, and DrawCentredText measures in the font the caller
 * has set.
 */
#include "drawing/chart_parts.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace lumivex {

int ChartLineWidth(const DrawingSurface& s) {
    // A text height of 13 gives 0.325, raised to 1; a height of 200 gives 5.
    return std::max(1, static_cast<int>(std::lround(s.TextHeight(QStringLiteral("Ag")) / 40.0)));
}

void DrawChartBox(DrawingSurface& s, double x1, double y1, double x2, double y2, SurfaceColor color) {
    const SurfaceSegment sides[] = {{x1, y1, x2, y1}, {x2, y1, x2, y2}, {x2, y2, x1, y2}, {x1, y2, x1, y1}};
    s.DrawLines(sides, color);
}

void DrawChartHatch(DrawingSurface& s, double x1, double y1, double x2, double y2, double spacing,
                    SurfaceColor color) {
    // A spacing of zero would never advance the loop below.
    if (x2 <= x1 || y2 <= y1 || spacing <= 0) return;
    // Lines of slope -1 (lower left to upper right), clipped to the box.
    std::vector<SurfaceSegment> lines;
    const double w = x2 - x1, h = y2 - y1;
    // For w = 10, h = 6, spacing 4, d takes 4, 8 and 12; d = 8 joins (2, 6) to (8, 0). At d = w +
    // h the line would be just a corner point.
    for (double d = spacing; d < w + h; d += spacing) {
        // The line x + y' = d in box coordinates (y' from the bottom).
        const double ax = std::max(0.0, d - h), ay = d - ax;
        const double bx = std::min(w, d), by = d - bx;
        lines.push_back({x1 + ax, y2 - ay, x1 + bx, y2 - by});
    }
    s.DrawLines(lines, color);
}

void DrawCentredText(DrawingSurface& s, double x, double y, const QString& text) {
    s.SetTextPosition(x - s.TextWidth(text) / 2, y);
    s.PrintTextInline(text);
}

void DrawChartTitles(DrawingSurface& s, const QString& title, const QString& subtitle, double m, double th) {
    s.SetFontBold(true);
    s.SetFontSize(10);
    s.SetTextPosition(m, m * 0.6);
    s.PrintTextInline(title);
    s.SetFontBold(false);
    s.SetFontSize(9);
    s.SetTextPosition(m, m * 0.6 + th * 1.4);
    s.PrintTextInline(subtitle);
}

}  // namespace lumivex
