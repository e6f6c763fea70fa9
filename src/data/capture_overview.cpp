/*
 * Splits a period into day or month columns and measures how much of each holds usable minutes.
 * ComputeCaptureRow walks one channel's minutes along the cells from CaptureCells, and
 * CaptureClassOf grades a percentage.
 */
#include "data/capture_overview.h"

#include <algorithm>

#include "data/day_capture.h"
#include "util/day_number.h"

namespace lumivex {

std::vector<CaptureCell> CaptureCells(int64_t firstDay, int64_t days, bool byMonth) {
    std::vector<CaptureCell> cells;
    const int64_t end = firstDay + std::max<int64_t>(0, days);
    for (int64_t d = firstDay; d < end;) {
        int64_t next = d + 1;
        if (byMonth) {
            const CivilDate date = civilDateOf(static_cast<double>(d));
            // The first of the month plus its length is the first of the next month, so 40 days
            // from 20 January 2023 give cells of 12 and 28 days.
            next = std::min(end, dayNumberOf(date.year, date.month, 1) + daysInMonth(date.year, date.month));
        }
        cells.push_back({d, next - d});
        d = next;
    }
    return cells;
}

void ComputeCaptureRow(std::span<const double> minutes, std::span<const CaptureCell> cells, CaptureRow& out) {
    out.percent.assign(cells.size(), 0.0);
    out.total = 0;
    int64_t from = 0, usableAll = 0, all = 0;
    for (size_t i = 0; i < cells.size(); ++i) {
        const int64_t count = cells[i].days * 1440;
        // The clamp keeps subspan valid once the minutes have run out; such a cell counts 0 usable
        // minutes.
        const size_t f = static_cast<size_t>(std::min<int64_t>(from, static_cast<int64_t>(minutes.size())));
        const size_t n = std::min(static_cast<size_t>(count), minutes.size() - f);
        const int64_t usable = UsableMinuteCount(minutes.subspan(f, n));
        out.percent[i] = count > 0 ? 100.0 * static_cast<double>(usable) / static_cast<double>(count) : 0;
        usableAll += usable;
        all += count;
        from += count;
    }
    // Weighted by minutes, not a mean of the percentages: a full day beside an empty cell of 30
    // days gives 3.2, not 50.
    if (all > 0) out.total = 100.0 * static_cast<double>(usableAll) / static_cast<double>(all);
}

CaptureClass CaptureClassOf(double percent) {
    // Nothing is rounded up to Full: 1439 of 1440 minutes are 99.93 and fall into AtLeast90.
    if (percent >= 100) return CaptureClass::Full;
    if (percent >= 90) return CaptureClass::AtLeast90;
    if (percent >= 75) return CaptureClass::AtLeast75;
    if (percent > 0) return CaptureClass::Some;
    return CaptureClass::None;
}

}  // namespace lumivex
