#pragma once

#include <QRect>
#include <span>

namespace lumivex {

// Where the main window's controls stand, as one table: each control's place
// in its parent (the client area or the frame that holds it). The design
// measures in twips (ui/widgets/twips.h); where the fonts here need more room than
// the design gives, the table holds pixels instead. The widgets are built and
// connected elsewhere; this file only knows places.
enum class Slot {
    LoadingLabel,  // "Lade Daten ...", under the diagram
    ChannelList,   // selChan
    ViewDiagram,   // optView(0)
    ViewList,      // optView(1)

    FrameDate,  // "Datum"
    CaptionFrom,
    CaptionTo,
    StartDate,     // DTPicker
    StartBack,     // Command3 "<<"
    StartForward,  // Command4 ">>"
    StartTime,     // DTPicker1
    EndDate,       // DTPicker2
    EndBack,       // Command6 "<<"
    EndForward,    // Command5 ">>"
    EndTime,       // DTPicker3

    FrameScroll,   // "Scrollen"
    ShiftBack,     // Command7 "<-"
    ShiftUnit,     // selScroll
    ShiftForward,  // Command8 "->"

    FrameInterval,  // "Mittelwerte-Intervall"
    Interval,       // selInterval

    FrameScaling,  // "Skalierung"
    ScaleAuto,     // Option1
    ScaleManual,   // Option2
    CaptionMin,    // Label4
    CaptionMax,    // Label5
    FieldMin,      // Text1
    FieldMax,      // Text2

    FrameLines,     // "Hilfslinien"
    ShowLimits,     // Check1
    CaptionLimit1,  // Label7
    CaptionLimit2,  // Label6
    FieldLimit1,    // Text4
    FieldLimit2,    // Text3
    ShowMean,       // Check2

    // Controls that exist but are never shown.
    FrameZoom,  // Frame1
    ZoomSlider,
    ZoomLower,       // Command1
    ZoomRaise,       // Command2
    ZoomLabel,       // lZoom
    StartTimeLabel,  // Label1 "Startzeit"; the resize handler moves it down

    Count
};

enum class LayoutUnit { Twips, Pixels };

struct SlotPlace {
    Slot slot;
    Slot parent;  // Slot::Count: the client area
    LayoutUnit unit;
    int left, top, width, height;
};

// Every slot once, in the order of the enum.
std::span<const SlotPlace> mainWindowLayout();

// The place of a slot in its parent, in pixels.
QRect slotRect(Slot slot);

// The parent slot of a slot (Slot::Count: the client area).
Slot slotParent(Slot slot);

// Height of the shown control column (its lowest frame and a margin), in
// pixels: a client area lower than this scrolls the column.
int controlColumnHeight();

}  // namespace lumivex
