/*
 * Drives the project selection form without a user and checks the path helpers that go with it.
 * The fixture lays a small project tree on disk; a test points BaseFolder at it, lets readDirs()
 * or a click do the scanning or opening, and reads the outcome from the buttons, the ProgramData
 * and the after-open callback. Hooks set beforehand answer the dialogs that would otherwise wait
 * for input. They are program-wide, so each test that sets one clears it again.
 */
#include "ui/project_selection/folder_chooser.h"
#include "ui/project_selection/form1.h"

#include "config/program_data.h"
#include "support/file_fixture.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace lumivex {
namespace {

using testing::writeFile;

// A root with A (Alpha), B (no ini), C (ini without PROJEKTNAME), D (Delta).
class ProjectRoot : public ::testing::Test {
protected:
    // Only A and D yield a project, so A becomes button 0 and D button 1. D alone carries a
    // period, which is why the check of TimeFrom opens D.
    void SetUp() override {
        // A fatal failure here keeps the test body from running without its tree.
        ASSERT_TRUE(tmp.isValid());
        root = tmp.path() + QStringLiteral("/Data/");
        writeFile(root + "A/ZEK.ini", "PROJEKTNAME=Alpha\r\nSTANDORT=Nord\r\nGERAETNUMMER=7\r\n");
        QDir().mkpath(root + "B");
        writeFile(root + "C/ZEK.ini", "STANDORT=Irgendwo\r\n");
        writeFile(root + "D/ZEK.ini",
                  "PROJEKTNAME=Delta\r\nSTANDORT=Hafen\r\nGERAETNUMMER=42\r\n"
                  "ZEITVON=01.03.2024 00:00\r\nZEITBIS=15.04.2024 12:00\r\n");
    }
    QTemporaryDir tmp;
    QString root;
    ProgramData pd;
    ChannelListRecorder selChan;
};

TEST_F(ProjectRoot, OneButtonPerProjectAtTheDesignPositions) {
    Form1 form(pd, ConfSinks{&selChan, nullptr, nullptr}, nullptr);
    form.BaseFolder = root;
    form.readDirs();
    ASSERT_EQ(form.ProjCount(), 2);
    EXPECT_EQ(form.ProjNames(), (QStringList{"Alpha", "Delta"}));
    EXPECT_EQ(form.Button(0)->text(), QStringLiteral("Alpha"));
    EXPECT_EQ(form.Button(1)->text(), QStringLiteral("Delta"));
    // The tops are 525 / 15 = 35 pixels apart: 120 / 15 = 8 for the first button and 645 / 15 = 43
    // for the second.
    EXPECT_EQ(form.Button(0)->y(), 120 / 15);
    EXPECT_EQ(form.Button(1)->y(), 645 / 15);
    EXPECT_FALSE(form.Button(0)->isHidden());
    EXPECT_TRUE(form.Label1()->isHidden());
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Projektauswahl"));
    EXPECT_EQ(form.size(), QSize(655, 248));
    // The scan leaves the factors at 0.
    EXPECT_EQ(pd.WindFactor, 0);
}

TEST_F(ProjectRoot, ChoosingAProjectOpensItAndCloses) {
    int afterOpen = 0;
    Form1 form(pd, ConfSinks{&selChan, nullptr, nullptr}, [&] { ++afterOpen; });
    form.BaseFolder = root;
    form.readDirs();
    // The hook presses the button while showModal() runs, so it has to be in place before that
    // call, which then returns with the form already closed.
    Form1::setModalHook([](Form1& f) { f.Button(1)->click(); });
    form.showModal();
    Form1::setModalHook(nullptr);
    EXPECT_EQ(afterOpen, 1);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.result(), QDialog::Accepted);
    // The stored folder ends in a backslash although the root was given with forward slashes.
    EXPECT_TRUE(pd.DataFolder.endsWith(QStringLiteral("D\\"))) << pd.DataFolder.toStdString();
    EXPECT_EQ(pd.HeadText, QStringLiteral("Delta"));
    EXPECT_EQ(pd.HeadText2, QStringLiteral("Hafen - 42"));
    EXPECT_EQ(pd.TimeFrom, dayNumberOf(2024, 3, 1, 0));
}

