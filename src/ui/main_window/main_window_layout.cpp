/*
 * Holds a compile-time table of control places and answers lookups on it by using the slot's enum
 * value as the array index. A place is relative to its parent, so a position in the client area
 * comes from adding the parent's rectangle to the slot's own. Rows in twips are converted on each
 * request, while pixel rows pass through unchanged. The column height is worked out from the same
 * rows, so it follows when a frame is moved or resized.
 */
#include "ui/main_window/main_window_layout.h"

#include <algorithm>
#include <array>

#include "ui/widgets/twips.h"

namespace lumivex {

namespace {
// Slot::Count has no row of its own, so it can mark the client area as parent. It must not be used
// to look up a place: its index is one past the end of the table.
constexpr Slot kClient = Slot::Count;
constexpr LayoutUnit T = LayoutUnit::Twips;
// Pixel rows that stand side by side are matched by hand: ShiftBack ends at 1 + 17 = 18, where
// ShiftUnit starts, and that ends at 18 + 76 = 94, where ShiftForward starts. Changing one width
// means moving its neighbours.
constexpr LayoutUnit P = LayoutUnit::Pixels;

// clang-format off
constexpr std::array<SlotPlace, static_cast<size_t>(Slot::Count)> kLayout{{
    {Slot::LoadingLabel,   kClient,             T, 5100, 6390, 3315,  495},
    {Slot::ChannelList,    kClient,             T,   30,   30, 1695, 2010},
    {Slot::ViewDiagram,    kClient,             T,   60, 2040, 1665,  345},
    {Slot::ViewList,       kClient,             T,   60, 2340, 1665,  345},

    {Slot::FrameDate,      kClient,             T,   30, 2730, 1695, 2805},
    {Slot::CaptionFrom,    Slot::FrameDate,     T,   90,  240, 1545,  240},
    {Slot::CaptionTo,      Slot::FrameDate,     T,   90, 1500, 1545,  240},
    {Slot::StartDate,      Slot::FrameDate,     T,   90,  480, 1545,  285},
    {Slot::StartBack,      Slot::FrameDate,     T,   60,  810,  735,  285},
    {Slot::StartForward,   Slot::FrameDate,     T,  900,  810,  735,  285},
    {Slot::StartTime,      Slot::FrameDate,     T,   90, 1140, 1545,  285},
    {Slot::EndDate,        Slot::FrameDate,     T,   90, 1740, 1545,  285},
    {Slot::EndBack,        Slot::FrameDate,     T,   60, 2070,  735,  285},
    {Slot::EndForward,     Slot::FrameDate,     T,  900, 2070,  735,  285},
    {Slot::EndTime,        Slot::FrameDate,     T,   90, 2400, 1545,  285},

    // The unit list needs room for "Monate" beside its arrow, more than the
    // design gives it here: the two buttons are a little narrower instead.
    {Slot::FrameScroll,    kClient,             T,   30, 5580, 1695,  735},
    {Slot::ShiftBack,      Slot::FrameScroll,   P,    1,   18,   17,   21},
    {Slot::ShiftUnit,      Slot::FrameScroll,   P,   18,   18,   76,   21},
    {Slot::ShiftForward,   Slot::FrameScroll,   P,   94,   18,   17,   21},

    {Slot::FrameInterval,  kClient,             T,   30, 6360, 1695,  765},
    {Slot::Interval,       Slot::FrameInterval, T,   90,  330, 1545,  315},

    // The captions are wider in the fonts here than in the design, so the
    // fields start a few pixels further right and are as much narrower.
    {Slot::FrameScaling,   kClient,             T,   30, 7170, 1695, 1755},
    {Slot::ScaleAuto,      Slot::FrameScaling,  T,  120,  300, 1500,  300},
    {Slot::ScaleManual,    Slot::FrameScaling,  T,  120,  600, 1500,  300},
    {Slot::CaptionMin,     Slot::FrameScaling,  P,    6,   66,   60,   16},
    {Slot::CaptionMax,     Slot::FrameScaling,  P,    6,   90,   60,   16},
    {Slot::FieldMin,       Slot::FrameScaling,  P,   66,   62,   41,   21},
    {Slot::FieldMax,       Slot::FrameScaling,  P,   66,   86,   41,   21},

    {Slot::FrameLines,     kClient,             T,   30, 8970, 1695, 1605},
    {Slot::ShowLimits,     Slot::FrameLines,    T,   90,  270, 1500,  300},
    {Slot::CaptionLimit1,  Slot::FrameLines,    P,    6,   38,   68,   16},
    {Slot::CaptionLimit2,  Slot::FrameLines,    P,    6,   62,   68,   16},
    {Slot::FieldLimit1,    Slot::FrameLines,    P,   74,   34,   34,   21},
    {Slot::FieldLimit2,    Slot::FrameLines,    P,   74,   58,   34,   21},
    {Slot::ShowMean,       Slot::FrameLines,    T,   60, 1290, 1500,  300},

    {Slot::FrameZoom,      kClient,             T,   30, 10620, 1695, 1000},
    {Slot::ZoomSlider,     Slot::FrameZoom,     T,   60,  270, 1575,  300},
    {Slot::ZoomLower,      Slot::FrameZoom,     T,   60,  600,  500,  285},
    {Slot::ZoomRaise,      Slot::FrameZoom,     T, 1135,  600,  500,  285},
    {Slot::ZoomLabel,      Slot::FrameZoom,     T,  600,  600,  500,  285},
    {Slot::StartTimeLabel, kClient,             P,    0,    0,  100,   16},
}};
// clang-format on

constexpr bool inEnumOrder() {
    // A forgotten row is caught too: the array's size is fixed by the enum, so the last element
    // would be zero-filled and name slot 0 instead of its own index.
    for (size_t i = 0; i < kLayout.size(); ++i)
        if (kLayout[i].slot != static_cast<Slot>(i)) return false;
    return true;
}
static_assert(inEnumOrder(), "the layout table holds every slot once, in the order of the enum");

const SlotPlace& placeOf(Slot slot) {
    return kLayout[static_cast<size_t>(slot)];
}
}  // namespace

// The span views the static table without copying it. Frames come before the controls they hold,
// so a single pass in order meets each parent first.
std::span<const SlotPlace> mainWindowLayout() {
    return kLayout;
}

// The parent's offset is not added: StartDate gives 90, 480 twips converted, although its frame
// starts at 30, 2730.
QRect slotRect(Slot slot) {
    const SlotPlace& p = placeOf(slot);
    if (p.unit == LayoutUnit::Pixels) return QRect(p.left, p.top, p.width, p.height);
    return twipsRect(p.left, p.top, p.width, p.height);
}

Slot slotParent(Slot slot) {
    return placeOf(slot).parent;
}

int controlColumnHeight() {
    // The hidden zoom frame and label lie below or over the column and do not count.
    int bottom = 0;
    // Only direct children of the client area count, since the others are measured from their
    // frame. QRect::bottom() is top + height - 1, hence the + 1. FrameLines decides the result,
    // ending at 8970 + 1605 = 10575 twips; FrameZoom would stretch it to 11620.
    for (const SlotPlace& p : kLayout)
        if (p.parent == kClient && p.slot != Slot::FrameZoom && p.slot != Slot::StartTimeLabel &&
            p.slot != Slot::LoadingLabel)
            bottom = std::max(bottom, slotRect(p.slot).bottom() + 1);
    return bottom + 3;
}

}  // namespace lumivex
