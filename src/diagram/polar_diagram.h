#pragma once

namespace lumivex {

class PolarSys;
class DrawingSurface;

// Draws the wind rose (DiagTyp 1) of `sys` onto `surface`: frame, title band,
// rings with labels, the compass letters, one sector per direction class and
// the footnote. Reads the component's state only; the surface is owned by the
// caller and sized to the component's client area.
void DrawPolarDiagram(PolarSys& sys, DrawingSurface& surface);

}  // namespace lumivex
