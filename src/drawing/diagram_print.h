#pragma once

#include "drawing/line_diagram.h"
#include "util/result.h"

namespace lumivex {

// Failures of a printout before its page is drawn; Error::code is one of
// these and Error::message the text the caller shows (with the code as the
// box's title).
enum class DiagramPrintError {
    NoPrinter = 482,     // no usable printer behind the surface
    PageTooSmall = 483,  // the printable area leaves no room for the plot
    BadRange = 484,      // a Y range or time span that is not a finite number
};
constexpr ErrorDomain errorDomainOf(DiagramPrintError) {
    return ErrorDomain::DiagramPrint;
}

// Where the printout's parts lie on the page, in the page's coordinates
// (x in millimetres from the printable area's left edge, y in units of
// SH / (SH + 20) mm with y = 0 twenty units below its top edge, so that the
// strip from -20 to 0 stays free for the centre mark).
struct DiagramPrintLayout {
    double W = 0;        // whole-number page width
    double H = 0;        // whole-number bottom edge of the diagram
    double legendY = 0;  // top of the legend and sum text line
};

// The legend parts a printout shows: "Mittelwerte" in black once a second
// series has begun, "Minima" in blue with the second, "Maxima" in red with
// the third series of the data.
struct DiagramPrintLegend {
    bool means = false;
    bool minima = false;
    bool maxima = false;
};

struct DiagramPrintOutcome {
    LineDiagramOutcome stored;  // what the component stores in Y2Low and Y2High
    DiagramPrintLayout layout;
    DiagramPrintLegend legend;
};

// Prints the time-series diagram on one landscape page of the printer
// surface `pr` with the print margins (20, 13, 23, 20 mm), least spacings
// (10 and 25), a 5-pixel line for the data and 10 pt text, the same steps as
// the screen diagram otherwise, a legend naming the series, the title band
// and frame, the white top strip with its centre mark; then NewPage, or
// EndDocument when lastPage. A new series starts on paper whenever the time
// goes back (also before XLow). XHigh equal to XLow prints the one day from
// XLow, as on screen.
//
// The legend (and the sum text of DiagTyp 2) sits on the line just below the
// title band, where it stays readable; inside the band it would be painted
// over by the band.
//
// Failures before anything is drawn (no printer, a page without room, a range
// the scale cannot map) return an Error and leave the page untouched and the
// job open; later drawing cannot fail.
Result<DiagramPrintOutcome> PrintLineDiagram(DrawingSurface& pr, const LineDiagramSettings& s,
                                             const DiagData& data, int dataCount, bool lastPage);

}  // namespace lumivex
