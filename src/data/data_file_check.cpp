/*
 * Tells why a data file cannot be read as a header followed by whole values, and words that reason
 * for the user. CheckDataFile goes from the path to the contents (existence, kind, opening, size),
 * and the first test that fails decides the error. The error carries its code and the shown path,
 * which is all that IsDataFileProblem and DataFileProblemText need later.
 */
#include "data/data_file_check.h"

#include <QFile>
#include <QFileInfo>

#include "data/channel_file.h"
#include "util/windows_path.h"

namespace lumivex {

Status CheckDataFile(const QString& localPath, const QString& shown, int64_t headerSize, int64_t valueSize) {
    const QString name = shownPath(shown);
    const QFileInfo info(localPath);
    if (!info.exists()) {
        // lstat sees a link whose target does not exist or loops.
        if (info.isSymLink())
            return Error(DataFileError::NotAFile,
                         QStringLiteral("%1: a link that leads to no file").arg(name), shown);
        // A folder that may not be read hides its files: that is no missing file.
        const QFileInfo folder(info.absolutePath());
        // A folder that does not exist fails isDir and so ends as Missing below.
        if (folder.isDir() && !(folder.isReadable() && folder.isExecutable()))
            return Error(
                DataFileError::Unreadable,
                QStringLiteral("%1: its folder %2 cannot be read").arg(name, shownPath(folder.filePath())),
                shown);
        return Error(DataFileError::Missing, QStringLiteral("no data file %1").arg(name), shown);
    }
    if (info.isDir())
        return Error(DataFileError::NotAFile, QStringLiteral("%1: a folder, not a file").arg(name), shown);
    // The tests of the kind must stay ahead of the open.
    if (!info.isFile())
        return Error(DataFileError::NotAFile,
                     QStringLiteral("%1: not a regular file (a pipe or a device)").arg(name), shown);
    QFile file(localPath);
    if (!file.open(QIODevice::ReadOnly))
        return Error(DataFileError::Unreadable,
                     QStringLiteral("%1: cannot be read (%2)").arg(name, file.errorString()), shown);
    const int64_t size = file.size();
    // This test comes before the next one so that size - headerSize cannot be negative there. A
    // file of just the header passes.
    if (size < headerSize)
        return Error(DataFileError::HeaderCut,
                     QStringLiteral("%1: damaged, %2 bytes, shorter than its header of %3")
                         .arg(name)
                         .arg(size)
                         .arg(headerSize),
                     shown);
    // A valueSize of 0 skips the test and with it a division by zero. With a header of 1024 and
    // values of 8 bytes, 1040 bytes pass, while 1045 leave 21 after the header, 5 of them a cut
    // value.
    if (valueSize > 0 && (size - headerSize) % valueSize != 0)
        return Error(DataFileError::PartialValue,
                     QStringLiteral("%1: damaged, it ends inside a value (%2 bytes after the header)")
                         .arg(name)
                         .arg(size - headerSize),
                     shown);
    return {};
}

// A new code returned by CheckDataFile has to be added here and to the switch below.
bool IsDataFileProblem(const Error& e) {
    return e.is(DataFileError::Missing) || e.is(DataFileError::NotAFile) || e.is(DataFileError::Unreadable) ||
           e.is(DataFileError::HeaderCut) || e.is(DataFileError::PartialValue);
}

QString DataFileProblemText(const Error& e) {
    // Codes have a meaning only within their domain, so this comes before the cast.
    if (e.domain != ErrorDomain::DataFile) return QString();
    const QString name = shownPath(e.file);
    switch (static_cast<DataFileError>(e.code)) {
        case DataFileError::Missing:
            return QStringLiteral("Datendatei %1 fehlt").arg(name);
        case DataFileError::NotAFile:
            return QStringLiteral("%1 ist keine Datei").arg(name);
        case DataFileError::Unreadable:
            return QStringLiteral("Datendatei %1 kann nicht gelesen werden").arg(name);
        case DataFileError::HeaderCut:
            return QStringLiteral("Datendatei %1 ist beschädigt (kürzer als ihr Dateikopf)").arg(name);
        case DataFileError::PartialValue:
            return QStringLiteral("Datendatei %1 ist beschädigt (endet mitten in einem Wert)").arg(name);
        default:
            return QString();
    }
}

}  // namespace lumivex
