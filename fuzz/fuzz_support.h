#pragma once

// Shared pieces of the libFuzzer targets: a private scratch folder for the
// files a reader opens by path, and invariant checks that abort, so that the
// fuzzer keeps the input that broke them.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLocale>
#include <QString>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "data/series_builders.h"
#include "series/series_appliers.h"

namespace lumivex::fuzz {

// A folder that lives as long as the fuzzing process. Under /dev/shm when it
// exists: every input is written to a file, and memory is faster than disk.
inline const QString& scratchFolder() {
    static QTemporaryDir* dir = [] {
        const QString base =
            QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm") : QDir::tempPath();
        auto* d = new QTemporaryDir(base + QStringLiteral("/lumivex-fuzz-XXXXXX"));
        if (!d->isValid()) {
            std::fprintf(stderr, "fuzz: cannot create a scratch folder\n");
            std::abort();
        }
        return d;
    }();
    static const QString path = dir->path() + QLatin1Char('/');
    return path;
}

// Replaces the file at path with the given bytes (an empty input gives an
// empty file).
inline void writeFile(const QString& path, const uint8_t* data, size_t size) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        f.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size)) !=
            static_cast<qint64>(size)) {
        std::fprintf(stderr, "fuzz: cannot write %s\n", qPrintable(path));
        std::abort();
    }
}

// An invariant of a reader: a violation is a finding, reported like a crash.
#define LUMIVEX_FUZZ_CHECK(cond)                                                               \
    do {                                                                                       \
        if (!(cond)) {                                                                         \
            std::fprintf(stderr, "invariant failed: %s (%s:%d)\n", #cond, __FILE__, __LINE__); \
            std::abort();                                                                      \
        }                                                                                      \
    } while (0)

// Reads little-endian numbers from the front of an input, zeros once it is used up.
class InputCursor {
public:
    InputCursor(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}
    uint8_t u8() { return m_pos < m_size ? m_data[m_pos++] : 0; }
    uint16_t u16() { return static_cast<uint16_t>(u8() | (u8() << 8)); }
    uint32_t u32() { return static_cast<uint32_t>(u16()) | (static_cast<uint32_t>(u16()) << 16); }
    double f64() {
        uint64_t bits = static_cast<uint64_t>(u32()) | (static_cast<uint64_t>(u32()) << 32);
        double v;
        std::memcpy(&v, &bits, 8);
        return v;
    }
    const uint8_t* rest() const { return m_data + m_pos; }
    size_t restSize() const { return m_size - m_pos; }

private:
    const uint8_t* m_data;
    size_t m_size;
    size_t m_pos = 0;
};

// The main window's settings as fixed values.
class FixedWindowSettings : public DiagramSettingsSource {
public:
    bool autoScale = true;
    QString selectedIntervalText() const override { return QStringLiteral("10 Minuten"); }
    bool autoScaleSelected() const override { return autoScale; }
    bool meanLineChecked() const override { return true; }
    ValueRange manualRange() const override { return {0, 100}; }
    void setLimitTexts(double, double) override {}
};

// The line diagram measures its texts with real fonts, which needs a
// QGuiApplication; the offscreen platform needs no display.
inline void startGuiApplication() {
    static int argc = 1;
    static char name[] = "lumivex-fuzz";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication* app = new QGuiApplication(argc, argv);
    (void)app;
}

// Date texts of the ini follow the user's locale: fuzz with a German one,
// whose short date differs from the four-digit forms.
inline void useGermanLocale() {
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
}

}  // namespace lumivex::fuzz
