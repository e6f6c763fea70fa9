// The main window as an operator uses it every morning: the limit fields,
// the wheel over the control column, the note on where the data end and a
// failed open.
#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeEdit>
#include <QWheelEvent>

#include "../support/chn_fixture.h"
#include "../support/interval_choice.h"
#include "config/program_data.h"
#include "diagram/polar_sys.h"
#include "project_window_fixture.h"
#include "support/file_fixture.h"
#include "ui/main_window/channel_file_watcher.h"
#include "ui/main_window/data_end_note.h"
#include "ui/main_window/live_follow.h"
#include "ui/main_window/main_window.h"
#include "ui/main_window/second_channel_control.h"
#include "ui/project_selection/form1.h"
#include "ui/widgets/column_splitter.h"
#include "ui/widgets/error_report.h"
#include "ui/widgets/polar_sys_widget.h"
#include "ui/widgets/typed_date_edit.h"
#include "util/day_number.h"

namespace lumivex {
namespace {

const double kDay = static_cast<double>(dayNumberOf(2024, 3, 15));
double hm(int h, int m) {
    return (h * 60 + m) / 1440.0;
}

// A started main window on a project whose channels hold data from
// 15.03.2024 00:00 to 11:59: channel 1 without limits (as the demo's
// temperature), channel 2 with the limits 50 and 40, channel 3 beside them.
class DailyUseTest : public testing::ProjectWindowTest {
protected:
    void SetUp() override {
        ProjectWindowTest::SetUp();
        writeProjectIni(
            "PROJEKTNAME=Hafen\r\nZEITVON=15.03.2024 00:00\r\nZEITBIS=16.03.2024 00:00\r\n"
            "CHAN1|Lufttemperatur|°C|3|4|5|6|7|8|1|0|11|T\r\n"
            "CHAN2|Staub PM10|µg/m³|3|4|5|6|7|8|1|0|11|PM10\r\n"
            "CHAN3|Windgeschwindigkeit|m/s|3|4|5|6|7|8|1|0|11|WG\r\n"
            "KGW2|50|40\r\n");
        const qint64 first = (static_cast<qint64>(kDay) - dayNumberOf(2024, 1, 1)) * 1440;
        for (int chan : {1, 2, 3})
            ASSERT_TRUE(testing::writeChnWith(projectFolder() + QStringLiteral("Kanal0%1_2024.chn").arg(chan),
                                              first + 720,
                                              [&](qint64 m) { return m < first ? 0.0 : 10.0 + chan; }));
        openProject();
        ASSERT_EQ(w->selectedChannel(), 1);
    }
    void select(int row) {
        w->selChan()->setCurrentRow(row);
        QApplication::processEvents();
    }
};

TEST_F(DailyUseTest, ChannelWithoutLimitsDrawsNoLineUntilOneIsTyped) {
    // Channel 1 has no limits: both fields empty, no line (a 0 preset drew
    // a dark red line at 0).
    EXPECT_EQ(w->Text4()->text(), QString());
    EXPECT_EQ(w->Text3()->text(), QString());
    EXPECT_EQ(w->KS().Hilfslinie1(), 0.0);
    EXPECT_EQ(w->KS().Hilfslinie2(), 0.0);
    // A typed 0 is a limit at 0.
    w->Text4()->setText(QStringLiteral("0"));
    EXPECT_EQ(w->KS().Hilfslinie1(), 1e-300);

    select(1);
    EXPECT_EQ(w->Text4()->text(), QStringLiteral("50"));
    EXPECT_EQ(w->KS().Hilfslinie1(), 50.0);
    // The list view refills the fields on each channel load too.
    w->optView(1)->click();
    select(0);
    EXPECT_EQ(w->Text4()->text(), QString());
    EXPECT_EQ(w->Text3()->text(), QString());
    select(1);
    EXPECT_EQ(w->Text3()->text(), QStringLiteral("40"));
}

TEST_F(DailyUseTest, StationAfterProjectHasNoLimitsAndStartsOnItsLastDay) {
    select(1);
    ASSERT_EQ(w->Text4()->text(), QStringLiteral("50"));
    const QDir station(QStringLiteral(LUMIVEX_BIN_DIR "/Station"));
    const QStringList days = station.entryList({QStringLiteral("*.KMH")}, QDir::Files, QDir::Name);
    ASSERT_FALSE(days.isEmpty()) << "the demo database is written by the build (target demo_database)";
    const QDate last = QDate::fromString(days.last().left(8), QStringLiteral("yyyyMMdd"));
    const double d = static_cast<double>(dayNumberOf(last.year(), last.month(), last.day()));

    w->openConfigFile(station.filePath(QStringLiteral("WELKAN.CFG")));
    ASSERT_EQ(pd.ConfType, 2);
    EXPECT_EQ(w->Text4()->text(), QString());
    EXPECT_EQ(w->KS().Hilfslinie1(), 0.0);
    EXPECT_EQ(w->KS().Hilfslinie2(), 0.0);
    // Not the project's 15.03.2024, which the station has no data for.
    EXPECT_EQ(w->period(), (PickerValues{d, 0, d + 1, 0}));
    EXPECT_GT(w->KS().mDataCount(), 0);
    EXPECT_TRUE(w->dataNote().startsWith(QStringLiteral("Daten bis ") + last.toString("dd.MM.yyyy")))
        << w->dataNote().toStdString();
}

// A project's own ini opened through "Öffnen" names its folder in the
// suggested file names, not the project shown before.
TEST_F(DailyUseTest, ProjectIniOpenedItselfNamesItsFolder) {
    QTemporaryDir other;
    testing::writeFile(other.path() + "/Nord/ZEK.ini",
                       "PROJEKTNAME=Nord\r\nZEITVON=15.03.2024 00:00\r\nZEITBIS=16.03.2024 00:00\r\n"
                       "CHAN1|Druck|hPa|3|4|5|6|7|8|1|0|11|P\r\n");
    Form1::setModalHook([](Form1&) {});
    w->openConfigFile(other.path() + "/Nord/ZEK.ini");
    ASSERT_EQ(w->selChan()->count(), 1);
    EXPECT_TRUE(w->suggestedFileName(QStringLiteral(".pdf")).startsWith(QStringLiteral("Nord_Druck_")))
        << w->suggestedFileName(QStringLiteral(".pdf")).toStdString();
}

TEST_F(DailyUseTest, StatusLineSaysWhereTheDataEnd) {
    struct Row {
        const char* name;
        PickerValues period;
        const char* note;
    };
    const Row rows[] = {
        {"within", {kDay, 0, kDay, hm(12, 0)}, "Daten bis 15.03.2024 11:59"},
        {"past the end", {kDay, hm(6, 0), kDay + 1, 0}, "Keine Daten nach 15.03.2024 11:59"},
        {"after the data",
         {kDay + 1, 0, kDay + 2, 0},
         "Keine Daten im Zeitraum (Daten von 15.03.2024 00:00 bis 15.03.2024 11:59)"},
    };
    for (const Row& r : rows) {
        w->setPeriod(r.period);
        w->LoadData();
        EXPECT_EQ(w->dataNote(), QString::fromUtf8(r.note)) << r.name;
    }
}

// A date that cannot be read: the field turns red, the status line says
// why, the period stays; the next date the window writes takes the mark.
TEST_F(DailyUseTest, UnreadableDateIsMarkedAndSaidInTheStatusLine) {
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    w->selChan()->setFocus();
    const PickerValues before = w->period();
    QLineEdit* line = w->DTPicker()->findChild<QLineEdit*>();
    QTest::mouseClick(line, Qt::LeftButton, {}, QPoint(4, line->height() / 2));
    QApplication::processEvents();
    QTest::keyClicks(w->DTPicker(), "31.02.2024");
    QTest::keyClick(w->DTPicker(), Qt::Key_Return);
    auto* typed = qobject_cast<TypedDateEdit*>(w->DTPicker());
    ASSERT_NE(typed, nullptr);
    EXPECT_TRUE(typed->notTaken());
    EXPECT_EQ(line->text(), QStringLiteral("31.02.2024"));
    EXPECT_EQ(w->statusBar()->currentMessage(),
              QStringLiteral("Datum nicht übernommen: Den 31.02.2024 gibt es nicht."));
    EXPECT_EQ(w->period(), before);

    w->command(4)->click();  // start ">>"
    EXPECT_FALSE(typed->notTaken());
    EXPECT_EQ(w->DTPicker()->date(), QDate(2024, 3, 16));
}

TEST(DataEndNote, NamesTheLastValueOrWhereTheDataAre) {
    const QLocale german(QLocale::German, QLocale::Germany);
    const DataExtent e{kDay + hm(8, 0), kDay + hm(17, 19)};
    EXPECT_EQ(dataEndNote(e, kDay, kDay + hm(17, 20), german), QStringLiteral("Daten bis 15.03.2024 17:19"));
    EXPECT_EQ(dataEndNote(e, kDay, kDay + hm(17, 30), german),
              QStringLiteral("Keine Daten nach 15.03.2024 17:19"));
    EXPECT_EQ(dataEndNote(e, kDay, kDay + hm(8, 0), german),
              QStringLiteral("Keine Daten im Zeitraum (Daten von 15.03.2024 08:00 bis 15.03.2024 17:19)"))
        << "the period ends where the data begin";
    EXPECT_EQ(dataEndNote(e, kDay + hm(17, 20), kDay + 1, german),
              QStringLiteral("Keine Daten im Zeitraum (Daten von 15.03.2024 08:00 bis 15.03.2024 17:19)"));
    EXPECT_EQ(dataEndNote(std::nullopt, kDay, kDay + 1, german), QStringLiteral("Keine Daten"));
}

// The wheel over the interval list, which has no focus, scrolls the column
// and leaves the interval (it used to switch 10 to 15 minutes and reload).
TEST_F(DailyUseTest, WheelOverTheControlColumnScrollsItUnlessTheControlHasTheFocus) {
    w->resize(w->width(), 420);  // lower than the column: it scrolls
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    QScrollBar* bar = w->columnScroll()->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    QComboBox* interval = w->selInterval();
    lumivex::testing::selectInterval(interval, 10);
    w->selChan()->setFocus();
    const int loads = w->loadCount();
    const int top = bar->value();
    const auto turn = [&](QWidget* target) {
        const QPointF at(target->width() / 2.0, target->height() / 2.0);
        QWheelEvent e(at, target->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
        QApplication::sendEvent(target, &e);
        QApplication::processEvents();
    };
    turn(interval);
    EXPECT_EQ(interval->currentData().toInt(), 10);
    EXPECT_EQ(w->loadCount(), loads);
    EXPECT_GT(bar->value(), top) << "the column scrolled down";
    turn(w->DTPicker1());
    EXPECT_EQ(w->period().startTime, 0.0) << "nor does the time field change";

    // With the keyboard focus the list takes the wheel, as everywhere.
    interval->setFocus();
    ASSERT_TRUE(interval->hasFocus());
    turn(interval);
    EXPECT_EQ(interval->currentData().toInt(), 15) << "the next entry";
    EXPECT_EQ(interval->focusPolicy(), Qt::StrongFocus) << "a turn of the wheel does not take the focus";
}

// A damaged database ini, then the project selection closed: the shown
// project stays whole (its list, title, diagram and second channel); a
// project chosen instead leaves nothing of the old one.
TEST_F(DailyUseTest, FailedOpenKeepsTheShownProjectAChosenOneReplacesIt) {
    SecondChannelControl* second = secondChannelControl(*w);
    ASSERT_NE(second, nullptr);
    second->showSecond(2);
    const QString title = w->windowTitle();
    const int rows = w->selChan()->count();
    const QString headLine = w->KS().HeadLine();
    ASSERT_GT(w->KS().mDataCount(), 0);

    QTemporaryDir other;
    testing::writeFile(other.path() + "/ZEK.ini", "CHAN99999|Kaputt|x|3|4|5|6|7|8|1|0|11|K\r\n");
    QStringList boxes;
    SetErrorBoxHook([&](const QString&, const QString& text) { boxes << text; });
    Form1::setModalHook([](Form1&) {});  // closed without a choice
    w->openConfigFile(other.path() + "/ZEK.ini");
    SetErrorBoxHook({});
    EXPECT_EQ(boxes.size(), 1) << "the damaged file is said";
    EXPECT_EQ(w->windowTitle(), title);
    EXPECT_EQ(w->selChan()->count(), rows);
    EXPECT_EQ(w->selectedChannel(), 1);
    EXPECT_EQ(second->channel(), 2);
    EXPECT_TRUE(w->KS().SecondAxis().on);
    EXPECT_GT(w->KS().mDataCount(), 0);
    EXPECT_EQ(w->KS().HeadLine(), headLine);

    // Another project, chosen: the old second channel goes with the old one.
    testing::writeFile(other.path() + "/ZEK.ini", "");
    testing::writeFile(other.path() + "/Data/Neu/ZEK.ini",
                       "PROJEKTNAME=Neu\r\nZEITVON=15.03.2024 00:00\r\nZEITBIS=16.03.2024 00:00\r\n"
                       "CHAN1|Druck|hPa|3|4|5|6|7|8|1|0|11|P\r\n");
    Form1::setModalHook([](Form1& f) { f.Button(0)->click(); });
    w->openConfigFile(other.path() + "/ZEK.ini");
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Lumivex - Station Neu"));
    EXPECT_EQ(w->selChan()->count(), 1);
    EXPECT_FALSE(second->channel().has_value());
    EXPECT_FALSE(w->KS().SecondAxis().on);
}

TEST(FollowedPeriod, KeepsTheLengthAndEndsWithTheIntervalOfTheNewestValue) {
    struct Row {
        const char* name;
        PickerValues current;
        double last;
        int interval;
        PickerValues expected;
    };
    const Row rows[] = {
        {"minute",
         {kDay, hm(10, 0), kDay, hm(12, 0)},
         kDay + hm(12, 9),
         1,
         {kDay, hm(10, 10), kDay, hm(12, 10)}},
        {"ten minutes, up to the grid",
         {kDay, hm(10, 0), kDay, hm(12, 0)},
         kDay + hm(12, 9),
         10,
         {kDay, hm(10, 10), kDay, hm(12, 10)}},
        {"last minute of an interval",
         {kDay, 0, kDay + 1, 0},
         kDay + hm(17, 19),
         10,
         {kDay - 1, hm(17, 20), kDay, hm(17, 20)}},
        {"back to older data",
         {kDay + 5, 0, kDay + 6, 0},
         kDay + hm(11, 59),
         60,
         {kDay - 1, hm(12, 0), kDay, hm(12, 0)}},
        {"past midnight",
         {kDay, hm(22, 0), kDay, hm(23, 0)},
         kDay + hm(23, 59),
         15,
         {kDay, hm(23, 0), kDay + 1, 0}},
    };
    for (const Row& r : rows) {
        const PickerValues p = followedPeriod(r.current, r.last, r.interval);
        EXPECT_EQ(std::llround(p.start() * 86400), std::llround(r.expected.start() * 86400)) << r.name;
        EXPECT_EQ(std::llround(p.end() * 86400), std::llround(r.expected.end() * 86400)) << r.name;
    }
}

// The watcher tells a change of a watched file once, after a burst of
// writes settles, not the change of another file of the folder; without
// change notices (a network folder) its poll finds the change.
TEST(ChannelFileWatcher, TellsAChangeOnceByNoticeOrByPoll) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("Kanal01_2024.chn"));
    ASSERT_TRUE(testing::writeFile(file, QByteArray(1024, 'H')));
    ChannelFileWatcher watcher;
    QSignalSpy changes(&watcher, &ChannelFileWatcher::changed);
    watcher.watch({file});
    const auto append = [&](int bytes) {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::Append));
        f.write(QByteArray(bytes, '\0'));
    };
    append(8);
    append(8);
    ASSERT_TRUE(changes.wait(5000));
    QTest::qWait(2 * ChannelFileWatcher::kSettleMs);
    EXPECT_EQ(changes.size(), 1) << "one burst, one change";

    ASSERT_TRUE(testing::writeFile(dir.filePath(QStringLiteral("Kanal02_2024.chn")), "x"));
    QTest::qWait(3 * ChannelFileWatcher::kSettleMs);
    EXPECT_EQ(changes.size(), 1) << "another file of the folder";

    watcher.setNotifications(false);
    watcher.setPollInterval(50);
    QTest::qWait(100);
    append(8);
    ASSERT_TRUE(changes.wait(5000)) << "the poll";
    EXPECT_EQ(changes.size(), 2);
}

