#pragma once

// Small station day files for tests: records of one value each (a
// configuration with one channel and 4-byte values): year (int16), month,
// day, minute of the day (int16), the value as a float, 3 bytes not read.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <cstdint>

namespace lumivex::testing {

inline void appendKmhRecord(QByteArray& bytes, int year, int month, int day, int minuteOfDay, float value) {
    const int16_t y = static_cast<int16_t>(year), m = static_cast<int16_t>(minuteOfDay);
    bytes.append(reinterpret_cast<const char*>(&y), 2);
    bytes.append(static_cast<char>(month));
    bytes.append(static_cast<char>(day));
    bytes.append(reinterpret_cast<const char*>(&m), 2);
    bytes.append(reinterpret_cast<const char*>(&value), 4);
    bytes.append(QByteArray(3, '\0'));
}

// Writes (append false) or extends a day file. False when it cannot.
inline bool writeKmh(const QString& path, const QByteArray& records, bool append = false) {
    QFile f(path);
    return f.open(append ? QIODevice::Append : QIODevice::WriteOnly) && f.write(records) == records.size();
}

}  // namespace lumivex::testing
