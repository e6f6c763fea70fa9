/*
 * Merges two time-ordered value lists into one two-column list, gathering the joined rows in a
 * buffer before the target list is cleared and refilled from it.
 */
#include "data/second_list_column.h"

#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "data/value_list.h"
#include "util/day_seconds.h"

namespace lumivex {

void AddSecondListColumn(ValueList& list, const ValueList& second, const QString& title) {
    struct Row {
        double t, v1, v2;
    };
    std::vector<Row> rows;
    rows.reserve(list.rowCount() + second.rowCount());
    size_t i = 0, j = 0;
    while (i < list.rowCount() || j < second.rowCount()) {
        // With rows left in both lists, at least one of the two flags is true, so each pass
        // advances; equal seconds set both and give one shared row. Times 10:00, 10:10 against
        // 10:10, 10:20 give three rows, the middle one with both values.
        const bool takeFirst =
            j >= second.rowCount() ||
            (i < list.rowCount() && wholeSecondsOf(list.time(i)) <= wholeSecondsOf(second.time(j)));
        const bool takeSecond =
            i >= list.rowCount() ||
            (j < second.rowCount() && wholeSecondsOf(second.time(j)) <= wholeSecondsOf(list.time(i)));
        // On a match the first list's time stamps the row.
        Row r{takeFirst ? list.time(i) : second.time(j), ValueList::kEmptyCell, ValueList::kEmptyCell};
        // value() counts the time as column 0, setCell() below starts at the first value.
        if (takeFirst) r.v1 = list.value(i++, 1);
        if (takeSecond) r.v2 = second.value(j++, 1);
        rows.push_back(r);
    }
    const int width = list.columns.size() > 1 ? list.columns[1].width : 0;
    list.clearRows(2, list.significantDigits());
    list.reserveRows(rows.size());
    for (const Row& r : rows) {
        const size_t k = list.appendRow(r.t);
        list.setCell(k, 0, r.v1);
        list.setCell(k, 1, r.v2);
    }
    while (list.columns.size() < 2) list.columns.push_back({QStringLiteral("Wert"), QString(), width});
    // Cuts to time and first value, so that the new column is always the third.
    list.columns.resize(2);
    list.columns.push_back({title, QString(), width});
}

}  // namespace lumivex