// "Live verfolgen": off at first; on, the period keeps its two hours and
// follows the channel's file as it grows, without a click, keeping the
// interval and the second channel; the user's own move turns it off.
TEST_F(DailyUseTest, LiveFollowingShowsNewDataWithoutAClick) {
    ASSERT_NE(w->menLive(), nullptr);
    EXPECT_FALSE(w->menLive()->isChecked());
    lumivex::testing::selectInterval(w->selInterval(), 5);
    secondChannelControl(*w)->showSecond(2);
    w->setPeriod(PickerValues{kDay, hm(8, 0), kDay, hm(10, 0)});
    w->LoadData();

    w->menLive()->trigger();
    ASSERT_TRUE(w->menLive()->isChecked());
    EXPECT_EQ(w->period(), (PickerValues{kDay, hm(10, 0), kDay, hm(12, 0)})) << "to the newest data at once";
    const int loads = w->loadCount();

    // Ten more minutes arrive in channel 1's file.
    const qint64 first = (static_cast<qint64>(kDay) - dayNumberOf(2024, 1, 1)) * 1440;
    ASSERT_TRUE(testing::writeChnWith(projectFolder() + QStringLiteral("Kanal01_2024.chn"), first + 730,
                                      [&](qint64 m) { return m < first ? 0.0 : 11.0; }));
    QTRY_COMPARE_WITH_TIMEOUT(w->period(), (PickerValues{kDay, hm(10, 10), kDay, hm(12, 10)}), 5000);
    EXPECT_GT(w->loadCount(), loads);
    EXPECT_EQ(w->dataNote(), QStringLiteral("Daten bis 15.03.2024 12:09"));
    EXPECT_EQ(w->IntervalMinutes(), 5);
    EXPECT_EQ(secondChannelControl(*w)->channel(), 2);
    EXPECT_TRUE(w->KS().SecondAxis().on);

    // Another channel: its own newest data (channel 3 ends at 11:59).
    w->selChan()->setCurrentRow(2);
    QApplication::processEvents();
    EXPECT_EQ(w->period(), (PickerValues{kDay, hm(10, 0), kDay, hm(12, 0)}));
    EXPECT_TRUE(w->menLive()->isChecked());

    w->command(8)->click();  // "->"
    EXPECT_FALSE(w->menLive()->isChecked()) << "the user's move ends following";
}

