#include "ui/main_window/column_width.h"

#include <algorithm>

#include "ui/main_window/main_window_layout.h"
#include "ui/main_window/period_logic.h"

namespace lumivex {

namespace {
// The design's place of the list in the column: its margins to both sides.
int listMargins() {
    return kControlColumnWidth - slotRect(Slot::ChannelList).width();
}
}  // namespace

int controlColumnWidthFor(std::optional<int> userWidth, int listNeeds, int windowWidth) {
    const int wanted = userWidth ? *userWidth : std::min(listNeeds + listMargins(), windowWidth / 3);
    const int widest = std::max(kControlColumnWidth, windowWidth - kLeastDiagramWidth);
    return std::clamp(wanted, kControlColumnWidth, widest);
}

int channelListWidthIn(int columnWidth) {
    return columnWidth - listMargins();
}

}  // namespace lumivex
