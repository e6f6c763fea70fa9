// The default Sammeldruck over a year: the ten preset rows of a project at
// "1 Minute", a year of noisy minutes each, printed as one PDF job. With the
// curves reduced to the device's pixel columns the file stays under 4 MB
// (every segment made it about 21 MB).
#include <benchmark/benchmark.h>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLocale>
#include <QTemporaryDir>
#include <cmath>
#include <random>

#include "config/program_data.h"
#include "diagram/polar_sys.h"
#include "printing/print_commands.h"
#include "series/series_appliers.h"
#include "util/day_number.h"
#include "util/diag_data.h"

#include "gui_bench_main.h"
#include "year_file.h"

namespace {

using namespace lumivex;

constexpr int64_t kYearMinutes = 365 * 1440;

// A one-year project on disk, built whole by the constructor: the settings, the data folder and a
// minute file for each preset channel. The QTemporaryDir member owns the files, so they last
// exactly as long as the Project does.
struct Project {
    QTemporaryDir dir;
    ProgramData pd;
    Project() {
        pd.ConfType = 1;
        pd.ConfFolder = dir.path() + QStringLiteral("/");
        pd.DataFolder = QStringLiteral("Daten\\");
        // Channel numbers index this table directly, so 15 channels take 16 entries with entry 0
        // left over; a preset number above 15 would write past the end.
        pd.IniChan.resize(16);
        pd.ChanCount = 15;
        QDir().mkpath(dir.filePath(QStringLiteral("Daten")));
        // The fixed seed gives the same values on each run, which keeps the PDF size comparable
        // with the limit checked after the loop.
        std::mt19937_64 rng(7);
        std::uniform_real_distribution<double> u(0, 1);
        std::vector<double> minutes(kYearMinutes);
        for (int n : kPresetPrintChannels) {
            // A 0 in the preset list gets neither a definition nor a file.
            if (n == 0) continue;
            pd.IniChan[size_t(n)] = ChanDef{QStringLiteral("µg/m³"),
                                            QStringLiteral("K%1").arg(n),
                                            QStringLiteral("Kanal %1").arg(n),
                                            1,
                                            0,
                                            {},
                                            {},
                                            50,
                                            40};
            // About one minute in a hundred is 0.0, a place without measurement. The rest follow a
            // daily sine plus noise between 10 and 60: minute 360 is at the crest, 30 + 20 = 50,
            // plus up to 10.
            for (int64_t m = 0; m < kYearMinutes; ++m)
                minutes[size_t(m)] =
                    u(rng) < 0.01 ? 0.0 : 30 + 20 * std::sin(m * 6.283185307 / 1440) + 10 * u(rng);
            // The number is padded to two digits, so channel 4 gives Kanal04_2025.chn; the year
            // must match the period printed below.
            bench::writeYear(
                dir.filePath(QStringLiteral("Daten/Kanal%1_2025.chn").arg(n, 2, 10, QLatin1Char('0'))),
                minutes);
        }
    }
};

void BM_BatchYearOfTenRows(benchmark::State& state) {
    // Static, so the files are written once, before the timed loop, and kept if the function is
    // called again.
    static Project project;
    const QLocale locale;
    const PrintChannelArray channels = BatchChannelsFor(project.pd);
    const std::vector<BatchRowState> rows = PresetBatchRows(project.pd, channels, locale);
    const double start = double(dayNumberOf(2025, 1, 1)), end = double(dayNumberOf(2026, 1, 1));
    const QString file = project.dir.filePath(QStringLiteral("batch.pdf"));
    for (auto _ : state) {
        // Each pass starts with an empty table; KS is built on data, so data has to be declared
        // first.
        DiagData data;
        PolarSys KS(data);
        SeriesEnv env{project.pd, KS, nullptr};
        const BatchPrintResult r =
            BatchPrintTo(env, channels, rows, start, end, locale, PrintTarget::pdf(file));
        if (!r.job.ok() || r.run.pages != 10) state.SkipWithError("the batch did not print its ten pages");
    }
    // Each pass writes to the same path, so this is the size of the last pass's file.
    const qint64 bytes = QFileInfo(file).size();
    state.counters["pdf_bytes"] = double(bytes);
    if (bytes > 4 * 1024 * 1024) state.SkipWithError("the batch's PDF is larger than 4 MB");
}
BENCHMARK(BM_BatchYearOfTenRows)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    return lumivex::bench::runGuiBenchmarks<QGuiApplication>(argc, argv);
}
