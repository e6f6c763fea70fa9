/*
 * Gathers what the line diagram needs from a PolarSys into one settings value and runs
 * DrawLineDiagram with it on the given surface. Data goes in as that value plus the component's
 * data and row count; only the second Y range comes back, and it reaches the component through its
 * setters.
 */
#include "diagram/polar_sys_line.h"

#include "diagram/polar_sys.h"
#include "drawing/line_diagram.h"

namespace lumivex {

LineDiagramSettings LineDiagramSettingsOf(const PolarSys& sys) {
    LineDiagramSettings s;
    s.DiagTyp = sys.DiagTyp();
    s.Y1Low = sys.Y1Low();
    s.Y1High = sys.Y1High();
    s.Y1MinLow = sys.Y1MinLow();
    s.Y2Low = sys.Y2Low();
    s.Y2High = sys.Y2High();
    s.XLow = sys.XLow();
    s.XHigh = sys.XHigh();
    s.D1 = sys.D1();
    s.D2 = sys.D2();
    s.Xaxe = sys.Xaxe();
    s.Y1axe = sys.Y1axe();
    s.BgCol = sys.BgCol();
    s.Einheit = sys.Einheit();
    s.AchseText = sys.AchseText();
    s.RichtungRein = sys.RichtungRein();
    s.RichtungRaus = sys.RichtungRaus();
    s.HeadLine = sys.HeadLine();
    s.HeadLine2 = sys.HeadLine2();
    s.Hilfslinie1 = sys.Hilfslinie1();
    s.Hilfslinie2 = sys.Hilfslinie2();
    s.showMittel = sys.showMittel();
    s.FrameColor = sys.FrameColor();
    s.HeadTextColor = sys.HeadTextColor();
    const PolarSysSecondAxis& second = sys.SecondAxis();
    s.SecondAxis = second.on;
    s.Y2axe = sys.Y2axe();
    s.Einheit2 = second.unit;
    s.Legend1 = second.firstName;
    s.Legend2 = second.secondName;
    return s;
}

void PaintLineDiagram(PolarSys& sys, DrawingSurface& pb) {
    // The settings are built before drawing starts, so a newly settled range reaches sys only
    // below.
    const LineDiagramOutcome out =
        DrawLineDiagram(pb, LineDiagramSettingsOf(sys), sys.diagData(), sys.mDataCount());
    // The settled second range goes through the setters, as a change of the
    // property would; an unchanged range is not reported again on every paint.
    if (out.Y2Low != sys.Y2Low()) sys.setY2Low(out.Y2Low);
    // Low and high are tested separately: if only the upper end moved, just setY2High runs.
    if (out.Y2High != sys.Y2High()) sys.setY2High(out.Y2High);
}

}  // namespace lumivex
