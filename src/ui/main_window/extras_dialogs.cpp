#include "ui/main_window/extras_dialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

namespace lumivex {

namespace {

SaveFileDialogHook& hook() {
    static SaveFileDialogHook h;
    return h;
}

// "PNG-Bild (*.png);;..." and the chosen entry: its first extension, ".png".
QString firstExtension(const QString& filterEntry) {
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("\\*(\\.[A-Za-z0-9]+)")).match(filterEntry);
    return m.hasMatch() ? m.captured(1) : QString();
}

}  // namespace

QString AskSaveFileName(QWidget* parent, const QString& title, const QString& filter) {
    if (hook()) return hook()(title, filter);
    static QString lastFolder;
    QString chosenFilter;
    QString file =
        QFileDialog::getSaveFileName(parent, title, SaveDialogStartFolder(lastFolder), filter, &chosenFilter);
    if (file.isEmpty()) return file;
    if (QFileInfo(file).suffix().isEmpty()) {
        const QString ext = firstExtension(chosenFilter.isEmpty() ? filter.section(QStringLiteral(";;"), 0, 0)
                                                                  : chosenFilter);
        file += ext;
    }
    lastFolder = QFileInfo(file).absolutePath();
    return file;
}

QString SaveDialogStartFolder(const QString& lastFolder) {
    if (!lastFolder.isEmpty() && QFileInfo(lastFolder).isDir()) return lastFolder;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QFileInfo(documents).isDir()) return documents;
    return QDir::homePath();
}

void setSaveFileDialogHook(SaveFileDialogHook h) {
    hook() = std::move(h);
}

}  // namespace lumivex
