/*
 * Carries one diagram load from a channel source to the diagram component. LoadChanDiagram and
 * LoadStationDiagram only open their source and form a request; both end in LoadDiagram, which
 * settles the settings, has BuildDiagram compute into KS's own table and hands the returned
 * DiagramSeries to ApplyDiagramSeries. The table is thus filled before its column count and axes
 * reach KS, and KS stays hidden in between.
 */
#include "series/series_appliers.h"

#include "config/program_data.h"
#include "data/channel_source.h"
#include "data/series_builders.h"
#include "data/source_kinds.h"
#include "diagram/polar_sys.h"

namespace lumivex {

namespace {

// The diagram loads show KS again on every way out.
class ShowAgain {
public:
    // Hiding and showing are tied to the object's lifetime, so an early return or an exception
    // shows KS too. Copying is deleted because a copy's destructor would show KS while the load is
    // still running.
    explicit ShowAgain(PolarSys& ks) : m_ks(ks) { m_ks.setVisible(false); }
    ~ShowAgain() { m_ks.setVisible(true); }
    ShowAgain(const ShowAgain&) = delete;
    ShowAgain& operator=(const ShowAgain&) = delete;

private:
    PolarSys& m_ks;
};

}  // namespace

DisplaySettings WindowDisplaySettings(const DiagramSettingsSource& window) {
    DisplaySettings s;
    s.intervalText = window.selectedIntervalText();
    s.autoScale = window.autoScaleSelected();
    s.manualRange = window.manualRange();
    s.showMean = window.meanLineChecked();
    s.narrowWhenSparse = true;
    return s;
}

// A field the builder left unset leaves KS's present value alone, so a result that carries just a
// headline changes nothing else.
void ApplyDiagramSeries(PolarSys& KS, const DiagramSeries& r) {
    if (r.limitLines) {
        KS.setHilfslinie1(r.limitLines->limit1);
        KS.setHilfslinie2(r.limitLines->limit2);
    }
    if (r.range) {
        KS.setY1Low(r.range->low);
        KS.setY1High(r.range->high);
    }
    if (r.showMean) KS.setShowMittel(*r.showMean);
    if (r.axis) {
        KS.setXLow(r.axis->start);
        KS.setXHigh(r.axis->end);
    }
    if (r.headLine) KS.setHeadLine(*r.headLine);
    if (r.channelKnown) {
        KS.setHeadLine2(r.headLine2);
        KS.setEinheit(r.unit);
        if (r.hasDirections) {
            KS.setRichtungRaus(r.dirOut);
            KS.setRichtungRein(r.dirIn);
        }
        KS.setY1MinLow(r.yMinLow);
    }
    if (r.tableFilled) KS.SetArray(static_cast<int32_t>(r.columns));
}

DiagramSeries LoadDiagram(SeriesEnv& env, const ChannelSource& source, const ChannelRequest& request,
                          const std::optional<DisplaySettings>& given) {
    const ChannelConventions& conv = source.conventions();
    // Leaves before ShowAgain exists, so KS is neither hidden nor cleared and keeps its diagram.
    if (conv.loadsNothingWithoutChannels && source.channels().empty()) return {};
    PolarSys& KS = env.KS;
    const ShowAgain showAgain(KS);
    std::optional<DisplaySettings> settings = given;
    if (!settings && env.window) settings = WindowDisplaySettings(*env.window);
    // Nothing to build: no settings to build with, or the window's load of a
    // channel the source does not know.
    if (!settings || (!given && !source.info(request.chan))) {
        DiagramSeries none;
        if (settings) none.intervalText = settings->intervalText;
        if (conv.clearsUnbuiltDiagram) {
            KS.Clear();
            if (conv.hasHeadLineWithoutChannel) none.headLine = conv.headLineWithoutChannel;
            ApplyDiagramSeries(KS, none);
        }
        return none;
    }
    KS.Clear();
    const DiagramSeries r = BuildDiagram(source, request, *settings, KS.diagData());
    // Runs before ApplyDiagramSeries, so limit lines carried by the result itself are set after
    // those the window derives from its boxes.
    if (r.channelLimits && env.window)
        env.window->setLimitTexts(r.channelLimits->limit1, r.channelLimits->limit2);
    ApplyDiagramSeries(KS, r);
    return r;
}

DiagramSeries LoadChanDiagram(SeriesEnv& env, const ChanDiagramArgs& args) {
    const ChannelRequest request{args.chan, Period{args.start, args.end}, args.interval, env.acrossYears};
    return LoadDiagram(env, *OpenProjectSource(env.pd), request, args.settings);
}

void LoadStationDiagram(SeriesEnv& env, DayNumber start, DayNumber end, int32_t chanIndex, int32_t interval) {
    // The false keeps a station period from reading across years, whatever env.acrossYears says.
    LoadDiagram(env, *OpenStationSource(env.pd),
                ChannelRequest{chanIndex, Period{start, end}, interval, false});
}

}  // namespace lumivex
