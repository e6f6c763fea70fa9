/*
 * Converts paths in Windows notation into ones the local file system can open. Separators are
 * unified first; a path that then exists is returned at once, and any other is rebuilt level by
 * level, taking the spelling found on disk where just the case differs.
 */
#include "util/windows_path.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace lumivex {

bool isAbsoluteWindowsPath(const QString& path) {
    return path.startsWith(QLatin1String("\\\\")) || path.startsWith(QLatin1String("//")) ||
           path.startsWith(QLatin1Char('/')) || path.contains(QLatin1Char(':'));
}

QString toLocalSeparators(const QString& path) {
    QString p = path;
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return p;
}

QString shownPath(const QString& path) {
    return QDir::toNativeSeparators(toLocalSeparators(path));
}

QString resolvePath(const QString& path) {
    const QString local = toLocalSeparators(path);
    if (local.isEmpty() || QFileInfo::exists(local)) return local;

    const bool absolute = local.startsWith(QLatin1Char('/'));
    const QStringList parts = local.split(QLatin1Char('/'), Qt::KeepEmptyParts);
    QString current = absolute ? QStringLiteral("/") : QString();
    bool lookUp = true;  // stop looking once a folder level is missing in every case
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QString& part = parts[i];
        // Leading, doubled and trailing slashes give empty parts. Just the trailing one is kept,
        // as callers may append a file name: "a//b/" becomes "a/b/".
        if (part.isEmpty()) {
            if (i == parts.size() - 1 && !current.endsWith(QLatin1Char('/'))) current += QLatin1Char('/');
            continue;
        }
        const QString base = current.isEmpty() ? QString() : current;
        QString candidate =
            base.isEmpty() || base.endsWith(QLatin1Char('/')) ? base + part : base + QLatin1Char('/') + part;
        // The listing leaves out "." and "..", so searching for them would find nothing and end
        // the lookup for the levels below.
        if (lookUp && !QFileInfo::exists(candidate) && part != QLatin1String(".") &&
            part != QLatin1String("..")) {
            const QDir dir(base.isEmpty() ? QStringLiteral(".") : base);
            const QStringList entries =
                dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
            QString match;
            for (const QString& e : entries) {
                if (e.compare(part, Qt::CaseInsensitive) == 0) {
                    match = e;
                    break;
                }
            }
            if (!match.isEmpty()) {
                candidate = base.isEmpty() || base.endsWith(QLatin1Char('/'))
                                ? base + match
                                : base + QLatin1Char('/') + match;
            } else {
                // Below a missing folder there is nothing to list, so the remaining parts are
                // appended as written.
                lookUp = false;
            }
        }
        current = candidate;
    }
    return current;
}

}  // namespace lumivex
