#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace lumivex {

class DrawingSurface;

// The roses beside the direction-frequency rose of the diagram component:
// one wedge per direction sector (sector 0 centred on north, drawn upwards,
// directions growing clockwise) on a grid of circles, drawn onto a square
// surface (an AreaSurface of the window's picture or of the page) in whole
// pixels. Both have the component's title band at the top and its compass
// letters; the radius of the outermost ring stands for `scaleTop`, the rings
// divide it into `rings` equal steps labelled along the north spoke.

// Colours of the speed classes, 0xBBGGRR, from light to dark so that the
// classes stay apart in grey print as well: class i of n.
int SpeedClassColor(size_t i, size_t n);
// The fill of the concentration rose's wedges (steel blue).
inline constexpr int kValueRoseFill = 0xB48246;

// A scale for values 0..largest: the smallest ring step of 1, 2, 2.5 or 5
// times a power of ten that needs at most 6 rings, and the top it reaches
// (rings x step >= largest). largest <= 0 (or not finite) gives 0..1 in 4 rings.
struct RoseScale {
    double top = 1;
    int rings = 4;
};
RoseScale NiceRoseScale(double largest);

struct RoseFrame {
    QString headLine;
    int BgCol = 0xFFFFFF;
    int FrameColor = 0x800000;
    int HeadTextColor = 0xFFFFFF;
};

// "Windgeschwindigkeit": percent[k][c] is the share of sector k and class c
// in percent of all intervals; the wedges of a sector are stacked from the
// first class outwards, starting at the edge of the centre disc, which holds
// the calm share ("Windstille"). noData prints "Keine Daten" in the middle.
struct SpeedRoseInput {
    RoseFrame frame;
    std::vector<std::vector<double>> percent;
    double calmPercent = 0;
    bool noData = false;
};

// "Konzentration": value[k] is the figure of sector k (NaN: none), count[k]
// the number of its intervals, printed beyond the wedge's end. Sectors with
// fewer than minCount intervals are drawn as a dotted outline only. The
// ring labels carry `unit`.
struct ValueRoseInput {
    RoseFrame frame;
    std::vector<double> value;
    std::vector<size_t> count;
    size_t minCount = 3;
    QString unit;
    bool noData = false;
};

// Geometry of a drawing, whole pixels of the square surface.
struct SectorRoseGeometry {
    int xc = 0, yc = 0;  // centre
    int radius = 0;      // outermost ring
    int inner = 0;       // centre disc (the speed rose's calm), 0 for the value rose
};

// The square's side is the surface's smaller dimension (the caller gives a
// square). Nothing is drawn when it is below 40 pixels.
SectorRoseGeometry DrawSpeedRose(const SpeedRoseInput& in, DrawingSurface& surface);
SectorRoseGeometry DrawValueRose(const ValueRoseInput& in, DrawingSurface& surface);

}  // namespace lumivex
