// lumivex-cli render (--config PATH | --project DIR) --chan N --from T --to T
//                    [--interval MIN] | --series FILE [--from T --to T]
//                    --out FILE.png|.jpg|.bmp [--width W --height H]
//                    [--ymin A --ymax B] [--limit1 V] [--limit2 V] [--mean] [--chan2 N]
// Draws the screen diagram as the viewer shows it and saves the picture.
#include "cli_help.h"
#include "cli_options.h"
#include "cli_registry.h"
#include "diagram_request.h"
#include "drawing/painter_surface.h"
#include "util/save_failure.h"

namespace lumivex::cli {

namespace {

int runRender(const QStringList& args) {
    DiagramJob job;
    if (const int rc = buildDiagramJob(args, true, job); rc != kExitOk) return rc;
    PainterSurface pb(job.width, job.height);
    job.KS->Paint(pb);
    if (!pb.image().save(job.out)) {
        printError(SaveFailedLine(job.out, QStringLiteral("cannot write the picture")));
        return kExitFailure;
    }
    return kExitOk;
}

const RegisterCommand kRegister(QStringLiteral("render"),
                                QStringLiteral("draw a channel's diagram into a picture (--out FILE.png)"),
                                QStringLiteral("(--config PATH | --project DIR) --chan N --from T --to T "
                                               "[--interval MIN] --out FILE [OPTIONS]\n") +
                                    QLatin1String(help::kConfig) + QLatin1String(help::kPeriod) +
                                    QStringLiteral("  --out FILE         the picture: .png, .jpg or .bmp\n"
                                                   "  --width W --height H  picture size in pixels, 1..10000 "
                                                   "(default 800 x 500)\n") +
                                    QLatin1String(help::kDiagram),
                                runRender);

}  // namespace

}  // namespace lumivex::cli
