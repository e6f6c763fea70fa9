/*
 * Prints the checked batch rows as diagrams into a single print job. BatchPrintTo opens the job
 * and wraps its drawing surface in a host object, then leaves the loop to RunBatch. For each
 * printed row the run calls back twice: first to load the series into env, then to draw what env
 * holds on the surface, so the two calls must keep that order. The job's status keeps the earliest
 * error of opening, running and finishing.
 */
#include "data/series_builders.h"
#include "diagram/polar_sys.h"
#include "printing/print_commands.h"
#include "series/series_appliers.h"

namespace lumivex {

namespace {

class DiagramBatchHost : public BatchRunHost {
public:
    DiagramBatchHost(SeriesEnv& env, DrawingSurface& printer, const std::function<void(int, int)>& progress)
        : m_env(env), m_printer(printer), m_progress(progress) {}

    void setProgressMaximum(int max) override {
        m_max = max;
        // The value -1 marks a call that only announces the maximum; the steps RunBatch reports
        // later are 1 or higher.
        if (m_progress) m_progress(m_max, -1);
    }
    void setProgressValue(int value) override {
        if (m_progress) m_progress(m_max, value);
    }
    // The builder returns values and its applier calls no setter that can
    // fail, so a load always succeeds.
    Status loadChanDiagram(const BatchDiagramRequest& r) override {
        DisplaySettings settings;
        settings.intervalText = r.intervalText;
        settings.autoScale = r.autoScale;
        settings.manualRange = ValueRange{r.yLow, r.yHigh};
        settings.showMean = r.showMean;
        settings.givenLimits = LimitValues{r.limit1, r.limit2};
        settings.showLimits = r.showLimits;
        LoadChanDiagram(m_env, ChanDiagramArgs{r.chan, r.start, r.end, r.intervalMinutes, settings});
        return {};
    }
    Status printDiag(bool lastPage) override { return m_env.KS.PrintDiag(&m_printer, lastPage); }

private:
    SeriesEnv& m_env;
    DrawingSurface& m_printer;
    // Held by reference, so the caller's function must outlive the host. It may be empty, which is
    // why both setters test it before calling.
    const std::function<void(int, int)>& m_progress;
    int m_max = 0;
};

}  // namespace

BatchPrintResult BatchPrintTo(SeriesEnv& env, const PrintChannelArray& channels,
                              const std::vector<BatchRowState>& rows, double start, double end,
                              const QLocale& locale, const PrintTarget& target,
                              const std::function<void(int, int)>& progress) {
    BatchPrintResult res;
    auto job = PrintJob::open(target);
    if (!job) {
        res.job = job.error();
        res.run.outcome = BatchRunOutcome::Failed;
        return res;
    }
    DiagramBatchHost host(env, job.value()->surface(), progress);
    res.run = RunBatch(channels, rows, start, end, locale, host);
    if (res.run.outcome == BatchRunOutcome::Failed && !res.run.failure.ok()) res.job = res.run.failure;
    // The job is finished after every outcome, also when the run stopped early or had nothing to
    // do. An error from here is reported only if no step failed before it.
    const Status finished = job.value()->finish();
    if (res.job.ok()) res.job = finished;
    return res;
}

}  // namespace lumivex
