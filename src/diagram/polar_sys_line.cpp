#include "diagram/polar_sys_line.h"

#include "diagram/polar_sys.h"

namespace lumivex {

void PaintLineDiagram(PolarSys&, DrawingSurface&) {}

}  // namespace lumivex
