// PolarSys::PrintDiag: the line diagram on the page of a print job's surface.
#include "diagram/polar_sys.h"
#include "diagram/polar_sys_line.h"
#include "drawing/diagram_print.h"

namespace lumivex {

Status PolarSys::PrintDiag(DrawingSurface* printer, bool LastPage) {
    if (!printer) return Error(DiagramPrintError::NoPrinter, QStringLiteral("Kein Drucker verfügbar."));
    const auto r = PrintLineDiagram(*printer, LineDiagramSettingsOf(*this), m_data, m_s.mDataCount, LastPage);
    if (!r.ok()) return r.error();
    // A printout stores the automatic second-series range as a screen paint
    // does (polar_sys_line.cpp): through the setters, and only when it changed.
    if (r.value().stored.Y2Low != Y2Low()) setY2Low(r.value().stored.Y2Low);
    if (r.value().stored.Y2High != Y2High()) setY2High(r.value().stored.Y2High);
    return {};
}

}  // namespace lumivex
