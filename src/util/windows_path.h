#pragma once

#include <QString>

namespace lumivex {

// Paths found in files were written on Windows: "\" and "/" are the same
// separator, and names came from a case-insensitive file system.

// True when the path begins with "\\", "//" or "/" or holds a ":" (drive
// letter). A single leading "\" stays relative, as the data folder rule has it.
bool isAbsoluteWindowsPath(const QString& path);

// Every "\" turned into "/" (the form the local file system takes).
QString toLocalSeparators(const QString& path);

// A path as messages show it: one kind of separator, the platform's own
// (a DATAFOLDER written with "\" beside a local folder with "/" would mix
// both).
QString shownPath(const QString& path);

// The local path of a file named in a Windows-written file: separators made
// local, then, where a component does not exist as written, looked up in its
// folder ignoring case, one folder level at a time. Components that exist in
// no case are kept as written, so the result names the path a caller would
// create. An empty path stays empty.
QString resolvePath(const QString& path);

}  // namespace lumivex
