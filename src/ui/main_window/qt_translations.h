#pragma once

class QCoreApplication;
class QTranslator;

namespace lumivex {

// The program speaks German whatever the user's locale (numbers and dates
// still follow the locale). Qt's own dialogs (file chooser, printer dialog,
// button boxes) would otherwise say "Save" and "Cancel": this installs Qt's
// German translation of them. Returns the installed translator, owned by app,
// or nullptr when the translation is not installed (Debian package
// qt6-translations-l10n), in which case those dialogs stay English.
QTranslator* installQtTranslations(QCoreApplication& app);

}  // namespace lumivex
