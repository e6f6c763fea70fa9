/*
 * Lists the projects below a data root and loads the one that is opened. Both functions run
 * ReadIni on the same ProgramData, so a scan replaces the channel table and key values of whatever
 * was loaded before. OpenF reads the chosen folder's ini again and then builds the headlines from
 * the result.
 */
#include "config/open_project.h"

#include <QDir>

#include "config/read_cfg.h"
#include "util/windows_path.h"

namespace lumivex {

namespace {
bool endsWithSeparator(const QString& s) {
    return s.endsWith(QLatin1Char('\\')) || s.endsWith(QLatin1Char('/'));
}
}  // namespace

std::vector<ProjectEntry> scanProjects(ProgramData& pd, const ConfSinks& sinks, const QString& BaseFolder) {
    std::vector<ProjectEntry> projects;
    const QString before = pd.ProjName;
    const QDir dir(resolvePath(BaseFolder));
    if (!BaseFolder.isEmpty() && dir.exists()) {
        const QString base = endsWithSeparator(BaseFolder) ? BaseFolder : BaseFolder + QLatin1Char('\\');
        const QStringList names =
            dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
        for (const QString& name : names) {
            // "@>" marks "no project name read yet" for this candidate.
            pd.ProjName = QStringLiteral("@>");
            const QString folder = base + name;
            // The status is dropped on purpose of the marker test below: an ini that fails after
            // its PROJEKTNAME line is still listed, because ReadIni keeps the values read so far.
            ReadIni(pd, sinks, folder + QStringLiteral("\\ZEK.ini"));
            if (pd.ProjName != QLatin1String("@>")) projects.push_back({folder, pd.ProjName});
        }
        // The marker must not outlive the scan (it would become a headline).
        if (pd.ProjName == QLatin1String("@>")) pd.ProjName = before;
        // ReadIni sets only keys the file contains, so without this reset a project lacking
        // WINDFAKTOR would take over the last candidate's factor.
        pd.WindFactor = 0;
        pd.DustFactor = 0;
    }
    return projects;
}

Status OpenF(ProgramData& pd, const ConfSinks& sinks, const QString& folder) {
    if (folder.isEmpty()) return {};
    QString s = folder;
    if (!endsWithSeparator(s)) s += QLatin1Char('\\');
    pd.DataFolder = s;
    pd.ProjectFolder = s;
    const Status status = ReadIni(pd, sinks, s + QStringLiteral("ZEK.ini"));
    pd.HeadText = pd.ProjName;
    pd.HeadText2 = pd.SiteName + QStringLiteral(" - ") + pd.DeviceNo;
    return status;
}

}  // namespace lumivex
