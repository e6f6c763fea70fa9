// lumivex-cli batch (--pdf FILE | --printer NAME) (--config PATH | --project DIR)
//                   --from T --to T [--settings FILE]
// The batch print ("Sammeldruck") as one job: one diagram page per checked
// row of the batch channels, each with its row's interval, scaling, limit
// lines and mean line. --settings reads the rows from a Sammeldruck.cfg;
// without it the rows are as the batch window opens them. Prints
// "pages<TAB>n" on success.
#include <QLocale>

#include "cli_config.h"
#include "cli_help.h"
#include "cli_options.h"
#include "cli_registry.h"
#include "diagram/polar_sys.h"
#include "print_target_options.h"
#include "printing/print_commands.h"
#include "series_request.h"
#include "util/diag_data.h"

namespace lumivex::cli {

namespace {

int runBatch(const QStringList& argsIn) {
    QStringList args = argsIn;
    int rc = kExitOk;
    const auto target = takePrintTarget(args, rc);
    if (!target) return rc;

    std::set<QString> valued(kConfigOptions.begin(), kConfigOptions.end());
    for (const char* name : {"from", "to", "settings"}) valued.insert(QLatin1String(name));
    Options opts(args, valued, {});
    std::optional<DayNumber> from, to;
    if (opts.ok()) {
        from = parseCliTime(opts.value(QStringLiteral("from")));
        to = parseCliTime(opts.value(QStringLiteral("to")));
        if (!from || !to) opts.fail(QStringLiteral("--from and --to need times YYYY-MM-DD hh:mm"));
    }
    if (!opts.ok()) {
        printError(opts.error());
        return kExitUsage;
    }
    LoadedConfig loaded;
    if (const int lrc = loadConfig(opts, loaded); lrc != kExitOk) return lrc;
    if (*from >= *to) {
        printError(QStringLiteral("Bitte überprüfen Sie die Angabe des Zeitraums!"));
        return kExitUsage;
    }

    const QLocale locale;
    const PrintChannelArray channels = BatchChannelsFor(loaded.pd);
    std::vector<BatchRowState> rows = PresetBatchRows(loaded.pd, channels, locale);
    if (opts.has(QStringLiteral("settings"))) {
        const QString file = opts.value(QStringLiteral("settings"));
        int highest = -1;
        for (int i = 0; i < kBatchRows; ++i)
            if (channels[size_t(i)] != 0) highest = i;
        const auto read = readBatchSettingsFile(file, highest + 1);
        if (!read) {
            printError(QStringLiteral("%1: no such settings file").arg(file));
            return kExitFailure;
        }
        if (!read->ok()) {
            printError(QStringLiteral("%1: Fehler beim Laden der Einstellungen. (%2)").arg(file, read->error().message));
            return kExitFailure;
        }
        for (int i = 0; i <= highest; ++i)
            if (channels[size_t(i)] != 0) rows[size_t(i)] = RowFromSetting(read->value()[size_t(i)], locale);
    }

    DiagData data;
    PolarSys KS(data);
    KS.Clear();
    KS.setFrameColor(loaded.pd.FrameColor);
    KS.setHeadTextColor(loaded.pd.HeadTextColor);
    SeriesEnv env{loaded.pd, KS, nullptr};
    const BatchPrintResult res = BatchPrintTo(env, channels, rows, *from, *to, locale, *target);
    if (!res.job.ok()) {
        printError(QStringLiteral("%1 (%2)").arg(res.job.error().message).arg(res.job.error().code));
        return kExitFailure;
    }
    switch (res.run.outcome) {
    case BatchRunOutcome::Done:
        printOut(QStringLiteral("pages\t%1\n").arg(res.run.pages));
        return kExitOk;
    case BatchRunOutcome::NothingToDo:
        printError(QStringLiteral("no batch row is checked"));
        return kExitFailure;
    case BatchRunOutcome::BadField:
        printError(QStringLiteral("row %1: a field is no number; %2 page(s) printed").arg(res.run.stopRow).arg(res.run.pages));
        return kExitFailure;
    case BatchRunOutcome::Failed:
        printError(QStringLiteral("row %1 failed; %2 page(s) printed").arg(res.run.stopRow).arg(res.run.pages));
        return kExitFailure;
    }
    return kExitFailure;
}

const RegisterCommand kRegister(QStringLiteral("batch"),
                                QStringLiteral("print the batch of diagrams as one job (--settings FILE, --pdf FILE | --printer NAME)"),
                                QStringLiteral("(--pdf FILE | --printer NAME) (--config PATH | --project DIR) "
                                               "--from T --to T [--settings FILE]\n") +
                                    QLatin1String(help::kPrintTarget) + QLatin1String(help::kConfig) +
                                    QStringLiteral("  --from T, --to T   the period, \"YYYY-MM-DD hh:mm\" or a date alone\n"
                                                   "  --settings FILE    the rows of a Sammeldruck.cfg (default: the rows "
                                                   "as the batch window opens them)\n"
                                                   "Prints \"pages<TAB>n\" on success.\n"),
                                runBatch);

}  // namespace

}  // namespace lumivex::cli
