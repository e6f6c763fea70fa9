/*
 * Runs the report menu entry from the trigger to the finished PDF and reads the file back page by
 * page. The fixture writes a project with one channel and a day of known minute values, then opens
 * the window. The test finds the entry in the menu bar, lets one hook answer the report dialog and
 * another supply the file name, and compares the text of the pages with figures worked out by
 * hand.
 */
#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "support/chn_fixture.h"
#include "support/print_support.h"
#include "ui/main_window/extras_dialogs.h"
#include "ui/main_window/main_window.h"
#include "ui/main_window/report_menu.h"
#include "util/day_number.h"

#include "project_window_fixture.h"

namespace lumivex {
namespace {

constexpr double kDay = 45366;  // 15.03.2024

class ReportMenuTest : public testing::ProjectWindowTest {
protected:
    void SetUp() override {
        ProjectWindowTest::SetUp();
        writeProjectIni(
            "PROJEKTNAME=Hafen Nord\r\nSTANDORT=Kai 3\r\nGERAETNUMMER=MS-17\r\n"
            "ZEITVON=15.03.2024 00:00\r\nZEITBIS=16.03.2024 00:00\r\n"
            "CHAN1|Staub PM10|µg/m³|3|4|5|6|7|8|1|0|11|PM10\r\n"
            "KGW1|50|0\r\n");
        // Index of the day's first minute, counted from 1 January: 45366 - 45292 = 74 days, times
        // 1440 = 106560. The minutes before it are filled with 0 and lie outside the project's
        // period.
        const qint64 first = (static_cast<qint64>(kDay) - dayNumberOf(2024, 1, 1)) * 1440;
        ASSERT_TRUE(testing::writeChnWith(projectFolder() + "Kanal01_2024.chn", first + 1440, [&](qint64 m) {
            return m < first ? 0.0 : 40.0 + double((m - first) % 60) * 0.4321234567;
        }));
        openProject();
        ASSERT_EQ(w->selectedChannel(), 1);
    }
    // The hooks are global and the dialog's one refers to a local of the test, so they are cleared
    // here, where it happens even after an assertion has ended the test early.
    void TearDown() override {
        ReportDialog::setModalHook(nullptr);
        setSaveFileDialogHook(nullptr);
        ProjectWindowTest::TearDown();
    }
    // Texts are compared as stored, so the caller has to include the "&" of the mnemonic. Gives
    // null when nothing matches.
    QAction* menuEntry(const QString& menu, const QString& entry) {
        for (QAction* top : w->menuBar()->actions())
            if (top->text() == menu)
                for (QAction* a : top->menu()->actions())
                    if (a->text() == entry) return a;
        return nullptr;
    }
    QTemporaryDir out;
};

// The menu entry writes the report of the channel and period on screen:
// its head on every page, the figures of the Statistik window rounded as
// the window shows them, the day and the interval values of the day.
TEST_F(ReportMenuTest, DateiBerichtWritesTheReportOfWhatIsOnScreen) {
    QAction* entry = menuEntry(QStringLiteral("&Datei"), QStringLiteral("Be&richt ..."));
    ASSERT_NE(entry, nullptr);
    bool valuesOffered = false;
    ReportDialog::setModalHook([&](ReportDialog& d) {
        valuesOffered = d.valuesBox()->isChecked();
        d.pdfButton()->setChecked(true);
        d.accept();
    });
    const QString file = out.filePath(QStringLiteral("bericht.pdf"));
    setSaveFileDialogHook([file](const QString&, const QString&) { return file; });
    entry->trigger();
    QApplication::processEvents();
    EXPECT_TRUE(valuesOffered) << "a day's report has its values by default";
    // 1440 rows at 4 x 50 = 200 a page fill 7.2 pages, so the values take 8 and run from page 3 to
    // page 10.
    const int pages = testing::pdfPages(file);
    // Diagram and statistics, the day, the 1440 minutes in 4 pairs of 50 rows.
    ASSERT_EQ(pages, 1 + 1 + 8);
    for (int p = 1; p <= pages; ++p) {
        const QString text = testing::pdfText(file, p, p);
        EXPECT_TRUE(text.contains(QStringLiteral("Hafen Nord"))) << p;
        EXPECT_TRUE(text.contains(QStringLiteral("Seite %1 von 10").arg(p))) << p;
        EXPECT_TRUE(text.contains(QStringLiteral("Standort: Kai 3"))) << p;
        EXPECT_TRUE(text.contains(QStringLiteral("Gerät: MS-17"))) << p;
        EXPECT_TRUE(text.contains(QStringLiteral("Zeitraum: 15.03.2024 00:00 – 16.03.2024 00:00"))) << p;
    }
    const QString first = testing::pdfText(file, 1, 1);
    // 40 + 0.4321... x (0 .. 59): lowest 40, highest 65.5, one decimal.
    EXPECT_TRUE(first.contains(QRegularExpression(QStringLiteral("Tiefstwert\\s+40,0"))))
        << first.toStdString();
    EXPECT_TRUE(first.contains(QRegularExpression(QStringLiteral("Höchstwert\\s+65,5"))));
    EXPECT_TRUE(testing::pdfText(file, 3, 3).contains(QStringLiteral("15.03.2024 00:01")));

    // Cancelled: nothing is written.
    QFile::remove(file);
    // The save hook still names the same path and the old file is gone, so only a report written
    // despite the rejection could make it exist again.
    ReportDialog::setModalHook([](ReportDialog& d) { d.reject(); });
    entry->trigger();
    EXPECT_FALSE(QFile::exists(file));
}

}  // namespace
}  // namespace lumivex
