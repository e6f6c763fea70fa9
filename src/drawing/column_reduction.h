#pragma once

#include <QLine>
#include <cstddef>
#include <vector>

namespace lumivex {

// Reduces lines in whole device pixels, in drawing order, to the ones that
// paint the same picture: where a line starts at the end of the one before,
// the two belong to one polyline, and of each run of its points that share a
// device column only the first, the lowest, the highest and the last are
// kept, in drawing order. The lines between the kept points are vertical
// within a column and cover the same span as the lines they replace; the
// lines from one column to the next are kept as they were. A line that does
// not start where the one before ended starts a new polyline, so a gap in
// the data stays exactly where it is. A polyline that shrinks to a single
// point keeps one line of length zero there.
//
// This is for pens without a dash pattern (a dash pattern runs along the
// path and would restart differently) and for lines without joins (each line
// stroked on its own, as drawLines does with a flat cap).
//
// out is cleared first; in and out must be distinct.
void reduceToDeviceColumns(const QLine* in, size_t count, std::vector<QLine>& out);

}  // namespace lumivex
