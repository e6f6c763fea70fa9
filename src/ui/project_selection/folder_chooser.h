#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace lumivex {

// NormFolder: the start folder of the folder chooser. A path without a
// trailing separator gets "\" appended only when it is exactly two characters
// long (a drive such as "D:"); a path ending with a separator ("\" or "/")
// loses it when it is at least four characters long, so "C:\" stays.
QString NormFolder(const QString& path);

// True when the path names an existing file or folder; false for "". Paths
// written on Windows are resolved as the readers resolve them.
bool PathExists(const QString& path);

// BrowseFolder: a modal folder chooser titled `title`, preselecting `start`
// (normalised with NormFolder and written back) when it exists. Returns the
// chosen folder's full path, or "" when the user cancels.
QString BrowseFolder(QWidget* parent, const QString& title, QString& start);

// Replaces the platform's folder chooser (tests, automation); the hook gets
// the title and the normalised start folder and returns what the chooser
// would. An empty function restores the real chooser.
using BrowseFolderHook = std::function<QString(const QString& title, const QString& start)>;
void setBrowseFolderHook(BrowseFolderHook hook);

}  // namespace lumivex
