#include "data/series_builders.h"
#include "series/series_appliers.h"
#include "diagram/diagram_error.h"
#include "diagram/polar_sys.h"
#include "diagram/polar_sys_print.h"
#include "printing/print_commands.h"

namespace lumivex {

namespace {

class DiagramBatchHost : public BatchRunHost {
public:
    DiagramBatchHost(SeriesEnv& env, const std::function<void(int, int)>& progress) : m_env(env), m_progress(progress) {}

    void setProgressMaximum(int max) override {
        m_max = max;
        if (m_progress) m_progress(m_max, -1);
    }
    void setProgressValue(int value) override {
        if (m_progress) m_progress(m_max, value);
    }
    bool loadChanDiagram(const BatchDiagramRequest& r) override {
        try {
            DisplaySettings settings;
            settings.intervalText = r.intervalText;
            settings.autoScale = r.autoScale;
            settings.manualRange = ValueRange{r.yLow, r.yHigh};
            settings.showMean = r.showMean;
            settings.givenLimits = LimitValues{r.limit1, r.limit2};
            settings.showLimits = r.showLimits;
            LoadChanDiagram(m_env, ChanDiagramArgs{r.chan, r.start, r.end, r.intervalMinutes, settings});
        } catch (const DiagramError&) {
            return false;
        }
        return true;
    }
    bool printDiag(bool lastPage) override {
        m_env.KS.PrintDiag(lastPage);
        return LastDiagramPrintError().code == 0;
    }

private:
    SeriesEnv& m_env;
    const std::function<void(int, int)>& m_progress;
    int m_max = 0;
};

}  // namespace

BatchPrintResult BatchPrintTo(SeriesEnv& env, const PrintChannelArray& channels, const std::vector<BatchRowState>& rows,
                              double start, double end, const QLocale& locale, const PrintTarget& target,
                              const std::function<void(int, int)>& progress) {
    BatchPrintResult res;
    auto job = PrintJob::open(target);
    if (!job) {
        res.job = job.error();
        res.run.outcome = BatchRunOutcome::Failed;
        return res;
    }
    DiagramBatchHost host(env, progress);
    {
        DiagramPrinterScope scope(job.value()->surface());
        res.run = RunBatch(channels, rows, start, end, locale, host);
    }
    if (res.run.outcome == BatchRunOutcome::Failed && LastDiagramPrintError().code != 0)
        res.job = LastDiagramPrintError();
    const Status finished = job.value()->finish();
    if (res.job.ok()) res.job = finished;
    return res;
}

}  // namespace lumivex
