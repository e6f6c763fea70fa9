#include "series/series_appliers.h"

#include "config/program_data.h"
#include "data/series_builders.h"
#include "diagram/polar_sys.h"

namespace lumivex {

namespace {

// The diagram loads show KS again on every way out.
class ShowAgain {
public:
    explicit ShowAgain(PolarSys& ks) : m_ks(ks) { m_ks.setVisible(false); }
    ~ShowAgain() { m_ks.setVisible(true); }
    ShowAgain(const ShowAgain&) = delete;
    ShowAgain& operator=(const ShowAgain&) = delete;

private:
    PolarSys& m_ks;
};

bool knownProjectChannel(const ProgramData& pd, int32_t chan) {
    return chan >= 0 && static_cast<size_t>(chan) < pd.IniChan.size();
}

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

DiagramSeries LoadChanDiagram(SeriesEnv& env, const ChanDiagramArgs& args) {
    PolarSys& KS = env.KS;
    const ShowAgain showAgain(KS);
    if (!args.settings && !env.window) return {};
    const DisplaySettings settings = args.settings ? *args.settings : WindowDisplaySettings(*env.window);
    // The window's load of a channel it does not know leaves KS as it is.
    if (!args.settings && !knownProjectChannel(env.pd, args.chan)) {
        DiagramSeries none;
        none.intervalText = settings.intervalText;
        return none;
    }
    KS.Clear();
    const DiagramSeries r = BuildChanDiagram(env.pd, args.chan, Period{args.start, args.end}, args.interval,
                                             env.acrossYears, settings, KS.diagData());
    if (r.channelLimits && env.window)
        env.window->setLimitTexts(r.channelLimits->limit1, r.channelLimits->limit2);
    ApplyDiagramSeries(KS, r);
    return r;
}

void LoadStationDiagram(SeriesEnv& env, DayNumber start, DayNumber end, int32_t chanIndex, int32_t interval) {
    const ProgramData& pd = env.pd;
    PolarSys& KS = env.KS;
    if (pd.ChanCount < 1) return;
    const ShowAgain showAgain(KS);
    KS.Clear();
    if (!env.window) {
        KS.setHeadLine(pd.HeadText);
        return;
    }
    const DisplaySettings settings = WindowDisplaySettings(*env.window);
    ApplyDiagramSeries(
        KS, BuildStationDiagram(pd, chanIndex, Period{start, end}, interval, settings, KS.diagData()));
}

}  // namespace lumivex
