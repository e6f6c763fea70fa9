/*
 * Opens the Tagesgang, Kalender and Datenerfassung windows from the main window's menu and checks
 * their tables, pictures, files and printed pages. The fixture writes one channel file with known
 * steps, so the expected cells can be worked out by hand. The tests then change the period or the
 * channel in the main window and read the open chart window again without reopening it; a click in
 * the Datenerfassung chart goes the other way and moves the main window. Hooks replace the
 * question and error boxes and are reset before the local variables they write to go out of scope.
 */
#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QListWidget>
#include <QMenuBar>
#include <QTableWidget>
#include <QTemporaryDir>

#include "../support/chn_fixture.h"
#include "../support/interval_choice.h"
#include "../support/print_support.h"
#include "capture_queue.h"
#include "drawing/painter_surface.h"
#include "project_window_fixture.h"
#include "ui/main_window/calendar_window.h"
#include "ui/main_window/capture_window.h"
#include "ui/main_window/extras_dialogs.h"
#include "ui/main_window/main_window.h"
#include "ui/main_window/profile_window.h"
#include "ui/widgets/error_report.h"
#include "util/day_number.h"

namespace lumivex {
namespace {

const int64_t kDay = dayNumberOf(2024, 3, 15);  // a Friday

// A started main window with one project: dust channel 1 (limits 40 and 60)
// on 15.03.2024, 30 until 12:00 and 70 after, and on 16.03. only 60 minutes
// of 80; channel 2 listed without a file.
class ChartWindowsTest : public testing::ProjectWindowTest {
protected:
    void SetUp() override {
        ProjectWindowTest::SetUp();
        writeProjectIni(
            "PROJEKTNAME=Hafen\r\nZEITVON=15.03.2024 00:00\r\nZEITBIS=16.03.2024 00:00\r\n"
            "CHAN1|Staub PM10|µg/m³|3|4|5|6|7|8|1|0|11|PM10\r\n"
            "CHAN2|Feuchte|%|3|4|5|6|7|8|1|0|11|F\r\n"
            "KGW1|40|60\r\n");
        // 15.03. is day 74 counted from 01.01.2024, so its first minute has index 106560 in the
        // year's file.
        const qint64 first = (kDay - dayNumberOf(2024, 1, 1)) * 1440;
        ASSERT_TRUE(
            testing::writeChnWith(projectFolder() + "Kanal01_2024.chn", first + 2 * 1440, [&](qint64 m) {
                // The file starts on 01.01., so the minutes before the test day need a filler. A 0
                // counts as no value here: the 16th, with 60 minutes of 80 and zeros after them,
                // is expected at 4,2 % capture.
                if (m < first) return 0.0;
                if (m < first + 720) return 30.0;
                if (m < first + 1440) return 70.0;
                return m < first + 1440 + 60 ? 80.0 : 0.0;
            }));
        openProject();
        // With hourly values a full day adds one value to each hour class and 24 to its weekday;
        // the counts expected below rest on this.
        testing::selectInterval(w->selInterval(), 60);
    }
    // Compares menu texts without their "&" mnemonic marks. An entry that is not found triggers
    // nothing and reports nothing, so the tests check afterwards that the window exists.
    void trigger(const QString& entry) {
        auto plain = [](QString t) { return t.remove(QLatin1Char('&')); };
        for (QAction* menu : w->menuBar()->actions()) {
            if (plain(menu->text()) != "Ansicht") continue;
            for (QAction* a : menu->menu()->actions())
                if (plain(a->text()) == entry) a->trigger();
        }
    }
    // The end day is exclusive: (kDay, kDay + 2) shows the 15th and the 16th.
    void setPeriodDays(int64_t from, int64_t to) { w->navigateTo(Period{double(from), double(to)}); }
    // The chart as the window paints it.
    static QImage picture(ChartWindow* c) { return c->canvas()->grab().toImage(); }

