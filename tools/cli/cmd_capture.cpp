// lumivex-cli capture (--config PATH | --project DIR) --from T --to T
//                     [--by day|month] [--force] [--header]
// The data capture of every channel of the configuration as the viewer's
// "Datenerfassung" window has it: one line per channel and cell (channel,
// cell, percent), and a "total" line per channel.
#include "cli_config.h"
#include "cli_help.h"
#include "cli_options.h"
#include "cli_registry.h"
#include "series/capture_view.h"
#include "series_request.h"
#include "util/machine_number.h"
#include "view_options.h"

namespace lumivex::cli {

namespace {

// Computes which share of each day or month has data, for every channel of a configuration, and
// prints or draws it. The command line is checked completely before the configuration is loaded,
// and the loaded data then passes through BuildCaptureView. The resulting view feeds either the
// one-page chart or the text lines, so both show the same cells and totals.
int runCapture(const QStringList& args) {
    // The option set is put together here and has no channel or interval, because the view covers
    // all channels and works in days or months.
    std::set<QString> valued(kConfigOptions.begin(), kConfigOptions.end());
    valued.insert({QStringLiteral("from"), QStringLiteral("to"), QStringLiteral("by"), kOutOption});
    Options opts(args, valued, {QStringLiteral("header"), kForceFlag});
    CaptureRequest r;
    // Both names are tested before the times are read, so a missing option gets a message of its
    // own.
    for (const char* name : {"from", "to"})
        if (!opts.has(QLatin1String(name)))
            opts.fail(QStringLiteral("option --%1 is required").arg(QLatin1String(name)));
    if (const auto t = readTimeOption(opts, QStringLiteral("from"))) r.start = *t;
    if (const auto t = readTimeOption(opts, QStringLiteral("to"))) r.end = *t;
    // Without --by the request keeps its own setting for the cell size. The printing below
    // therefore asks view.byMonth, not r.byMonth, which cell size was used.
    if (opts.has(QStringLiteral("by"))) {
        const QString by = opts.value(QStringLiteral("by"));
        if (by != QLatin1String("day") && by != QLatin1String("month"))
            opts.fail(QStringLiteral("option --by: %1 is neither day nor month").arg(by));
        // A wrong word such as "week" gives false here, but the failed options end the run before
        // r is used.
        r.byMonth = by == QLatin1String("month");
    }
    // The length is measured only when both times were read; otherwise it would be taken from
    // values the user never gave.
    if (opts.ok()) checkLongPeriod(opts, r.start, r.end);
    checkChartFile(opts);
    if (!opts.ok()) {
        printError(opts.error());
        return kExitUsage;
    }
    LoadedConfig loaded;
    if (const int rc = loadConfig(opts, loaded); rc != kExitOk) return rc;

    const CaptureView view = BuildCaptureView(loaded.pd, r);
    if (opts.has(kOutOption)) {
        const CaptureChart chart = CaptureChartOf(view);
        // The chart is a single page, so the page number passed to the drawing function is
        // ignored.
        return writeChartFile(
            opts.value(kOutOption), [&](DrawingSurface& s, int) { DrawCaptureChart(s, chart); }, 1);
    }
    std::string out;
    if (opts.has(QStringLiteral("header"))) out += "chan\tcell\tpercent\n";
    // The view's lists run in parallel: rows[i] belongs to chans[i], and percent[k] within a row
    // to cells[k]. Two channels over three days give 2 * (3 + 1) = 8 lines, the total lines
    // included.
    for (size_t i = 0; i < view.rows.size(); ++i) {
        const std::string chan = std::to_string(view.chans[i]);
        for (size_t k = 0; k < view.cells.size(); ++k) {
            std::string cell = isoDate(view.cells[k].firstDay).toStdString();
            if (view.byMonth) cell.resize(7);  // "2024-03"
            out += chan + '\t' + cell + '\t';
            appendMachineNumber(out, view.rows[i].percent[k]);
            out += '\n';
        }
        // The total is taken from the view, not averaged from the printed cells. It is written
        // outside the cell loop, so a channel without cells still gets its line.
        out += chan + "\ttotal\t";
        appendMachineNumber(out, view.rows[i].total);
        out += '\n';
    }
    printOut(out);
    return kExitOk;
}

// The 92-day rule in this help text is not decided in runCapture, which only passes on an explicit
// --by; keep the text in step with the view's choice.
const RegisterCommand kRegister(
    QStringLiteral("capture"),
    QStringLiteral("print the data capture of every channel per day or month (--from T --to T)"),
    QStringLiteral("(--config PATH | --project DIR) --from T --to T [--by day|month] [--force] [--header] "
                   "[--out FILE.png|FILE.pdf]\n") +
        QLatin1String(help::kConfig) +
        QStringLiteral("  --from T, --to T   the period, \"YYYY-MM-DD hh:mm\" or a date alone (00:00);\n"
                       "                     every day it touches is counted\n"
                       "  --by day|month     one cell per day or per month (default: months when the\n"
                       "                     period has more than 92 days)\n"
                       "  --force            run a period longer than ten years\n") +
        QLatin1String(help::kHeader) +
        QStringLiteral("  --out FILE         draw the overview as the window does into a PNG or a PDF\n") +
        QStringLiteral("Prints channel, cell (2024-03-15, or 2024-03 for a month) and the percentage of\n"
                       "the cell's minutes with a value, one line each, then the channel's \"total\".\n"),
    runCapture, AppKind::Gui);

}  // namespace

}  // namespace lumivex::cli
