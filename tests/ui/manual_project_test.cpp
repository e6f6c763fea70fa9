// A project chosen with "Manuell suchen" outside the database the viewer
// started on: a relative DATAFOLDER is read from the project's own
// database, whose faktoren.cfg enables the correction menu; a data folder
// that is still missing is named in the status line.
#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLocale>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <memory>

#include "config/program_data.h"
#include "support/chn_fixture.h"
#include "support/file_fixture.h"
#include "ui/main_window/main_window.h"
#include "ui/project_selection/folder_chooser.h"
#include "ui/project_selection/form1.h"
#include "util/day_number.h"

namespace lumivex {
namespace {

// Describes where the project lies and what loading it must lead to. In the table below exactly
// one of the two flags is true per row: either the database is recognised, or the status line
// names the folder.
struct ManualCase {
    const char* name;
    const char* dataRoot;  // the folder above the project: "Data" (a database) or another
    bool correctionMenu;
    bool statusNote;
};
void PrintTo(const ManualCase& row, std::ostream* os) {
    *os << row.name;
}
class ManualProject : public ::testing::TestWithParam<ManualCase> {};

TEST_P(ManualProject, RelativeDataFolderFromItsDatabase) {
    const ManualCase& r = GetParam();
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const QString previousCwd = QDir::currentPath();
    // Two separate roots: the window starts on the first and the project lies in the second, so
    // the start database can't supply its data folder.
    QTemporaryDir start, other;
    testing::writeFile(start.path() + "/ZEK.ini", "");
    const QString db = other.path();
    testing::writeFile(db + "/ZEK.ini", "");
    testing::writeFile(db + "/faktoren.cfg", "");
    const QString project = db + "/" + QString::fromUtf8(r.dataRoot) + "/Nord";
    // DATAFOLDER counts from the database root, not from the project. With "Data" it leads to
    // Data/Nord/Messwerte, which exists; with "Projekte" the channel file lies under
    // Projekte/Nord/Messwerte and the same entry finds nothing.
    testing::writeFile(project + "/ZEK.ini",
                       "PROJEKTNAME=Nord\r\nZEITVON=15.03.2024 00:00\r\nZEITBIS=16.03.2024 00:00\r\n"
                       "DATAFOLDER=Data\\Nord\\Messwerte\r\nWINDFAKTOR=1,2\r\n"
                       "CHAN1|Temperatur|C|3|4|5|6|7|8|1|0|11|T\r\n");
    // Minutes from 1 January to ZEITVON: 74 days * 1440 = 106560. Adding 1440 below gives 108000,
    // the midnight of ZEITBIS.
    const qint64 first = (dayNumberOf(2024, 3, 15) - dayNumberOf(2024, 1, 1)) * 1440;
    ASSERT_TRUE(testing::writeChnWith(project + "/Messwerte/Kanal01_2024.chn", first + 1440,
                                      [](qint64) { return 4.0; }));

    ProgramData pd;
    auto w = std::make_unique<MainWindow>(pd);
    w->show();
    // Both hooks must be set before formLoad, since they answer dialogs that would otherwise wait
    // for a user. This lambda holds project by reference, so it is cleared before that string goes
    // out of scope.
    setBrowseFolderHook([&project](const QString&, const QString&) { return project; });
    Form1::setModalHook([](Form1& f) { f.Command2()->click(); });
    w->formLoad(start.path());
    QApplication::processEvents();
    Form1::setModalHook(nullptr);
    setBrowseFolderHook(nullptr);

    EXPECT_EQ(pd.ProjName, QStringLiteral("Nord"));
    EXPECT_EQ(w->menKor()->isEnabled(), r.correctionMenu);
    const QString note = w->statusBar()->currentMessage();
    // The full path varies with the temporary directory, so the message is checked in pieces.
    if (r.statusNote) {
        EXPECT_TRUE(note.startsWith(QStringLiteral("Der Datenordner "))) << note.toStdString();
        EXPECT_TRUE(note.contains(QStringLiteral("Messwerte"))) << note.toStdString();
        EXPECT_TRUE(note.endsWith(QStringLiteral(" wurde nicht gefunden."))) << note.toStdString();
    } else {
        EXPECT_EQ(note, QString());
        EXPECT_EQ(QDir::cleanPath(pd.ConfFolder), QDir::cleanPath(db));
    }
    w.reset();
    // Working directory and default locale belong to the whole process and would carry over into
    // later tests.
    QDir::setCurrent(previousCwd);
    QLocale::setDefault(QLocale::c());
}

INSTANTIATE_TEST_SUITE_P(Folders, ManualProject,
                         ::testing::Values(ManualCase{"in_another_database", "Data", true, false},
                                           ManualCase{"outside_any_database", "Projekte", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lumivex
