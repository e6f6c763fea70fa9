/*
 * Runs one page-drawing callback on either a print job's surface or an in-memory picture, so both
 * outputs share the drawing code.
 */
#include "printing/chart_print.h"

#include "diagram/polar_sys_picture.h"
#include "drawing/drawing_surface.h"
#include "drawing/painter_surface.h"

namespace lumivex {

Status PrintChartPages(const ChartPage& draw, int pages, const PrintTarget& target) {
    auto job = PrintJob::open(target);
    if (!job) return job.error();
    DrawingSurface& s = job.value()->surface();
    s.SetLandscape();
    for (int p = 0; p < pages; ++p) {
        // The surface already starts on page 0, so breaks fall only between pages: 3 pages give 2.
        if (p > 0) s.NewPage();
        draw(s, p);
    }
    return job.value()->finish();
}

Status SaveChartPicture(const ChartPage& draw, int page, const QString& file, int width, int height) {
    PainterSurface s(width, height);
    draw(s, page);
    if (!s.image().save(file)) return Error(SavePicError::Convert, file);
    return {};
}

}  // namespace lumivex
