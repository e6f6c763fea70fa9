// A full year of wind correction: channel 6 from channels 4 and 5 over all
// 527040 minutes of 2024, warm cache. The fsync of the new file is left out
// of the main figure (it measures the disk, not the program); the second
// benchmark shows it for comparison.
#include <benchmark/benchmark.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstring>

#include "data/correction.h"
#include "util/day_number.h"

namespace {

using namespace lumivex;

constexpr qint64 kMinutes2024 = 366 * 1440;

bool writeYear(const QString& path, double base) {
    QByteArray bytes(1024 + 8 * kMinutes2024, 'H');
    for (qint64 m = 0; m < kMinutes2024; ++m) {
        const double v =
            (m % 97 == 0) ? 0.0 : base + double(m % 1440) / 100.0;  // some places without measurement
        std::memcpy(bytes.data() + 1024 + 8 * m, &v, 8);
    }
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

void fullYearOfWind(benchmark::State& state, bool sync) {
    QTemporaryDir dir;
    const auto path = [&](int32_t chan, int year) {
        return dir.filePath(QStringLiteral("Kanal%1_%2.chn").arg(chan, 2, 10, QLatin1Char('0')).arg(year));
    };
    if (!dir.isValid() || !writeYear(path(4, 2024), 2.0) || !writeYear(path(5, 2024), 1.0) ||
        !writeYear(path(6, 2024), 0.0)) {
        state.SkipWithError("cannot write the fixture files");
        return;
    }
    CorrectionRequest request;
    request.kind = kCorrKindWind;
    request.factor = 1.25;
    request.timeFrom = dayNumberOf(2024, 1, 1, 0);
    request.timeTo = dayNumberOf(2024, 12, 31, 1439);
    request.channelPath = path;
    request.syncToDisk = sync;
    if (!runCorrection(request).ok()) {  // warms the cache
        state.SkipWithError("correction failed");
        return;
    }
    for (auto _ : state) {
        const Status s = runCorrection(request);
        if (!s.ok()) state.SkipWithError("correction failed");
    }
    state.SetBytesProcessed(state.iterations() * 3 * 8 * kMinutes2024);
}

void BM_CorrectionFullYearWind(benchmark::State& state) {
    fullYearOfWind(state, false);
}
void BM_CorrectionFullYearWindWithFsync(benchmark::State& state) {
    fullYearOfWind(state, true);
}

}  // namespace

BENCHMARK(BM_CorrectionFullYearWind)->Unit(benchmark::kMillisecond)->MinTime(0.5);
BENCHMARK(BM_CorrectionFullYearWindWithFsync)->Unit(benchmark::kMillisecond)->MinTime(0.5);

BENCHMARK_MAIN();
