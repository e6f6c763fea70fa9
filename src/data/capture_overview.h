#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace lumivex {

// The data-capture overview: for each channel, the share of usable minutes
// in each day or month of a period.

// One column: whole days from firstDay on.
struct CaptureCell {
    int64_t firstDay = 0;
    int64_t days = 1;
};

// Periods longer than this many days show months rather than days.
constexpr int64_t kCaptureDaysAtMost = 92;

// The columns of days firstDay .. firstDay + days - 1: one per day, or one
// per calendar month (the first and last cut to the period).
std::vector<CaptureCell> CaptureCells(int64_t firstDay, int64_t days, bool byMonth);

// Capture of one channel: percent[i] = 100 x usable minutes / minutes of
// cell i; total over all cells.
struct CaptureRow {
    std::vector<double> percent;
    double total = 0;
};

// minutes: minute m belongs to day cells.front().firstDay + m / 1440, minutes
// beyond the span are missing; the cells follow one another without gaps.
void ComputeCaptureRow(std::span<const double> minutes, std::span<const CaptureCell> cells, CaptureRow& out);

// The colour classes of a cell: 100 %, at least 90, at least 75, above 0, 0.
enum class CaptureClass { Full, AtLeast90, AtLeast75, Some, None };
CaptureClass CaptureClassOf(double percent);

}  // namespace lumivex
