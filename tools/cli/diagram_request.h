#pragma once

#include <QString>
#include <QStringList>
#include <memory>

#include "diagram/polar_sys.h"
#include "util/diag_data.h"

namespace lumivex::cli {

// A diagram made ready to paint, as the viewer has it after loading a channel
// and SetXHigh: the component KS over its own DiagData, with the period,
// scaling, limit lines and mean switch applied. Shared by `render` and
// `trace`.
struct DiagramJob {
    DiagData data;
    std::unique_ptr<PolarSys> KS;
    int width = 800;  // picture size in pixels
    int height = 500;
    QString out;  // --out FILE (render only)
    // The period snapped down to the interval's grid, as the main window
    // holds it at that interval (`print`); `render` and `trace` draw the
    // period as given.
    bool periodOnGrid = false;
};

// Reads the options and builds the diagram:
//   (--config PATH | --project DIR) --chan N --from T --to T [--interval MIN]
//       the channel's series through the viewer's series builders; the
//       channel's limit values preset the limit lines as in the viewer;
//   --series FILE [--from T --to T] [--title TEXT] [--unit TEXT]
//       a series in the `series` output format (day number, ISO time, Y1, Y2,
//       tab-separated, an optional header line); the period defaults to the
//       whole days that hold the series;
// and for both: --width W --height H (pixels, 1..10000, default 800 x 500),
// --ymin A --ymax B (a manual range, both or neither; otherwise automatic),
// --limit1 V, --limit2 V (limit lines, overriding the channel's), --mean;
// for a project channel also --chan2 N, a second channel drawn as the second
// series on its own axis at the right edge (LoadSecondChannel; the manual
// range, when given, holds for both axes; a missing file of the second
// channel draws nothing on the right axis and says so on stderr).
// withOut: the command takes --out FILE (required).
// Returns kExitOk, or kExitUsage / kExitFailure after one line on stderr.
int buildDiagramJob(const QStringList& args, bool withOut, DiagramJob& job);

}  // namespace lumivex::cli
