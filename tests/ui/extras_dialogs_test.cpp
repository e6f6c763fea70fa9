#include "ui/main_window/extras_dialogs.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace lumivex {
namespace {

// The start folder is looked up under a home folder of the test's own.
class SaveDialogStartFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(home.isValid());
        oldHome = qgetenv("HOME");
        qputenv("HOME", home.path().toUtf8());
    }
    void TearDown() override { qputenv("HOME", oldHome); }
    QTemporaryDir home;
    QByteArray oldHome;
};

// The folders of a row, below the test's home folder.
enum class Folder { None, Home, Documents, LastExport };

struct StartFolderCase {
    const char* name;
    bool documentsExists;
    bool lastExists;
    Folder lastFolder;  // the folder of the last export, as stored
    Folder expected;
};
void PrintTo(const StartFolderCase& row, std::ostream* os) {
    *os << row.name;
}

class SaveDialogStartFolders : public SaveDialogStartFolderTest,
                               public ::testing::WithParamInterface<StartFolderCase> {
protected:
    QString folder(Folder f) const {
        switch (f) {
            case Folder::None:
                return QString();
            case Folder::Home:
                return home.path();
            case Folder::Documents:
                return home.filePath(QStringLiteral("Documents"));
            case Folder::LastExport:
                return home.filePath(QStringLiteral("Exporte"));
        }
        return QString();
    }
};

TEST_P(SaveDialogStartFolders, OpensOnlyFoldersThatExist) {
    const StartFolderCase& r = GetParam();
    if (r.documentsExists) ASSERT_TRUE(QDir().mkpath(folder(Folder::Documents)));
    if (r.lastExists) ASSERT_TRUE(QDir().mkpath(folder(Folder::LastExport)));
    EXPECT_EQ(QDir::cleanPath(SaveDialogStartFolder(folder(r.lastFolder))),
              QDir::cleanPath(folder(r.expected)));
}

INSTANTIATE_TEST_SUITE_P(
    Folders, SaveDialogStartFolders,
    ::testing::Values(
        StartFolderCase{"no_export_yet_no_documents_folder", false, false, Folder::None, Folder::Home},
        StartFolderCase{"no_export_yet_documents_folder", true, false, Folder::None, Folder::Documents},
        StartFolderCase{"last_exports_folder", true, true, Folder::LastExport, Folder::LastExport},
        StartFolderCase{"last_exports_folder_removed_since", true, false, Folder::LastExport,
                        Folder::Documents},
        StartFolderCase{"last_folder_and_documents_gone", false, false, Folder::LastExport, Folder::Home}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lumivex
