#pragma once

// Runs one of the built programs (LUMIVEX_BIN_DIR) for end-to-end tests.

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace lumivex::testing {

// exitCode -1: the program crashed, or did not end within the time given.
struct ProgramRun {
    int exitCode = -1;
    QString out, err;
};

// How a program runs besides its arguments.
struct RunSettings {
    // Empty: the test's own LANG; else the program runs in it (LC_ALL
    // removed, so that it holds).
    QString lang;
    QProcessEnvironment extra;  // variables set on top
    int timeoutMs = 60000;
    QString workDir;  // empty: the test's own working folder
    // Not empty: the program runs as this user (runuser; the suite runs as root).
    QString asUser;
};

// Offscreen and with a private runtime folder (0700), so that Qt stays quiet
// on stderr.
inline ProgramRun runProgram(const QString& program, const QStringList& args, const RunSettings& how) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    static QTemporaryDir runtime;
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    if (!how.lang.isEmpty()) {
        env.insert(QStringLiteral("LANG"), how.lang);
        env.remove(QStringLiteral("LC_ALL"));
    }
    for (const QString& k : how.extra.keys()) env.insert(k, how.extra.value(k));
    p.setProcessEnvironment(env);
    if (!how.workDir.isEmpty()) p.setWorkingDirectory(how.workDir);
    const QString binary = QStringLiteral(LUMIVEX_BIN_DIR "/") + program;
    if (how.asUser.isEmpty())
        p.start(binary, args);
    else
        p.start(QStringLiteral("runuser"),
                QStringList{QStringLiteral("-u"), how.asUser, QStringLiteral("--"), binary} + args);
    if (!p.waitForFinished(how.timeoutMs)) {
        p.kill();
        p.waitForFinished();
        return {};
    }
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}

// lang empty: the test's own LANG; else the program runs in it.
inline ProgramRun runProgram(const QString& program, const QStringList& args,
                             const QString& lang = QString()) {
    RunSettings how;
    how.lang = lang;
    return runProgram(program, args, how);
}

}  // namespace lumivex::testing
