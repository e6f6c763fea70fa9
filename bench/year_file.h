#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QtEndian>
#include <vector>

namespace lumivex::bench {

// Writes a channel's yearly file: the 1024-byte header left zero, then one
// little-endian double per minute. A file that cannot be written is left out;
// the benchmark then measures a missing file, which its figures show.
inline void writeYear(const QString& path, const std::vector<double>& values) {
    QByteArray bytes(1024 + 8 * static_cast<qint64>(values.size()), '\0');
    for (size_t m = 0; m < values.size(); ++m)
        qToLittleEndian<double>(values[m], bytes.data() + 1024 + 8 * m);
    QFile f(path);
    if (f.open(QIODevice::WriteOnly)) f.write(bytes);
}

}  // namespace lumivex::bench
