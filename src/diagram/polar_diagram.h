#pragma once

#include <QString>
#include <span>
#include <vector>

#include "util/calm_speed.h"

namespace lumivex {

class PolarSys;
class DrawingSurface;

// Everything the wind rose reads. Angles are radians; colours 0xBBGGRR.
// speed and direction hold at least listCount elements each.
struct PolarDiagramInput {
    int LongRaster = 10;                    // rings; below 1 draws no rings (see DrawPolarDiagram)
    int RadRaster = 12;                     // spokes and direction sectors; below 1 draws neither
    double AngelOffset = -1.5707963267949;  // direction 0 points up by default
    int BgCol = 0xFFFFFF;
    int FrameColor = 0x800000;
    int HeadTextColor = 0xFFFFFF;
    QString HeadLine;
    QString Fussnote;
    std::span<const double> speed;
    std::span<const double> direction;
    long listCount = 0;
};

// What one drawing leaves behind: the drawing area in whole pixels and the
// centre. When the area is empty (width or height <= 0) the centre is not
// computed and centreSet is false, so callers keep their previous centre.
struct PolarDiagramGeometry {
    int width = 0;
    int height = 0;
    bool centreSet = false;
    int xcenter = 0;
    int ycenter = 0;
};

// Items per direction sector, as the wind rose counts them. Items with a
// speed below 0.5 are calm and fall into no sector (they still count in the
// ring labels' total, listCount); so do items whose direction is not a
// finite number. Sector k covers [k*stepA - stepA/2, k*stepA + stepA/2),
// stepA = PolarSys::kFullTurn / RadRaster, sector 0 centred on direction 0,
// sorted through PolarSys::NormWinkel. Returns RadRaster + 1 counts: the
// extra last slot only catches a quotient landing exactly on the upper end
// and is never drawn. Empty when RadRaster < 1.
std::vector<long> PolarSectorCounts(int RadRaster, std::span<const double> speed,
                                    std::span<const double> direction, long listCount);

// Draws the wind rose onto `surface` (whole pixels, origin top-left): grid of
// rings and spokes, centre disc, one pie per direction sector scaled to the
// largest sector, ring labels in percent with the locale's decimal separator,
// compass letters, footnote, frame and title band. The area is the surface's
// SurfaceWidth x SurfaceHeight; it is cleared in BgCol.
//
// Guards for values that only a restore of stored settings can produce (the
// setters reject them): LongRaster 0 draws no rings and no ring labels (the
// plain formula copes with it); a negative LongRaster is taken as 0 (the
// formula would divide by zero or turn the grid inside out). RadRaster below 1 draws no spokes, no sectors
// and no ring labels (there is no direction class to count into). Components less than 40 pixels high write
// the compass letters at 1 point, the size that heights of 40 to 79 pixels get, instead of the invalid size
// 0.
PolarDiagramGeometry DrawPolarDiagram(const PolarDiagramInput& in, DrawingSurface& surface);

// The paint dispatch's entry for DiagTyp 1: draws sys's item list with its
// settings and stores mWidth, mHeight and (when the area is not empty)
// mXcenter, mYcenter back into sys. The surface is owned by the caller and
// sized to the component's client area.
void DrawPolarDiagram(PolarSys& sys, DrawingSurface& surface);

}  // namespace lumivex
