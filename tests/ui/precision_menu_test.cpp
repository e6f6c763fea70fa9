/*
 * Drives the Nachkommastellen menu of the main window and reads the effect from the value list and
 * the Statistik window. The first test uses a project of two channels, written in SetUp with known
 * decimals, and follows a choice across channel changes and a restart. The second opens a station
 * from the demo database, where one choice applies to the columns of all channels.
 */
#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QDate>
#include <QDir>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QTreeView>
#include <QtTest/QTest>

#include "support/chn_fixture.h"
#include "ui/main_window/main_window.h"
#include "ui/main_window/precision_menu.h"
#include "ui/main_window/statistics_window.h"
#include "ui/main_window/value_list_model.h"
#include "util/day_number.h"

#include "project_window_fixture.h"

namespace lumivex {
namespace {

constexpr double kDay = 45366;  // 15.03.2024

class PrecisionMenuTest : public testing::ProjectWindowTest {
protected:
    void SetUp() override {
        ProjectWindowTest::SetUp();
        writeProjectIni(
            "PROJEKTNAME=Hafen\r\nZEITVON=15.03.2024 00:00\r\nZEITBIS=16.03.2024 00:00\r\n"
            "CHAN1|Staub PM10|µg/m³|3|4|5|6|7|8|1|0|11|PM10\r\n"
            "CHAN2|Luftdruck|hPa|3|4|5|6|7|8|1|0|11|LD\r\n");
        const QString p = projectFolder();
        // Minutes from 1 January to 15 March: 31 + 29 + 14 = 74 days, so 106560. The channel files
        // are written from the start of the year, so the minutes before the project's day are
        // filled as well, with 0.0.
        const qint64 first = (static_cast<qint64>(kDay) - dayNumberOf(2024, 1, 1)) * 1440;
        ASSERT_TRUE(testing::writeChnWith(p + "Kanal01_2024.chn", first + 1440, [&](qint64 m) {
            // Each hour climbs from 40 to about 65.5. Minute 1 is 40.4321, which shows as 40,4 or
            // 40,432.
            return m < first ? 0.0 : 40.0 + double((m - first) % 60) * 0.4321234567;
        }));
        ASSERT_TRUE(testing::writeChnWith(p + "Kanal02_2024.chn", first + 1440, [&](qint64 m) {
            return m < first ? 0.0 : 1015.0 + double((m - first) % 600) * 0.0187654321;
        }));
        start();
    }
    // Kept apart from SetUp because the first test calls it again after w.reset().
    void start() {
        openProject();
        ASSERT_EQ(w->selectedChannel(), 1);
        w->optView(1)->click();  // the value list
        QApplication::processEvents();
    }
    QString firstValue() const { return w->lView()->model()->index(0, 1).data().toString(); }
    // Finds the entry by its full caption, including the '&' of a mnemonic, hence "&Automatisch".
    // If nothing matches, FAIL leaves only this helper and the calling test goes on.
    void choose(const QString& entry) {
        for (QAction* top : w->menuBar()->actions()) {
            if (top->text() != QStringLiteral("&Ansicht")) continue;
            for (QAction* a : top->menu()->actions()) {
                if (a->text() != QStringLiteral("&Nachkommastellen")) continue;
                for (QAction* d : a->menu()->actions())
                    if (d->text() == entry) {
                        d->trigger();
                        QApplication::processEvents();
                        return;
                    }
            }
        }
        FAIL() << "no entry " << entry.toStdString() << " under Ansicht -> Nachkommastellen";
    }
    void selectChannelRow(int row) {
        QListWidget* list = w->selChan();
        // Item views take mouse events on their viewport. Rows count from 0 and channels from 1,
        // so row 1 selects channel 2.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                          list->visualItemRect(list->item(row)).center());
        QApplication::processEvents();
    }
};

TEST_F(PrecisionMenuTest, AutomaticByDefaultChosenPerChannelAndRemembered) {
    // Automatic: PM10 of 40 to 65 with one decimal, the pressure in whole hPa.
    EXPECT_EQ(firstValue(), QStringLiteral("40,0"));
    EXPECT_EQ(w->lView()->model()->index(1, 1).data().toString(), QStringLiteral("40,4"));
    selectChannelRow(1);
    ASSERT_EQ(w->selectedChannel(), 2);
    // Row 100 is 1015 + 100 * 0.0187654321 = 1016.88, rounded to 1017.
    EXPECT_EQ(w->lView()->model()->index(100, 1).data().toString(), QStringLiteral("1017"));

    // A choice holds for its channel only.
    selectChannelRow(0);
    choose(QStringLiteral("3"));
    EXPECT_EQ(w->lView()->model()->index(1, 1).data().toString(), QStringLiteral("40,432"));
    ASSERT_NE(precisionControl(*w), nullptr);
    EXPECT_EQ(precisionControl(*w)->choice(), 3);
    selectChannelRow(1);
    EXPECT_EQ(w->lView()->model()->index(100, 1).data().toString(), QStringLiteral("1017"));
    selectChannelRow(0);
    EXPECT_EQ(w->lView()->model()->index(1, 1).data().toString(), QStringLiteral("40,432"));

    // An open Statistik window follows the choice at once.
    menStatistik_Click(*w);
    StatisticsWindow* stats = w->findChild<StatisticsWindow*>();
    ASSERT_NE(stats, nullptr);
    // Reads the lines anew on each call, so it sees the open window after each choice; an empty
    // string means that the line is missing.
    const auto lowestText = [&] {
        for (const StatisticsLine& l : stats->lines())
            if (l.label == QStringLiteral("Tiefstwert")) return l.value;
        return QString();
    };
    EXPECT_EQ(lowestText(), QStringLiteral("40,000"));
    choose(QStringLiteral("0"));
    EXPECT_EQ(lowestText(), QStringLiteral("40"));
    // Back to 3, so that the restart has a choice other than the automatic one to bring back.
    choose(QStringLiteral("3"));

    // The next start of the viewer on the project keeps it.
    w.reset();
    start();
    EXPECT_EQ(w->lView()->model()->index(1, 1).data().toString(), QStringLiteral("40,432"));
    choose(QStringLiteral("&Automatisch"));
    EXPECT_EQ(w->lView()->model()->index(1, 1).data().toString(), QStringLiteral("40,4"));
}

// A station's list holds one column per channel: the choice sets them all.
TEST_F(PrecisionMenuTest, AStationsChoiceHoldsForEveryColumn) {
    const QDir station(QStringLiteral(LUMIVEX_BIN_DIR "/Station"));
    // The names begin with yyyyMMdd, so sorting by name puts the newest day last.
    const QStringList days = station.entryList({QStringLiteral("*.KMH")}, QDir::Files, QDir::Name);
    ASSERT_FALSE(days.isEmpty()) << "the demo database is written by the build (target demo_database)";
    const QDate last = QDate::fromString(days.last().left(8), QStringLiteral("yyyyMMdd"));
    const double d = static_cast<double>(dayNumberOf(last.year(), last.month(), last.day()));
    w->setPeriod(PickerValues{d, 0, d + 1.0 / 24, 0});
    w->openConfigFile(station.filePath(QStringLiteral("WELKAN.CFG")));
    ASSERT_EQ(w->programData().ConfType, 2);
    choose(QStringLiteral("2"));
    const QAbstractItemModel* model = w->lView()->model();
    ASSERT_GT(model->rowCount(), 0);
    ASSERT_GT(model->columnCount(), 2) << "a time and several channels";
    int cells = 0;
    for (int column = 1; column < model->columnCount(); ++column) {
        const QString text = model->index(0, column).data().toString();
        // A channel may have no value in this row; the count of cells ensures that more than one
        // column was really checked.
        if (text.isEmpty()) continue;
        ++cells;
        const qsizetype comma = text.indexOf(u',');
        ASSERT_GE(comma, 0) << column << ": " << text.toStdString();
        // Digits after the comma: 12,34 has 5 characters with the comma at 2, and 5 - 2 - 1 = 2.
        EXPECT_EQ(text.size() - comma - 1, 2) << column << ": " << text.toStdString();
    }
    EXPECT_GT(cells, 1);
}

}  // namespace
}  // namespace lumivex
