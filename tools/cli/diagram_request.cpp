/*
 * Turns the arguments of a diagram command into a diagram that is ready to paint. The data come
 * either from a file in the `series` format, without a configuration, or from a channel of a
 * loaded configuration. All options are read and checked before either source is opened. Both
 * branches fill the same data columns and diagram, and a common tail then applies the manual
 * range, the limits and the time axis, so that explicit options win over what the source has set.
 * Errors are printed here and returned as an exit code; a caller such as runTrace paints job.KS
 * only after kExitOk.
 */
#include "diagram_request.h"

#include <QFile>
#include <QTextStream>
#include <cmath>
#include <vector>

#include "cli_config.h"
#include "cli_options.h"
#include "cli_registry.h"
#include "data/channel_source.h"
#include "data/series_builders.h"
#include "series/second_channel.h"
#include "series/series_appliers.h"
#include "series_request.h"
#include "util/diag_data.h"
#include "util/interval_grid.h"
#include "util/machine_number.h"
#include "util/windows_path.h"

namespace lumivex::cli {

namespace {

// Inclusive limit for either side in pixels; the size check and its message share it.
constexpr int kMaxSide = 10000;

// The numbers of one line. The ISO time is left out, as t already holds the moment as a day
// number.
struct SeriesRow {
    double t, y1, y2;
};

// Reads the `series` output format; false after one line on stderr.
bool readSeriesFile(const QString& path, std::vector<SeriesRow>& rows) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) {
        printError(QStringLiteral("%1: cannot open the series file").arg(path));
        return false;
    }
    QTextStream in(&f);
    int lineNo = 0;
    while (!in.atEnd()) {
        const QString line = in.readLine();
        ++lineNo;
        if (line.trimmed().isEmpty()) continue;
        const QStringList fields = line.split(u'\t');
        if (lineNo == 1 && fields.value(0) == QLatin1String("time")) continue;
        // value() gives an empty string for a field that is not there, so a short line reaches the
        // field count check below instead of reading out of range. Field 1, the ISO time, is not
        // parsed.
        const std::optional<double> t = machineNumber(fields.value(0));
        const std::optional<double> y1 = machineNumber(fields.value(2));
        const std::optional<double> y2 = machineNumber(fields.value(3));
        if (fields.size() != 4 || !t || !y1 || !y2) {
            printError(QStringLiteral("%1:%2: not a series line (day number, ISO time, Y1, Y2)")
                           .arg(path)
                           .arg(lineNo));
            return false;
        }
        rows.push_back({*t, *y1, *y2});
    }
    return true;
}

}  // namespace

