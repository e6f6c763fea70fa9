// The printed diagram page of a year of minute values (525,600 rows) into a
// PDF, through the same printer surface a queue gets, and the value list of a
// day of minute rows of a project with 14 channel list entries (one printed
// value column, thirteen empty ones, as the list printer lays them out).
#include <benchmark/benchmark.h>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <cmath>

#include "data/value_list.h"
#include "drawing/diagram_print.h"
#include "printing/print_commands.h"
#include "printing/print_job.h"
#include "util/diag_data.h"

#include "gui_bench_main.h"

namespace {

using namespace lumivex;

constexpr int kYearRows = 525600;
constexpr double kStart = 45000;

const DiagData& yearOfMinutes() {
    static const DiagData d = [] {
        DiagData t;
        t.resize(kYearRows);
        for (int i = 0; i < kYearRows; ++i) {
            t.at(0, size_t(i)) = kStart + i / 1440.0;
            t.at(1, size_t(i)) = 10 + 5 * std::sin(i / 3000.0) + std::sin(i / 7.0);
            t.at(2, size_t(i)) = 99999900;
        }
        return t;
    }();
    return d;
}

void BM_PrintYearDiagramToPdf(benchmark::State& state) {
    QTemporaryDir dir;
    const DiagData& d = yearOfMinutes();
    LineDiagramSettings s;
    s.XLow = kStart;
    s.XHigh = kStart + 365;
    s.Y1Low = s.Y1High = kAutoYRange;
    s.Y1MinLow = 0.005;
    s.HeadLine = QStringLiteral("Jahr");
    for (auto _ : state) {
        auto job = PrintJob::open(PrintTarget::pdf(dir.filePath(QStringLiteral("year.pdf"))));
        auto r = PrintLineDiagram(job.value()->surface(), s, d, kYearRows, true);
        benchmark::DoNotOptimize(r.ok());
        if (!job.value()->finish().ok()) state.SkipWithError("PDF not written");
    }
    state.SetItemsProcessed(state.iterations() * kYearRows);
    // The page's size on disk; the curve reduced to the device's pixel
    // columns keeps it under 400 KB (every segment made it 2.8 MB).
    const qint64 bytes = QFileInfo(dir.filePath(QStringLiteral("year.pdf"))).size();
    state.counters["pdf_bytes"] = double(bytes);
    if (bytes > 400 * 1024) state.SkipWithError("the year's page is larger than 400 KB");
}
BENCHMARK(BM_PrintYearDiagramToPdf)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_PrintDayOfMinuteRowsAsList(benchmark::State& state) {
    QTemporaryDir dir;
    ValueList list;
    list.clearRows(1, 15);
    for (int i = 0; i < 1440; ++i) list.appendRow(kStart + i / 1440.0, 2.5 + i / 7.0);
    const ListPrintJob job{QStringLiteral("Liste"), 14, {QStringLiteral("WG [m/s]")}};
    for (auto _ : state) {
        const Status st =
            PrintListTo(job, ValueListRows(list), PrintTarget::pdf(dir.filePath(QStringLiteral("list.pdf"))));
        if (!st.ok()) state.SkipWithError("PDF not written");
    }
    state.SetItemsProcessed(state.iterations() * 1440);
}
BENCHMARK(BM_PrintDayOfMinuteRowsAsList)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    return lumivex::bench::runGuiBenchmarks<QGuiApplication>(argc, argv);
}
