#pragma once

#include <QString>
#include <functional>

#include "printing/print_job.h"
#include "util/result.h"

namespace lumivex {

class DrawingSurface;

// Draws page `page` (0-based) of a chart over the whole surface.
using ChartPage = std::function<void(DrawingSurface& surface, int page)>;

// The pages of a chart on landscape A4 pages of the target (a printer or a
// PDF file), each drawn at the printer's resolution through the one paint
// path of the screen.
Status PrintChartPages(const ChartPage& draw, int pages, const PrintTarget& target);

// Picture sizes of a saved chart, pixels at 96 dpi: about a landscape A4
// page on screen.
constexpr int kChartPictureWidth = 1400;
constexpr int kChartPictureHeight = 990;

// Page `page` of the chart as a picture file; the format follows the file
// name's ending (.png, .jpg, .bmp). Fails with the file's name when it cannot
// be written (SavePicError::Convert, as a saved diagram picture).
Status SaveChartPicture(const ChartPage& draw, int page, const QString& file, int width = kChartPictureWidth,
                        int height = kChartPictureHeight);

}  // namespace lumivex
