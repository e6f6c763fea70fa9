#pragma once

// A folder that the writer under test may not write, also when the suite
// runs as root (where every folder is writable): a user other than root gets
// a folder without write permission; root gets the folder mounted read-only
// onto itself (mount --bind, then remount,ro), so that a permission fault of
// a writer fails a test in root CI as well. For programs, unprivilegedArgs()
// runs them as the system user "nobody" when the suite runs as root, in a
// folder that user lacks the right to write.

#include <gtest/gtest.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace lumivex::testing {

inline bool runningAsRoot() {
    return ::geteuid() == 0;
}

inline bool runQuietly(const QString& program, const QStringList& args) {
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    return p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

class UnwritableFolder {
public:
    // The folder lies in a fresh temporary folder, readable by every user.
    UnwritableFolder() {
        if (!m_root.isValid()) {
            ADD_FAILURE() << "no temporary folder";
            return;
        }
        QFile::setPermissions(m_root.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                 QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther |
                                                 QFile::ExeOther);
        m_path = m_root.filePath(QStringLiteral("schreibgeschuetzt"));
        QDir().mkpath(m_path);
        if (runningAsRoot()) {
            m_mounted = runQuietly(QStringLiteral("mount"), {QStringLiteral("--bind"), m_path, m_path});
            if (m_mounted && !runQuietly(QStringLiteral("mount"),
                                         {QStringLiteral("-o"), QStringLiteral("remount,ro,bind"), m_path})) {
                ADD_FAILURE() << "cannot remount " << m_path.toStdString() << " read-only";
            }
            if (!m_mounted) ADD_FAILURE() << "cannot bind-mount " << m_path.toStdString() << " (root)";
        } else {
            QFile::setPermissions(m_path, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup |
                                              QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
        }
    }
    ~UnwritableFolder() {
        if (m_mounted) runQuietly(QStringLiteral("umount"), {m_path});
        QFile::setPermissions(m_path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    UnwritableFolder(const UnwritableFolder&) = delete;
    UnwritableFolder& operator=(const UnwritableFolder&) = delete;

    QString path() const { return m_path; }
    QString filePath(const QString& name) const { return QDir(m_path).filePath(name); }
    // Files in it, for "nothing was left behind".
    QStringList entries() const {
        return QDir(m_path).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    }

private:
    QTemporaryDir m_root;
    QString m_path;
    bool m_mounted = false;
};

// A folder owned by root that the system user "nobody" may read but not
// write, for running a program as that user (runAsUnprivileged). Without
// root: an ordinary folder without write permission, and the program runs as
// the suite's own user.
class FolderNobodyCannotWrite {
public:
    FolderNobodyCannotWrite() {
        if (!m_root.isValid()) {
            ADD_FAILURE() << "no temporary folder";
            return;
        }
        const auto readable = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                              QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
        QFile::setPermissions(m_root.path(), readable);
        m_path = m_root.filePath(QStringLiteral("fremd"));
        QDir().mkpath(m_path);
        QFile::setPermissions(m_path, runningAsRoot() ? readable : readable & ~QFile::WriteOwner);
    }
    ~FolderNobodyCannotWrite() {
        // What was put into it read-only, too, so that the folder can go.
        runQuietly(QStringLiteral("chmod"), {QStringLiteral("-R"), QStringLiteral("u+w"), m_path});
    }
    // Copies a folder into it; without root the copy is made read-only as
    // well (as root the copy is root's, which the unprivileged user may not
    // write).
    bool copyIn(const QString& from, const QString& name) {
        const QString to = QDir(m_path).filePath(name);
        if (!runningAsRoot()) runQuietly(QStringLiteral("chmod"), {QStringLiteral("u+w"), m_path});
        const bool ok = runQuietly(QStringLiteral("cp"), {QStringLiteral("-r"), from, to});
        if (!runningAsRoot())
            runQuietly(QStringLiteral("chmod"), {QStringLiteral("-R"), QStringLiteral("a-w"), m_path});
        return ok;
    }
    FolderNobodyCannotWrite(const FolderNobodyCannotWrite&) = delete;
    FolderNobodyCannotWrite& operator=(const FolderNobodyCannotWrite&) = delete;

    QString path() const { return m_path; }
    QString filePath(const QString& name) const { return QDir(m_path).filePath(name); }
    QStringList entries() const {
        return QDir(m_path).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    }
    // A folder beside it that every user may write (the data a program
    // reads, its scratch files).
    QString writableBeside(const QString& name) const {
        const QString p = m_root.filePath(name);
        QDir().mkpath(p);
        QFile::setPermissions(p, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                                     QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther |
                                     QFile::WriteOther | QFile::ExeOther);
        return p;
    }

private:
    QTemporaryDir m_root;
    QString m_path;
};

}  // namespace lumivex::testing
