#include "ui/project_selection/folder_chooser.h"

#include "util/windows_path.h"

#include <QFileDialog>
#include <QFileInfo>

namespace lumivex {

namespace {
BrowseFolderHook& hook() {
    static BrowseFolderHook h;
    return h;
}

bool endsWithSeparator(const QString& p) {
    return p.endsWith(QLatin1Char('\\')) || p.endsWith(QLatin1Char('/'));
}
}  // namespace

QString NormFolder(const QString& path) {
    if (!endsWithSeparator(path)) {
        if (path.size() == 2) return path + QLatin1Char('\\');
        return path;
    }
    if (path.size() >= 4) return path.left(path.size() - 1);
    return path;
}

bool PathExists(const QString& path) {
    if (path.isEmpty()) return false;
    return QFileInfo::exists(resolvePath(path));
}

void setBrowseFolderHook(BrowseFolderHook h) {
    hook() = std::move(h);
}

QString BrowseFolder(QWidget* parent, const QString& title, QString& start) {
    start = NormFolder(start);
    if (hook()) return hook()(title, start);
    // The chooser cannot be rooted at the drives here; it starts at the given
    // folder when that exists, otherwise where the platform starts it.
    const QString preselect = PathExists(start) ? resolvePath(start) : QString();
    QString chosen = QFileDialog::getExistingDirectory(parent, title, preselect, QFileDialog::ShowDirsOnly);
    // Folders come back in the platform's form; a NUL would end the path.
    const qsizetype nul = chosen.indexOf(QChar(u'\0'));
    if (nul >= 0) chosen.truncate(nul);
    return chosen;
}

}  // namespace lumivex
