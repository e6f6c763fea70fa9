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
#include "util/machine_number.h"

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
        // "," or "." as decimal separator, as in the dialog; unlike the
        // dialog's field, a value that is not wholly a number is refused
        // rather than read as 0 (which would empty every place of the period).
        QString text = opts.value(QStringLiteral("factor")).trimmed();
        text.replace(QLatin1Char(','), QLatin1Char('.'));
        const std::optional<double> v = machineNumber(text);
        factor = v.value_or(0);
        if (!opts.has(QStringLiteral("factor"))) {
            opts.fail(QStringLiteral("option --factor is required"));
        } else if (!v) {
            opts.fail(QStringLiteral("option --factor: '%1' is no number")
                          .arg(opts.value(QStringLiteral("factor"))));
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
    if (!status) {
        printError(status.error().message);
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
                       "replaced whole;\none line per year on stderr.\n"),
    runCorrect, AppKind::Core);

}  // namespace

}  // namespace lumivex::cli
