/*
 * Checks the main window's table of control rectangles without creating a window. The tests read
 * mainWindowLayout() and slotRect(), and a parent of Slot::Count marks an entry that lies in no
 * frame. The column checks share inShownColumn() to skip what is not shown there.
 */
#include "ui/main_window/main_window_layout.h"

#include "ui/main_window/period_logic.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace lumivex {
namespace {

std::string nameOf(Slot s) {
    return "slot " + std::to_string(static_cast<int>(s));
}

bool isFrame(Slot s) {
    return s == Slot::FrameDate || s == Slot::FrameScroll || s == Slot::FrameInterval ||
           s == Slot::FrameScaling || s == Slot::FrameLines || s == Slot::FrameZoom;
}

// Controls that never show (and the loading label, which lies under the
// diagram) are left out of the column checks.
bool inShownColumn(Slot s) {
    return s != Slot::LoadingLabel && s != Slot::FrameZoom && s != Slot::StartTimeLabel &&
           slotParent(s) != Slot::FrameZoom;
}

TEST(MainWindowLayout, DesignTwipsBecomePixelsCutTowardsZero) {
    // Fifteen twips make one pixel: 1695 / 15 = 113 and 2010 / 15 = 134.
    EXPECT_EQ(slotRect(Slot::ChannelList), QRect(2, 2, 113, 134));   // 30, 30, 1695, 2010 twips
    EXPECT_EQ(slotRect(Slot::FrameLines), QRect(2, 598, 113, 107));  // 30, 8970, 1695, 1605 twips
    EXPECT_EQ(slotRect(Slot::ShiftUnit), QRect(18, 18, 76, 21));     // given in pixels
}

TEST(MainWindowLayout, EveryControlLiesInsideItsFrame) {
    for (const SlotPlace& p : mainWindowLayout()) {
        if (p.parent == Slot::Count) continue;
        // A child's rectangle is relative to its frame, so the frame is compared from the origin.
        const QRect frame(QPoint(0, 0), slotRect(p.parent).size());
        EXPECT_TRUE(frame.contains(slotRect(p.slot))) << nameOf(p.slot) << " leaves its frame";
    }
}

TEST(MainWindowLayout, ShownColumnStaysLeftOfTheDiagram) {
    for (const SlotPlace& p : mainWindowLayout()) {
        if (p.parent != Slot::Count || !inShownColumn(p.slot)) continue;
        EXPECT_LE(slotRect(p.slot).right(), kControlColumnWidth) << nameOf(p.slot);
        EXPECT_GE(slotRect(p.slot).left(), 0) << nameOf(p.slot);
    }
}

TEST(MainWindowLayout, FramesStackDownTheColumn) {
    std::vector<QRect> frames;
    for (const SlotPlace& p : mainWindowLayout())
        if (isFrame(p.slot) && inShownColumn(p.slot)) frames.push_back(slotRect(p.slot));
    // Six frames pass isFrame(), less FrameZoom, which inShownColumn() rejects.
    ASSERT_EQ(frames.size(), 5u);
    // Needs the table to list frames from top to bottom. QRect::bottom() is top + height - 1, so
    // touching frames pass.
    for (size_t i = 1; i < frames.size(); ++i) EXPECT_GT(frames[i].top(), frames[i - 1].bottom());
}

}  // namespace
}  // namespace lumivex