// From the keyboard: Return or Enter on the focused button clicks it, as
// space does.
TEST_F(ProjectRoot, ReturnOrEnterClicksTheFocusedButton) {
    struct Row {
        const char* name;
        int button;  // project button k, or -1 for "Manuell suchen"
        Qt::Key key;
        QString expectedHead;
        bool chooserAsked;
    };
    const Row rows[] = {{"return_on_a_project", 1, Qt::Key_Return, QStringLiteral("Delta"), false},
                        {"enter_on_manual_search", -1, Qt::Key_Enter, QStringLiteral("Alpha"), true}};
    for (const Row& r : rows) {
        // Fresh data for each row, so that a head text left by the previous row cannot satisfy
        // this one.
        ProgramData data;
        bool chooserAsked = false;
        // Returning folder A makes the manual search end at Alpha, while the row with button 1
        // ends at Delta, so the head text tells which way was taken. The lambda refers to a local
        // of this pass and is therefore removed before the pass ends.
        setBrowseFolderHook([&](const QString&, const QString&) {
            chooserAsked = true;
            return root + "A";
        });
        Form1 form(data, ConfSinks{}, nullptr);
        form.BaseFolder = root;
        form.readDirs();
        Form1::setModalHook([&r](Form1& f) {
            QPushButton* b = r.button < 0 ? f.Command2() : f.Button(r.button);
            b->setFocus();
            QTest::keyClick(b, r.key);
        });
        form.showModal();
        Form1::setModalHook(nullptr);
        setBrowseFolderHook(nullptr);
        EXPECT_EQ(data.HeadText, r.expectedHead) << r.name;
        EXPECT_EQ(chooserAsked, r.chooserAsked) << r.name;
    }
}

TEST(ProjectSelection, NoProjectShowsTheLabel) {
    ProgramData pd;
    // A folder that does not exist and a null string both have to end as an empty scan.
    for (const QString& base : {QStringLiteral("/nonexistent/lumivex/Data/"), QString()}) {
        Form1 form(pd, ConfSinks{}, nullptr);
        form.BaseFolder = base;
        form.readDirs();
        EXPECT_EQ(form.ProjCount(), 0);
        EXPECT_FALSE(form.Label1()->isHidden());
        EXPECT_EQ(form.Label1()->text(), QStringLiteral("Es wurden keine ZEK-Projekte gefunden."));
        // Centred across but not down: the text stands on the label's top line.
        EXPECT_EQ(form.Label1()->alignment(), Qt::AlignHCenter | Qt::AlignTop);
        EXPECT_TRUE(form.Button(0)->isHidden());
    }
}

TEST_F(ProjectRoot, ManualSearchOpensTheChosenFolderOrNothing) {
    struct Row {
        const char* name;
        QString chosen;
        QString expectedHead;
    };
    // An empty choice stands for cancelling: the head text keeps its earlier value, yet the
    // callback still runs once and the form still closes, as after a real choice.
    const Row rows[] = {{"chosen folder", root + "A", QStringLiteral("Alpha")},
                        {"cancelled", QString(), QStringLiteral("vorher")}};
    for (const Row& r : rows) {
        ProgramData data;
        data.HeadText = QStringLiteral("vorher");
        int afterOpen = 0;
        QString seenTitle, seenStart;
        setBrowseFolderHook([&](const QString& title, const QString& start) {
            seenTitle = title;
            seenStart = start;
            return r.chosen;
        });
        Form1 form(data, ConfSinks{}, [&] { ++afterOpen; });
        form.BaseFolder = root;
        // Shown without showModal(), so no modal hook is needed here.
        form.show();
        form.Command2()->click();
        setBrowseFolderHook(nullptr);
        EXPECT_EQ(seenTitle, QStringLiteral("Projektordner auswählen ...")) << r.name;
        // The chooser starts at the root without its trailing separator,
        // and that normalised form is written back.
        EXPECT_EQ(seenStart, tmp.path() + QStringLiteral("/Data")) << r.name;
        EXPECT_EQ(form.BaseFolder, seenStart) << r.name;
        EXPECT_EQ(afterOpen, 1) << r.name;
        EXPECT_FALSE(form.isVisible()) << r.name;
        EXPECT_EQ(data.HeadText, r.expectedHead) << r.name;
    }
}

// A separator at the end is dropped unless it belongs to a root: "C:\" and "/" stay whole and a
// bare "D:" gains one, while "C:\Mess\" becomes "C:\Mess". An empty path stays empty.
TEST(NormFolder, DrivesKeepTheirSeparatorFoldersLoseIt) {
    const struct {
        const char* in;
        const char* out;
    } rows[] = {{"D:", "D:\\"},
                {"C:\\", "C:\\"},
                {"C:\\Mess\\", "C:\\Mess"},
                {"C:\\Mess", "C:\\Mess"},
                {"/data/x/", "/data/x"},
                {"", ""},
                {"/", "/"}};
    for (const auto& r : rows)
        EXPECT_EQ(NormFolder(QString::fromLatin1(r.in)), QString::fromLatin1(r.out)) << r.in;
}

TEST(PathExists, FilesAndFoldersCountEmptyDoesNot) {
    QTemporaryDir tmp;
    writeFile(tmp.path() + "/f.txt", "x");
    EXPECT_TRUE(PathExists(tmp.path()));
    EXPECT_TRUE(PathExists(tmp.path() + "/f.txt"));
    EXPECT_FALSE(PathExists(tmp.path() + "/missing"));
    EXPECT_FALSE(PathExists(QString()));
}

}  // namespace
}  // namespace lumivex