    QTemporaryDir out;
};

TEST_F(ChartWindowsTest, TagesgangShowsTheClassesAndFollowsALoad) {
    trigger("Tagesgang ...");
    ProfileWindow* p = w->findChild<ProfileWindow*>();
    ASSERT_NE(p, nullptr) << "the menu entry opens the window";
    EXPECT_TRUE(p->isVisible());
    EXPECT_EQ(p->windowTitle(), "Tagesgang");
    const ViewTable& t = p->table();
    // 24 hour classes, then seven weekdays from Monday, then one row for the single month. Friday
    // is therefore row 24 + 4 and March row 31.
    ASSERT_EQ(t.rows.size(), 24u + 7u + 1u);
    EXPECT_EQ(t.header[3], "Mittelwert");
    // Hour 0 holds a single hourly value of 30, so the count is 1 and each figure after it is 30.
    EXPECT_EQ(t.rows[0], (QStringList{"Stunde", "0", "1", "30", "30", "30", "30", "30"}));
    EXPECT_EQ(t.rows[12][3], "70");
    // Friday holds all 24 hours; the month March.
    EXPECT_EQ(t.rows[24 + 4], (QStringList{"Wochentag", "Fr", "24", "50", "30", "30", "70", "70"}));
    EXPECT_EQ(t.rows[31][1], "Mär");

    // Two days now: hour 0 has the 16th's 80 too.
    setPeriodDays(kDay, kDay + 2);
    EXPECT_EQ(p->table().rows[0][2], "2");
    // The mean of 30 on the 15th and 80 on the 16th: (30 + 80) / 2 = 55.
    EXPECT_EQ(p->table().rows[0][3], "55");
    // The wide band.
    p->bandChoice()->setCurrentIndex(1);
    EXPECT_TRUE(p->view().request.wideBand);

    // The channel without a file: the frame and the note, no crash.
    w->selChan()->setCurrentRow(1);
    EXPECT_FALSE(p->view().hasValues());
    // The class rows remain when there are no values; their count drops to 0.
    EXPECT_EQ(p->table().rows[0][2], "0");
    // Grabbing the canvas makes it paint, so this also runs the drawing code with no values.
    const QImage empty = picture(p);
    EXPECT_FALSE(empty.isNull());
}

TEST_F(ChartWindowsTest, KalenderColoursTheDaysAndCountsThem) {
    setPeriodDays(kDay, kDay + 2);
    trigger("Kalender ...");
    CalendarWindow* c = w->findChild<CalendarWindow*>();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->windowTitle(), "Kalender");
    const ViewTable& t = c->table();
    ASSERT_EQ(t.rows.size(), 2u);
    EXPECT_EQ(t.header[1], "Tageswert");
    // Twelve hours at 30 and twelve at 70 give 50, which is above the limit of 40 and below that
    // of 60.
    EXPECT_EQ(t.rows[0], (QStringList{"15.03.2024", "50", "ja", "ja", "nein"}));
    // One hour of 80 is too little for a daily value, so the day shows a dash and counts as over
    // neither limit, although 80 exceeds both.
    EXPECT_EQ(t.rows[1], (QStringList{"16.03.2024", "–", "nein", "nein", "nein"}));
    // The table instead of the chart, and back.
    c->setTableShown(true);
    // isVisibleTo asks about visibility relative to the chart window, so the answer does not
    // depend on whether that window itself is on screen.
    EXPECT_TRUE(c->tableWidget()->isVisibleTo(c));
    EXPECT_FALSE(c->canvas()->isVisibleTo(c));
    EXPECT_EQ(c->tableWidget()->item(0, 1)->text(), "50");
    c->setTableShown(false);

