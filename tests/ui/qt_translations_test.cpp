#include "ui/main_window/qt_translations.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTranslator>

namespace lumivex {
namespace {

const QString kQtFolder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);

// Qt's standard buttons and dialogs speak German like the rest of the program.
TEST(QtTranslations, StandardButtonsSpeakGerman) {
    QTranslator* t = installQtTranslations(*QCoreApplication::instance());
    ASSERT_NE(t, nullptr)
        << "Qt's translations are installed by scripts/install-deps.sh (qt6-translations-l10n)";
    QDialogButtonBox box(QDialogButtonBox::Save | QDialogButtonBox::Cancel | QDialogButtonBox::Open);
    // Mnemonic marks depend on the platform theme.
    auto text = [&box](QDialogButtonBox::StandardButton b) {
        return box.button(b)->text().remove(QLatin1Char('&'));
    };
    const QString save = text(QDialogButtonBox::Save);
    const QString cancel = text(QDialogButtonBox::Cancel);
    const QString open = text(QDialogButtonBox::Open);
    QCoreApplication::removeTranslator(t);
    delete t;
    EXPECT_EQ(save, QStringLiteral("Speichern"));
    EXPECT_EQ(cancel, QStringLiteral("Abbrechen"));
    EXPECT_EQ(open, QStringLiteral("Öffnen"));
}

// The installed program brings its own copy in "translations" beside itself
// and must take that one; a program folder without it falls back to Qt's.
struct FolderCase {
    const char* name;
    bool besideProgram;  // a qtbase_de.qm lies in <program folder>/translations
};

class QtTranslationFolder : public ::testing::TestWithParam<FolderCase> {};

TEST_P(QtTranslationFolder, LoadsTheFirstFolderThatHoldsIt) {
    QTemporaryDir program;
    ASSERT_TRUE(program.isValid());
    if (GetParam().besideProgram) {
        ASSERT_TRUE(QDir(program.path()).mkdir(QStringLiteral("translations")));
        ASSERT_TRUE(QFile::copy(kQtFolder + QStringLiteral("/qtbase_de.qm"),
                                program.filePath(QStringLiteral("translations/qtbase_de.qm"))));
    }
    QTranslator* t = installQtTranslations(*QCoreApplication::instance(), program.path());
    ASSERT_NE(t, nullptr);
    const QString loaded = QFileInfo(t->filePath()).absolutePath();
    QCoreApplication::removeTranslator(t);
    delete t;
    const QString expected =
        GetParam().besideProgram ? program.filePath(QStringLiteral("translations")) : kQtFolder;
    EXPECT_EQ(QDir::cleanPath(loaded), QDir::cleanPath(QFileInfo(expected).absoluteFilePath()));
}

INSTANTIATE_TEST_SUITE_P(Folders, QtTranslationFolder,
                         ::testing::Values(FolderCase{"beside_the_program", true},
                                           FolderCase{"only_in_qt_folder", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lumivex
