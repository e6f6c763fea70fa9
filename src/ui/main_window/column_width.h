#pragma once

#include <optional>

namespace lumivex {

// How wide the main window's control column (with the channel list) is,
// free of widgets.

// Room the diagram keeps right of the column at the least.
constexpr int kLeastDiagramWidth = 200;

// The column's width in a window of windowWidth pixels: the width the user
// dragged it to when there is one, else wide enough for the channel list's
// widest entry (listNeeds: the list's width that shows every name whole) but
// at most a third of the window. Never narrower than the design's column
// (kControlColumnWidth) and never so wide that the diagram keeps less than
// kLeastDiagramWidth, as long as the window leaves that room.
int controlColumnWidthFor(std::optional<int> userWidth, int listNeeds, int windowWidth);

// The channel list's width in a column of columnWidth pixels: the design's
// margins stay (2 pixels left, 3 right).
int channelListWidthIn(int columnWidth);

}  // namespace lumivex
