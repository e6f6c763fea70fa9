#pragma once

#include <gtest/gtest.h>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

namespace lumivex::testing {

// A scratch folder with helpers to drop files into it.
class Scratch {
public:
    Scratch() { EXPECT_TRUE(m_dir.isValid()); }
    QString path(const QString& rel = {}) const { return rel.isEmpty() ? m_dir.path() : m_dir.filePath(rel); }
    QString write(const QString& rel, const QByteArray& bytes) const {
        const QString p = path(rel);
        QDir().mkpath(QFileInfo(p).absolutePath());
        QFile f(p);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly)) << p.toStdString();
        f.write(bytes);
        return p;
    }

private:
    QTemporaryDir m_dir;
};

// A CHAN line with 13 fields: name, unit, AggMode, SpeedChan, ShortName at
// positions 1, 2, 9, 10, 12.
inline QByteArray chanLine(int n, const char* name, const char* shortName = "S", const char* agg = "1",
                           const char* speed = "0", const char* unit = "u") {
    return QByteArray("CHAN") + QByteArray::number(n) + "|" + name + "|" + unit + "|3|4|5|6|7|8|" + agg +
           "|" + speed + "|11|" + shortName + "\r\n";
}

}  // namespace lumivex::testing
