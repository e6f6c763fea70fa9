#pragma once

#include <QString>
#include <vector>

#include "config/conf_sinks.h"
#include "config/program_data.h"
#include "util/result.h"

namespace lumivex {

// One project found in a data root: its folder (as listed, without a
// trailing separator) and its PROJEKTNAME.
struct ProjectEntry {
    QString folder;
    QString name;
};

// The non-widget part of readDirs: scans the direct subfolders of BaseFolder
// in name order, reads each one's ZEK.ini with ReadIni (into pd, through
// sinks, as the selection window does) and returns those whose ini yields a
// PROJEKTNAME. Afterwards WindFactor and DustFactor are 0 and pd holds the
// last candidate's values, except that ProjName never keeps the scan's
// "no name read" marker. A missing BaseFolder gives no projects and changes
// nothing.
std::vector<ProjectEntry> scanProjects(ProgramData& pd, const ConfSinks& sinks, const QString& BaseFolder);

// What opening a project folder does to the program data. When folder is not
// empty: DataFolder = folder with a trailing "\" (kept when it already ends
// with "\" or "/"), ReadIni of folder + "ZEK.ini" (which may set DataFolder
// again), HeadText = ProjName, HeadText2 = SiteName + " - " + DeviceNo.
// An empty folder (a cancelled chooser) changes nothing. The caller then
// hands HeadText/HeadText2 to the diagram and TimeFrom/TimeTo to its date
// pickers, and closes its window.
// Result: the status of ReadIni (ok for an empty folder); the viewer ignores
// it, as the selection window reports nothing.
Status OpenF(ProgramData& pd, const ConfSinks& sinks, const QString& folder);

}  // namespace lumivex
