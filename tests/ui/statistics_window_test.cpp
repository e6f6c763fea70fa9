/*
 * Drives the statistics window of a started main window, from the menu entry to the figures, the
 * copied text, the exported file and the printed page. The fixture writes a one-day project with
 * known values and opens it; the tests then read the table by its labels and compare the German
 * texts. Changes of channel or interval in the main window reach the open statistics window as new
 * loads, which the load counter makes visible. Saving goes through a hook that answers in place of
 * the file dialog, and the printer test is skipped where no print queues are expected.
 */
#include "ui/main_window/statistics_window.h"

#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>

#include "../support/chn_fixture.h"
#include "../support/interval_choice.h"
#include "../support/print_support.h"
#include "capture_queue.h"
#include "config/program_data.h"
#include "project_window_fixture.h"
#include "support/file_fixture.h"
#include "ui/main_window/extras_dialogs.h"
#include "ui/main_window/main_window.h"
#include "ui/project_selection/form1.h"
#include "util/day_number.h"

namespace lumivex {
namespace {

// The day number is kept as a double because periods are given as day numbers with a fraction, so
// kDay + 300 can be passed to load directly.
const double kDay = static_cast<double>(dayNumberOf(2024, 3, 15));

// A started main window with one project: dust channel 1 (limits 40 and 60)
// on 15.03.2024, 30 µg/m³ until 12:00 and 70 µg/m³ after; channel 2 listed
// without a file.
class StatisticsWindowTest : public testing::ProjectWindowTest {
protected:
    void SetUp() override {
        ProjectWindowTest::SetUp();
        writeProjectIni(
            "PROJEKTNAME=Hafen\r\nZEITVON=15.03.2024 00:00\r\nZEITBIS=16.03.2024 00:00\r\n"
            "CHAN1|Staub PM10|µg/m³|3|4|5|6|7|8|1|0|11|PM10\r\n"
            "CHAN2|Feuchte|%|3|4|5|6|7|8|1|0|11|F\r\n"
            "KGW1|40|60\r\n");
        // The position of the day's first minute, counted from the start of the year: 15 March
        // 2024 comes 74 days after 1 January in this leap year, so first = 74 * 1440 = 106560.
        const qint64 first = (static_cast<qint64>(kDay) - dayNumberOf(2024, 1, 1)) * 1440;
        // The callback gets the minute within the year. Minutes before the day are written as 0,
        // the next 720 as 30 and the last 720 as 70, so mean, median and limit counts can be
        // worked out by hand.
        ASSERT_TRUE(testing::writeChnWith(projectFolder() + "Kanal01_2024.chn", first + 1440, [&](qint64 m) {
            return m < first ? 0.0 : m < first + 720 ? 30.0 : 70.0;
        }));
        // The project is opened last because the ini file and the channel file must be on disk by
        // then.
        openProject();
    }
    // Goes through the real menu action, so the tests also cover its connection to the window. The
    // result is looked up among the children of the main window and is null if the entry was
    // missing or opened nothing, which is why callers check it first.
    StatisticsWindow* openFromMenu() {
        // Menu texts carry their mnemonics ("&Ansicht").
        auto plain = [](QString t) { return t.remove(QLatin1Char('&')); };
        for (QAction* menu : w->menuBar()->actions()) {
            if (plain(menu->text()) != "Ansicht") continue;
            for (QAction* a : menu->menu()->actions())
                if (plain(a->text()) == "Statistik ...") a->trigger();
        }
        return w->findChild<StatisticsWindow*>();
    }
    // A missing label is recorded as a failure without ending the test, and the empty string
    // returned then fails the caller's comparison as well.
    QString valueOf(StatisticsWindow* s, const QString& label) {
        for (int r = 0; r < s->table()->rowCount(); ++r)
            if (s->table()->item(r, 0)->text() == label) return s->table()->item(r, 1)->text();
        ADD_FAILURE() << "no line " << label.toStdString();
        return {};
    }

