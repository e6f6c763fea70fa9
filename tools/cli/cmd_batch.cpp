// lumivex-cli batch (--pdf FILE | --printer NAME) (--config PATH | --project DIR)
//                   --from T --to T [--settings FILE | --channels N,N,...]
// The batch print ("Sammeldruck") as one job: one diagram page per checked
// row of the batch channels, each with its row's interval, scaling, limit
// lines and mean line. --settings reads the rows from a Sammeldruck.cfg, as
// the batch window shows them (a row whose channel the project lacks is left
// out, said on stderr); --channels prints the given channels as rows, each
// as a new row of the window starts (automatic scale, "1 Minute", limits
// shown, no mean), and reads no settings file; without either the rows are
// as the batch window opens them without a settings file. Prints
// "pages<TAB>n" on success.
#include <QLocale>

#include "cli_config.h"
#include "cli_help.h"
#include "cli_options.h"
#include "cli_registry.h"
#include "config/read_cfg.h"
#include "data/period_limit.h"
#include "diagram/polar_sys.h"
#include "print_target_options.h"
#include "printing/print_commands.h"
#include "series_request.h"
#include "util/diag_data.h"
#include "util/save_failure.h"

namespace lumivex::cli {

namespace {

// "7,4,3": 1 to 16 channel numbers 1 .. 9999; nullopt otherwise.
std::optional<std::vector<int>> parseChannelList(const QString& text) {
    // The split keeps empty parts, so "7,,4" is refused because its middle part is no number,
    // while "7, 4" passes thanks to the trimming. Order and duplicates are kept: "7,7" asks for
    // two rows of the same channel.
    std::vector<int> out;
    for (const QString& part : text.split(u',')) {
        bool ok = false;
        const int n = part.trimmed().toInt(&ok);
        if (!ok || n < 1 || n > kMaxIniChannels) return std::nullopt;
        out.push_back(n);
    }
    if (out.empty() || out.size() > size_t(kBatchRows)) return std::nullopt;
    return out;
}

// Works in stages, each of which can end the command with its own exit status: print target,
// options, configuration, period, rows, and at last the print job. Nothing is printed before all
// rows are settled.
int runBatch(const QStringList& argsIn) {
    // A copy that takePrintTarget can change: the Options below accept neither --pdf nor
    // --printer, so both must be gone from the list by then. When no target comes back, rc holds
    // the exit status.
    QStringList args = argsIn;
    int rc = kExitOk;
    const auto target = takePrintTarget(args, rc);
    if (!target) return rc;

    std::set<QString> valued(kConfigOptions.begin(), kConfigOptions.end());
    for (const char* name : {"from", "to", "settings", "channels"}) valued.insert(QLatin1String(name));
    Options opts(args, valued, withAcrossYears({}));
    std::optional<DayNumber> from, to;
    std::optional<std::vector<int>> chosen;
    // The checks run on after a failure, but fail() keeps the first message, so the user sees the
    // earliest problem only.
    if (opts.ok()) {
        from = parseCliTime(opts.value(QStringLiteral("from")));
        to = parseCliTime(opts.value(QStringLiteral("to")));
        if (!from || !to) opts.fail(QStringLiteral("--from and --to need times YYYY-MM-DD hh:mm"));
        if (from && to && exceedsMaxPeriod(*from, *to))
            opts.fail(QStringLiteral("--from and --to: a period longer than %1 years").arg(kMaxPeriodYears));
        if (opts.has(QStringLiteral("settings")) && opts.has(QStringLiteral("channels")))
            opts.fail(QStringLiteral("--settings and --channels exclude each other"));
        if (opts.has(QStringLiteral("channels"))) {
            chosen = parseChannelList(opts.value(QStringLiteral("channels")));
            if (!chosen)
                opts.fail(
                    QStringLiteral("--channels needs 1 to %1 channel numbers 1 .. %2, separated by commas")
                        .arg(kBatchRows)
                        .arg(kMaxIniChannels));
        }
    }
    // Past this point from and to both hold a time, which the dereferences further down rely on,
    // and at most one of --settings and --channels is present.
    if (!opts.ok()) {
        printError(opts.error());
        return kExitUsage;
    }
    LoadedConfig loaded;
    if (const int lrc = loadConfig(opts, loaded); lrc != kExitOk) return lrc;
    // Equal times are refused too, as they leave no period. This comes after loading, so a
    // configuration that cannot be read is reported first.
    if (*from >= *to) {
        printError(QStringLiteral("Bitte überprüfen Sie die Angabe des Zeitraums!"));
        return kExitUsage;
    }

    // The same locale goes to building the rows and to printing them, so that the number fields
    // are written and read by the same rules.
    const QLocale locale;
    // One channel number per batch row, where 0 marks a row without a channel.
    PrintChannelArray channels = BatchChannelsFor(loaded.pd);
    if (chosen) {
        // Clears the project's own choice, so that rows beyond the list stay empty: "7,4,3" fills
        // rows 0 to 2 and leaves the others at 0.
        channels.fill(0);
        for (size_t i = 0; i < chosen->size(); ++i) {
            const int n = (*chosen)[i];
            // A channel asked for by number must exist, or the whole job ends before a page is
            // printed. A settings file is treated more leniently: there only the row in question
            // is dropped.
            if (!BatchChannelAvailable(loaded.pd, n)) {
                printError(QStringLiteral("Kanal %1 ist in diesem Projekt nicht vorhanden.").arg(n));
                return kExitFailure;
            }
            channels[i] = n;
        }
    }
    // Built from the channel numbers, so it has to follow every change to them; the settings
    // branch below builds the rows anew for that reason.
    std::vector<BatchRowState> rows = PresetBatchRows(loaded.pd, channels, locale);
    if (opts.has(QStringLiteral("settings"))) {
        const QString file = opts.value(QStringLiteral("settings"));
        const auto read = readBatchSettingsFile(file, BatchRecordsInUse(loaded.pd));
        // The result has two levels: an empty outer value means there is no such file, an inner
        // error means the file could not be read as settings. The outer one must be tested first,
        // since the inner one exists only inside it.
        if (!read) {
            printError(QStringLiteral("%1: no such settings file").arg(file));
            return kExitFailure;
        }
        if (!read->ok()) {
            printError(QStringLiteral("%1: Fehler beim Laden der Einstellungen. (%2)")
                           .arg(file, read->error().message));
            return kExitFailure;
        }
        // Says which channel each row prints and which channels the project lacks. Missing ones
        // are only named on stderr; the job goes on with the rest.
        const BatchRowPlan plan = PlanBatchRows(loaded.pd, &read->value());
        for (int n : plan.missingChannels) printError(MissingBatchChannelText(n));
        channels = plan.channels;
        rows = PresetBatchRows(loaded.pd, channels, locale);
        // Rows and settings records share their index, so a dropped row does not shift the ones
        // after it. A row with channel 0 keeps its preset.
        for (int i = 0; i < kBatchRows; ++i)
            if (channels[size_t(i)] != 0) rows[size_t(i)] = RowFromSetting(read->value()[size_t(i)], locale);
    }

    // Declared before the PolarSys built on it, so that it is destroyed after it.
    DiagData data;
    PolarSys KS(data);
    KS.Clear();
    KS.setFrameColor(loaded.pd.FrameColor);
    KS.setHeadTextColor(loaded.pd.HeadTextColor);
    SeriesEnv env{loaded.pd, KS, nullptr, loaded.ReadAcrossYears};
    const BatchPrintResult res = BatchPrintTo(env, channels, rows, *from, *to, locale, *target);
    // Two results come back: job tells whether the output itself worked, run tells how far the
    // rows got. The job is checked first, as the run's outcome counts only when the output
    // succeeded.
    if (!res.job.ok()) {
        // For a PDF the target name is a file path, so the message can name the file and a reason
        // found in its folder. A printer failure shows the error's message and code instead.
        printError(target->kind == PrintTarget::Kind::Pdf
                       ? SaveFailedLine(target->name, res.job.error().message)
                       : QStringLiteral("%1 (%2)").arg(res.job.error().message).arg(res.job.error().code));
        return kExitFailure;
    }
    // Each outcome returns from its own case, and there is no default, so compilers can warn when
    // a new outcome is not handled.
    switch (res.run.outcome) {
        case BatchRunOutcome::Done:
            printOut(QStringLiteral("pages\t%1\n").arg(res.run.pages));
            return kExitOk;
        // An empty job counts as a failure, so that a script does not take it for a finished
        // print.
        case BatchRunOutcome::NothingToDo:
            printError(QStringLiteral("no batch row is checked"));
            return kExitFailure;
        // Pages before the stopping row may already be out, so the message gives their number
        // along with the row. The failed outcome below does the same.
        case BatchRunOutcome::BadField:
            printError(QStringLiteral("row %1: a field is no number; %2 page(s) printed")
                           .arg(res.run.stopRow)
                           .arg(res.run.pages));
            return kExitFailure;
        case BatchRunOutcome::Failed:
            printError(
                QStringLiteral("row %1 failed; %2 page(s) printed").arg(res.run.stopRow).arg(res.run.pages));
            return kExitFailure;
    }
    // Reached only if the outcome matches none of the cases; it also gives the function a return
    // value on every path.
    return kExitFailure;
}

// Constructing this object enters the command into the registry before main runs, so nothing else
// needs to refer to it. The help constants it joins are compile-time data and thus ready by then,
// whatever the order in which source files are initialized. No AppKind is given, so the command
// starts with the GUI application that drawing pages needs.
const RegisterCommand kRegister(
    QStringLiteral("batch"),
    QStringLiteral("print the batch of diagrams as one job (--settings FILE | --channels N,N,..., "
                   "--pdf FILE | --printer NAME)"),
    QStringLiteral("(--pdf FILE | --printer NAME) (--config PATH | --project DIR) "
                   "--from T --to T [--settings FILE | --channels N,N,...]\n") +
        QLatin1String(help::kPrintTarget) + QLatin1String(help::kConfig) +
        QStringLiteral("  --from T, --to T   the period, \"YYYY-MM-DD hh:mm\" or a date alone\n"
                       "  --settings FILE    the rows of a Sammeldruck.cfg (default: the rows as the\n"
                       "                     batch window opens them); a row whose channel the\n"
                       "                     project lacks is left out and named on stderr\n"
                       "  --channels N,N,... up to 16 channels, one row each, as a new row of the\n"
                       "                     batch window starts (automatic scale, \"1 Minute\",\n"
                       "                     limits shown, no mean line); reads no settings file\n") +
        QLatin1String(help::kAcrossYears) + QStringLiteral("Prints \"pages<TAB>n\" on success.\n"),
    runBatch);

}  // namespace

}  // namespace lumivex::cli
