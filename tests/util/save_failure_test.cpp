/*
 * Checks the reason, the message box text and the stderr line given for a file that could not be
 * saved. Each table row names a folder state; the test sets that state up on disk, builds the
 * three texts from the path and the row's system text, and compares them. The test itself never
 * tries to write the target file.
 */
#include "util/save_failure.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "support/unwritable_folder.h"

namespace lumivex {
namespace {

// Why a write failed, told in the user's words where the folder shows it,
// else in the system's; the box text names the file, the stderr line too.
struct ReasonCase {
    // Becomes the last part of the test's name, so it must be unique and hold only letters, digits
    // and underscores.
    const char* name;
    enum class Where { MissingFolder, FileAsFolder, UnwritableFolder, WritableFolder } where;
    const char* systemText;
    const char* reasonHas;
};
// GoogleTest finds this by argument type, so it has to stay in the namespace of ReasonCase;
// without it a failure would show the row as raw bytes.
void PrintTo(const ReasonCase& row, std::ostream* os) {
    *os << row.name;
}

class SaveFailure : public ::testing::TestWithParam<ReasonCase> {};

TEST_P(SaveFailure, NamesTheFileAndTheReason) {
    const ReasonCase& r = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Declared outside the switch so that it still exists when the texts are built below it.
    testing::UnwritableFolder locked;
    QString file;
    switch (r.where) {
        case ReasonCase::Where::MissingFolder:
            file = dir.filePath(QStringLiteral("fehlt/bild.png"));
            break;
        case ReasonCase::Where::FileAsFolder: {
            // Opening for writing creates a plain file where the path needs a folder. The braces
            // are needed because later case labels may not jump past the initialization of this
            // object.
            QFile plain(dir.filePath(QStringLiteral("datei")));
            ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
            file = dir.filePath(QStringLiteral("datei/bild.png"));
            break;
        }
        case ReasonCase::Where::UnwritableFolder:
            file = locked.filePath(QStringLiteral("bild.png"));
            break;
        case ReasonCase::Where::WritableFolder:
            file = dir.filePath(QStringLiteral("bild.png"));
            break;
    }
    const QString reason = saveFailureReason(file, QString::fromUtf8(r.systemText));
    EXPECT_TRUE(reason.contains(QString::fromUtf8(r.reasonHas))) << reason.toStdString();
    const QString box = SaveFailedText(file, QString::fromUtf8(r.systemText));
    EXPECT_TRUE(box.startsWith(QStringLiteral("Die Datei konnte nicht gespeichert werden.\n\n")));
    EXPECT_TRUE(box.contains(QDir::toNativeSeparators(file))) << box.toStdString();
    // The reason closes the box text, so a headline, the path and the reason come in that order.
    EXPECT_TRUE(box.endsWith(reason));
    const QString line = SaveFailedLine(file, QString::fromUtf8(r.systemText));
    EXPECT_FALSE(line.contains(QLatin1Char('\n')));
    EXPECT_TRUE(line.startsWith(QDir::toNativeSeparators(file) + QStringLiteral(": not written: ")));
}

INSTANTIATE_TEST_SUITE_P(
    Folders, SaveFailure,
    ::testing::Values(
        ReasonCase{"missing_folder", ReasonCase::Where::MissingFolder, "No such file", "existiert nicht"},
        ReasonCase{"file_in_place_of_the_folder", ReasonCase::Where::FileAsFolder, "Not a directory",
                   "ist kein Ordner"},
        ReasonCase{"folder_without_write_permission", ReasonCase::Where::UnwritableFolder,
                   "Permission denied", "Keine Berechtigung"},
        ReasonCase{"other_failure_keeps_the_system_text", ReasonCase::Where::WritableFolder, " Disk full ",
                   "Disk full"},
        ReasonCase{"no_system_text", ReasonCase::Where::WritableFolder, "", "Unbekannter Fehler"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lumivex
