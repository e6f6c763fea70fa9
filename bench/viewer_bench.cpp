// The viewer's speed: from LoadData to the diagram painted (a year and a day
// at one minute) and to the value list showing (a year at one minute).
//
// The figure "process start to project selection shown" is taken from
// outside, with the real program on a virtual screen (see the viewer's note).
#include <benchmark/benchmark.h>

#include "config/program_data.h"
#include "data/channel_file.h"
#include "diagram/polar_sys.h"
#include "ui/main_window/main_window.h"
#include "ui/project_selection/form1.h"
#include "ui/widgets/polar_sys_widget.h"
#include "util/day_number.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTreeView>
#include <QtEndian>
#include <cmath>
#include <memory>

#include "gui_bench_main.h"

namespace lumivex {
namespace {

constexpr int kYear = 2023;  // 525,600 minutes

void writeFile(const QString& path, const QByteArray& content) {
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    if (f.open(QIODevice::WriteOnly)) f.write(content);
}

// A year of minute values: a daily cycle with noise and a few gaps.
QByteArray yearFile(double base, double amplitude, unsigned seed) {
    const int64_t minutes = 525600;
    QByteArray bytes(static_cast<qsizetype>(kChannelHeaderSize + 8 * minutes), '\0');
    unsigned x = seed;
    for (int64_t m = 0; m < minutes; ++m) {
        x = x * 1664525u + 1013904223u;
        const double noise = (x >> 8) / 16777216.0 - 0.5;
        double v = base + amplitude * std::sin(2 * M_PI * (m % 1440) / 1440.0) + amplitude * 0.3 * noise;
        if (m % 50000 < 30) v = 0;  // no measurement
        qToLittleEndian(v, bytes.data() + kChannelHeaderSize + 8 * m);
    }
    return bytes;
}

// One project database in a temporary folder, the viewer started on it and
// the dust channel selected.
struct Viewer {
    Viewer() {
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        const QString root = tmp.path();
        writeFile(root + "/ZEK.ini", "");
        const QString p = root + "/Data/Jahr/";
        writeFile(p + "ZEK.ini",
                  "PROJEKTNAME=Jahr\r\nSTANDORT=Feld\r\nGERAETNUMMER=1\r\n"
                  "ZEITVON=01.01.2023 00:00\r\nZEITBIS=02.01.2023 00:00\r\n"
                  "CHAN1|Staub|ug/m3|3|4|5|6|7|8|1|0|11|ST\r\nKGW1|50|40\r\n");
        writeFile(p + ChannelFileName(1, kYear), yearFile(30, 20, 7));
        Form1::setModalHook([](Form1& f) {
            if (f.Button(0)) f.Button(0)->click();
        });
        w = std::make_unique<MainWindow>(pd);
        w->resize(1280, 900);
        w->show();
        w->formLoad(root);
        Form1::setModalHook(nullptr);
        QApplication::processEvents();
    }
    void period(double days) {
        const double start = static_cast<double>(dayNumberOf(kYear, 1, 1));
        w->setPeriod(PickerValues{start, 0, start + days, 0});
    }

    QTemporaryDir tmp;
    ProgramData pd;
    std::unique_ptr<MainWindow> w;
};

Viewer& viewer() {
    static Viewer v;
    return v;
}

void diagramPainted(benchmark::State& state, double days) {
    Viewer& v = viewer();
    v.w->optView(0)->setChecked(true);
    v.period(days);
    for (auto _ : state) {
        v.w->LoadData();
        // The picture on screen: the widget's paint event shows pb.
        v.w->ksWidget()->repaint();
    }
    state.counters["columns"] = v.w->KS().mDataCount();
}

void BM_LoadDataDiagramYearOneMinute(benchmark::State& state) {
    diagramPainted(state, 365);
}
void BM_LoadDataDiagramDayOneMinute(benchmark::State& state) {
    diagramPainted(state, 1);
}

void BM_LoadDataListYearOneMinute(benchmark::State& state) {
    Viewer& v = viewer();
    v.period(365);
    v.w->optView(1)->setChecked(true);
    for (auto _ : state) {
        v.w->LoadData();
        v.w->lView()->viewport()->repaint();
    }
    state.counters["rows"] = v.w->lView()->model()->rowCount();
    v.w->optView(0)->setChecked(true);
}

BENCHMARK(BM_LoadDataDiagramYearOneMinute)->Unit(benchmark::kMillisecond)->MinTime(0.5);
BENCHMARK(BM_LoadDataDiagramDayOneMinute)->Unit(benchmark::kMillisecond)->MinTime(0.3);
BENCHMARK(BM_LoadDataListYearOneMinute)->Unit(benchmark::kMillisecond)->MinTime(0.5);

}  // namespace
}  // namespace lumivex

int main(int argc, char** argv) {
    return lumivex::bench::runGuiBenchmarks<QApplication>(argc, argv);
}