    QTemporaryDir out;
};

TEST_F(StatisticsWindowTest, ShowsTheFiguresOfTheLoadedPeriod) {
    // At 60 minutes the day has 24 intervals, 12 with mean 30 and 12 with mean 70. The figures
    // below follow from that split.
    lumivex::testing::selectInterval(w->selInterval(), 60);  // "1 Stunde"
    ASSERT_EQ(w->selectedChannel(), 1);
    StatisticsWindow* s = openFromMenu();
    ASSERT_NE(s, nullptr) << "the menu entry opens the window";
    EXPECT_TRUE(s->isVisible());
    EXPECT_EQ(s->windowTitle(), "Statistik");
    EXPECT_EQ(valueOf(s, "Kanal"), "Staub PM10 [µg/m³]");
    EXPECT_EQ(valueOf(s, "Zeitraum"), "15.03.2024 00:00 - 16.03.2024 00:00");
    EXPECT_EQ(valueOf(s, "Intervall"), "1 Stunde");
    EXPECT_EQ(valueOf(s, "Intervalle"), "24");
    EXPECT_EQ(valueOf(s, "Datenerfassung"), "100,0 %");
    // Values of 30 to 70 read with one decimal (the automatic precision).
    EXPECT_EQ(valueOf(s, "Mittelwert"), "50,0");
    EXPECT_EQ(valueOf(s, "Höchstwert"), "70,0");
    EXPECT_EQ(valueOf(s, "Zeitpunkt des Höchstwerts"), "15.03.2024 12:00");
    // With twelve values of 30 and twelve of 70 the two middle values are 30 and 70. The median is
    // the lower one, not their average of 50.
    EXPECT_EQ(valueOf(s, "Median"), "30,0");
    EXPECT_EQ(valueOf(s, "Höchster Tagesmittelwert"), "50,0");
    EXPECT_EQ(valueOf(s, "Intervalle über Grenzwert 1"), "12");
    // Days are judged by their daily mean: 50 is over limit 1 (40) but not over limit 2 (60),
    // although half the hours exceed both.
    EXPECT_EQ(valueOf(s, "Tage über Grenzwert 1"), "1");
    EXPECT_EQ(valueOf(s, "Tage über Grenzwert 2"), "0");
    EXPECT_TRUE(s->noteText().isEmpty());
    // Opened again, it is the same window.
    openFromMenu();
    EXPECT_EQ(w->findChildren<StatisticsWindow*>().size(), 1);
}

TEST_F(StatisticsWindowTest, FollowsEveryLoadWhileOpen) {
    StatisticsWindow* s = openFromMenu();
    ASSERT_NE(s, nullptr);
    const int loads = s->loadCount();
    lumivex::testing::selectInterval(w->selInterval(), 1440);  // "1 Tag"
    // Compared with "greater than" because the number of loads one change of interval causes is
    // not part of what is checked.
    EXPECT_GT(s->loadCount(), loads);
    EXPECT_EQ(valueOf(s, "Intervall"), "1 Tag");
    EXPECT_EQ(valueOf(s, "Intervalle"), "1");
    // The channel without a file: no error, the statistics of no data.
    w->selChan()->setCurrentRow(1);
    EXPECT_EQ(valueOf(s, "Kanal"), "Feuchte [%]");
    EXPECT_EQ(valueOf(s, "Intervalle mit Wert"), "0");
    EXPECT_EQ(valueOf(s, "Mittelwert"), "–");
    EXPECT_TRUE(s->noteText().contains("Kanal02_2024.chn")) << s->noteText().toStdString();
    // A period past the start year's end while reading stays within it.
    w->selChan()->setCurrentRow(0);
    // 300 days after 15.03.2024 is 09.01.2025, so the period crosses a year's end. With reading
    // across years off, the note has to name the last day that can be read.
    s->load(w->programData(), 1, kDay, kDay + 300, 60, w->ReadAcrossYears(), "1 Stunde");
    EXPECT_TRUE(s->noteText().contains("31.12.2024")) << s->noteText().toStdString();
    w->setReadAcrossYears(true);
    s->load(w->programData(), 1, kDay, kDay + 300, 60, w->ReadAcrossYears(), "1 Stunde");
    EXPECT_TRUE(s->noteText().isEmpty()) << s->noteText().toStdString();
    w->setReadAcrossYears(false);
    // Closed, it no longer loads.
    s->hide();
    const int hidden = s->loadCount();
    w->selChan()->setCurrentRow(0);
    EXPECT_EQ(s->loadCount(), hidden);
}

TEST_F(StatisticsWindowTest, CopiesExportsAndPrints) {
    StatisticsWindow* s = openFromMenu();
    ASSERT_NE(s, nullptr);
    s->copyToClipboard();
    // Skipping empty parts drops the piece after a closing line break, so the count can match
    // lines() exactly.
    const QStringList copied = QApplication::clipboard()->text().split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(copied.size(), static_cast<qsizetype>(s->lines().size()));
    EXPECT_EQ(copied[0], "Kanal\tStaub PM10 [µg/m³]");
    EXPECT_TRUE(copied.contains("Mittelwert\t50,0"));

    const QString csv = out.filePath("statistik.csv");
    ASSERT_TRUE(s->exportCsv(csv).ok());
    QFile f(csv);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // The file starts with the three bytes of the UTF-8 byte order mark. They are cut off with
    // mid(3) below, otherwise they would stick to the first label.
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    const QStringList rows = QString::fromUtf8(bytes.mid(3)).split("\r\n", Qt::SkipEmptyParts);
    EXPECT_EQ(rows.size(), copied.size());
    EXPECT_TRUE(rows.contains("Datenerfassung;100,0 %"));

    const QString pdf = out.filePath("statistik.pdf");
    ASSERT_TRUE(s->printToPdf(pdf).ok());
    EXPECT_EQ(testing::pdfInfo(pdf, "Pages"), "1");
    const QString text = testing::pdfText(pdf);
    EXPECT_TRUE(text.contains("Statistik")) << text.toStdString();
    EXPECT_TRUE(text.contains("Tage über Grenzwert 1")) << text.toStdString();
    EXPECT_TRUE(text.contains("100,0 %")) << text.toStdString();
}

TEST_F(StatisticsWindowTest, SaveDialogsSuggestTheStatisticsOfThePeriodAndAddTheExtension) {
    StatisticsWindow* s = openFromMenu();
    ASSERT_NE(s, nullptr);
    const auto button = [s](const QString& text) {
        for (QPushButton* b : s->findChildren<QPushButton*>())
            if (b->text() == text) return b;
        // The cast gives both return statements the same type; a bare nullptr would make the
        // lambda's return type ambiguous.
        return static_cast<QPushButton*>(nullptr);
    };
    // The typed names have no extension and the written ones do, which shows that the window
    // appends it. The suggested name has ISO dates and a hyphen where the channel name has a
    // blank.
    const struct {
        const char* button;
        const char* typed;
        const char* written;
        const char* suggested;
    } rows[] = {
        {"Exportieren ...", "kennwerte", "kennwerte.csv",
         "P1_Staub-PM10_2024-03-15_2024-03-16_Statistik.csv"},
        {"Als PDF speichern ...", "bericht", "bericht.pdf",
         "P1_Staub-PM10_2024-03-15_2024-03-16_Statistik.pdf"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.button);
        QPushButton* b = button(QString::fromUtf8(row.button));
        ASSERT_NE(b, nullptr);
        const QString typed = out.filePath(QString::fromUtf8(row.typed));
        // The hook answers in place of the dialog and holds its own copy of the path. It is
        // cleared right after the click so that the next row starts without it.
        setSaveFileDialogHook([typed](const QString&, const QString&) { return typed; });
        b->click();
        setSaveFileDialogHook(nullptr);
        EXPECT_TRUE(QFile::exists(out.filePath(QString::fromUtf8(row.written))));
        // Only the file name is compared, since the folder the dialog starts in is not under test
        // here.
        EXPECT_EQ(QFileInfo(LastSaveDialogStart()).fileName().toStdString(), row.suggested);
    }
}

}  // namespace
}  // namespace lumivex

namespace lumivex {
namespace {

TEST_F(StatisticsWindowTest, DruckenSendsOnePageToTheCurrentPrinter) {
    if (!testing::printQueuesExpected()) GTEST_SKIP() << testing::kNoQueuesMessage;
    StatisticsWindow* s = openFromMenu();
    ASSERT_NE(s, nullptr);
    // A caption only the statistics page has: other window tests print
    // Staub PM10 to the same queue while this one runs.
    const QString got =
        testing::printToCaptureQueue([&] { return s->printToPrinter(); }, "Intervalle mit Wert");
    ASSERT_FALSE(got.isEmpty());
    EXPECT_TRUE(testing::pdfText(got).contains("Staub PM10"));
    EXPECT_EQ(testing::pdfPages(got), 1);
    EXPECT_TRUE(testing::pdfText(got).contains("Datenerfassung"));
}

}  // namespace
}  // namespace lumivex
