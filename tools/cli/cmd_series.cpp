// lumivex-cli series (--config PATH | --project DIR) --chan N --from T --to T
//                    [--interval MIN] [--header]
// Builds the diagram series of a channel as the viewer's diagram view does
// (a project channel through LoadChanDiagram, a station channel through
// LoadStationDiagram) and prints the DiagData columns in use, one a line:
// day number, ISO time, Y1, Y2, tab-separated, numbers as %.17g.
#include <memory>

#include "cli_config.h"
#include "cli_help.h"
#include "cli_options.h"
#include "cli_registry.h"
#include "diagram/polar_sys.h"
#include "series_request.h"
#include "util/diag_data.h"

namespace lumivex::cli {

namespace {

int runSeries(const QStringList& args) {
    Options opts(args, seriesCommandOptions(), {QStringLiteral("header")});
    SeriesRequest req;
    LoadedConfig loaded;
    if (const int rc = openChannelPeriod(opts, req, loaded); rc != kExitOk) return rc;

    DiagData data;
    PolarSys KS(data);
    KS.Clear();
    CliDiagramSettings window(req.intervalText);
    SeriesEnv env{loaded.pd, KS, &window};
    if (const int rc = loadDiagramSeries(env, req); rc != kExitOk) return rc;

    QString text;
    if (opts.has(QStringLiteral("header"))) text += QStringLiteral("time\tiso\ty1\ty2\n");
    const int32_t n = KS.mDataCount();
    for (int32_t i = 0; i < n; ++i) {
        const double t = data.at(0, static_cast<size_t>(i));
        text += QString::asprintf("%.17g\t", t) + isoTime(t) +
                QString::asprintf("\t%.17g\t%.17g\n", data.at(1, static_cast<size_t>(i)),
                                  data.at(2, static_cast<size_t>(i)));
        // Written in pieces: the text of a year of minutes would take many
        // times the memory of the series.
        if (text.size() >= kOutputChunkChars) {
            printOut(text);
            text.clear();
        }
    }
    printOut(text);
    return kExitOk;
}

const RegisterCommand kRegister(QStringLiteral("series"),
                                QStringLiteral("print a channel's diagram series (--chan N --from T --to T --interval MIN)"),
                                QStringLiteral("(--config PATH | --project DIR) --chan N --from T --to T "
                                               "[--interval MIN] [--header]\n") +
                                    QLatin1String(help::kConfig) + QLatin1String(help::kPeriod) +
                                    QLatin1String(help::kHeader),
                                runSeries);

}  // namespace

}  // namespace lumivex::cli
