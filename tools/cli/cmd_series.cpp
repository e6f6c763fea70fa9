// lumivex-cli series (--config PATH | --project DIR) --chan N --from T --to T
//                    [--interval MIN] [--header]
// Builds the diagram series of a channel as the viewer's diagram view does
// (BuildDiagram on the configuration's channel source, which LoadDiagram
// builds into the diagram) and prints the DiagData columns in use, one a line:
// day number, ISO time, Y1, Y2, tab-separated, numbers as %.17g writes them
// in the C locale (util/machine_number.h) under every locale.
#include <algorithm>
#include <string>

#include "cli_config.h"
#include "cli_help.h"
#include "cli_options.h"
#include "cli_registry.h"
#include "series_request.h"
#include "util/diag_data.h"
#include "util/machine_number.h"

namespace lumivex::cli {

namespace {

int runSeries(const QStringList& args) {
    Options opts(args, seriesCommandOptions(), withAcrossYears({QStringLiteral("header")}));
    SeriesRequest req;
    LoadedConfig loaded;
    if (const int rc = openChannelPeriod(opts, req, loaded); rc != kExitOk) return rc;

    DiagData data;
    DiagramSeries series;
    if (const int rc = buildDiagramSeries(loaded, req, cliDisplaySettings(req), data, series); rc != kExitOk)
        return rc;

    // Formatted whole into one buffer and written at once.
    const int64_t n = series.tableFilled ? series.columns : 0;
    std::string text;
    text.reserve(static_cast<size_t>(std::max<int64_t>(n, 0)) * 64 + 32);
    if (opts.has(QStringLiteral("header"))) text += "time\tiso\ty1\ty2\n";
    for (int64_t i = 0; i < n; ++i) {
        const size_t k = static_cast<size_t>(i);
        const double t = data.at(0, k);
        appendMachineNumber(text, t);
        text += '\t';
        appendIsoTime(text, t);
        text += '\t';
        appendMachineNumber(text, data.at(1, k));
        text += '\t';
        appendMachineNumber(text, data.at(2, k));
        text += '\n';
    }
    printOut(text);
    return kExitOk;
}

const RegisterCommand kRegister(
    QStringLiteral("series"),
    QStringLiteral("print a channel's diagram series (--chan N --from T --to T --interval MIN)"),
    QStringLiteral("(--config PATH | --project DIR) --chan N --from T --to T "
                   "[--interval MIN] [--header]\n") +
        QLatin1String(help::kConfig) + QLatin1String(help::kPeriod) + QLatin1String(help::kHeader) +
        QStringLiteral("The raw machine view: the intervals start at --from as given, also at\n"
                       "--interval 1440 (the viewer and the prints snap the period down to the\n"
                       "interval's grid first, so that their days are calendar days).\n"),
    runSeries, AppKind::Core);

}  // namespace

}  // namespace lumivex::cli
