// lumivex-cli stats (--config PATH | --project DIR) --chan N --from T --to T
//                   [--interval MIN] [--limit1 X] [--limit2 X] [--capture P]
// The statistics of a channel over the period as the viewer's "Statistik"
// window shows them, one "key<TAB>value" line each: numbers as `series`
// prints them (%.17g, independent of the locale), times as ISO 8601
// (2024-03-15T10:30), days as 2024-03-15, 99999900 for a figure without
// value. --limit1/--limit2 replace the channel's limits (0: no limit),
// --capture is the share of a day's minutes that makes it count (default 75).
#include "cli_config.h"
#include "cli_help.h"
#include "cli_options.h"
#include "cli_registry.h"
#include "data/channel_file.h"
#include "data/channel_statistics.h"
#include "series_request.h"
#include "util/machine_number.h"
#include "util/windows_path.h"

namespace lumivex::cli {

namespace {

QString valueText(const StatisticsRow& row) {
    if (row.value == NoValue) return machineNumberText(NoValue);
    switch (row.kind) {
        case StatisticsKind::Time:
            return isoTime(row.value);
        case StatisticsKind::Date: {
            const CivilDate d = civilDateOf(row.value);
            return QString::asprintf("%04d-%02d-%02d", d.year, d.month, d.day);
        }
        case StatisticsKind::Count:
        case StatisticsKind::Number:
        case StatisticsKind::Percent:
            break;
    }
    return machineNumberText(row.value);
}

int runStats(const QStringList& args) {
    Options opts(
        args,
        seriesCommandOptions({QStringLiteral("limit1"), QStringLiteral("limit2"), QStringLiteral("capture")}),
        withAcrossYears({}));
    SeriesRequest req;
    LoadedConfig loaded;
    StatisticsRequest stats;
    const int rc = openChannelPeriod(opts, req, loaded, [&](Options& o) {
        stats.limit1 = o.number(QStringLiteral("limit1"));
        stats.limit2 = o.number(QStringLiteral("limit2"));
        stats.capturePercent = o.number(QStringLiteral("capture")).value_or(75);
        if (o.ok() && !(stats.capturePercent >= 0 && stats.capturePercent <= 100))
            o.fail(QStringLiteral("option --capture: a share in percent, 0..100"));
    });
    if (rc != kExitOk) return rc;
    stats.chan = req.chan;
    stats.start = req.start;
    stats.end = req.end;
    stats.interval = req.interval;

    const ChannelStatistics result = BuildChannelStatistics(loaded.pd, stats, loaded.ReadAcrossYears);
    // A channel without its file has the statistics of no data; the note
    // says why, the figures follow as for any other channel.
    if (!result.read) {
        // A damaged file is a failure; a missing one gives the statistics of
        // no data with a note.
        if (!result.read.error().is(DataFileError::Missing)) {
            printError(result.read.error().message);
            return kExitFailure;
        }
        printError(QStringLiteral("no data file %1: statistics of no data")
                       .arg(shownPath(result.read.error().file)));
    }
    QString text;
    for (const StatisticsRow& row : StatisticsRows(result.stats))
        text += QLatin1String(row.key) + QLatin1Char('\t') + valueText(row) + QLatin1Char('\n');
    printOut(text);
    return kExitOk;
}

const RegisterCommand kRegister(
    QStringLiteral("stats"),
    QStringLiteral("print a channel's period statistics (--chan N --from T --to T "
                   "--interval MIN [--limit1 X --limit2 X --capture P])"),
    QStringLiteral("(--config PATH | --project DIR) --chan N --from T --to T "
                   "[--interval MIN] [--limit1 X] [--limit2 X] [--capture P]\n") +
        QLatin1String(help::kConfig) + QLatin1String(help::kPeriod) +
        QStringLiteral("  --limit1 X         limit 1 instead of the channel's (0: no limit)\n"
                       "  --limit2 X         limit 2 instead of the channel's (0: no limit)\n"
                       "  --capture P        the share of a day's minutes, in percent, that "
                       "makes the day count (default 75)\n") +
        QStringLiteral("Prints one \"key<TAB>value\" line per figure.\n"),
    runStats, AppKind::Core);

}  // namespace

}  // namespace lumivex::cli
