#pragma once

// Small yearly channel files for tests: a 1024-byte header, then one
// little-endian double per minute of the year.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <bit>
#include <cstring>
#include <map>

namespace lumivex::testing {

static_assert(std::endian::native == std::endian::little,
              "the fixtures write doubles as the host stores them");

// Byte offset of minute m of the year in a yearly channel file.
constexpr qint64 chnOffset(qint64 minute) {
    return 1024 + 8 * minute;
}

// Writes a file of `minutes` values, value(m) for minute m of the year,
// behind a header of bytes `headerByte`. False when it cannot be written.
template <typename ValueOf>
inline bool writeChnWith(const QString& path, qint64 minutes, ValueOf value, char headerByte = 'H') {
    QByteArray bytes(chnOffset(minutes), '\0');
    std::memset(bytes.data(), headerByte, 1024);
    for (qint64 m = 0; m < minutes; ++m) {
        const double v = value(m);
        std::memcpy(bytes.data() + chnOffset(m), &v, 8);
    }
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// The same with every value `fill` except those in `values` (keyed by minute).
inline bool writeChn(const QString& path, qint64 minutes, const std::map<qint64, double>& values = {},
                     double fill = 0.0, char headerByte = 'H') {
    return writeChnWith(
        path, minutes,
        [&](qint64 m) {
            const auto it = values.find(m);
            return it == values.end() ? fill : it->second;
        },
        headerByte);
}

// The whole file; empty when it does not exist.
inline QByteArray readBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The value of minute m in the bytes of a yearly channel file.
inline double chnValue(const QByteArray& bytes, qint64 minute) {
    double v = 0;
    if (chnOffset(minute) + 8 <= bytes.size()) std::memcpy(&v, bytes.constData() + chnOffset(minute), 8);
    return v;
}

// A file that yields fewer bytes than its length says, as a read that fails
// part way does: a kernel attribute file reports 4096 bytes and holds a few.
// Empty when the system has none.
inline QString shortReadingFile() {
    for (const char* path : {"/sys/devices/system/cpu/online", "/sys/devices/system/cpu/possible",
                             "/sys/kernel/mm/transparent_hugepage/enabled"}) {
        QFile f(QString::fromLatin1(path));
        if (QFileInfo(f).size() >= 2048 && f.open(QIODevice::ReadOnly) && f.readAll().size() < 1024)
            return f.fileName();
    }
    return {};
}

}  // namespace lumivex::testing
