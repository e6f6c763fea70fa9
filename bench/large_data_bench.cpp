// Repeated loads of a large data set (written by lumivex-largedata, see
// scripts/large-data.sh; the folder is named by LUMIVEX_LARGE_DATA): a full
// year of project channels at every interval through the diagram and list
// builders, and a station's full year as list, each loaded ten times into the
// same table, as the viewer does when the user selects the channel again.
// Counters: load1_ms (the first load), load10_ms (the tenth), slowest_ms and
// fastest_ms of the ten, and ratio = load10_ms / load1_ms.
#include <benchmark/benchmark.h>

#include <QString>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <vector>

#include "config/read_cfg.h"
#include "data/series_builders.h"
#include "data/value_list.h"
#include "diagram/polar_sys.h"
#include "series/series_appliers.h"
#include "util/day_number.h"
#include "util/diag_data.h"

namespace {

using namespace lumivex;

constexpr int kLoads = 10;
constexpr int kYear = 2020;  // a leap year of the project (527,040 minutes)
constexpr int kStationYear = 2024;

QString dataFolder() {
    const char* env = std::getenv("LUMIVEX_LARGE_DATA");
    return env ? QString::fromLocal8Bit(env) : QString();
}

class Settings : public DiagramSettingsSource {
public:
    QString selectedIntervalText() const override { return QStringLiteral("1 Minute"); }
    bool autoScaleSelected() const override { return true; }
    bool meanLineChecked() const override { return false; }
    ValueRange manualRange() const override { return {0, 100}; }
    void setLimitTexts(double, double) override {}
};

// Runs load ten times and reports the times of the first and the tenth.
void timeLoads(benchmark::State& state, const std::function<void()>& load) {
    std::vector<double> ms;
    for (auto _ : state) {
        ms.clear();
        for (int i = 0; i < kLoads; ++i) {
            const auto t0 = std::chrono::steady_clock::now();
            load();
            ms.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
        }
    }
    state.counters["load1_ms"] = ms.front();
    state.counters["load10_ms"] = ms.back();
    state.counters["slowest_ms"] = *std::max_element(ms.begin(), ms.end());
    state.counters["fastest_ms"] = *std::min_element(ms.begin(), ms.end());
    state.counters["ratio"] = ms.back() / ms.front();
}

bool readConfig(ProgramData& pd, const QString& file, ValueList* columns = nullptr) {
    ChannelListRecorder selChan;
    ListViewColumnsRecorder lView;
    ConfSinks sinks;
    sinks.selChan = &selChan;
    sinks.lView = &lView;
    if (!readConf(pd, sinks, file).ok() || pd.ChanCount < 1) return false;
    if (columns) {
        columns->removeAllColumnsAndRows();
        for (const auto& c : lView.columns) columns->addColumn(c.text, c.key, c.width);
    }
    return true;
}

void BM_ProjectYear(benchmark::State& state) {
    const int chan = static_cast<int>(state.range(0));
    const int interval = static_cast<int>(state.range(1));
    const bool list = state.range(2) != 0;
    ProgramData pd;
    if (dataFolder().isEmpty() || !readConfig(pd, dataFolder() + QStringLiteral("/Projekt/ZEK.ini"))) {
        state.SkipWithError("LUMIVEX_LARGE_DATA does not name a folder written by lumivex-largedata");
        return;
    }
    const DayNumber start = static_cast<DayNumber>(dayNumberOf(kYear, 1, 1));
    const DayNumber end = static_cast<DayNumber>(dayNumberOf(kYear + 1, 1, 1)) - 1.0 / 1440;
    DiagData table;
    PolarSys KS(table);
    Settings window;
    SeriesEnv env{pd, KS, &window};
    PlainValueListSink sink;
    size_t count = 0;
    timeLoads(state, [&] {
        if (list) {
            LoadChanList(pd, sink, chan, start, end, interval, false);
            count = sink.list.rowCount();
        } else {
            LoadChanDiagram(env, ChanDiagramArgs{chan, start, end, interval, {}});
            count = static_cast<size_t>(KS.mDataCount());
        }
    });
    state.counters["rows"] = static_cast<double>(count);
    if (count == 0) state.SkipWithError("the load gave nothing");
}

void BM_StationYearList(benchmark::State& state) {
    ProgramData pd;
    PlainValueListSink sink;
    if (dataFolder().isEmpty() ||
        !readConfig(pd, dataFolder() + QStringLiteral("/Station/WELKAN.CFG"), &sink.list)) {
        state.SkipWithError("LUMIVEX_LARGE_DATA does not name a folder written by lumivex-largedata");
        return;
    }
    const DayNumber start = static_cast<DayNumber>(dayNumberOf(kStationYear, 1, 1));
    const DayNumber end = static_cast<DayNumber>(dayNumberOf(kStationYear + 1, 1, 1)) - 1.0 / 1440;
    timeLoads(state, [&] { FillListTrop(pd, sink, start, end, 1); });
    state.counters["rows"] = static_cast<double>(sink.list.rowCount());
    if (sink.list.rowCount() == 0) state.SkipWithError("the load gave nothing");
}

void projectArgs(benchmark::internal::Benchmark* b) {
    for (int list : {0, 1})
        for (int chan : {1, 8, 9})
            for (int interval : {1, 5, 10, 15, 60, 1440}) b->Args({chan, interval, list});
    b->ArgNames({"chan", "interval", "list"})->Iterations(1)->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_ProjectYear)->Apply(projectArgs);
BENCHMARK(BM_StationYearList)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
