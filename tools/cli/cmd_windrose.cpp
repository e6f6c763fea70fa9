// lumivex-cli windrose (--config PATH | --project DIR) --chan N --from T --to T
//                      [--interval MIN] --out FILE.png|.jpg|.bmp [--width W --height H]
// Draws the wind rose of a wind-direction channel as the viewer's "Windrose"
// window shows it (one speed/direction pair per interval of the period) and
// saves it through the component's picture export. Default size 600 x 500.
#include "cli_config.h"
#include "cli_options.h"
#include "cli_registry.h"
#include "data/channel_file.h"
#include "data/wind_rose_series.h"
#include "diagram/polar_sys.h"
#include "diagram/polar_sys_picture.h"
#include "drawing/painter_surface.h"
#include "series_request.h"
#include "util/diag_data.h"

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
    std::set<QString> valued(kConfigOptions.begin(), kConfigOptions.end());
    valued.insert(kSeriesOptions.begin(), kSeriesOptions.end());
    valued.insert({QStringLiteral("out"), QStringLiteral("width"), QStringLiteral("height")});
    Options opts(args, valued, {});
    SeriesRequest req;
    if (opts.ok()) readSeriesRequest(opts, req);
    const QString out = opts.value(QStringLiteral("out"));
    if (opts.ok() && out.isEmpty()) opts.fail(QStringLiteral("--out FILE is required"));
    const int width = opts.integer(QStringLiteral("width")).value_or(600);
    const int height = opts.integer(QStringLiteral("height")).value_or(500);
    if (opts.ok() && (width < 1 || width > 10000 || height < 1 || height > 10000))
        opts.fail(QStringLiteral("--width and --height must lie in 1..10000"));
    if (!opts.ok()) {
        printError(opts.error());
        return kExitUsage;
    }
    LoadedConfig loaded;
    if (const int rc = loadConfig(opts, loaded); rc != kExitOk) return rc;
    if (!checkListedChannel(loaded, req.chan)) return kExitUsage;
    if (!IsWindDirectionChannel(loaded.pd, req.chan)) {
        printError(QStringLiteral("--chan %1 is no wind-direction channel of a project").arg(req.chan));
        return kExitUsage;
    }
    const QString file = ChannelFilePath(loaded.pd, req.chan, req.start);
    if (!FileExists(file)) {
        printError(QStringLiteral("no data file %1").arg(file));
        return kExitFailure;
    }

    const std::optional<WindRoseSeries> series =
        BuildWindRoseSeries(loaded.pd, req.chan, req.start, req.end, req.interval);
    DiagData data;
    PictureHost host(width, height);
    PolarSys rose(data, &host);
    rose.setFrameColor(loaded.pd.FrameColor);
    rose.setHeadTextColor(loaded.pd.HeadTextColor);
    FillWindRose(rose, *series, req.start, req.end);
    rose.Paint(host.picture());
    const Status saved = SavePicture(rose, out);
    if (!saved.ok()) {
        printError(QStringLiteral("%1: %2").arg(out, saved.error().message.trimmed()));
        return kExitFailure;
    }
    return kExitOk;
}

const RegisterCommand kRegister(
    QStringLiteral("windrose"),
    QStringLiteral("draw the wind rose of a wind-direction channel (--out FILE.png)"), runWindrose);

}  // namespace

}  // namespace lumivex::cli
