/*
 * Asks for the name of a file to save and builds the suggestions for it. AskSaveFileName picks a
 * start folder, shows the dialog or calls the hook in its place, completes the extension and
 * remembers the folder, per kind in the stored settings or else for the run. FileNameProject and
 * SuggestedFileName supply a default name from project, channel and period. The hook and the last
 * start path are kept in static variables, shared by all callers.
 */
#include "ui/main_window/extras_dialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

#include "config/program_data.h"
#include "ui/main_window/viewer_settings.h"
#include "util/day_number.h"

namespace lumivex {

namespace {

SaveFileDialogHook& hook() {
    static SaveFileDialogHook h;
    return h;
}

// "PNG-Bild (*.png);;..." and the chosen entry: its first extension, ".png".
QString firstExtension(const QString& filterEntry) {
    // An entry with nothing but "*.*" has no match, as the asterisk is no letter or digit, and
    // gives an empty extension.
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("\\*(\\.[A-Za-z0-9]+)")).match(filterEntry);
    return m.hasMatch() ? m.captured(1) : QString();
}

QString& lastStart() {
    static QString s;
    return s;
}

}  // namespace

QString AskSaveFileName(QWidget* parent, const QString& title, const QString& filter, const QString& kind,
                        const QString& suggestedName, QString* chosenFilterOut) {
    // Without a kind the folders of this run are shared.
    static QString lastFolderOfRun;
    const QString last = kind.isEmpty() ? lastFolderOfRun : storedLastFolder(kind);
    const QString folder = SaveDialogStartFolder(last);
    // Recorded before the hook or the dialog runs, so LastSaveDialogStart gives the path in both
    // cases.
    lastStart() = suggestedName.isEmpty() ? folder : QDir(folder).filePath(suggestedName);
    QString chosenFilter;
    // The hook sets no chosen filter, so WithFilterExtension then falls back to the first entry of
    // the filter list.
    QString file = hook() ? hook()(title, filter)
                          : QFileDialog::getSaveFileName(parent, title, lastStart(), filter, &chosenFilter);
    if (chosenFilterOut) *chosenFilterOut = chosenFilter;
    // A cancelled dialog returns an empty name and leaves the remembered folder as it was.
    if (file.isEmpty()) return file;
    file = WithFilterExtension(file, chosenFilter, filter);
    const QString used = QFileInfo(file).absolutePath();
    if (kind.isEmpty())
        lastFolderOfRun = used;
    else
        storeLastFolder(kind, used);
    return file;
}

QString LastSaveDialogStart() {
    return lastStart();
}

QString WithFilterExtension(const QString& file, const QString& chosenFilter, const QString& filters) {
    // A name that already has a suffix keeps it, whichever filter was chosen.
    if (file.isEmpty() || !QFileInfo(file).suffix().isEmpty()) return file;
    return file + firstExtension(chosenFilter.isEmpty() ? filters.section(QStringLiteral(";;"), 0, 0)
                                                        : chosenFilter);
}

QString FileNameProject(const ProgramData& pd) {
    // Works on a copy, as replace changes the string in place. Empty parts are skipped, so a
    // trailing separator does no harm: "D:\Daten\Nord\" gives "Nord".
    const QStringList parts = QString(pd.ConfType == 1 ? pd.ProjectFolder : pd.ConfFolder)
                                  .replace(QLatin1Char('\\'), QLatin1Char('/'))
                                  .split(QLatin1Char('/'), Qt::SkipEmptyParts);
    return parts.isEmpty() ? QString() : parts.last();
}

QString SuggestedFileName(const QString& project, const QString& channel, double start, double end,
                          const QString& extension) {
    static const QRegularExpression unsafe(QStringLiteral("[\\/:*?\"<>|\\x00-\\x1f]"));
    const auto part = [](QString text) {
        text.remove(unsafe);
        return text.simplified().replace(QLatin1Char(' '), QLatin1Char('-'));
    };
    const auto date = [](double t) {
        const CivilDate d = civilDateOf(t);
        return QStringLiteral("%1-%2-%3")
            .arg(d.year, 4, 10, QLatin1Char('0'))
            .arg(d.month, 2, 10, QLatin1Char('0'))
            .arg(d.day, 2, 10, QLatin1Char('0'));
    };
    // Empty parts are left out so that no doubled underscore appears. Project "Nord", channel
    // "Wind 1" and 1 to 3 March 2024 with ".csv" give "Nord_Wind-1_2024-03-01_2024-03-03.csv".
    QStringList parts;
    for (const QString& p : {part(project), part(channel)})
        if (!p.isEmpty()) parts << p;
    parts << date(start) << date(end);
    return parts.join(QLatin1Char('_')) + extension;
}

QString SaveDialogStartFolder(const QString& lastFolder) {
    // A remembered folder that no longer exists is passed over for the documents folder, and that
    // for the home folder.
    if (!lastFolder.isEmpty() && QFileInfo(lastFolder).isDir()) return lastFolder;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QFileInfo(documents).isDir()) return documents;
    return QDir::homePath();
}

// An empty function brings the real file dialog back.
void setSaveFileDialogHook(SaveFileDialogHook h) {
    hook() = std::move(h);
}

}  // namespace lumivex
