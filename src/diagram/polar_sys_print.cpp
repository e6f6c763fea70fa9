#include "diagram/polar_sys_print.h"

#include "diagram/polar_sys.h"
#include "diagram/polar_sys_line.h"
#include "drawing/diagram_print.h"

namespace lumivex {
namespace {

struct PrinterSlot {
    DrawingSurface* printer = nullptr;
    std::function<void(const Error&)> onError;
    Error last;
};

PrinterSlot& slot() {
    static PrinterSlot s;
    return s;
}

}  // namespace

void SetDiagramPrinter(DrawingSurface* printer) { slot().printer = printer; }
DrawingSurface* DiagramPrinter() { return slot().printer; }
void SetDiagramPrintErrorHandler(std::function<void(const Error&)> handler) { slot().onError = std::move(handler); }
Error LastDiagramPrintError() { return slot().last; }

void PolarSys::PrintDiag(bool LastPage) {
    PrinterSlot& ps = slot();
    ps.last = Error{};
    auto fail = [&](const Error& e) {
        ps.last = e;
        if (ps.onError) ps.onError(e);
    };
    if (!ps.printer) {
        fail(Error{int(DiagramPrintError::NoPrinter), QStringLiteral("Kein Drucker verfügbar.")});
        return;
    }
    const auto r = PrintLineDiagram(*ps.printer, LineDiagramSettingsOf(*this), m_data, m_s.mDataCount, LastPage);
    if (!r.ok()) {
        fail(r.error());
        return;
    }
    // A printout stores the automatic second-series range as a screen paint
    // does (polar_sys_line.cpp): through the setters, and only when it changed.
    if (r.value().stored.Y2Low != Y2Low()) setY2Low(r.value().stored.Y2Low);
    if (r.value().stored.Y2High != Y2High()) setY2High(r.value().stored.Y2High);
}

}  // namespace lumivex
