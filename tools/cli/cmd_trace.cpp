// lumivex-cli trace: the options of `render` without --out. Prints the
// drawing calls of the screen diagram, one a line: the operation's name as
// in the drawing interface, then its arguments separated by blanks (numbers
// as %.17g writes them in the C locale, under every locale; texts in double
// quotes).
#include "cli_help.h"
#include "cli_options.h"
#include "cli_registry.h"
#include "diagram_request.h"
#include "drawing/recording_surface.h"

namespace lumivex::cli {

namespace {

int runTrace(const QStringList& args) {
    DiagramJob job;
    if (const int rc = buildDiagramJob(args, false, job); rc != kExitOk) return rc;
    RecordingSurface pb(job.width, job.height);
    job.KS->Paint(pb);
    printOut(pb.traceText());
    return kExitOk;
}

const RegisterCommand kRegister(QStringLiteral("trace"),
                                QStringLiteral("print the drawing calls of a channel's diagram, one a line"),
                                QStringLiteral("(--config PATH | --project DIR) --chan N --from T --to T "
                                               "[--interval MIN] [OPTIONS]\n") +
                                    QLatin1String(help::kConfig) + QLatin1String(help::kPeriod) +
                                    QStringLiteral("  --width W --height H  diagram size in pixels, 1..10000 "
                                                   "(default 800 x 500)\n") +
                                    QLatin1String(help::kDiagram),
                                runTrace);

}  // namespace

}  // namespace lumivex::cli
