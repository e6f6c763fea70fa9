// lumivex-cli report (--pdf FILE | --printer NAME) (--config PATH | --project DIR)
//                    --chan N[,N...] --from T --to T [--interval MIN] [--values on|off]
//                    [--limit1 V] [--limit2 V] [--capture P] [--force]
// The report ("Bericht") of the viewer's "Datei" menu: per channel the
// diagram with the statistics, the table of calendar days and the interval
// values, A4 portrait with a head block on every page. The period is
// snapped down to the interval's grid as the viewer holds it. Prints
// "pages<TAB>n" on success.
#include <QDateTime>

#include "cli_config.h"
#include "cli_help.h"
#include "cli_options.h"
#include "cli_registry.h"
#include "config/read_cfg.h"
#include "lumivex_version.h"
#include "print_target_options.h"
#include "printing/report_print.h"
#include "series_request.h"
#include "util/interval_grid.h"
#include "util/save_failure.h"

namespace lumivex::cli {

namespace {

// "7,4,3": channel numbers 0 .. 9999 (a station's channels count from 0);
// nullopt otherwise.
std::optional<std::vector<int>> parseChannels(const QString& text) {
    // The channels keep the order given, and repeats are not removed: "7,4,7" yields three
    // entries, and so three report parts.
    std::vector<int> out;
    // split keeps empty parts, and an empty part is no number. "7,,3" and "7," are therefore
    // refused as a whole, while blanks around a number are trimmed away.
    for (const QString& part : text.split(u',')) {
        bool ok = false;
        const int n = part.trimmed().toInt(&ok);
        // The upper bound is inclusive, matching the range named in the error message of
        // runReport.
        if (!ok || n < 0 || n > kMaxIniChannels) return std::nullopt;
        out.push_back(n);
    }
    if (out.empty()) return std::nullopt;
    return out;
}

// Works in stages so that nothing is printed before everything that can be refused has been
// checked: print target, options, period, configuration, channels, then page count. Each stage
// returns its own exit code, and later stages rely on the earlier ones, above all where the
// optionals are dereferenced.
int runReport(const QStringList& argsIn) {
    // A changeable copy is needed because the print target and --force are taken out of the
    // arguments first; the Options object below is not told of them.
    QStringList args = argsIn;
    int rc = kExitOk;
    const auto target = takePrintTarget(args, rc);
    // Without a target, rc holds the exit code that takePrintTarget has set.
    if (!target) return rc;
    const bool force = takeFlag(args, QStringLiteral("force"));

    std::set<QString> valued(kConfigOptions.begin(), kConfigOptions.end());
    for (const char* name : {"chan", "from", "to", "interval", "values", "limit1", "limit2", "capture"})
        valued.insert(QLatin1String(name));
    Options opts(args, valued, withAcrossYears({}));
    std::optional<std::vector<int>> chans;
    std::optional<DayNumber> from, to;
    int interval = 1;
    std::optional<double> limit1, limit2, capture;
    if (opts.ok()) {
        // A missing --chan arrives as an empty text, which parseChannels refuses, so it gets the
        // same message as a malformed list.
        chans = parseChannels(opts.value(QStringLiteral("chan")));
        if (!chans)
            opts.fail(QStringLiteral("--chan needs channel numbers 0 .. %1, separated by commas")
                          .arg(kMaxIniChannels));
        from = readTimeOption(opts, QStringLiteral("from"));
        to = readTimeOption(opts, QStringLiteral("to"));
        // Asked only while no option has failed, so an earlier error is not followed by this one.
        // It also guarantees that from and to are set once opts.ok() holds at the end.
        if (opts.ok() && (!from || !to)) opts.fail(QStringLiteral("--from and --to are required"));
        interval = opts.integer(QStringLiteral("interval")).value_or(1);
        // The entry text doubles as the check: an interval outside the list, such as 7, has none.
        // The same function later supplies job.intervalText.
        if (opts.ok() && intervalEntryText(interval).isEmpty())
            opts.fail(
                QStringLiteral("option --interval: %1 is none of 1, 5, 10, 15, 60, 1440").arg(interval));
        // The limits stay optional so that the report can tell "not given", where the channel's
        // own limit applies, from an explicit 0, which means no limit.
        limit1 = opts.number(QStringLiteral("limit1"));
        limit2 = opts.number(QStringLiteral("limit2"));
        capture = opts.number(QStringLiteral("capture"));
        if (opts.ok() && capture && !(*capture >= 0 && *capture <= 100))
            opts.fail(QStringLiteral("option --capture: a share in percent, 0..100"));
        // "default" stands for the absent option, a third state beside on and off that is resolved
        // once the period is snapped.
        const QString values = opts.value(QStringLiteral("values"), QStringLiteral("default"));
        if (opts.ok() && values != QLatin1String("on") && values != QLatin1String("off") &&
            values != QLatin1String("default"))
            opts.fail(QStringLiteral("option --values: on or off"));
    }
    if (!opts.ok()) {
        printError(opts.error());
        return kExitUsage;
    }
    // Both can be dereferenced because failed options have returned above. Equal times are refused
    // as well, and the test is made on the times as typed, before snapping.
    if (*from >= *to) {
        printError(QStringLiteral("Bitte überprüfen Sie die Angabe des Zeitraums!"));
        return kExitUsage;
    }
    LoadedConfig loaded;
    if (const int lrc = loadConfig(opts, loaded); lrc != kExitOk) return lrc;
    // Every channel is looked up before the document is built, so one unknown number in "7,4,3"
    // ends the run without a partial report.
    for (int n : *chans)
        if (!checkListedChannel(loaded, n)) return kExitUsage;

    // Snapped once and shared by all channels, so that their parts cover the same period.
    const GridPeriod period = snapPeriodToGrid({*from, *to}, interval);
    ReportJob job;
    job.intervalText = intervalEntryText(interval);
    job.acrossYears = loaded.ReadAcrossYears;
    const QString values = opts.value(QStringLiteral("values"), QStringLiteral("default"));
    // The default is decided from the snapped period, not from the times as typed.
    job.values = values == QLatin1String("default") ? ReportValuesByDefault(period.start, period.end)
                                                    : values == QLatin1String("on");
    // The macro has to be a string literal, since it is joined to the text before it at compile
    // time.
    job.program = QStringLiteral("Lumivex " LUMIVEX_VERSION);
    job.printed = QDateTime::currentDateTime();
    // Limits and capture share given on the command line apply alike to each channel; only the
    // channel number differs between the requests.
    for (int n : *chans) {
        ReportRequest r;
        r.chan = n;
        r.start = period.start;
        r.end = period.end;
        r.interval = interval;
        r.limit1 = limit1;
        r.limit2 = limit2;
        r.capturePercent = capture.value_or(75);
        job.channels.push_back(r);
    }
    // The document is built before the page check because the number of pages is known only from
    // it; nothing has gone to the target yet.
    const ReportDocument doc(loaded.pd, job);
    // A count equal to the bound still prints: 2000 pages pass, 2001 need --force. The refusal is
    // a failure, not a usage error, as the options themselves were valid.
    if (doc.pageCount() > kMostReportPagesUnasked && !force) {
        printError(QStringLiteral("Der Bericht hätte %1 Seiten; mit --force wird er trotzdem gedruckt.")
                       .arg(doc.pageCount()));
        return kExitFailure;
    }
    if (const Status st = doc.printTo(*target); !st.ok()) {
        // For a PDF the message names the file that could not be saved; for a printer the error's
        // own text is used.
        printError(target->kind == PrintTarget::Kind::Pdf ? SaveFailedLine(target->name, st.error().message)
                                                          : st.error().message);
        return kExitFailure;
    }
    // Written only after printTo has succeeded, so a calling script can take this line as the sign
    // of a finished report.
    printOut(QStringLiteral("pages\t%1\n").arg(doc.pageCount()));
    return kExitOk;
}

// The default interval, the capture share and the page bound appear here as plain text, apart from
// the values runReport uses; a change to one of them has to be made in both places.
const RegisterCommand kRegister(
    QStringLiteral("report"),
    QStringLiteral("print the report of channels over a period (--chan N[,N...] --from T --to T, "
                   "--pdf FILE | --printer NAME)"),
    QStringLiteral("(--pdf FILE | --printer NAME) (--config PATH | --project DIR) "
                   "--chan N[,N...] --from T --to T [--interval MIN] [OPTIONS]\n") +
        QLatin1String(help::kPrintTarget) + QLatin1String(help::kConfig) +
        QStringLiteral("  --chan N[,N...]    channels (a project's numbers, a station's indexes 0..33),\n"
                       "                     one report part each, in this order\n"
                       "  --from T, --to T   the period, \"YYYY-MM-DD hh:mm\" or a date alone (00:00)\n"
                       "  --interval MIN     1, 5, 10, 15, 60 or 1440 minutes (default 1)\n") +
        QLatin1String(help::kAcrossYears) +
        QStringLiteral("  --values on|off    the table of interval values (default: on for periods\n"
                       "                     up to 31 days)\n"
                       "  --limit1 V         limit 1 instead of the channel's (0: no limit)\n"
                       "  --limit2 V         limit 2 instead of the channel's (0: no limit)\n"
                       "  --capture P        the share of minutes, in percent, that makes a day or an\n"
                       "                     interval count (default 75)\n"
                       "  --force            print a report of more than 2000 pages\n"
                       "The period is snapped down to the interval's grid, as the viewer holds it.\n"
                       "Prints \"pages<TAB>n\" on success.\n"),
    runReport);

}  // namespace

}  // namespace lumivex::cli
