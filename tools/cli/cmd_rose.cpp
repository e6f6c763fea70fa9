// lumivex-cli rose (--config PATH | --project DIR) --chan N --from T --to T [--interval MIN]
//                  [--kind frequency|speed|concentration] [--sectors K] [--classes B,B,...]
//                  [--value-chan N] [--stat mean|median|p90|p98|max] [--min-count N]
//                  (--table [--header] | --out FILE.png|.pdf | --trace) [--width W --height H]
// The roses of the viewer's "Windrose" window: the table as machine lines,
// the picture (or its page as a PDF), or the picture's drawing calls.
#include <QFileInfo>
#include <QImage>

#include "cli_config.h"
#include "cli_help.h"
#include "cli_options.h"
#include "cli_registry.h"
#include "config/program_data.h"
#include "data/rose_intervals.h"
#include "data/wind_rose_series.h"
#include "diagram/polar_sys.h"
#include "drawing/painter_surface.h"
#include "drawing/recording_surface.h"
#include "printing/rose_print.h"
#include "series/rose_picture.h"
#include "series_request.h"
#include "util/diag_data.h"
#include "util/save_failure.h"

namespace lumivex::cli {

namespace {

// What the rose's own options say, filled by readRoseOptions while the shared options are being
// read. valueChan stays apart from the settings because its default depends on the configuration,
// which runRose consults later. A run that passes the option checks has just one of table, trace
// and out in use.
struct RoseOptions {
    RoseSettings settings;
    std::optional<int32_t> valueChan;
    bool table = false, trace = false, header = false;
    QString out;
    int width = 760, height = 500;
};

// Copies the options into r and records each bad value in o instead of printing it. An option that
// is not given leaves the default of RoseSettings or RoseOptions in place. Nothing here looks at
// the configuration, so whether a channel number fits is left to runRose.
void readRoseOptions(Options& o, RoseOptions& r) {
    if (o.has(QStringLiteral("kind"))) {
        const auto kind = RoseKindFromCode(o.value(QStringLiteral("kind")));
        if (!kind)
            o.fail(QStringLiteral("--kind must be frequency, speed or concentration"));
        else
            r.settings.kind = *kind;
    }
    // The count fixes the sector width: 12 sectors span 360 / 12 = 30 degrees each, so sector 0,
    // centred on north, runs from 345 up to but not including 15.
    if (const auto k = o.integer(QStringLiteral("sectors"))) {
        if (!IsRoseSectorCount(*k)) o.fail(QStringLiteral("--sectors must be 8, 12, 16 or 36"));
        r.settings.sectors = *k;
    }
    if (o.has(QStringLiteral("classes"))) {
        // The parser's own message goes behind the option's name, so the user learns which bound
        // was wrong. The default bounds are replaced as a whole, not merged with the given ones.
        const auto bounds = ParseMachineSpeedBounds(o.value(QStringLiteral("classes")));
        if (!bounds)
            o.fail(QStringLiteral("--classes: ") + bounds.error().message);
        else
            r.settings.bounds = bounds.value();
    }
    if (o.has(QStringLiteral("stat"))) {
        const auto stat = RoseStatFromCode(o.value(QStringLiteral("stat")));
        if (!stat)
            o.fail(QStringLiteral("--stat must be mean, median, p90, p98 or max"));
        else
            r.settings.stat = *stat;
    }
    if (const auto n = o.integer(QStringLiteral("min-count"))) {
        if (*n < 0) o.fail(QStringLiteral("--min-count must not be negative"));
        // The clamp keeps a refused negative number from wrapping in the unsigned type: -2 is
        // stored as 0 and not as a count near the top of size_t. 0 itself is accepted.
        r.settings.minCount = static_cast<size_t>(std::max(*n, 0));
    }
    if (const auto v = o.integer(QStringLiteral("value-chan"))) r.valueChan = *v;
    r.table = o.has(QStringLiteral("table"));
    r.trace = o.has(QStringLiteral("trace"));
    r.header = o.has(QStringLiteral("header"));
    r.out = o.value(QStringLiteral("out"));
    // Each output counts as 1, so --table with --trace gives 2, and none of them gives 0; both are
    // refused. The ok() guards here and below hold these cross-checks back once an earlier option
    // has failed.
    const int outputs = int(r.table) + int(r.trace) + int(o.has(QStringLiteral("out")));
    if (o.ok() && outputs != 1) o.fail(QStringLiteral("one of --table, --out FILE and --trace is required"));
    if (o.ok() && r.header && !r.table) o.fail(QStringLiteral("--header goes with --table"));
    r.width = o.integer(QStringLiteral("width")).value_or(r.width);
    r.height = o.integer(QStringLiteral("height")).value_or(r.height);
    if (o.ok() && (r.width < 1 || r.width > 10000 || r.height < 1 || r.height > 10000))
        o.fail(QStringLiteral("--width and --height must lie in 1..10000"));
    // Lower-casing lets rose.PDF pass as pdf. With --table or --trace the name is empty and the
    // suffix test is skipped.
    const QString suffix = QFileInfo(r.out).suffix().toLower();
    if (o.ok() && !r.out.isEmpty() && suffix != QLatin1String("png") && suffix != QLatin1String("pdf"))
        o.fail(QStringLiteral("--out must name a .png or .pdf file"));
}

int runRose(const QStringList& args) {
    // The first set names the options that take a value, the second the bare switches. An option
    // read in readRoseOptions has to be listed here as well.
    Options opts(
        args,
        seriesCommandOptions({QStringLiteral("kind"), QStringLiteral("sectors"), QStringLiteral("classes"),
                              QStringLiteral("value-chan"), QStringLiteral("stat"),
                              QStringLiteral("min-count"), QStringLiteral("out"), QStringLiteral("width"),
                              QStringLiteral("height")}),
        withAcrossYears({QStringLiteral("table"), QStringLiteral("trace"), QStringLiteral("header")}));
    RoseOptions r;
    SeriesRequest req;
    LoadedConfig loaded;
    // The callback fills r during this call, so r, req and loaded are to be used only after
    // kExitOk.
    const int rc = openChannelPeriod(opts, req, loaded, [&](Options& o) { readRoseOptions(o, r); });
    if (rc != kExitOk) return rc;
    // The target is checked before any channel data is read, so that a bad path ends the run
    // early. --table and --trace have no path and skip this.
    if (!r.out.isEmpty() && !checkOutputPath(QStringLiteral("out"), r.out)) return kExitFailure;
    const ProgramData& pd = loaded.pd;
    // Two cases are told apart: a configuration without any wind direction channel is a failure of
    // the run, while a --chan that names some other channel is a usage error.
    if (!FirstWindDirectionChannel(pd)) {
        printError(NoWindDirectionText());
        return kExitFailure;
    }
    if (!IsWindDirectionChannel(pd, req.chan)) {
        printError(QStringLiteral("--chan %1 is no wind-direction channel of a project").arg(req.chan));
        return kExitUsage;
    }
    // Stays empty for the frequency and speed roses, and BuildRoseInput then gets no value
    // channel, even if --value-chan was given.
    std::optional<int32_t> valueChan;
    if (r.settings.kind == RoseKind::Concentration) {
        // The option wins over the configuration's default. Whichever is taken must also be in the
        // list of mean channels below; with neither, the run ends before the list is searched.
        valueChan = r.valueChan ? r.valueChan : DefaultRoseValueChannel(pd);
        const std::vector<int32_t> means = RoseValueChannels(pd);
        if (!valueChan) {
            printError(QStringLiteral("the configuration has no channel of mean values for --value-chan"));
            return kExitFailure;
        }
        if (std::find(means.begin(), means.end(), *valueChan) == means.end()) {
            printError(QStringLiteral("--value-chan %1 is no channel of mean values").arg(*valueChan));
            return kExitUsage;
        }
    }
    if (!checkChannelFile(pd, req.chan, req.start)) return kExitFailure;

    // --chan is a wind direction channel (checked above), so the input is read.
    const Result<RoseInput> read =
        BuildRoseInput(pd, req.chan, valueChan, req.start, req.end, req.interval, loaded.ReadAcrossYears);
    const RoseInput& input = read.value();
    RoseModel model = BuildRoseModel(input.intervals, r.settings, input.headLine, req.start, req.end);
    // BuildRoseModel gets the intervals and the head line but not the value channel's title and
    // unit, so they are added here, before the table or a picture uses the model.
    model.valueTitle = input.valueTitle;
    model.valueUnit = input.valueUnit;
    // The table needs only the model and returns before any drawing object is made.
    if (r.table) {
        printOut(model.tableLines(r.header));
        return kExitOk;
    }

    // Declared before the rose that is built on it, and so destroyed after it.
    DiagData data;
    PolarSys rose(data);
    rose.setFrameColor(pd.FrameColor);
    rose.setHeadTextColor(pd.HeadTextColor);
    // Only the frequency rose is filled into the component. For the other kinds it carries just
    // the colours set above, and the figures reach DrawRosePicture through the model.
    if (r.settings.kind == RoseKind::Frequency) FillFrequencyRose(rose, model, req.start, req.end);
    if (r.trace) {
        // The same DrawRosePicture call as for the PNG, on a surface that records instead of
        // painting. With equal --width and --height the trace therefore belongs to the same
        // picture.
        RecordingSurface pb(r.width, r.height);
        DrawRosePicture(model, rose, pb);
        printOut(pb.traceText());
        return kExitOk;
    }
    // The option check let only png and pdf through, so whatever is not pdf here is written as PNG
    // below. The page does not use --width and --height.
    if (QFileInfo(r.out).suffix().toLower() == QLatin1String("pdf")) {
        const Status st = PrintRosePage(model, rose, PrintTarget::pdf(r.out));
        if (!st.ok()) {
            printError(SaveFailedLine(r.out, st.error().message));
            return kExitFailure;
        }
        return kExitOk;
    }
    PainterSurface picture(r.width, r.height);
    // The surface is given the component's background colour before the first drawing call; set
    // afterwards, it would come too late for the drawing.
    picture.SetBackColor(rose.BgCol());
    DrawRosePicture(model, rose, picture);
    // The format is named outright, so Qt does not have to derive it from the file name.
    if (!picture.image().save(r.out, "PNG")) {
        printError(SaveFailedLine(r.out, QStringLiteral("the picture could not be written")));
        return kExitFailure;
    }
    return kExitOk;
}

// Constructing this constant at program start registers the command; runRose is called through the
// handler passed as the last argument. Unlike `series` and `stats`, it passes no AppKind and takes
// the constructor's default.
const RegisterCommand kRegister(
    QStringLiteral("rose"),
    QStringLiteral("wind roses by direction, by speed class or of a concentration (--table, --out, --trace)"),
    QStringLiteral("(--config PATH | --project DIR) --chan N --from T --to T [--interval MIN] [--kind K] "
                   "[--sectors K] [--classes B,...] [--value-chan N] [--stat S] [--min-count N] "
                   "(--table [--header] | --out FILE | --trace)\n") +
        QLatin1String(help::kConfig) + QLatin1String(help::kPeriod) +
        QStringLiteral(
            "  --kind K           frequency (default): intervals per sector; speed: per sector and speed\n"
            "                     class; concentration: a figure of --value-chan per sector\n"
            "  --sectors K        8, 12 (default), 16 or 36; sector 0 is centred on north, each sector\n"
            "                     holds its lower bound and not its upper one\n"
            "  --classes B,...    increasing speed class bounds in m/s (default 0.5,2,4,6,8); the last\n"
            "                     class is open upwards, a speed below the first bound counts in the first\n"
            "  --value-chan N     concentration: a channel of mean values (default: the first in ug/m3,\n"
            "                     else the first mean channel)\n"
            "  --stat S           concentration: mean (default), median, p90, p98 or max per sector;\n"
            "                     percentiles interpolate between the two nearest ranks\n"
            "  --min-count N      concentration: sectors with fewer intervals are drawn empty (default 3)\n"
            "  --table            print the table, tab-separated, numbers as %.17g: one line per sector\n"
            "                     (sector, centre, from, to, then count and percent; the class percents\n"
            "                     and their sum; or count, mean, median, p90, p98, max), then `classes`\n"
            "                     (speed), `calm` and `total`\n") +
        QLatin1String(help::kHeader) +
        QStringLiteral(
            "  --out FILE         the picture (.png) or its landscape A4 page (.pdf)\n"
            "  --trace            print the picture's drawing calls, one a line, as `trace` does\n"
            "  --width W --height H  picture size in pixels, 1..10000 (default 760 x 500)\n"
            "--chan names the wind direction channel; its speed channel (SpeedChan) gives the speeds.\n"
            "Intervals take part when direction, speed (and for concentration the value) all have a\n"
            "value, each aggregated as the line diagram does. Calm intervals (speed below 0.5) enter no\n"
            "sector; they are counted apart. Percentages are of all intervals taking part, calm included.\n"),
    runRose);

}  // namespace

}  // namespace lumivex::cli
