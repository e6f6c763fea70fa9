#pragma once

#include <QString>
#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

#include "drawing/drawing_surface.h"

namespace lumivex {

// The capture chart: one row per channel, one cell per day or month, the
// cell's colour its capture class, the row's total at its end.

struct CaptureChartRow {
    QString name;
    std::vector<int> classes;  // per cell: 0 full, 1 >= 90 %, 2 >= 75 %, 3 > 0, 4 nothing
    QString total;             // the channel's total capture as written
};

struct CaptureChart {
    QString title;
    QString subtitle;
    std::vector<QString> columnLabels;  // one per cell; empty labels are skipped
    std::vector<CaptureChartRow> rows;
    std::vector<QString> classLabels;  // the legend, one per class
    bool empty = false;                // no channel has a usable minute: kNoDataText
};

// Where the grid lies on a surface of that size (current units).
struct CaptureChartLayout {
    double left = 0;  // the first cell's left edge
    double top = 0;   // the first row's top edge
    double cellW = 0;
    double cellH = 0;
    double totalX = 0;  // where the totals are written
    size_t rows = 0;
    size_t cols = 0;
};
CaptureChartLayout LayoutCaptureChart(DrawingSurface& s, const CaptureChart& chart);

// The (row, cell) under the point, if any.
std::optional<std::pair<size_t, size_t>> CaptureCellAt(const CaptureChartLayout& layout, double x, double y);

// The colours of the classes (0xBBGGRR).
SurfaceColor CaptureClassColor(int captureClass);

void DrawCaptureChart(DrawingSurface& s, const CaptureChart& chart);

}  // namespace lumivex