// job brings defaults in as well as results out: its width, height and periodOnGrid are read here.
// withOut makes --out known and required. After an error job may be partly filled and is not to be
// painted.
int buildDiagramJob(const QStringList& args, bool withOut, DiagramJob& job) {
    std::set<QString> valued = seriesCommandOptions();
    for (const char* name :
         {"series", "title", "unit", "width", "height", "ymin", "ymax", "limit1", "limit2", "chan2"})
        valued.insert(QLatin1String(name));
    // --out is made known only to the command that writes a picture; the set must be complete
    // before the parser is built from it.
    if (withOut) valued.insert(QStringLiteral("out"));
    Options opts(args, valued, withAcrossYears({QStringLiteral("mean")}));

    const bool fromSeries = opts.has(QStringLiteral("series"));
    const auto width = opts.integer(QStringLiteral("width"));
    const auto height = opts.integer(QStringLiteral("height"));
    const auto ymin = opts.number(QStringLiteral("ymin"));
    const auto ymax = opts.number(QStringLiteral("ymax"));
    const auto limit1 = opts.number(QStringLiteral("limit1"));
    const auto limit2 = opts.number(QStringLiteral("limit2"));
    const bool mean = opts.has(QStringLiteral("mean"));
    const auto chan2 = opts.integer(QStringLiteral("chan2"));
    job.width = width.value_or(job.width);
    job.height = height.value_or(job.height);
    if (job.width < 1 || job.width > kMaxSide || job.height < 1 || job.height > kMaxSide)
        opts.fail(QStringLiteral("--width and --height must lie within 1..%1").arg(kMaxSide));
    // From here on a given ymin implies a ymax, which the code below relies on when it tests ymin
    // alone and reads both.
    if (ymin.has_value() != ymax.has_value()) opts.fail(QStringLiteral("--ymin and --ymax go together"));
    if (withOut) {
        job.out = opts.value(QStringLiteral("out"));
        // Takes what follows the last dot, so plot.v2.PNG gives png.
        const QString ext = job.out.section(u'.', -1).toLower();
        if (job.out.isEmpty())
            opts.fail(QStringLiteral("option --out is required"));
        else if (ext != QLatin1String("png") && ext != QLatin1String("jpg") && ext != QLatin1String("bmp"))
            opts.fail(QStringLiteral("--out %1: the picture must be .png, .jpg or .bmp").arg(job.out));
    }
    if (fromSeries && (opts.has(QStringLiteral("config")) || opts.has(QStringLiteral("project"))))
        opts.fail(QStringLiteral("--series goes without --config and --project"));
    if (fromSeries && chan2) opts.fail(QStringLiteral("--chan2 goes without --series"));

    SeriesRequest req;
    std::optional<DayNumber> from, to;
    // With --series both ends are optional and fall back to the days of the rows; a channel's
    // period comes from readSeriesRequest instead.
    if (fromSeries) {
        from = readTimeOption(opts, QStringLiteral("from"));
        to = readTimeOption(opts, QStringLiteral("to"));
    } else if (opts.ok()) {
        readSeriesRequest(opts, req);
        // The caller decides whether the period is snapped. On the grid, --interval 1440 with a
        // --from of 10:30 starts at midnight of that day.
        if (job.periodOnGrid) {
            const GridPeriod onGrid = snapPeriodToGrid({req.start, req.end}, req.interval);
            req.start = onGrid.start;
            req.end = onGrid.end;
        }
    }
    // All option errors leave through this one place, before a file is opened or the output path
    // is checked.
    if (!opts.ok()) {
        printError(opts.error());
        return kExitUsage;
    }
    if (withOut && !checkOutputPath(QStringLiteral("out"), job.out)) return kExitFailure;

    // The diagram is built on job.data, which is filled only afterwards. Both live in job because
    // the caller paints after this function has returned.
    job.KS = std::make_unique<PolarSys>(job.data);
    PolarSys& KS = *job.KS;
    KS.Clear();
    DayNumber start = 0, end = 0;

    if (fromSeries) {
        std::vector<SeriesRow> rows;
        if (!readSeriesFile(opts.value(QStringLiteral("series")), rows)) return kExitFailure;
        // An empty file still gets storage for one column, while SetArray below is told that 0 are
        // in use.
        job.data.resize(std::max<size_t>(rows.size(), 1));
        for (size_t i = 0; i < rows.size(); ++i) {
            job.data.at(0, i) = rows[i].t;
            job.data.at(1, i) = rows[i].y1;
            job.data.at(2, i) = rows[i].y2;
        }
        KS.SetArray(static_cast<int32_t>(rows.size()));
        KS.setHeadLine(opts.value(QStringLiteral("title")));
        KS.setEinheit(opts.value(QStringLiteral("unit")));
        KS.setY1Low(kAutoYRange);
        KS.setY1High(kAutoYRange);
        KS.setShowMittel(mean);
        // Whole days around the data: rows from 45366.25 to 45368.5 give first 45366 and last
        // 45369. The end is the day after the last row, even if that row lies exactly on midnight.
        const double first = rows.empty() ? 0 : std::floor(rows.front().t);
        const double last = rows.empty() ? 0 : std::floor(rows.back().t) + 1;
        start = from.value_or(first);
        // Keeps the axis at least one day long when --to is missing: --from 45370 with last 45369
        // ends at 45371, and an empty file gives 0 to 1.
        end = to.value_or(std::max(last, start + 1));
    } else {
        LoadedConfig loaded;
        if (const int rc = loadConfig(opts, loaded); rc != kExitOk) return rc;
        if (!checkListedChannel(loaded, req.chan)) return kExitUsage;
        if (chan2) {
            if (!ConventionsOf(loaded.pd).hasSecondChannel) {
                printError(QStringLiteral("--chan2: a second channel needs a project"));
                return kExitUsage;
            }
            if (!checkListedChannel(loaded, *chan2)) return kExitUsage;
        }
        KS.setFrameColor(loaded.pd.FrameColor);
        KS.setHeadTextColor(loaded.pd.HeadTextColor);
        DiagramSeries series;
        // The manual range holds for both axes, as the window's does.
        const std::optional<ValueRange> manualRange =
            ymin ? std::optional<ValueRange>(ValueRange{*ymin, *ymax}) : std::nullopt;
        const DisplaySettings settings = cliDisplaySettings(req, manualRange, mean);
        if (const int rc = buildDiagramSeries(loaded, req, settings, job.data, series); rc != kExitOk)
            return rc;
        // The first channel goes into the diagram before LoadSecondChannel receives it.
        ApplyDiagramSeries(KS, series);
        if (chan2) {
            const SecondChannelOutcome second =
                LoadSecondChannel(loaded.pd, KS, req.chan, *chan2, req.start, req.end, req.interval,
                                  loaded.ReadAcrossYears, settings);
            // A second channel that cannot be read costs only the right axis: the note is printed
            // and the diagram of the first channel goes on.
            if (!second.read)
                printError(QStringLiteral("--chan2 %1: no data file %2; nothing on the right axis")
                               .arg(*chan2)
                               .arg(shownPath(second.read.error().file)));
        }
        // The window's limit boxes would show the channel's presets (a
        // station channel has none), and the lines follow them.
        const LimitValues presets = series.channelLimits.value_or(LimitValues{});
        KS.setHilfslinie1(presets.limit1);
        KS.setHilfslinie2(presets.limit2);
        KS.setShowMittel(mean);
        start = req.start;
        end = req.end;
    }

    // Runs after both branches, so the manual range replaces the automatic one set for a series
    // file.
    if (ymin) {
        KS.setY1Low(*ymin);
        KS.setY1High(*ymax);
    }
    // Tests whether the option was given, not its value, so --limit1 0 also replaces the channel's
    // preset.
    if (limit1) KS.setHilfslinie1(*limit1);
    if (limit2) KS.setHilfslinie2(*limit2);
    // SetXHigh: the period becomes the time axis.
    KS.setXLow(start);
    KS.setXHigh(end);
    return kExitOk;
}

}  // namespace lumivex::cli
