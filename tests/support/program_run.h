#pragma once

// Runs one of the built programs (LUMIVEX_BIN_DIR) for end-to-end tests.

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace lumivex::testing {

// exitCode -1: the program crashed, or did not end within the minute given.
struct ProgramRun {
    int exitCode = -1;
    QString out, err;
};

// Offscreen and with a private runtime folder (0700), so that Qt stays quiet
// on stderr. lang empty: the test's own LANG; else the program runs in it.
inline ProgramRun runProgram(const QString& program, const QStringList& args, const QString& lang = QString()) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    static QTemporaryDir runtime;
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    if (!lang.isEmpty()) env.insert(QStringLiteral("LANG"), lang);
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(LUMIVEX_BIN_DIR "/") + program, args);
    if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished();
        return {};
    }
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}

}  // namespace lumivex::testing
