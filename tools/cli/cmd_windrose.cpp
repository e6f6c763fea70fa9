// lumivex-cli windrose (--config PATH | --project DIR) --chan N --from T --to T
//                      [--interval MIN] (--out FILE.png|.jpg|.bmp | --trace) [--width W --height H]
// Draws the wind rose of a wind-direction channel as the viewer's "Windrose"
// window shows it (one speed/direction pair per interval of the period) and
// saves it through the component's picture export. Default size 600 x 500.
// --trace prints the drawing calls of the polar diagram instead, one a line
// in the format of `lumivex-cli trace`.
#include "cli_config.h"
#include "cli_help.h"
#include "cli_options.h"
#include "cli_registry.h"
#include "data/wind_rose_series.h"
#include "diagram/polar_sys.h"
#include "diagram/polar_sys_picture.h"
#include "drawing/painter_surface.h"
#include "drawing/recording_surface.h"
#include "series/wind_rose_fill.h"
#include "series_request.h"
#include "util/diag_data.h"
#include "util/save_failure.h"

namespace lumivex::cli {

namespace {

// The component's window in a run without windows: a picture of a fixed
// size, repaints done by the export itself.
class PictureHost : public PolarSysHost {
public:
    PictureHost(int w, int h) : m_picture(w, h) {}
    DrawingSurface* Picture() override { return &m_picture; }
    PainterSurface& picture() { return m_picture; }
    void RequestRepaint() override {}
    void PictureChanged() override {}
    void SetBackgroundColor(int color) override { m_picture.SetBackColor(color); }
    void PropertyChanged(const char*) override {}
    bool IsEnabled() const override { return true; }
    void SetEnabled(bool) override {}
    bool IsVisible() const override { return true; }
    void SetVisible(bool) override {}

private:
    PainterSurface m_picture;
};

int runWindrose(const QStringList& args) {
    Options opts(
        args,
        seriesCommandOptions({QStringLiteral("out"), QStringLiteral("width"), QStringLiteral("height")}),
        withAcrossYears({QStringLiteral("trace")}));
    QString out;
    const bool trace = opts.has(QStringLiteral("trace"));
    int width = 600, height = 500;
    SeriesRequest req;
    LoadedConfig loaded;
    const int rc = openChannelPeriod(opts, req, loaded, [&](Options& o) {
        out = o.value(QStringLiteral("out"));
        if (o.ok() && trace && o.has(QStringLiteral("out")))
            o.fail(QStringLiteral("--out and --trace exclude each other"));
        if (o.ok() && !trace && out.isEmpty()) o.fail(QStringLiteral("--out FILE or --trace is required"));
        width = o.integer(QStringLiteral("width")).value_or(width);
        height = o.integer(QStringLiteral("height")).value_or(height);
        if (o.ok() && (width < 1 || width > 10000 || height < 1 || height > 10000))
            o.fail(QStringLiteral("--width and --height must lie in 1..10000"));
    });
    if (rc != kExitOk) return rc;
    if (!IsWindDirectionChannel(loaded.pd, req.chan)) {
        printError(QStringLiteral("--chan %1 is no wind-direction channel of a project").arg(req.chan));
        return kExitUsage;
    }
    if (!checkChannelFile(loaded.pd, req.chan, req.start)) return kExitFailure;
    if (!trace && !checkOutputPath(QStringLiteral("out"), out)) return kExitFailure;

    const Result<WindRoseSeries> series =
        BuildWindRoseSeries(loaded.pd, req.chan, req.start, req.end, req.interval, loaded.ReadAcrossYears);
    DiagData data;
    if (trace) {
        // The component without a window, drawn once on a recording surface
        // of the picture's size.
        PolarSys rose(data);
        rose.setFrameColor(loaded.pd.FrameColor);
        rose.setHeadTextColor(loaded.pd.HeadTextColor);
        FillWindRose(rose, series.value(), req.start, req.end);
        RecordingSurface pb(width, height);
        rose.Paint(pb);
        printOut(pb.traceText());
        return kExitOk;
    }
    PictureHost host(width, height);
    PolarSys rose(data, &host);
    rose.setFrameColor(loaded.pd.FrameColor);
    rose.setHeadTextColor(loaded.pd.HeadTextColor);
    FillWindRose(rose, series.value(), req.start, req.end);
    rose.Paint(host.picture());
    const Status saved = SavePicture(rose, out);
    if (!saved.ok()) {
        printError(SaveFailedLine(out, saved.error().message));
        return kExitFailure;
    }
    return kExitOk;
}

const RegisterCommand kRegister(
    QStringLiteral("windrose"),
    QStringLiteral("draw the wind rose of a wind-direction channel (--out FILE.png, or --trace)"),
    QStringLiteral("(--config PATH | --project DIR) --chan N --from T --to T [--interval MIN] (--out FILE | "
                   "--trace)\n") +
        QLatin1String(help::kConfig) + QLatin1String(help::kPeriod) +
        QStringLiteral("  --out FILE         the picture: .png, .jpg or .bmp\n"
                       "  --trace            print the drawing calls, one a line, as `trace` does, instead\n"
                       "                     of writing a picture\n"
                       "  --width W --height H  picture size in pixels, 1..10000 (default 600 x 500)\n"),
    runWindrose);

}  // namespace

}  // namespace lumivex::cli
