#pragma once

// Writing the small files a test sets up.

#include <gtest/gtest.h>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

namespace lumivex::testing {

// Writes bytes to path, making its folder first. A file that cannot be
// written fails the running test (and gives false).
inline bool writeFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    const bool ok = f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
    if (!ok) ADD_FAILURE() << "cannot write " << path.toStdString();
    return ok;
}

// The path of a fixture file in the test area's data folder
// (tests/<area>/data/); a file that is not there fails the running test.
inline QString testDataPath(const QString& name) {
    const QString path = QStringLiteral(LUMIVEX_TEST_DATA "/") + name;
    if (!QFileInfo::exists(path)) ADD_FAILURE() << "no fixture " << path.toStdString();
    return path;
}

}  // namespace lumivex::testing
