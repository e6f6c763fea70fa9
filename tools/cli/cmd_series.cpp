// lumivex-cli series (--config PATH | --project DIR) --chan N --from T --to T
//                    [--interval MIN] [--header]
// Builds the diagram series of a channel as the viewer's diagram view does
// (a project channel through LoadChanDiagram, a station channel through
// LoadStationDiagram) and prints the DiagData columns in use, one a line:
// day number, ISO time, Y1, Y2, tab-separated, numbers as %.17g.
#include <memory>

#include "cli_config.h"
#include "cli_options.h"
#include "cli_registry.h"
#include "data/channel_file.h"
#include "diagram/polar_sys.h"
#include "series_request.h"
#include "util/diag_data.h"

namespace lumivex::cli {

namespace {

int runSeries(const QStringList& args) {
    std::set<QString> valued(kConfigOptions.begin(), kConfigOptions.end());
    valued.insert(kSeriesOptions.begin(), kSeriesOptions.end());
    Options opts(args, valued, {QStringLiteral("header")});
    SeriesRequest req;
    if (opts.ok()) readSeriesRequest(opts, req);
    if (!opts.ok()) {
        printError(opts.error());
        return kExitUsage;
    }
    LoadedConfig loaded;
    if (const int rc = loadConfig(opts, loaded); rc != kExitOk) return rc;
    if (!checkListedChannel(loaded, req.chan)) return kExitUsage;

    DiagData data;
    PolarSys KS(data);
    KS.Clear();
    CliDiagramSettings window(req.intervalText);
    SeriesEnv env{loaded.pd, KS, &window};
    if (loaded.pd.ConfType == 1) {
        const QString file = ChannelFilePath(loaded.pd, req.chan, req.start);
        if (!FileExists(file)) {
            printError(QStringLiteral("no data file %1").arg(file));
            return kExitFailure;
        }
        QString intervalText;
        LoadChanDiagram(env, req.chan, req.start, req.end, req.interval, false, false, 0, 0, false, 0, 0,
                        intervalText, false);
    } else {
        LoadStationDiagram(env, req.start, req.end, req.chan, req.interval);
    }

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
                                runSeries);

}  // namespace

}  // namespace lumivex::cli
