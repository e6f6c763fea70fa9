#pragma once

namespace lumivex {

class PolarSys;
class DrawingSurface;
struct LineDiagramSettings;

// The component's stored settings as the line diagram reads them; the screen
// paint and the printout both hand over through this one mapping.
LineDiagramSettings LineDiagramSettingsOf(const PolarSys& sys);

// The line diagram (DiagTyp 0, 2, 3, 4) of `sys` on `pb`: hands the
// component's settings and DiagData to the drawing layer's line diagram and
// writes the automatic second-series range it settles on back into
// Y2Low/Y2High.
void PaintLineDiagram(PolarSys& sys, DrawingSurface& pb);

}  // namespace lumivex
