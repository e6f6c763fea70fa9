#include "cli_config.h"

#include <QDir>
#include <QFileInfo>

#include "cli_registry.h"
#include "config/open_project.h"
#include "config/read_cfg.h"
#include "util/windows_path.h"

namespace lumivex::cli {

namespace {

// Runs what the selection window would do for --project: scan the data
// root, then open the chosen folder.
class OpenChosenProject : public ProjectSelectionHost {
public:
    OpenChosenProject(ProgramData& pd, const ConfSinks& sinks, QString folder)
        : m_pd(pd), m_sinks(sinks), m_folder(std::move(folder)) {}
    void showProjectSelection(const QString& BaseFolder) override {
        scanProjects(m_pd, m_sinks, BaseFolder);
        m_status = OpenF(m_pd, m_sinks, m_folder);
        m_opened = true;
    }
    bool opened() const { return m_opened; }
    const Status& status() const { return m_status; }

private:
    ProgramData& m_pd;
    ConfSinks m_sinks;
    QString m_folder;
    Status m_status;
    bool m_opened = false;
};

int fail(const QString& message) {
    printError(message);
    return kExitFailure;
}

// A channel name is text: printable characters, with NUL padding at most.
bool isText(const QString& name) {
    for (const QChar c : name)
        if (c != QChar(u'\0') && !c.isPrint()) return false;
    return true;
}

// What the viewer reads leniently (a short station record as zeros, a
// random file's bytes as channel names) is refused here: a script wants the
// file's own channels, or to hear that the file is damaged.
int checkConfiguration(const QString& path, const LoadedConfig& loaded) {
    const QString shown = QDir::toNativeSeparators(path);
    const qint64 size = QFileInfo(resolvePath(path)).size();
    if (loaded.pd.ConfType == 2 && size < kStationConfSize)
        return fail(QStringLiteral("%1: damaged, %2 bytes of a station configuration of %3")
                        .arg(shown)
                        .arg(size)
                        .arg(kStationConfSize));
    for (const auto& e : loaded.selChan.entries)
        if (!isText(e.text))
            return fail(
                QStringLiteral("%1: damaged, the name of channel %2 is no text").arg(shown).arg(e.itemData));
    return kExitOk;
}

int loadProject(const QString& dirArg, LoadedConfig& out) {
    const QString dir = QDir::cleanPath(QFileInfo(resolvePath(dirArg)).absoluteFilePath());
    if (!QFileInfo(dir).isDir()) return fail(QStringLiteral("%1: no such project folder").arg(dirArg));
    const QString databaseFolder = QDir::cleanPath(dir + QStringLiteral("/../.."));
    const QString databaseIni = resolvePath(databaseFolder + QStringLiteral("/ZEK.ini"));
    ConfSinks sinks = out.sinks();
    if (QFileInfo(databaseIni).isFile()) {
        OpenChosenProject host(out.pd, sinks, dir);
        sinks.projectSelection = &host;
        // Read as the viewer reads it at start: the database ini, then the
        // scan of its data root, then the chosen project.
        const Status rootStatus = readConf(out.pd, sinks, databaseFolder + QStringLiteral("/ZEK.ini"));
        if (!rootStatus) return fail(rootStatus.error().message);
        const Status s = host.opened() ? host.status() : OpenF(out.pd, out.sinks(), dir);
        if (!s) return fail(s.error().message);
        return kExitOk;
    }
    out.pd.ConfType = 1;
    out.pd.ConfFolder =
        databaseFolder.endsWith(QLatin1Char('/')) ? databaseFolder : databaseFolder + QLatin1Char('/');
    const Status s = OpenF(out.pd, sinks, dir);
    if (!s) return fail(s.error().message);
    return kExitOk;
}

}  // namespace

int loadConfig(const Options& opts, LoadedConfig& out) {
    out.ReadAcrossYears = opts.has(kAcrossYearsFlag);
    const bool config = opts.has(QStringLiteral("config"));
    const bool project = opts.has(QStringLiteral("project"));
    if (config == project) {
        printError(QStringLiteral("give exactly one of --config PATH and --project DIR"));
        return kExitUsage;
    }
    if (project) return loadProject(opts.value(QStringLiteral("project")), out);

    const QString arg = opts.value(QStringLiteral("config"));
    if (arg.isEmpty()) {
        printError(QStringLiteral("option --config needs a value"));
        return kExitUsage;
    }
    const QString path = QFileInfo(arg).isAbsolute() || isAbsoluteWindowsPath(arg)
                             ? arg
                             : QDir::current().absoluteFilePath(toLocalSeparators(arg));
    const Status s = readConf(out.pd, out.sinks(), path);
    if (!s) return fail(s.error().message);
    return checkConfiguration(path, out);
}

}  // namespace lumivex::cli