    // The load of another day follows.
    setPeriodDays(kDay + 1, kDay + 2);
    ASSERT_EQ(c->table().rows.size(), 1u);
    EXPECT_EQ(c->table().rows[0][0], "16.03.2024");
}

// 4001 days are more than ten years. Answering no must leave both windows unopened; answering yes
// opens the window, which then groups its columns by month.
TEST_F(ChartWindowsTest, LongPeriodsAskFirst) {
    setPeriodDays(kDay - 4000, kDay + 1);
    QString asked;
    setLongPeriodQuestionHook([&](const QString& q) {
        asked = q;
        return false;
    });
    trigger("Kalender ...");
    trigger("Datenerfassung ...");
    EXPECT_EQ(w->findChild<CalendarWindow*>(), nullptr);
    EXPECT_EQ(w->findChild<CaptureWindow*>(), nullptr);
    EXPECT_TRUE(asked.contains("zehn Jahre")) << asked.toStdString();
    setLongPeriodQuestionHook([](const QString&) { return true; });
    trigger("Datenerfassung ...");
    // The question hook is removed here so that the answer yes does not carry over into later
    // tests.
    setLongPeriodQuestionHook(nullptr);
    ASSERT_NE(w->findChild<CaptureWindow*>(), nullptr);
    EXPECT_TRUE(w->findChild<CaptureWindow*>()->view().byMonth);
}

TEST_F(ChartWindowsTest, DatenerfassungClickShowsThatChannelAndDay) {
    setPeriodDays(kDay, kDay + 2);
    // Starts on channel 2, so that the click further down has to change the selected channel as
    // well as the period.
    w->selChan()->setCurrentRow(1);
    trigger("Datenerfassung ...");
    CaptureWindow* c = w->findChild<CaptureWindow*>();
    ASSERT_NE(c, nullptr);
    const ViewTable& t = c->table();
    ASSERT_EQ(t.rows.size(), 2u);
    EXPECT_EQ(t.header, (QStringList{"Kanal", "15.03.2024", "16.03.2024", "Gesamt"}));
    // 1440 of 1440 minutes, then 60 of 1440 = 4,2 %, and together 1500 of 2880 = 52,1 %.
    EXPECT_EQ(t.rows[0], (QStringList{"Staub PM10", "100,0 %", "4,2 %", "52,1 %"}));
    EXPECT_EQ(t.rows[1][3], "0,0 %");

    // The cell of channel 1 on the 16th, found where the chart draws it.
    c->resize(900, 600);
    c->show();
    QApplication::processEvents();
    // The layout depends on the surface size, so this surface takes the canvas's size; otherwise
    // the computed point could miss the cell that is drawn.
    PainterSurface s(c->canvas()->width(), c->canvas()->height());
    const CaptureChartLayout l = LayoutCaptureChart(s, CaptureChartOf(c->view()));
    // One and a half cells from the left is the middle of the second day, half a cell down the
    // middle of the first channel.
    const double x = l.left + l.cellW * 1.5, y = l.top + l.cellH * 0.5;
    ASSERT_EQ(c->cellAt(x, y), (std::pair<size_t, size_t>{0, 1}));
    // Emits the canvas's signal directly, which tests the reaction to a click without a real mouse
    // event.
    emit c->canvas()->clicked(x, y);
    EXPECT_EQ(w->selectedChannel(), 1);
    EXPECT_DOUBLE_EQ(w->period().start(), double(kDay + 1));
    EXPECT_DOUBLE_EQ(w->period().end(), double(kDay + 2));
    // The overview stays on its period.
    EXPECT_EQ(c->view().cells.size(), 2u);
    // Five pixels left of the first cell lies outside the grid, so no cell is returned.
    EXPECT_FALSE(c->cellAt(l.left - 5, y).has_value());
}

TEST_F(ChartWindowsTest, CopyExportPrintAndPicture) {
    setPeriodDays(kDay, kDay + 2);
    trigger("Kalender ...");
    CalendarWindow* c = w->findChild<CalendarWindow*>();
    ASSERT_NE(c, nullptr);
    c->copyToClipboard();
    const QStringList copied = QApplication::clipboard()->text().split('\n', Qt::SkipEmptyParts);
    // One header line and two days.
    ASSERT_EQ(copied.size(), 3);
    EXPECT_EQ(copied[1], "15.03.2024\t50\tja\tja\tnein");

    const QString csv = out.filePath("kalender.csv");
    ASSERT_TRUE(c->exportCsv(csv).ok());
    const QByteArray bytes = testing::readBytes(csv);
    // The file begins with the three-byte UTF-8 byte order mark, which mid(3) cuts off before the
    // lines are compared.
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    EXPECT_TRUE(QString::fromUtf8(bytes.mid(3)).split("\r\n").contains("15.03.2024;50;ja;ja;nein"));

    const QString pdf = out.filePath("kalender.pdf");
    ASSERT_TRUE(c->printToPdf(pdf).ok());
    EXPECT_EQ(testing::pdfPages(pdf), 1);
    const QString text = testing::pdfText(pdf);
    EXPECT_TRUE(text.contains("März 2024")) << text.toStdString();
    EXPECT_TRUE(text.contains("über Grenzwert 1")) << text.toStdString();
    EXPECT_TRUE(testing::pdfPageHasColour(pdf));

    const QString png = out.filePath("kalender.png");
    ASSERT_TRUE(c->savePicture(png).ok());
    // The picture has a fixed width of 1400 pixels, whatever the size of the window.
    EXPECT_EQ(QImage(png).width(), 1400);
    // A folder that does not exist: the failure is told, not dropped.
    const QString nowhere = out.filePath("fehlt/kalender.png");
    QString told;
    // The hook catches the text that would otherwise appear in an error box, so the test can check
    // that the message names the missing folder.
    SetErrorBoxHook([&](const QString&, const QString& text) { told = text; });
    EXPECT_FALSE(c->savePicture(nowhere).ok());
    SetErrorBoxHook(nullptr);
    EXPECT_TRUE(told.startsWith("Bild speichern ist fehlgeschlagen")) << told.toStdString();
    EXPECT_TRUE(told.contains("fehlt")) << told.toStdString();

    trigger("Tagesgang ...");
    ProfileWindow* p = w->findChild<ProfileWindow*>();
    ASSERT_NE(p, nullptr);
    const QString profilePdf = out.filePath("tagesgang.pdf");
    ASSERT_TRUE(p->printToPdf(profilePdf).ok());
    const QString profileText = testing::pdfText(profilePdf);
    EXPECT_TRUE(profileText.contains("Wochentag")) << profileText.toStdString();
    EXPECT_TRUE(profileText.contains("Tagesgang: Staub PM10")) << profileText.toStdString();
}

TEST_F(ChartWindowsTest, DruckenSendsTheCalendarsPagesToTheCurrentPrinter) {
    if (!testing::printQueuesExpected()) GTEST_SKIP() << testing::kNoQueuesMessage;
    // Fourteen months: two pages.
    setPeriodDays(dayNumberOf(2023, 2, 1), dayNumberOf(2024, 3, 20));
    trigger("Kalender ...");
    CalendarWindow* c = w->findChild<CalendarWindow*>();
    ASSERT_NE(c, nullptr);
    // The calendar's own title: other window tests print Staub PM10 to the
    // same queue while this one runs.
    const QString got =
        testing::printToCaptureQueue([&] { return c->printToPrinter(); }, "Kalender: Staub PM10");
    ASSERT_FALSE(got.isEmpty());
    EXPECT_EQ(testing::pdfPages(got), 2);
    // Reads page 2 alone: March 2024, the last of the fourteen months, must have moved on to the
    // second page.
    EXPECT_TRUE(testing::pdfText(got, 2, 2).contains("März 2024"));
}

}  // namespace
}  // namespace lumivex
