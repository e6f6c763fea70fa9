// lumivex-cli print (--pdf FILE | --printer NAME) [--list]
//                   (--config PATH | --project DIR) --chan N --from T --to T [--interval MIN]
//                   [--ymin A --ymax B] [--limit1 V] [--limit2 V] [--mean] [--chan2 N]
// Prints what the viewer's "Drucken" prints: the diagram page of the channel,
// or with --list the value list (a station lists all its channels), into a
// PDF file or on an installed printer.
#include "cli_config.h"
#include "cli_help.h"
#include "cli_options.h"
#include "cli_registry.h"
#include "data/value_list.h"
#include "diagram_request.h"
#include "print_target_options.h"
#include "printing/print_commands.h"
#include "series_request.h"
#include "util/save_failure.h"

namespace lumivex::cli {

namespace {

int printList(const QStringList& args, const PrintTarget& target) {
    Options opts(args, seriesCommandOptions(), withAcrossYears({}));
    SeriesRequest req;
    LoadedConfig loaded;
    if (const int rc = openChannelPeriod(opts, req, loaded); rc != kExitOk) return rc;

    PlainValueListSink sink;
    if (const int rc = loadValueList(loaded, sink, req); rc != kExitOk) return rc;
    ListPrintJob job;
    job.title = loaded.pd.HeadText;
    job.channelListEntries = int(loaded.selChan.entries.size());
    job.valueHeadings = ListValueHeadings(loaded.pd, job.channelListEntries, req.chan);
    if (const Status st = PrintListTo(job, ValueListRows(sink.list), target); !st.ok()) {
        printError(target.kind == PrintTarget::Kind::Pdf ? SaveFailedLine(target.name, st.error().message)
                                                         : st.error().message);
        return kExitFailure;
    }
    return kExitOk;
}

int runPrint(const QStringList& argsIn) {
    QStringList args = argsIn;
    int rc = kExitOk;
    const bool list = takeFlag(args, QStringLiteral("list"));
    const auto target = takePrintTarget(args, rc);
    if (!target) return rc;
    if (list) return printList(args, *target);

    DiagramJob job;
    job.periodOnGrid = true;
    if (const int brc = buildDiagramJob(args, false, job); brc != kExitOk) return brc;
    if (const Status st = PrintDiagramTo(*job.KS, *target); !st.ok()) {
        printError(target->kind == PrintTarget::Kind::Pdf
                       ? SaveFailedLine(target->name, st.error().message)
                       : QStringLiteral("%1 (%2)").arg(st.error().message).arg(st.error().code));
        return kExitFailure;
    }
    return kExitOk;
}

const RegisterCommand kRegister(
    QStringLiteral("print"),
    QStringLiteral("print a channel's diagram page or --list value list (--pdf FILE | --printer NAME)"),
    QStringLiteral("(--pdf FILE | --printer NAME) [--list] (--config PATH | --project DIR) "
                   "--chan N --from T --to T [--interval MIN] [OPTIONS]\n") +
        QLatin1String(help::kPrintTarget) +
        QStringLiteral("  --list             print the value list instead of the diagram "
                       "(takes none of the diagram options)\n") +
        QLatin1String(help::kConfig) + QLatin1String(help::kPeriod) + QLatin1String(help::kDiagram) +
        QStringLiteral("The diagram's period is snapped down to the interval's grid, as the viewer\n"
                       "snaps it when the interval is chosen (at 1440 the days are calendar days).\n"),
    runPrint);

}  // namespace

}  // namespace lumivex::cli
