#include "diagram/polar_sys_print.h"

#include "diagram/polar_sys.h"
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

// The same hand-over as the screen paint's (polar_sys_line.cpp).
LineDiagramSettings printSettingsOf(const PolarSys& ks) {
    const PolarSysProperties& p = ks.stored();
    LineDiagramSettings s;
    s.DiagTyp = p.DiagTyp;
    s.Y1Low = p.Y1Low;
    s.Y1High = p.Y1High;
    s.Y1MinLow = p.Y1MinLow;
    s.Y2Low = p.Y2Low;
    s.Y2High = p.Y2High;
    s.XLow = p.XLow;
    s.XHigh = p.XHigh;
    s.D1 = p.D1;
    s.D2 = p.D2;
    s.Xaxe = p.Xaxe;
    s.Y1axe = p.Y1axe;
    s.BgCol = p.BgCol;
    s.Einheit = p.Einheit;
    s.AchseText = p.AchseText;
    s.RichtungRein = p.RichtungRein;
    s.RichtungRaus = p.RichtungRaus;
    s.HeadLine = p.HeadLine;
    s.HeadLine2 = p.HeadLine2;
    s.Hilfslinie1 = p.Hilfslinie1;
    s.Hilfslinie2 = p.Hilfslinie2;
    s.showMittel = p.showMittel;
    s.FrameColor = ks.FrameColor();
    s.HeadTextColor = ks.HeadTextColor();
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
    const auto r = PrintLineDiagram(*ps.printer, printSettingsOf(*this), m_data, m_s.mDataCount, LastPage);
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
