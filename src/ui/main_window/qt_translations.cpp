/*
 * Goes through the translation folders in order and keeps the first German translator that both
 * loads and installs.
 */
#include "ui/main_window/qt_translations.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace lumivex {

QStringList qtTranslationFolders(const QString& programFolder) {
    return {QDir(programFolder).filePath(QStringLiteral("translations")),
            QLibraryInfo::path(QLibraryInfo::TranslationsPath)};
}

QTranslator* installQtTranslations(QCoreApplication& app, const QString& programFolder) {
    const QLocale german(QLocale::German, QLocale::Germany);
    for (const QString& folder : qtTranslationFolders(programFolder)) {
        // Qt does not take ownership of an installed translator; app as parent keeps it alive
        // until the program ends.
        auto* translator = new QTranslator(&app);
        // QTranslator goes from the specific to the general name, so qtbase_de_DE.qm would win
        // over qtbase_de.qm.
        if (translator->load(german, QStringLiteral("qtbase"), QStringLiteral("_"), folder) &&
            QCoreApplication::installTranslator(translator))
            return translator;
        delete translator;
    }
    return nullptr;
}

QTranslator* installQtTranslations(QCoreApplication& app) {
    return installQtTranslations(app, QCoreApplication::applicationDirPath());
}

}  // namespace lumivex
