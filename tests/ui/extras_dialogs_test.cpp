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

TEST_F(SaveDialogStartFolderTest, OpensOnlyFoldersThatExist) {
    const QString documents = home.filePath(QStringLiteral("Documents"));
    const QString last = home.filePath(QStringLiteral("Exporte"));
    struct Row {
        const char* name;
        bool documentsExists;
        bool lastExists;
        QString lastFolder;
        QString expected;
    };
    const Row rows[] = {
        {"no export yet, no documents folder", false, false, QString(), home.path()},
        {"no export yet, documents folder", true, false, QString(), documents},
        {"last export's folder", true, true, last, last},
        {"last export's folder removed since", true, false, last, documents},
        {"last folder and documents gone", false, false, last, home.path()},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        QDir(documents).removeRecursively();
        QDir(last).removeRecursively();
        if (r.documentsExists) ASSERT_TRUE(QDir().mkpath(documents));
        if (r.lastExists) ASSERT_TRUE(QDir().mkpath(last));
        EXPECT_EQ(QDir::cleanPath(SaveDialogStartFolder(r.lastFolder)), QDir::cleanPath(r.expected));
    }
}

}  // namespace
}  // namespace lumivex