// The demo database at 1366 x 768: the default split shows every channel
// name whole (the 113 pixel list cut "Windgeschwin…" twice), and dragging the
// splitter widens the column, which the next window remembers.
class DemoWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        previousCwd = QDir::currentPath();
    }
    void TearDown() override {
        Form1::setModalHook(nullptr);
        w.reset();
        QDir::setCurrent(previousCwd);
        QLocale::setDefault(QLocale::c());
    }
    void openNordhafen() {
        w = std::make_unique<MainWindow>(pd);
        w->resize(1366, 768);
        w->show();
        Form1::setModalHook([](Form1& f) {
            const int k = static_cast<int>(f.ProjNames().indexOf(QStringLiteral("Luftmessung Nordhafen")));
            if (k >= 0) f.Button(k)->click();
        });
        w->formLoad(QStringLiteral(LUMIVEX_BIN_DIR));
        QApplication::processEvents();
    }
    ProgramData pd;
    std::unique_ptr<MainWindow> w;
    QString previousCwd;
};

TEST_F(DemoWindowTest, DefaultSplitShowsEveryChannelNameWhole) {
    openNordhafen();
    QListWidget* list = w->selChan();
    ASSERT_GE(list->count(), 14) << "the demo project's channels";
    EXPECT_GE(list->viewport()->width(), list->sizeHintForColumn(0))
        << "the widest entry needs " << list->sizeHintForColumn(0) << " px";
    EXPECT_LE(w->controlColumnWidth(), w->centralWidget()->width() / 3);
    for (int i = 0; i < list->count(); ++i)
        EXPECT_EQ(list->item(i)->toolTip(), list->item(i)->text()) << "the tip keeps the whole name";
    // The diagram starts right of the column.
    EXPECT_GE(w->ksWidget()->x(), w->columnScroll()->geometry().right());
    // Channel 1, the temperature, has no limits: no line at 0 °C.
    ASSERT_EQ(w->selectedChannel(), 1);
    EXPECT_EQ(w->Text4()->text(), QString());
    EXPECT_EQ(w->KS().Hilfslinie1(), 0.0);
    EXPECT_EQ(w->KS().Hilfslinie2(), 0.0);
    // The mark of a second channel finds room too ("Windgeschwindigkeit Böe").
    const QList<QListWidgetItem*> gust =
        list->findItems(QStringLiteral("Windgeschwindigkeit Böe"), Qt::MatchExactly);
    ASSERT_EQ(gust.size(), 1);
    secondChannelControl(*w)->showSecond(gust[0]->data(Qt::UserRole).toInt());
    ASSERT_FALSE(gust[0]->icon().isNull());
    EXPECT_GE(list->viewport()->width(), list->sizeHintForColumn(0));
}

TEST_F(DemoWindowTest, DraggedSplitIsKeptForTheNextWindow) {
    openNordhafen();
    ColumnSplitter* handle = w->columnSplitter();
    const int before = w->controlColumnWidth();
    const QPoint grab(ColumnSplitter::kWidth / 2, handle->height() / 2);
    QTest::mousePress(handle, Qt::LeftButton, {}, grab);
    QMouseEvent move(QEvent::MouseMove, QPointF(grab + QPoint(60, 0)), handle->mapToGlobal(QPointF(grab)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(handle, &move);
    QApplication::processEvents();
    EXPECT_EQ(w->controlColumnWidth(), before) << "while dragged only the handle moves";
    // The handle has moved with the pointer: the release is where it was grabbed.
    QTest::mouseRelease(handle, Qt::LeftButton, {}, grab);
    QApplication::processEvents();
    EXPECT_EQ(w->controlColumnWidth(), before + 60);
    EXPECT_EQ(w->selChan()->width(), before + 60 - 5);
    EXPECT_GE(w->ksWidget()->x(), before + 60);

    w.reset();
    openNordhafen();
    EXPECT_EQ(w->controlColumnWidth(), before + 60) << "remembered";
}

}  // namespace
}  // namespace lumivex
