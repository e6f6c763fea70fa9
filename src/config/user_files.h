#pragma once

#include <QString>

#include "config/program_data.h"

namespace lumivex {

// Where a user's own files and the installation's shared settings live, and
// which project database the viewer opens at start. The shell passes the
// folders in, so that tests choose them.

// The user's configuration folder of the programs (Linux: ~/.config/Lumivex,
// Windows: %APPDATA%\Lumivex): the viewer's settings lumivex.ini and the
// batch print settings Sammeldruck.cfg. Not created here.
QString userConfigFolder();

// The system-wide settings file (Linux: /etc/lumivex/lumivex.conf, Windows:
// %ProgramData%\Lumivex\lumivex.conf). LUMIVEX_SYSTEM_CONF names another one
// (tests).
QString systemConfigFile();

// The database named by the line "database=PATH" of the system-wide settings
// file (the last such line; blank lines and lines starting with "#" or ";"
// are ignored, blanks around key and value too). Empty when the file or the
// line is missing.
QString systemDatabase(const QString& confFile);

// The database ini the viewer reads at start, in this order: ZEK.ini beside
// the program (appFolder) when it exists; else the database the user opened
// last (lastOpened, a ZEK.ini path) when it still exists; else the
// system-wide one (systemDb) when it exists; else ZEK.ini beside the program
// all the same, whose absence shows the selection without projects.
QString startDatabase(const QString& appFolder, const QString& lastOpened, const QString& systemDb);

// A project folder's database folder: the folder two levels up when the
// project lies in "<database>/Data/<project>" (Data in any case) and the
// database's ZEK.ini lies there; empty otherwise.
QString databaseFolderOfProject(const QString& projectFolder);

// After a project folder was opened by itself ("Manuell suchen"): a relative
// DATAFOLDER is read from the folder of the project's own database, where
// the project lies in one (ConfFolder becomes that folder). Returns whether
// ConfFolder was changed.
bool adoptProjectDatabase(ProgramData& pd, const QString& projectFolder);

// Whether the file "faktoren.cfg" that enables the correction menu lies in
// the working folder or beside the opened database's ZEK.ini (ConfFolder).
bool factorsFilePresent(const QString& workingFolder, const QString& confFolder);

}  // namespace lumivex
