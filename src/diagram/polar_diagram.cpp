#include "diagram/polar_diagram.h"

namespace lumivex {

void DrawPolarDiagram(PolarSys& /*sys*/, DrawingSurface& /*surface*/) {}

}  // namespace lumivex
