#pragma once

#include <QStringList>

class QCoreApplication;
class QTranslator;

namespace lumivex {

// The program speaks German whatever the user's locale (numbers and dates
// still follow the locale). Qt's own dialogs (file chooser, printer dialog,
// button boxes) would otherwise say "Save" and "Cancel": this installs Qt's
// German translation of them. Returns the installed translator, owned by app,
// or nullptr when no translation is found, in which case those dialogs stay
// English.
QTranslator* installQtTranslations(QCoreApplication& app, const QString& programFolder);
// The same for the running program's folder.
QTranslator* installQtTranslations(QCoreApplication& app);

// Where the translation (qtbase_de.qm) is looked for, first match wins: the
// folder "translations" beside the program, which the installed package
// fills, then Qt's own translations folder (Debian package
// qt6-translations-l10n, present on a build machine).
QStringList qtTranslationFolders(const QString& programFolder);

}  // namespace lumivex
