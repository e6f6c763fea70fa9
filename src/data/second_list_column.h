#pragma once

#include <QString>

namespace lumivex {

class ValueList;

// The value list of two channels: `list` (one value per row, the first
// channel's list) gets a second value column titled `title`, filled from the
// first value column of `second`, the second channel's list over the same
// period and interval. Rows are matched by their time (to the second); a
// time that only one of the lists holds gets a row with an empty cell for
// the other, in time order. The new column is as wide as the first value
// column.
void AddSecondListColumn(ValueList& list, const ValueList& second, const QString& title);

}  // namespace lumivex
