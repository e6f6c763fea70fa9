#pragma once

// Selecting an interval in a window's interval list by its length, not by
// its place in the list: a new interval may take any place in the table.

#include <QComboBox>
#include <cstdint>

namespace lumivex::testing {

// Selects the entry of `box` whose item data is `minutes`; none (-1) when
// the list has no such entry.
inline void selectInterval(QComboBox* box, int32_t minutes) {
    box->setCurrentIndex(box->findData(minutes));
}

}  // namespace lumivex::testing
