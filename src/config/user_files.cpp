/*
 * Locates the program's files: the per-user and system-wide settings, the database ini to start
 * with, and the database a project folder belongs to. The system file supplies a database path
 * that startDatabase takes as its last candidate. For projects with a relative data folder,
 * adoptProjectDatabase points ConfFolder at the database found from the folder layout.
 */
#include "config/user_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include "util/windows_path.h"

namespace lumivex {

QString userConfigFolder() {
    // The folder of the "Lumivex" application, whichever program asks (the
    // command line and the tests have other application names).
    return QDir::cleanPath(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                           QStringLiteral("/Lumivex"));
}

QString systemConfigFile() {
    const QString given = qEnvironmentVariable("LUMIVEX_SYSTEM_CONF");
    if (!given.isEmpty()) return given;
    // Windows names its folder of settings for all users in %ProgramData%.
    const QString programData = qEnvironmentVariable("ProgramData");
    if (!programData.isEmpty())
        return QDir::cleanPath(QDir::fromNativeSeparators(programData) +
                               QStringLiteral("/Lumivex/lumivex.conf"));
    return QStringLiteral("/etc/lumivex/lumivex.conf");
}

QString systemDatabase(const QString& confFile) {
    QFile f(confFile);
    // A file that cannot be opened gives the same empty result as one without a database line, and
    // startDatabase skips empty candidates.
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return {};
    QString database;
    while (!f.atEnd()) {
        const QString line = QString::fromUtf8(f.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')) || line.startsWith(QLatin1Char(';')))
            continue;
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq < 0) continue;
        // Reading goes on after a match, so the last database line wins.
        if (line.left(eq).trimmed().compare(QLatin1String("database"), Qt::CaseInsensitive) == 0)
            database = line.mid(eq + 1).trimmed();
    }
    return database;
}

QString startDatabase(const QString& appFolder, const QString& lastOpened, const QString& systemDb) {
    const QString beside = QDir(appFolder).filePath(QStringLiteral("ZEK.ini"));
    if (QFileInfo(beside).isFile()) return beside;
    for (const QString& candidate : {lastOpened, systemDb}) {
        if (candidate.isEmpty()) continue;
        const QString local = resolvePath(candidate);
        if (QFileInfo(local).isFile()) return local;
    }
    // With no file found, the path beside the program is returned anyway, so the result can name a
    // file that does not exist.
    return beside;
}

QString databaseFolderOfProject(const QString& projectFolder) {
    if (projectFolder.isEmpty()) return {};
    // cleanPath drops a trailing separator; with it, absolutePath would return the project folder
    // itself instead of its parent.
    const QFileInfo project(QDir::cleanPath(toLocalSeparators(projectFolder)));
    const QDir data(project.absolutePath());
    // Expects the layout database/Data/project, so "/w/Data/P1" leads to "/w" if that holds a
    // ZEK.ini.
    if (data.dirName().compare(QLatin1String("Data"), Qt::CaseInsensitive) != 0) return {};
    const QString database = QDir::cleanPath(data.absoluteFilePath(QStringLiteral("..")));
    if (!QFileInfo(resolvePath(database + QStringLiteral("/ZEK.ini"))).isFile()) return {};
    return database;
}

bool adoptProjectDatabase(ProgramData& pd, const QString& projectFolder) {
    // An absolute data folder does not depend on the database, so ConfFolder is left alone.
    if (pd.DataFolder.isEmpty() || isAbsoluteWindowsPath(pd.DataFolder)) return false;
    const QString database = databaseFolderOfProject(projectFolder);
    if (database.isEmpty()) return false;
    // The trailing separator is required, since factorsFilePresent appends the file name directly.
    pd.ConfFolder = database + QLatin1Char('/');
    return true;
}

bool factorsFilePresent(const QString& workingFolder, const QString& confFolder) {
    const QString name = QStringLiteral("faktoren.cfg");
    if (QFileInfo::exists(QDir(workingFolder).filePath(name))) return true;
    return !confFolder.isEmpty() && QFileInfo::exists(resolvePath(confFolder + name));
}

}  // namespace lumivex
