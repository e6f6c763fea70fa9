#pragma once

// The main of the benchmarks that draw or measure text: fonts need a GUI
// application (offscreen unless the environment names a platform). App is
// QGuiApplication, or QApplication where widgets are built. Arguments that
// neither Qt nor Google Benchmark knows end the run with 1.

#include <benchmark/benchmark.h>
#include <QtGlobal>

namespace lumivex::bench {

template <class App>
int runGuiBenchmarks(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    App app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

}  // namespace lumivex::bench
