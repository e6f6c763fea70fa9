// lumivex-cli calendar (--config PATH | --project DIR) --chan N --from T --to T
//                      [--capture P] [--force] (--table [--header] | --out FILE.png|FILE.pdf)
// The calendar of daily values as the viewer's "Kalender" window has it:
// --table prints one line per day (date, daily value, counted, over limit 1,
// over limit 2), --out draws the month grids into a picture or a PDF.
#include <cmath>

#include "cli_config.h"
#include "cli_help.h"
#include "cli_options.h"
#include "cli_registry.h"
#include "series/calendar_view.h"
#include "series_request.h"
#include "util/machine_number.h"
#include "view_options.h"

namespace lumivex::cli {

namespace {

// Turns one channel's daily values over a period into either a tab-separated table or drawn month
// grids. Option checks and loading come first through openChannelPeriod, whose callback adds this
// command's own checks. The filled request then goes to BuildCalendarView, and both outputs are
// made from that one view. The table is the fallback when --out is absent, so --table itself only
// has to be kept apart from --out.
int runCalendar(const QStringList& args) {
    Options opts(args, seriesCommandOptions({QStringLiteral("capture"), QStringLiteral("out")}),
                 {QStringLiteral("header"), QStringLiteral("table"), kForceFlag});
    SeriesRequest req;
    LoadedConfig loaded;
    CalendarRequest r;
    const int rc = openChannelPeriod(opts, req, loaded, [&](Options& o) {
        r.capturePercent = o.number(QStringLiteral("capture")).value_or(75);
        // The negated form also refuses a NaN, for which both comparisons are false; 0 and 100
        // themselves pass.
        if (o.ok() && !(r.capturePercent >= 0 && r.capturePercent <= 100))
            o.fail(QStringLiteral("option --capture: a share in percent, 0..100"));
        if (o.has(QStringLiteral("out")) && o.has(QStringLiteral("table")))
            o.fail(QStringLiteral("options --out and --table: one or the other"));
        checkChartFile(o);
        // req.start and req.end are read here, so this callback depends on the period having been
        // parsed into req before it is called.
        checkLongPeriod(o, req.start, req.end);
    });
    if (rc != kExitOk) return rc;
    // The callback has set only capturePercent; channel and period are copied once the request is
    // known to be good.
    r.chan = req.chan;
    r.start = req.start;
    r.end = req.end;
    const CalendarView view = BuildCalendarView(loaded.pd, r);
    // This is a message only: the run goes on and still delivers a calendar, with the exit code of
    // the chosen output.
    if (!view.fileFound && notesReadProblems(loaded.pd))
        printError(
            QStringLiteral("no data file of channel %1 in the period: a calendar of no data").arg(r.chan));

    if (opts.has(QStringLiteral("out"))) {
        const QString file = opts.value(QStringLiteral("out"));
        const CalendarChart chart = CalendarChartOf(view);
        // draw holds chart by reference, so chart has to outlive the writeChartFile call. The page
        // number counts from 0 and is turned into the index of the page's first month.
        const ChartPage draw = [&](DrawingSurface& s, int page) {
            DrawCalendarChart(s, chart, static_cast<size_t>(page) * kCalendarMonthsPerPage);
        };
        // Rounds up to whole pages: at twelve months a page, 12 months give 23 / 12 = 1 and 13
        // give 24 / 12 = 2. No months would give 0, which max raises to one page.
        const int pages = std::max<int>(
            1, static_cast<int>((chart.months.size() + kCalendarMonthsPerPage - 1) / kCalendarMonthsPerPage));
        return writeChartFile(file, draw, pages);
    }

    const DailyCalendar& cal = view.calendar;
    std::string out;
    if (opts.has(QStringLiteral("header"))) out += "date\tdaily_value\tcounted\tover1\tover2\n";
    for (const CalendarDay& d : cal.days) {
        // A day without a value carries NoValue, a large number that would otherwise test as over
        // a limit. It is still printed as the daily value below.
        const bool valued = std::fabs(d.value) < NoValue;
        out += isoDate(d.day).toStdString();
        out += '\t';
        appendMachineNumber(out, d.value);
        out += d.counted ? "\t1" : "\t0";
        // A limit equal to NoValue is not set and yields 0. The comparison is strict: with limit
        // 50 a day of 50 gives 0 and one of 50.1 gives 1.
        out += valued && cal.limit1 != NoValue && d.value > cal.limit1 ? "\t1" : "\t0";
        out += valued && cal.limit2 != NoValue && d.value > cal.limit2 ? "\t1" : "\t0";
        out += '\n';
    }
    printOut(out);
    return kExitOk;
}

// Constructing this object enters the command, so nothing else here refers to it. The capture
// default of 75 is written both in this help text and in runCalendar; change them together.
const RegisterCommand kRegister(
    QStringLiteral("calendar"),
    QStringLiteral("print or draw a channel's calendar of daily values (--chan N --from T --to T)"),
    QStringLiteral("(--config PATH | --project DIR) --chan N --from T --to T [--capture P] [--force] "
                   "[--table [--header] | --out FILE.png|FILE.pdf]\n") +
        QLatin1String(help::kConfig) +
        QStringLiteral(
            "  --chan N           the channel: channel number of a project, index 0..33 of a station\n"
            "  --from T, --to T   the period, \"YYYY-MM-DD hh:mm\" or a date alone (00:00);\n"
            "                     every day it touches is shown\n"
            "  --capture P        the share of a day's minutes, in percent, that makes the day\n"
            "                     count (default 75)\n"
            "  --force            run a period longer than ten years\n"
            "  --table            print one line per day (the default)\n") +
        QLatin1String(help::kHeader) +
        QStringLiteral("  --out FILE         draw the month grids, twelve to a page, into a PNG picture\n"
                       "                     (the first twelve months) or a PDF file\n"
                       "A table line: date, daily value (the day's mean; a sum channel's day sum;\n"
                       "99999900 for a day not counted), counted, over limit 1, over limit 2 (1 or 0).\n"),
    runCalendar, AppKind::Gui);

}  // namespace

}  // namespace lumivex::cli
