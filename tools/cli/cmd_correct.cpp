// lumivex-cli correct --kind wind|dust --factor F (--config PATH | --project DIR)
// Recomputes the derived wind channel 6 (from 4 and 5) or dust channel 15
// (from 7) over the project period with factor F, as the dialog
// "Korrekturfaktoren" does, writing one line per year on stderr.
#include <QDir>
#include <cmath>
#include <cstdio>

#include "cli_config.h"
#include "cli_help.h"
#include "cli_options.h"
#include "cli_registry.h"
#include "config/program_data.h"
#include "data/correction.h"
#include "data/correction_journal.h"
#include "util/machine_number.h"
#include "util/save_failure.h"

namespace lumivex::cli {

namespace {

int runCorrect(const QStringList& args) {
    std::set<QString> valued = {QStringLiteral("kind"), QStringLiteral("factor")};
    valued.insert(kConfigOptions.begin(), kConfigOptions.end());
    Options opts(args, valued, {});
    int32_t kind = 0;
    double factor = 0;
    if (opts.ok()) {
        const QString k = opts.value(QStringLiteral("kind"));
        if (k == QLatin1String("wind")) {
            kind = kCorrKindWind;
        } else if (k == QLatin1String("dust")) {
            kind = kCorrKindDust;
        } else {
            opts.fail(k.isEmpty() ? QStringLiteral("option --kind wind|dust is required")
                                  : QStringLiteral("option --kind: '%1' is neither wind nor dust").arg(k));
        }
    }
    if (opts.ok()) {
        // "," or "." as decimal separator, as in the dialog; as there, a
        // value that is not wholly a number, 0, negative or not finite is
        // refused (it would empty every place of the period).
        const QString text = opts.value(QStringLiteral("factor"));
        const Result<double> checked = checkCorrFactor(text);
        if (!opts.has(QStringLiteral("factor"))) {
            opts.fail(QStringLiteral("option --factor is required"));
        } else if (!checked) {
            const bool number =
                machineNumber(QString(text).replace(QLatin1Char(','), QLatin1Char('.')).trimmed())
                    .has_value();
            opts.fail(number
                          ? QStringLiteral("option --factor: '%1' is not a number greater than 0").arg(text)
                          : QStringLiteral("option --factor: '%1' is no number").arg(text));
        } else {
            factor = checked.value();
        }
    }
    if (!opts.ok()) {
        printError(opts.error());
        return kExitUsage;
    }

    LoadedConfig loaded;
    if (const int rc = loadConfig(opts, loaded); rc != kExitOk) return rc;
    if (loaded.pd.ConfType != 1) {
        printError(QStringLiteral("correct needs a project (ZEK.ini); the configuration loaded is none"));
        return kExitFailure;
    }

    const double oldFactor = kind == kCorrKindWind ? loaded.pd.WindFactor : loaded.pd.DustFactor;
    const Status status = RecomputeCorrection(loaded.pd, kind, factor, [](const CorrectionYearReport& r) {
        const QString file = QDir::toNativeSeparators(r.targetPath);
        if (r.placesWritten > 0) {
            printError(
                QStringLiteral("%1: %2 rewritten, %3 minutes").arg(r.year).arg(file).arg(r.placesWritten));
        } else {
            printError(QStringLiteral("%1: %2 left as it was (no source values in the period)")
                           .arg(r.year)
                           .arg(file));
        }
        std::fflush(stderr);
    });
    // The same journal line as the dialog's, after the files, a failed run too.
    const QString journal = correctionJournalPath(loaded.pd);
    const Status logged =
        appendCorrectionJournal(journal, correctionJournalEntry(loaded.pd, kind, oldFactor, factor, status));
    if (!status) {
        printError(status.error().message);
        return kExitFailure;
    }
    if (!logged) {
        printError(SaveFailedLine(journal, logged.error().message));
        return kExitFailure;
    }
    return kExitOk;
}

const RegisterCommand registered(
    QStringLiteral("correct"), QStringLiteral("recompute the derived wind or dust channel with a new factor"),
    QStringLiteral("--kind wind|dust --factor F (--config PATH | --project DIR)\n"
                   "  --kind wind|dust   wind: channel 6 from 4 and 5; dust: channel 15 from 7\n"
                   "  --factor F         the new factor (\",\" or \".\" as decimal point)\n") +
        QLatin1String(help::kConfig) +
        QStringLiteral("Rewrites the channel's yearly files over the project period, each "
                       "replaced whole;\none line per year on stderr. A factor that is no number, 0, "
                       "negative or not finite\nis refused (status 2). Each run appends one line to "
                       "Korrekturen.log beside the\nproject's ini.\n"),
    runCorrect, AppKind::Core);

}  // namespace

}  // namespace lumivex::cli
