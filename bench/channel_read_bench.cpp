// Reading minute values from a yearly channel file: one read of a whole
// span against one read per minute, and the configuration readers on a
// project database.
#include <benchmark/benchmark.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <vector>

#include "config/open_project.h"
#include "config/read_cfg.h"
#include "data/channel_file.h"

namespace {

using namespace lumivex;

constexpr int64_t kYearMinutes = 365 * 1440;

const QString& yearFile() {
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString p = dir.filePath(QStringLiteral("Kanal04_2023.chn"));
        QByteArray bytes(1024 + 8 * kYearMinutes, '\0');
        for (int64_t m = 0; m < kYearMinutes; ++m)
            qToLittleEndian<double>(static_cast<double>(m % 97), bytes.data() + 1024 + 8 * m);
        QFile f(p);
        if (f.open(QIODevice::WriteOnly)) f.write(bytes);
        return p;
    }();
    return path;
}

// A period of state.range(0) minutes read with one call.
void BM_ReadMinutesSpan(benchmark::State& state) {
    const QString& path = yearFile();
    const int64_t n = state.range(0);
    std::vector<double> buffer(static_cast<size_t>(n));
    for (auto _ : state) {
        ReadMinutes(path, kFirstValuePlace, buffer.data(), n);
        benchmark::DoNotOptimize(buffer.data());
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_ReadMinutesSpan)->Arg(1440)->Arg(31 * 1440)->Arg(kYearMinutes)->Unit(benchmark::kMillisecond);

// The same day read one interval block of 15 minutes at a time.
void BM_ReadMinutesPerBlock(benchmark::State& state) {
    const QString& path = yearFile();
    double block[15];
    for (auto _ : state) {
        for (int64_t m = 0; m < 1440; m += 15) ReadMinutes(path, kFirstValuePlace + 8 * m, block, 15);
        benchmark::DoNotOptimize(block);
    }
    state.SetItemsProcessed(state.iterations() * 1440);
}
BENCHMARK(BM_ReadMinutesPerBlock)->Unit(benchmark::kMillisecond);

// ReadIni of a project ini with 200 channels.
void BM_ReadIni(benchmark::State& state) {
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ZEK.ini"));
    {
        QByteArray text = "PROJEKTNAME=Bench\r\nZEITVON=01.01.2023 00:00\r\nZEITBIS=31.12.2023 23:59\r\n";
        for (int n = 1; n <= 200; ++n)
            text += "CHAN" + QByteArray::number(n) + "|Kanal " + QByteArray::number(n) +
                    "|m/s|0|0|1|60|0|100|1|0|1|K" + QByteArray::number(n) + "\r\nKGW" +
                    QByteArray::number(n) + "|10|20\r\n";
        QFile f(path);
        if (f.open(QIODevice::WriteOnly)) f.write(text);
    }
    ProgramData pd;
    ChannelListRecorder list;
    for (auto _ : state) {
        ReadIni(pd, ConfSinks{&list, nullptr, nullptr}, path);
        benchmark::DoNotOptimize(pd.ChanCount);
    }
}
BENCHMARK(BM_ReadIni)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
