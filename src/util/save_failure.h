#pragma once

#include <QString>

namespace lumivex {

// The one wording of a write that failed, shared by every writer's shell:
// the viewer shows SaveFailedText in a message box (ShowSaveFailedBox,
// ui/widgets/error_report.h), the command line prints SaveFailedLine as its
// one stderr line and exits with status 1. A writer never creates a missing
// folder; it refuses, and the reason says so.

// Why writing `file` failed, in the user's words: the folder is missing, the
// folder or the file may not be written by this user, else the system's own
// text (`systemText`, as QFileDevice::errorString gives it).
QString saveFailureReason(const QString& file, const QString& systemText);

// "Die Datei konnte nicht gespeichert werden.\n\n<file>\n<reason>", the
// file in the platform's notation.
QString SaveFailedText(const QString& file, const QString& systemText);

// "<file>: not written: <system text>" for stderr.
QString SaveFailedLine(const QString& file, const QString& systemText);

}  // namespace lumivex
