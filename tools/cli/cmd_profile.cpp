// lumivex-cli profile (--config PATH | --project DIR) --chan N --from T --to T
//                     [--interval MIN] [--by hour|weekday|month] [--header]
// The profile of a channel over the period as the viewer's "Tagesgang"
// window has it: one line per class with class, count, mean, p25, p75, p5
// and p95 of the interval values in it, tab-separated.
#include "cli_config.h"
#include "cli_help.h"
#include "cli_options.h"
#include "cli_registry.h"
#include "series/profile_view.h"
#include "series_request.h"
#include "util/machine_number.h"
#include "view_options.h"

namespace lumivex::cli {

namespace {

// Sorts a channel's interval values into classes by hour, weekday or month and reports the
// statistics of each class. After the shared option and period handling, one ProfileRequest is
// filled and then takes one of two ways. With --out the view is built for the chart of all three
// profiles; otherwise only the profile chosen by --by is requested and printed.
int runProfile(const QStringList& args) {
    Options opts(args, seriesCommandOptions({QStringLiteral("by"), kOutOption}),
                 withAcrossYears({QStringLiteral("header"), QStringLiteral("wide")}));
    SeriesRequest req;
    LoadedConfig loaded;
    // This index selects the profile in three places below: r.kinds, view.classes and
    // kProfileKinds. All of them have to keep the order hour, weekday, month.
    size_t kind = 0;
    const int rc = openChannelPeriod(opts, req, loaded, [&](Options& o) {
        const QString by = o.value(QStringLiteral("by"), QStringLiteral("hour"));
        // The position in this list becomes kind: "weekday" is 1, which sets r.kinds to {false,
        // true, false} and prints view.classes[1]. Testing contains first matters, as indexOf
        // gives -1 for an unknown word and the cast would make that a huge index.
        const QStringList names{QStringLiteral("hour"), QStringLiteral("weekday"), QStringLiteral("month")};
        if (!names.contains(by))
            o.fail(QStringLiteral("option --by: %1 is none of hour, weekday, month").arg(by));
        else
            kind = static_cast<size_t>(names.indexOf(by));
        checkChartFile(o);
    });
    if (rc != kExitOk) return rc;
    // The file check runs only for configurations that note read problems, and is made for the
    // start of the period. Unlike in the calendar command, a failed check ends the run here.
    if (notesReadProblems(loaded.pd) && !checkChannelFile(loaded.pd, req.chan, req.start))
        return kExitFailure;

    ProfileRequest r;
    r.chan = req.chan;
    r.start = req.start;
    r.end = req.end;
    r.interval = req.interval;
    // r.kinds is left at its default on this way, so --by is still checked but does not change the
    // picture.
    if (opts.has(kOutOption)) {
        // The chart of the window: all three profiles.
        r.intervalText = req.intervalText;
        // --wide is accepted without --out too, but only the chart reads it.
        r.wideBand = opts.has(QStringLiteral("wide"));
        const ProfileChart chart = ProfileChartOf(BuildProfileView(loaded.pd, r, loaded.ReadAcrossYears));
        return writeChartFile(
            opts.value(kOutOption), [&](DrawingSurface& s, int) { DrawProfileChart(s, chart); }, 1);
    }
    // Exactly one entry is true, so the other two profiles are not asked for.
    r.kinds = {kind == 0, kind == 1, kind == 2};
    const ProfileView view = BuildProfileView(loaded.pd, r, loaded.ReadAcrossYears);
    std::string out;
    if (opts.has(QStringLiteral("header"))) out += "class\tcount\tmean\tp25\tp75\tp5\tp95\n";
    for (const ProfileClass& c : view.classes[kind]) {
        // Weekdays as ISO 8601 numbers them: Monday 1 .. Sunday 7.
        out += std::to_string(kProfileKinds[kind] == ProfileBy::Weekday ? c.key + 1 : c.key);
        out += '\t';
        out += std::to_string(c.count);
        // This order has to match the header line and the help text; the quartiles come before the
        // outer percentiles, so the columns do not ascend.
        for (const double v : {c.mean, c.p25, c.p75, c.p5, c.p95}) {
            out += '\t';
            appendMachineNumber(out, v);
        }
        out += '\n';
    }
    printOut(out);
    return kExitOk;
}

// The help text repeats the default class and the column order of runProfile, so a change to
// either has to be made here as well.
const RegisterCommand kRegister(
    QStringLiteral("profile"),
    QStringLiteral(
        "print a channel's profile by hour, weekday or month (--chan N --from T --to T --by KIND)"),
    QStringLiteral("(--config PATH | --project DIR) --chan N --from T --to T [--interval MIN] "
                   "[--by hour|weekday|month] [--header] [--out FILE.png|FILE.pdf [--wide]]\n") +
        QLatin1String(help::kConfig) + QLatin1String(help::kPeriod) +
        QStringLiteral(
            "  --by KIND          the classes: hour (0..23, the default), weekday (1 Monday .. 7 Sunday)\n"
            "                     or month (1..12, the months the period touches)\n") +
        QLatin1String(help::kHeader) +
        QStringLiteral(
            "  --out FILE         draw the three profiles as the window does into a PNG or a\n"
            "                     PDF instead (--wide: the band from p5 to p95, else p25 to p75)\n") +
        QStringLiteral(
            "Prints one line per class: class, count, mean, p25, p75, p5, p95 of the interval values\n"
            "in it (nearest-rank percentiles; 99999900 where a class has none; a wind direction has\n"
            "the vector mean and no percentiles). An interval's class is taken from its time stamp:\n"
            "its start for a project, its end for a station. The files hold local standard time,\n"
            "so no day has more or fewer than 24 hours.\n"),
    runProfile, AppKind::Gui);

}  // namespace

}  // namespace lumivex::cli
