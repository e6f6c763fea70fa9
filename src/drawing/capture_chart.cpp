/*
 * Paints a grid of class-coloured cells with row names, totals, column labels and a legend.
 * LayoutCaptureChart measures the texts and places the grid, DrawCaptureChart paints from that
 * layout, and CaptureCellAt runs it backwards from a point to a cell, so a hit matches the picture
 * only while surface size, font metrics and chart are unchanged. Distances are multiples of the
 * 8-pt text height, so the chart grows with the resolution.
 */
#include "drawing/capture_chart.h"

#include <algorithm>
#include <cmath>

#include "drawing/chart_parts.h"

namespace lumivex {

namespace {

constexpr SurfaceColor kBlack = 0x000000;
constexpr SurfaceColor kCellLine = 0xFFFFFF;

void setBodyFont(DrawingSurface& s) {
    s.SetFontBold(false);
    s.SetFontSize(8);
}

}  // namespace

SurfaceColor CaptureClassColor(int captureClass) {
    // Dark green, light green, yellow, orange, red.
    static const SurfaceColor colors[] = {0x208020, 0x90E090, 0x60E0F0, 0x3090F0, 0x4040D0};
    // Out-of-range classes take the nearest end: -1 gives dark green, 7 gives red.
    return colors[std::clamp(captureClass, 0, 4)];
}

CaptureChartLayout LayoutCaptureChart(DrawingSurface& s, const CaptureChart& c) {
    // The measurements below depend on this font, and it stays set on the surface after the call.
    setBodyFont(s);
    const double W = s.SurfaceWidth(), H = s.SurfaceHeight();
    const double th = s.TextHeight(QStringLiteral("Ag"));
    CaptureChartLayout l;
    l.rows = c.rows.size();
    // The longest row or label list sets the column count; a shorter row leaves its last cells
    // white.
    for (const CaptureChartRow& r : c.rows) l.cols = std::max(l.cols, r.classes.size());
    l.cols = std::max(l.cols, c.columnLabels.size());
    double names = 0, totals = s.TextWidth(QStringLiteral("100,0 %"));
    for (const CaptureChartRow& r : c.rows) {
        names = std::max(names, s.TextWidth(r.name));
        totals = std::max(totals, s.TextWidth(r.total));
    }
    // On a surface 1000 wide the names get at most 300, so long ones cannot squeeze out the cells.
    names = std::min(names, W * 0.3);
    l.left = th + names + th * 0.5;
    // Five text heights hold the title at 0.6, the subtitle at 2.1 and the column labels at 3.7.
    l.top = th * 5;
    const double right = W - th - totals - th * 0.5;
    const double bottom = H - th * 3.5;
    l.cellW = l.cols > 0 ? std::max(0.0, (right - l.left) / static_cast<double>(l.cols)) : 0;
    // With th = 10 and 200 units of height, 5 rows get 16 each (the cap) and 20 rows get 10.
    l.cellH =
        l.rows > 0 ? std::min(th * 1.6, std::max(0.0, (bottom - l.top) / static_cast<double>(l.rows))) : 0;
    l.totalX = l.left + l.cellW * static_cast<double>(l.cols) + th * 0.5;
    return l;
}

std::optional<std::pair<size_t, size_t>> CaptureCellAt(const CaptureChartLayout& l, double x, double y) {
    // Testing left and top first matters: a fraction such as -0.5 would truncate to cell 0, and
    // larger negatives have no defined size_t value.
    if (l.cellW <= 0 || l.cellH <= 0 || x < l.left || y < l.top) return std::nullopt;
    const auto col = static_cast<size_t>((x - l.left) / l.cellW);
    const auto row = static_cast<size_t>((y - l.top) / l.cellH);
    if (row >= l.rows || col >= l.cols) return std::nullopt;
    return std::pair{row, col};
}

void DrawCaptureChart(DrawingSurface& s, const CaptureChart& c) {
    const double W = s.SurfaceWidth(), H = s.SurfaceHeight();
    s.SetFillStyle(FillSolid);
    s.FillBox(0, 0, W, H, 0xFFFFFF);
    s.SetForeColor(kBlack);
    s.SetLineStyle(LineSolid);
    // Must precede the measuring of th, as it sets the 8-pt font that th stands for.
    const CaptureChartLayout l = LayoutCaptureChart(s, c);
    const double th = s.TextHeight(QStringLiteral("Ag"));
    const int lw = ChartLineWidth(s);
    s.SetLineWidth(lw);

    s.SetFontBold(true);
    s.SetFontSize(10);
    s.SetTextPosition(th, th * 0.6);
    s.PrintTextInline(c.title);
    setBodyFont(s);
    s.SetFontSize(9);
    s.SetTextPosition(th, th * 0.6 + th * 1.5);
    s.PrintTextInline(c.subtitle);
    setBodyFont(s);

    // Column labels above the grid, as many as fit side by side.
    double widest = 0;
    for (const QString& t : c.columnLabels) widest = std::max(widest, s.TextWidth(t));
    // Widest label 40 and cells 10 wide: 56 / 10 rounds up to 6, so labels 0, 6, 12 are written.
    const size_t every =
        l.cellW > 0 ? std::max<size_t>(1, static_cast<size_t>(std::ceil(widest * 1.4 / l.cellW))) : 1;
    for (size_t k = 0; k < c.columnLabels.size(); k += every)
        if (!c.columnLabels[k].isEmpty())
            DrawCentredText(s, l.left + l.cellW * (static_cast<double>(k) + 0.5), l.top - th * 1.3,
                            c.columnLabels[k]);

    // Collected and drawn after all the fills, since a later row's cells would paint over part of
    // a line on their edge.
    std::vector<SurfaceSegment> gaps;
    for (size_t r = 0; r < c.rows.size(); ++r) {
        const CaptureChartRow& row = c.rows[r];
        const double y = l.top + l.cellH * static_cast<double>(r);
        s.SetTextPosition(th, y + (l.cellH - th) / 2);
        s.PrintTextInline(row.name);
        for (size_t k = 0; k < row.classes.size(); ++k) {
            const double x = l.left + l.cellW * static_cast<double>(k);
            s.FillBox(x, y, x + l.cellW, y + l.cellH, CaptureClassColor(row.classes[k]));
        }
        s.SetTextPosition(l.totalX, y + (l.cellH - th) / 2);
        s.PrintTextInline(row.total);
        gaps.push_back({l.left, y, l.left + l.cellW * static_cast<double>(l.cols), y});
    }
    // Thin white lines between cells where they are wide enough to keep apart.
    if (l.cellW >= th * 0.6)
        for (size_t k = 1; k < l.cols; ++k) {
            const double x = l.left + l.cellW * static_cast<double>(k);
            gaps.push_back({x, l.top, x, l.top + l.cellH * static_cast<double>(l.rows)});
        }
    s.DrawLines(gaps, kCellLine);
    if (l.rows > 0 && l.cols > 0)
        DrawChartBox(s, l.left, l.top, l.left + l.cellW * static_cast<double>(l.cols),
                     l.top + l.cellH * static_cast<double>(l.rows), kBlack);

    double lx = th;
    const double ly = H - th * 1.8, box = th * 0.9;
    for (size_t k = 0; k < c.classLabels.size(); ++k) {
        s.FillBox(lx, ly, lx + box, ly + box, CaptureClassColor(static_cast<int>(k)));
        s.SetTextPosition(lx + box + th * 0.3, ly);
        s.PrintTextInline(c.classLabels[k]);
        // Box, 0.3 text heights of gap, the text, then one full text height before the next entry.
        lx += box + th * 1.3 + s.TextWidth(c.classLabels[k]);
    }
    if (c.empty) {
        // th keeps its 8-pt value here, and the 11-pt size stays set on return.
        s.SetFontSize(11);
        DrawCentredText(s, W / 2, H / 2 - th / 2, QString::fromUtf8(kNoDataText));
    }
}

}  // namespace lumivex
