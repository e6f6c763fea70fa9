/*
 * Explains a write that has already failed by probing the file system again: the folder first,
 * then the file, and the system's own text when neither shows a cause. The message-box text is
 * built on that German reason, the stderr line just on the system's text.
 */
#include "util/save_failure.h"

#include <QDir>
#include <QFileInfo>

namespace lumivex {

QString saveFailureReason(const QString& file, const QString& systemText) {
    const QFileInfo info(file);
    const QFileInfo folder(info.absolutePath());
    if (!folder.exists())
        return QStringLiteral("Der Ordner %1 existiert nicht.")
            .arg(QDir::toNativeSeparators(folder.filePath()));
    if (!folder.isDir())
        return QStringLiteral("%1 ist kein Ordner.").arg(QDir::toNativeSeparators(folder.filePath()));
    if (!folder.isWritable())
        return QStringLiteral("Keine Berechtigung, in den Ordner %1 zu schreiben.")
            .arg(QDir::toNativeSeparators(folder.filePath()));
    // A file that does not exist yet also counts as not writable, so existence is asked first.
    if (info.exists() && !info.isWritable())
        return QStringLiteral("Keine Berechtigung, die Datei zu überschreiben.");
    return systemText.trimmed().isEmpty() ? QStringLiteral("Unbekannter Fehler.") : systemText.trimmed();
}

QString SaveFailedText(const QString& file, const QString& systemText) {
    // Both values go into one arg call, so a "%2" inside a file name is not taken for a
    // placeholder.
    return QStringLiteral("Die Datei konnte nicht gespeichert werden.\n\n%1\n%2")
        .arg(QDir::toNativeSeparators(file), saveFailureReason(file, systemText));
}

QString SaveFailedLine(const QString& file, const QString& systemText) {
    const QString reason =
        systemText.trimmed().isEmpty() ? QStringLiteral("unknown error") : systemText.trimmed();
    return QStringLiteral("%1: not written: %2").arg(QDir::toNativeSeparators(file), reason);
}

}  // namespace lumivex
