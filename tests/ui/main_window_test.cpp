#include "ui/main_window/main_window.h"

#include "../support/interval_choice.h"
#include "config/program_data.h"
#include "data/channel_file.h"
#include "data/value_list.h"
#include "diagram/polar_sys.h"
#include "drawing/time_scale.h"
#include "support/file_fixture.h"
#include "ui/main_window/second_channel_control.h"
#include "ui/main_window/value_list_model.h"
#include "ui/project_selection/form1.h"
#include "ui/widgets/error_report.h"
#include "ui/widgets/polar_sys_widget.h"
#include "util/day_number.h"
#include "util/diag_data.h"

#include <gtest/gtest.h>
#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSignalSpy>
#include <QStatusBar>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeEdit>
#include <QTreeView>
#include <QWheelEvent>
#include <QtEndian>

namespace lumivex {
namespace {

double hm(int h, int m) {
    return (h * 60 + m) / 1440.0;
}
const double kDay = static_cast<double>(dayNumberOf(2024, 3, 15));

using testing::writeFile;

// A yearly channel file whose minutes of 15.03.2024 hold value(minute of day);
// everything before is "no measurement".
void writeChannelDay(const QString& path, double (*value)(int)) {
    const int64_t first = ChannelPlace(kDay) - 1;
    QByteArray bytes(static_cast<qsizetype>(first + 8 * 1440), '\0');
    for (int m = 0; m < 1440; ++m) qToLittleEndian(value(m), bytes.data() + first + 8 * m);
    writeFile(path, bytes);
}

// A project database: ZEK.ini at the root, one project P1 (channels 1 dust,
// 2 wind direction weighted by 3 wind speed) and a subfolder without ini.
class ProjectDatabase {
public:
    ProjectDatabase() {
        root = tmp.path();
        writeFile(root + "/ZEK.ini", "");
        const QString p = root + "/Data/P1/";
        writeFile(p + "ZEK.ini",
                  "PROJEKTNAME=Messprojekt\r\nSTANDORT=Hafen\r\nGERAETNUMMER=17\r\n"
                  "ZEITVON=15.03.2024 00:00\r\nZEITBIS=16.03.2024 00:00\r\nWINDFAKTOR=1.2\r\n"
                  "CHAN1|Staub|ug/m3|3|4|5|6|7|8|1|0|11|ST\r\n"
                  "CHAN2|Windrichtung|Grad|3|4|5|6|7|8|36|3|11|WR\r\n"
                  "CHAN3|Windgeschwindigkeit|m/s|3|4|5|6|7|8|1|0|11|WG\r\n"
                  "KGW1|50|40\r\n");
        writeChannelDay(p + ChannelFileName(1, 2024), [](int m) { return m < 720 ? 2.0 : 4.0; });
        writeChannelDay(p + ChannelFileName(2, 2024), [](int) { return 270.0; });
        writeChannelDay(p + ChannelFileName(3, 2024), [](int) { return 3.0; });
        QDir().mkpath(root + "/Data/leer");
    }
    QTemporaryDir tmp;
    QString root;
};

class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        previousCwd = QDir::currentPath();
        w = std::make_unique<MainWindow>(pd);
        w->resize(1024, 760);
        w->show();
    }
    void TearDown() override {
        Form1::setModalHook(nullptr);
        MainWindow::setOpenFileDialogHook(nullptr);
        w.reset();
        QDir::setCurrent(previousCwd);
        QLocale::setDefault(QLocale::c());
    }
    // Start-up on the fixture database, choosing project button `k`.
    void startOn(const QString& root, int k = 0) {
        Form1::setModalHook([this, k](Form1& f) {
            seenProjects = f.ProjNames();
            if (f.Button(k) && !f.Button(k)->isHidden()) f.Button(k)->click();
        });
        w->formLoad(root);
    }

    ProgramData pd;
    std::unique_ptr<MainWindow> w;
    QString previousCwd;
    QStringList seenProjects;
};

TEST_F(MainWindowTest, StartOnADatabaseListsProjectsFillsChannelsAndDraws) {
    ProjectDatabase db;
    startOn(db.root);
    EXPECT_EQ(seenProjects, QStringList{QStringLiteral("Messprojekt")});
    EXPECT_EQ(QDir::currentPath(), QDir(db.root).canonicalPath());
    ASSERT_EQ(w->selChan()->count(), 3);
    EXPECT_EQ(w->selChan()->item(0)->text(), QStringLiteral("Staub"));
    EXPECT_EQ(w->selectedChannel(), 1);
    // The project period is in the pickers and in the diagram.
    EXPECT_EQ(w->period(), (PickerValues{kDay, 0, kDay + 1, 0}));
    EXPECT_EQ(w->DTPicker()->date(), QDate(2024, 3, 15));
    EXPECT_EQ(w->KS().XLow(), kDay);
    EXPECT_EQ(w->KS().XHigh(), kDay + 1);
    // One minute columns: the day's 1440 values.
    ASSERT_EQ(w->KS().mDataCount(), 1440);
    EXPECT_EQ(w->diagData().at(1, 0), 2.0);
    EXPECT_EQ(w->diagData().at(1, 1439), 4.0);
    EXPECT_EQ(w->KS().HeadLine(), QStringLiteral("Messprojekt - Staub [ug/m3]"));
    EXPECT_EQ(w->KS().HeadLine2(), QStringLiteral("Hafen - 17 - 1 Minute Mittelwert"));
    // The channel's limits went through the fields into the lines.
    EXPECT_EQ(w->Text4()->text(), QStringLiteral("50"));
    EXPECT_EQ(w->Text3()->text(), QStringLiteral("40"));
    EXPECT_EQ(w->KS().Hilfslinie1(), 50.0);
    EXPECT_EQ(w->KS().Hilfslinie2(), 40.0);
    EXPECT_TRUE(w->KS().Visible());
    EXPECT_GT(w->ksWidget()->dispatchCount(), 0);
    EXPECT_TRUE(w->ksWidget()->lastPaintError().isEmpty()) << w->ksWidget()->lastPaintError().toStdString();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Lumivex"));
}

TEST_F(MainWindowTest, StartWithoutDatabaseShowsTheEmptySelection) {
    QTemporaryDir empty;
    bool labelShown = false;
    Form1::setModalHook([&](Form1& f) { labelShown = !f.Label1()->isHidden() && f.ProjCount() == 0; });
    w->formLoad(empty.path());
    EXPECT_TRUE(labelShown);
    EXPECT_EQ(w->selChan()->count(), 0);
    EXPECT_EQ(pd.ConfType, 1);
    EXPECT_EQ(w->IntervalMinutes(), 1);
    EXPECT_EQ(w->selScroll()->currentText(), QStringLiteral("Tage"));
}

TEST_F(MainWindowTest, ProgramWritesToPickersRunNoHandlerUserChangesDo) {
    ProjectDatabase db;
    startOn(db.root);
    const int before = w->loadCount();
    w->setPeriod(PickerValues{kDay, hm(10, 0), kDay, hm(12, 0)});
    EXPECT_EQ(w->loadCount(), before);
    EXPECT_EQ(w->DTPicker1()->time(), QTime(10, 0));

    // A user change of a time picker snaps, fixes the order and loads once.
    lumivex::testing::selectInterval(w->selInterval(), 15);  // "15 Minuten": one load
    EXPECT_EQ(w->loadCount(), before + 1);
    w->DTPicker1()->setTime(QTime(10, 1));
    EXPECT_EQ(w->DTPicker1()->time(), QTime(10, 15));
    EXPECT_EQ(w->period().startTime, hm(10, 15));
    EXPECT_EQ(w->LastFromTime(), hm(10, 15));
    w->DTPicker1()->setTime(QTime(10, 14));
    EXPECT_EQ(w->DTPicker1()->time(), QTime(10, 0));
    EXPECT_EQ(w->loadCount(), before + 3);
    EXPECT_EQ(w->KS().XLow(), kDay + hm(10, 0));
}

TEST_F(MainWindowTest, IntervalChangeSnapsBothTimesAndLoadsOnce) {
    ProjectDatabase db;
    startOn(db.root);
    // The user sets the times on the one-minute grid.
    w->setPeriod(PickerValues{kDay, 0, kDay, hm(12, 0)});
    w->DTPicker1()->setTime(QTime(10, 45));
    w->DTPicker3()->setTime(QTime(11, 20));
    ASSERT_EQ(w->period(), (PickerValues{kDay, hm(10, 45), kDay, hm(11, 20)}));
    const int before = w->loadCount();
    lumivex::testing::selectInterval(w->selInterval(), 60);  // "1 Stunde"
    EXPECT_EQ(w->loadCount(), before + 1);
    EXPECT_EQ(w->IntervalMinutes(), 60);
    EXPECT_EQ(w->period(), (PickerValues{kDay, hm(10, 0), kDay, hm(11, 0)}));
    EXPECT_EQ(w->KS().HeadLine2(), QStringLiteral("Hafen - 17 - 1 Stunde Mittelwert"));
    EXPECT_EQ(w->KS().mDataCount(), 1);
}

TEST_F(MainWindowTest, DayIntervalRaisesEndTimeTo24h) {
    ProjectDatabase db;
    startOn(db.root);
    lumivex::testing::selectInterval(w->selInterval(), 1440);  // "1 Tag"
    w->DTPicker3()->setTime(QTime(9, 30));
    EXPECT_EQ(w->period().endTime, 1.0);
    EXPECT_EQ(w->DTPicker3()->time(), QTime(0, 0));
    EXPECT_EQ(w->DTPicker3()->text(), QStringLiteral("00:00"));
    EXPECT_EQ(w->KS().XHigh(), kDay + 2);
}

TEST_F(MainWindowTest, PeriodButtonsStepShiftAndFixTheOrder) {
    ProjectDatabase db;
    startOn(db.root);
    struct Row {
        const char* name;
        PickerValues before;
        int button;
        int scrollUnit;  // selScroll index
        PickerValues after;
    };
    // Empty periods are loaded as one hour, so the pickers end one hour later.
    const Row rows[] = {
        {"start forward past end",
         {kDay, hm(10, 0), kDay, hm(11, 0)},
         4,
         2,
         {kDay + 1, hm(10, 0), kDay + 1, hm(11, 0)}},
        {"end back before start",
         {kDay, hm(10, 0), kDay, hm(11, 0)},
         6,
         2,
         {kDay - 1, hm(11, 0), kDay - 1, hm(12, 0)}},
        {"minute back over midnight", {kDay, 0, kDay + 1, 0}, 7, 0, {kDay - 1, hm(23, 59), kDay, hm(23, 59)}},
        {"hour forward", {kDay, 0, kDay + 1, 0}, 8, 1, {kDay, hm(1, 0), kDay + 1, hm(1, 0)}},
    };
    for (const Row& r : rows) {
        w->setPeriod(r.before);
        w->selScroll()->setCurrentIndex(r.scrollUnit);
        const int before = w->loadCount();
        QTest::mouseClick(w->command(r.button), Qt::LeftButton);
        const PickerValues& expected = r.after;
        EXPECT_EQ(w->period(), expected) << r.name;
        EXPECT_EQ(w->loadCount(), before + 1) << r.name;
        EXPECT_EQ(w->KS().XLow(), expected.start()) << r.name;
        EXPECT_EQ(w->KS().XHigh(), expected.end()) << r.name;
    }
}

TEST_F(MainWindowTest, EmptyPeriodLoadsOneHour) {
    w->setPeriod(PickerValues{kDay, hm(10, 0), kDay, hm(10, 0)});
    w->LoadData();
    EXPECT_EQ(w->period().endTime, hm(11, 0));
    EXPECT_EQ(w->DTPicker3()->time(), QTime(11, 0));
    EXPECT_EQ(w->KS().XHigh(), kDay + hm(11, 0));
}

TEST_F(MainWindowTest, ViewSwitchShowsTheListRowsAndBack) {
    ProjectDatabase db;
    startOn(db.root);
    lumivex::testing::selectInterval(w->selInterval(), 60);  // hourly: 24 rows
    const int dataColumns = w->KS().mDataCount();
    w->optView(1)->setChecked(true);
    EXPECT_TRUE(w->lView()->isVisible());
    EXPECT_EQ(w->lView()->geometry(), w->ksWidget()->geometry().adjusted(0, 0, 0, 3));
    ASSERT_EQ(w->lView()->model()->rowCount(), 24);
    ASSERT_EQ(w->lView()->model()->columnCount(), 2);
    EXPECT_EQ(w->lView()->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Uhrzeit"));
    EXPECT_EQ(w->lView()->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Staub [ug/m3]"));
    EXPECT_EQ(w->lView()->model()->index(0, 0).data().toString(), QStringLiteral("15.03.2024 00:00"));
    // Values of 2 to 4 read with two decimals (the automatic precision).
    EXPECT_EQ(w->lView()->model()->index(0, 1).data().toString(), QStringLiteral("2,00"));
    EXPECT_EQ(w->lView()->model()->index(23, 1).data().toString(), QStringLiteral("4,00"));
    // The diagram keeps its content while the list is built.
    EXPECT_EQ(w->KS().mDataCount(), dataColumns);

    w->optView(0)->setChecked(true);
    EXPECT_FALSE(w->lView()->isVisible());
}

TEST_F(MainWindowTest, ClickingTheSelectedChannelAgainReloadsIt) {
    ProjectDatabase db;
    startOn(db.root);
    QListWidget* list = w->selChan();
    const auto clickRow = [&](int row) {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->item(row)).center());
    };
    int before = w->loadCount();
    clickRow(0);
    EXPECT_EQ(w->loadCount(), before + 1);
    before = w->loadCount();
    clickRow(1);
    EXPECT_EQ(w->loadCount(), before + 1);
    EXPECT_EQ(w->selectedChannel(), 2);
    EXPECT_TRUE(w->menWindrose()->isEnabled());
    EXPECT_NEAR(w->diagData().at(1, 0), 270.0, 1e-9);
}

TEST_F(MainWindowTest, ResizePlacesDiagramAndList) {
    QWidget* area = w->centralWidget();
    // High enough for the whole control column: no scroll bar.
    w->resize(w->size() + QSize(800, 720) - area->size());
    QApplication::processEvents();
    ASSERT_EQ(area->size(), QSize(800, 720));
    EXPECT_EQ(w->ksWidget()->geometry(), QRect(118, 2, 680, 715));
    EXPECT_EQ(w->lView()->geometry(), QRect(118, 2, 680, 718));
    EXPECT_FALSE(w->columnScroll()->verticalScrollBar()->isVisible());
    // Lower: the column scrolls and the diagram starts right of its scroll bar.
    w->resize(w->size() + QSize(800, 600) - area->size());
    QApplication::processEvents();
    ASSERT_EQ(area->size(), QSize(800, 600));
    const int bar = w->columnScroll()->verticalScrollBar()->width();
    EXPECT_TRUE(w->columnScroll()->verticalScrollBar()->isVisible());
    EXPECT_GT(bar, 0);
    EXPECT_EQ(w->columnScroll()->geometry(), QRect(0, 0, 118 + bar, 600));
    EXPECT_EQ(w->ksWidget()->geometry(), QRect(118 + bar, 2, 680 - bar, 595));
    EXPECT_EQ(w->lView()->geometry(), QRect(118 + bar, 2, 680 - bar, 598));
    // Scrolled to its end, the column shows its last frame whole.
    w->columnScroll()->verticalScrollBar()->setValue(w->columnScroll()->verticalScrollBar()->maximum());
    QApplication::processEvents();
    const QRect mean(w->Check2()->mapTo(area, QPoint(0, 0)), w->Check2()->size());
    EXPECT_TRUE(QRect(0, 0, 118, 600).contains(mean)) << "Mittelwert at " << mean.y();
    // The window does not get narrower than the control column needs.
    w->resize(50, 600);
    QApplication::processEvents();
    EXPECT_GE(w->width(), kMinimumWindowWidth);
}

TEST_F(MainWindowTest, ManualScalingFieldsTurnRedWhileInvalid) {
    w->Option2()->click();
    ASSERT_TRUE(w->Option2()->isChecked());
    EXPECT_TRUE(w->Text1()->isEnabled());
    EXPECT_FALSE(w->Text1()->isReadOnly());
    EXPECT_EQ(w->KS().Y1Low(), 0.0);
    EXPECT_EQ(w->KS().Y1High(), 100.0);

    w->Text1()->setFocus();
    w->Text1()->selectAll();
    QTest::keyClicks(w->Text1(), "abc");
    EXPECT_EQ(w->Text1()->palette().color(QPalette::Base), QColor(255, 0, 0));
    EXPECT_EQ(w->KS().Y1Low(), 0.0);
    // Leaving the field puts back the last valid value.
    w->Text2()->setFocus();
    QFocusEvent out(QEvent::FocusOut);
    QApplication::sendEvent(w->Text1(), &out);
    EXPECT_EQ(w->Text1()->text(), QStringLiteral("0"));
    EXPECT_NE(w->Text1()->palette().color(QPalette::Base), QColor(255, 0, 0));

    // Each keystroke that leaves a valid number applies it; a lone minus does not.
    w->Text1()->selectAll();
    QTest::keyClicks(w->Text1(), "-");
    EXPECT_EQ(w->Text1()->palette().color(QPalette::Base), QColor(255, 0, 0));
    QTest::keyClicks(w->Text1(), "5");
    w->Text2()->selectAll();
    QTest::keyClicks(w->Text2(), "5");
    EXPECT_EQ(w->KS().Y1Low(), -5.0);
    EXPECT_EQ(w->KS().Y1High(), 5.0);
    EXPECT_EQ(w->ManualYMin(), -5.0);

    // "Automatisch" and back: the manual range comes back.
    const int loads = w->loadCount();
    w->Option1()->click();
    EXPECT_EQ(w->KS().Y1Low(), 100000005.0);
    EXPECT_EQ(w->KS().Y1High(), 100000005.0);
    EXPECT_FALSE(w->Text1()->isEnabled());
    w->Option2()->click();
    EXPECT_EQ(w->KS().Y1Low(), -5.0);
    EXPECT_EQ(w->KS().Y1High(), 5.0);
    EXPECT_EQ(w->loadCount(), loads);  // scaling redraws, it does not reload
}

// The typed range is the one a load of the channel takes, not only the one
// the fields put on the diagram.
TEST_F(MainWindowTest, ManualRangeHoldsThroughALoad) {
    ProjectDatabase db;
    startOn(db.root);
    ASSERT_TRUE(w->selectedChannel().has_value());
    w->Option2()->click();
    w->Text1()->setText(QStringLiteral("-5"));
    w->Text2()->setText(QStringLiteral("5,5"));
    w->KS().setY1Low(0);
    w->KS().setY1High(0);
    const int loads = w->loadCount();
    w->LoadData();
    ASSERT_EQ(w->loadCount(), loads + 1);
    EXPECT_EQ(w->KS().Y1Low(), -5.0);
    EXPECT_EQ(w->KS().Y1High(), 5.5);
}

TEST_F(MainWindowTest, LimitFieldsSetTheLinesThroughTheValueCheck) {
    struct Row {
        const char* name;
        QLineEdit* (MainWindow::*field)();
        const char* text;
        double (PolarSys::*line)() const;
        double expected;
    };
    const Row rows[] = {
        {"german decimal", &MainWindow::Text4, "12,5", &PolarSys::Hilfslinie1, 12.5},
        {"zero becomes measured zero", &MainWindow::Text4, "0", &PolarSys::Hilfslinie1, 1e-300},
        {"huge value is no value", &MainWindow::Text3, "123456789", &PolarSys::Hilfslinie2, 99999900.0},
        {"emptied keeps previous", &MainWindow::Text3, "", &PolarSys::Hilfslinie2, 99999900.0},
        {"letters keep previous", &MainWindow::Text3, "x", &PolarSys::Hilfslinie2, 99999900.0},
    };
    const int loads = w->loadCount();
    for (const Row& r : rows) {
        (w.get()->*r.field)()->setText(QString::fromLatin1(r.text));
        EXPECT_EQ((w->KS().*r.line)(), r.expected) << r.name;
    }
    EXPECT_EQ(w->loadCount(), loads);

    // "anzeigen" off: fields disabled, lines gone; on: from the fields.
    w->Text3()->setText(QStringLiteral("40"));
    w->Check1()->click();
    EXPECT_FALSE(w->Check1()->isChecked());
    EXPECT_FALSE(w->Text3()->isEnabled());
    EXPECT_TRUE(w->Text4()->isReadOnly());
    EXPECT_EQ(w->KS().Hilfslinie1(), 0.0);
    EXPECT_EQ(w->KS().Hilfslinie2(), 0.0);
    // While off, a new field text does not bring a line back.
    w->Text4()->setText(QStringLiteral("7"));
    EXPECT_EQ(w->KS().Hilfslinie1(), 0.0);
    w->Check1()->click();
    EXPECT_EQ(w->KS().Hilfslinie1(), 7.0);
    EXPECT_EQ(w->KS().Hilfslinie2(), 40.0);

    // Writing the text a field already holds runs no handler.
    w->KS().setHilfslinie1(3.0);
    w->Text4()->setText(QStringLiteral("7"));
    EXPECT_EQ(w->KS().Hilfslinie1(), 3.0);

    // "Mittelwert" switches the mean line without reloading, whether clicked
    // or set from code.
    w->Check2()->click();
    EXPECT_TRUE(w->KS().showMittel());
    w->Check2()->setChecked(false);
    EXPECT_FALSE(w->KS().showMittel());
    EXPECT_EQ(w->loadCount(), loads);
}

TEST_F(MainWindowTest, CorrectionMenuFollowsFactorAndFactorsFile) {
    ProjectDatabase db;
    startOn(db.root);
    // WINDFAKTOR 1.2 is read again when the project is opened; no factors file yet.
    ASSERT_EQ(pd.WindFactor, 1.2);
    EXPECT_FALSE(w->menKor()->isEnabled());
    struct Row {
        const char* name;
        double windFactor;
        bool factorsFile;
        bool enabled;
    };
    const Row rows[] = {{"factor and file", 1.2, true, true},
                        {"factor 0 never", 0.0, true, false},
                        {"no file", 1.2, false, false}};
    for (const Row& r : rows) {
        QFile::remove(db.root + "/faktoren.cfg");
        if (r.factorsFile) writeFile(db.root + "/faktoren.cfg", "1\r\n");
        pd.WindFactor = r.windFactor;
        w->LoadData();
        EXPECT_EQ(w->menKor()->isEnabled(), r.enabled) << r.name;
    }
    // A station configuration load always disables it.
    w->checkMenu(false);
    EXPECT_FALSE(w->menKor()->isEnabled());
}

TEST_F(MainWindowTest, CancelledFileDialogStillReloads) {
    QString seenTitle, seenFilter;
    MainWindow::setOpenFileDialogHook([&](const QString& title, const QString&, const QString& filter) {
        seenTitle = title;
        seenFilter = filter;
        return QString();
    });
    const int before = w->loadCount();
    w->OpenFile();
    EXPECT_EQ(w->loadCount(), before + 1);
    EXPECT_EQ(seenTitle, QStringLiteral("Datei öffnen ..."));
    EXPECT_TRUE(seenFilter.contains(QStringLiteral("ZEK-Datenbank (ZEK.ini)")));
    EXPECT_TRUE(seenFilter.contains(QStringLiteral("Welkan Konfigurationsdateien (WELKAN.CFG)")));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Lumivex"));
}

TEST_F(MainWindowTest, OpenedProjectIniSetsTheCaption) {
    ProjectDatabase db;
    Form1::setModalHook([](Form1& f) { f.Button(0)->click(); });
    MainWindow::setOpenFileDialogHook(
        [&](const QString&, const QString&, const QString&) { return db.root + QStringLiteral("/ZEK.ini"); });
    w->OpenFile();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Lumivex - Station Messprojekt"));
    EXPECT_EQ(w->selChan()->count(), 3);
}

// The demo database the build writes beside the programs holds a station
// folder with daily files for the last 30 days before the build.
TEST_F(MainWindowTest, StationConfigurationBuildsDiagramAndListEveryLoad) {
    const QDir station(QStringLiteral(LUMIVEX_BIN_DIR "/Station"));
    const QStringList days = station.entryList({QStringLiteral("*.KMH")}, QDir::Files, QDir::Name);
    ASSERT_FALSE(days.isEmpty()) << "the demo database is written by the build (target demo_database)";
    const QDate last = QDate::fromString(days.last().left(8), QStringLiteral("yyyyMMdd"));
    ASSERT_TRUE(last.isValid());
    const double d = static_cast<double>(dayNumberOf(last.year(), last.month(), last.day()));
    w->setPeriod(PickerValues{d - 1, 0, d, 0});

    w->openConfigFile(station.filePath(QStringLiteral("WELKAN.CFG")));
    ASSERT_EQ(pd.ConfType, 2);
    ASSERT_GT(w->selChan()->count(), 0);
    EXPECT_EQ(w->selChan()->count(), pd.ChanCount);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Lumivex - Station ") + pd.HeadText);
    const QAbstractItemModel* list = w->lView()->model();
    ASSERT_EQ(list->columnCount(), pd.ChanCount + 1);
    EXPECT_EQ(list->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Uhrzeit"));
    // Diagram view, yet the list is built too.
    EXPECT_EQ(w->view(), 0);
    EXPECT_GT(list->rowCount(), 0);
    EXPECT_GT(w->KS().mDataCount(), 0);
    EXPECT_EQ(w->KS().XLow(), d - 1);
    EXPECT_FALSE(w->menKor()->isEnabled());
    EXPECT_FALSE(w->menWindrose()->isEnabled());

    // The next load rebuilds both: the diagram for another channel, the list
    // for a shorter period.
    const int rowsOfDay = list->rowCount();
    w->setPeriod(PickerValues{d - 1, 0, d - 1, hm(12, 0)});
    w->selChan()->setCurrentRow(w->selChan()->count() - 1);
    EXPECT_LT(list->rowCount(), rowsOfDay);
    EXPECT_GT(list->rowCount(), 0);
    EXPECT_EQ(w->KS().XHigh(), d - 1 + hm(12, 0));
}

// Every caption and list entry of the control column fits its control: no
// text of the column is cut off.
TEST_F(MainWindowTest, ControlColumnTextsFitTheirControls) {
    int checked = 0;
    for (QWidget* c : w->centralWidget()->findChildren<QWidget*>()) {
        if (!c->isVisibleTo(w.get()) || c->mapTo(w->centralWidget(), QPoint(0, 0)).x() > 118) continue;
        const QFontMetrics fm(c->font());
        // The text as shown: a mnemonic's "&" is not drawn.
        QString text = c->property("text").toString();
        text.replace(QRegularExpression(QStringLiteral("&(?!&)")), QString());
        const int indicator = c->style()->pixelMetric(QStyle::PM_IndicatorWidth) +
                              c->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing);
        int needed = 0;
        if (auto* combo = qobject_cast<QComboBox*>(c))
            needed = combo->sizeHint().width();  // room for the longest entry and the arrow
        else if (qobject_cast<QLabel*>(c))
            needed = fm.horizontalAdvance(text);
        else if (qobject_cast<QCheckBox*>(c) || qobject_cast<QRadioButton*>(c))
            needed = indicator + fm.horizontalAdvance(text);
        else if (qobject_cast<QPushButton*>(c))
            needed = fm.horizontalAdvance(text) + 4;
        else
            continue;
        ++checked;
        EXPECT_GE(c->width(), needed) << c->metaObject()->className() << " \"" << text.toStdString()
                                      << "\" is " << c->width() << " px wide, needs " << needed;
    }
    EXPECT_GE(checked, 20) << "the column's captions, buttons and drop-down lists";
}

// A project opened after a station: the list shows the project's two
// columns, the value column titled with the listed channel, not the
// station's columns beside empty cells.
TEST_F(MainWindowTest, ProjectAfterStationListsTheProjectsColumns) {
    w->openConfigFile(QStringLiteral(LUMIVEX_BIN_DIR "/Station/WELKAN.CFG"));
    ASSERT_EQ(pd.ConfType, 2) << "the demo database is written by the build (target demo_database)";
    const QAbstractItemModel* list = w->lView()->model();
    ASSERT_GT(list->columnCount(), 2);

    ProjectDatabase db;
    startOn(db.root);
    ASSERT_EQ(pd.ConfType, 1);
    EXPECT_EQ(list->columnCount(), 2) << "after the ini is read, before the list is shown";
    lumivex::testing::selectInterval(w->selInterval(), 60);  // hourly
    w->optView(1)->setChecked(true);
    for (int r = 0; r < w->selChan()->count(); ++r)
        if (w->selChan()->item(r)->data(Qt::UserRole).toInt() == 2) w->selChan()->setCurrentRow(r);
    ASSERT_EQ(w->selectedChannel(), 2);
    ASSERT_EQ(list->columnCount(), 2);
    EXPECT_EQ(list->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Uhrzeit"));
    EXPECT_EQ(list->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Windrichtung [Grad]"));
    ASSERT_EQ(list->rowCount(), 24);
    EXPECT_EQ(list->index(0, 1).data().toString(), QStringLiteral("270"));
}

// A station opened after a project channel: the entries read as the names
// without their NUL padding, and the diagram keeps nothing of the project
// channel's direction texts.
TEST_F(MainWindowTest, StationAfterProjectShowsPlainNamesAndNoProjectTexts) {
    Form1::setModalHook([](Form1& f) {
        for (int k = 0; f.Button(k); ++k)
            if (f.Button(k)->text() == QStringLiteral("Luftmessung Nordhafen")) return f.Button(k)->click();
    });
    w->formLoad(QStringLiteral(LUMIVEX_BIN_DIR));
    ASSERT_EQ(pd.ConfType, 1) << "the demo database is written by the build (target demo_database)";
    QListWidget* list = w->selChan();
    for (int r = 0; r < list->count(); ++r)
        if (list->item(r)->data(Qt::UserRole).toInt() == 8) list->setCurrentRow(r);
    ASSERT_EQ(w->selectedChannel(), 8);
    ASSERT_FALSE(w->KS().RichtungRein().isEmpty());
    ASSERT_FALSE(w->KS().RichtungRaus().isEmpty());

    w->openConfigFile(QStringLiteral(LUMIVEX_BIN_DIR "/Station/WELKAN.CFG"));
    ASSERT_EQ(pd.ConfType, 2);
    EXPECT_EQ(w->KS().RichtungRein(), QString());
    EXPECT_EQ(w->KS().RichtungRaus(), QString());
    ASSERT_EQ(list->count(), pd.ChanCount);
    int padded = 0;
    for (int r = 0; r < list->count(); ++r) {
        list->setCurrentRow(r);
        const QString stored = w->selectedChannelText();
        const QString shown = list->item(r)->text();
        EXPECT_EQ(stored.size(), 17) << r;
        EXPECT_FALSE(shown.contains(QChar(0))) << r;
        EXPECT_EQ(shown, stored.left(stored.indexOf(QChar(0)))) << r;
        if (stored.contains(QChar(0))) ++padded;
    }
    EXPECT_GT(padded, 0) << "the demo station pads names with NUL";
}

TEST_F(MainWindowTest, TypedDateIsTakenOnReturnAndAHalfTypedOneMovesNothing) {
    ProjectDatabase db;
    startOn(db.root);
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    w->selChan()->setFocus(Qt::OtherFocusReason);
    QLineEdit* line = w->DTPicker2()->findChild<QLineEdit*>();
    const auto clickIntoTheDay = [&] {
        QTest::mouseClick(line, Qt::LeftButton, {}, QPoint(4, line->height() / 2));
        QApplication::processEvents();
    };
    const int before = w->loadCount();
    clickIntoTheDay();
    QTest::keyClicks(w->DTPicker2(), "1");

    w->selChan()->setFocus(Qt::TabFocusReason);  // leaving the field with "1" in it
    QApplication::processEvents();
    ASSERT_FALSE(w->DTPicker2()->hasFocus());
    EXPECT_EQ(w->period(), (PickerValues{kDay, 0, kDay + 1, 0}));
    EXPECT_EQ(w->DTPicker()->date(), QDate(2024, 3, 15));
    EXPECT_EQ(w->loadCount(), before);

    clickIntoTheDay();
    QTest::keyClicks(w->DTPicker2(), "17.03.2024");
    EXPECT_EQ(w->loadCount(), before) << "no load while typing";
    QTest::keyClick(w->DTPicker2(), Qt::Key_Return);
    EXPECT_EQ(w->period(), (PickerValues{kDay, 0, kDay + 2, 0}));
    EXPECT_EQ(w->loadCount(), before + 1);
}

TEST_F(MainWindowTest, AcrossYearsIsOffByDefaultSaysWhatIsNotLoadedAndIsKept) {
    ProjectDatabase db;
    // The dust channel's first two days of 2025.
    QByteArray nextYear(1024 + 8 * 2 * 1440, '\0');
    for (int m = 0; m < 2 * 1440; ++m) qToLittleEndian(7.0, nextYear.data() + 1024 + 8 * m);
    writeFile(db.root + "/Data/P1/" + ChannelFileName(1, 2025), nextYear);
    const auto columnsOfNextYear = [this] {
        int n = 0;
        for (int i = 0; i < w->KS().mDataCount(); ++i)
            n += w->diagData().at(1, static_cast<size_t>(i)) == 7.0;
        return n;
    };
    startOn(db.root);
    ASSERT_FALSE(w->menAcrossYears()->isChecked());
    EXPECT_EQ(w->yearNote(), QString());
    const double from = static_cast<double>(dayNumberOf(2024, 12, 30));
    w->navigateTo(Period{from, from + 3});
    EXPECT_EQ(
        w->yearNote(),
        QStringLiteral("Daten nach dem 31.12.2024 sind nicht geladen (Ansicht → Über Jahresgrenzen lesen)"));
    EXPECT_EQ(columnsOfNextYear(), 0);
    const int before = w->loadCount();
    w->menAcrossYears()->trigger();
    EXPECT_TRUE(w->ReadAcrossYears());
    EXPECT_EQ(w->loadCount(), before + 1);
    EXPECT_EQ(w->yearNote(), QString());
    // 1 January 2025, the period's part of the next year, minute by minute.
    EXPECT_EQ(columnsOfNextYear(), 1440) << "the menu's choice reaches the load";
    // The next run starts with the choice.
    {
        ProgramData other;
        MainWindow next(other);
        EXPECT_TRUE(next.ReadAcrossYears());
        EXPECT_TRUE(next.menAcrossYears()->isChecked());
    }
    w->menAcrossYears()->trigger();
    EXPECT_FALSE(w->ReadAcrossYears());
    EXPECT_EQ(columnsOfNextYear(), 0);
    EXPECT_FALSE(w->yearNote().isEmpty());
    // A period that ends at midnight of New Year has nothing after its year.
    w->navigateTo(Period{from, from + 2});
    EXPECT_EQ(w->yearNote(), QString());
}

// A station reads day files, which know no year boundary: a period over
// New Year says nothing of data not loaded, with the option off or on.
TEST_F(MainWindowTest, StationConfigurationHasNoYearNote) {
    w->openConfigFile(QStringLiteral(LUMIVEX_BIN_DIR "/Station/WELKAN.CFG"));
    ASSERT_EQ(pd.ConfType, 2);
    ASSERT_FALSE(w->menAcrossYears()->isChecked());
    const double from = static_cast<double>(dayNumberOf(2024, 12, 30));
    w->navigateTo(Period{from, from + 3});
    EXPECT_EQ(w->yearNote(), QString());
    w->menAcrossYears()->trigger();
    w->menAcrossYears()->trigger();
    EXPECT_EQ(w->yearNote(), QString());
}

// "bis:" 31.12.9999 or "von:" 01.01.0001 would be a period of millennia:
// the picker goes back, nothing is loaded and the status line says why.
TEST_F(MainWindowTest, PeriodOverAHundredYearsIsRefused) {
    ProjectDatabase db;
    startOn(db.root);
    ASSERT_TRUE(w->menAcrossYears());
    const PickerValues before = w->period();
    const int loads = w->loadCount();
    w->DTPicker2()->setDate(QDate(9999, 12, 31));
    EXPECT_EQ(w->period(), before);
    EXPECT_EQ(w->DTPicker2()->date(), QDate(2024, 3, 16));
    EXPECT_EQ(w->loadCount(), loads);
    EXPECT_TRUE(w->statusBar()->currentMessage().contains(QStringLiteral("100 Jahre")))
        << w->statusBar()->currentMessage().toStdString();
    w->DTPicker()->setDate(QDate(1, 1, 1));
    EXPECT_EQ(w->period(), before);
    EXPECT_EQ(w->loadCount(), loads);
    // A hundred years exactly are loaded.
    w->DTPicker2()->setDate(QDate(2124, 3, 15));
    EXPECT_EQ(w->DTPicker2()->date(), QDate(2124, 3, 15));
    EXPECT_EQ(w->loadCount(), loads + 1);
}

// A channel whose yearly file ends inside a value: opening it says so in a
// box, once per file and session; every load of it says it in the status
// line, and a channel that reads well takes the note away. A missing file
// is said in the status line only.
TEST_F(MainWindowTest, DamagedDataFileIsSaidInTheStatusLineAndOnceInABox) {
    ProjectDatabase db;
    const QString damaged = db.root + "/Data/P1/" + ChannelFileName(3, 2024);
    ASSERT_TRUE(QFile(damaged).resize(1024 + 8 * 60 + 5));
    startOn(db.root);
    std::vector<QString> boxes;
    SetErrorBoxHook([&](const QString&, const QString& text) { boxes.push_back(text); });
    const auto choose = [&](int chan) {
        for (int r = 0; r < w->selChan()->count(); ++r)
            if (w->selChan()->item(r)->data(Qt::UserRole).toInt() == chan) w->selChan()->setCurrentRow(r);
    };
    choose(3);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(boxes[0].contains(QDir::toNativeSeparators(damaged))) << boxes[0].toStdString();
    EXPECT_TRUE(boxes[0].contains(QStringLiteral("beschädigt"))) << boxes[0].toStdString();
    EXPECT_TRUE(w->statusBar()->currentMessage().contains(ChannelFileName(3, 2024)));
    w->navigateTo(Period{kDay, kDay + 0.5});
    EXPECT_EQ(boxes.size(), 1u) << "a period change only notes it";
    EXPECT_FALSE(w->dataFileNote().isEmpty());
    choose(1);
    EXPECT_EQ(w->dataFileNote(), QString());
    EXPECT_EQ(w->statusBar()->currentMessage(), QString());
    choose(3);
    EXPECT_EQ(boxes.size(), 1u) << "once per file and session";
    EXPECT_FALSE(w->dataFileNote().isEmpty());
    // A missing file is noted, not boxed: a channel may have no data that year.
    ASSERT_TRUE(QFile::remove(db.root + "/Data/P1/" + ChannelFileName(1, 2024)));
    choose(1);
    EXPECT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(w->dataFileNote().contains(QStringLiteral("fehlt"))) << w->dataFileNote().toStdString();
    SetErrorBoxHook({});
}

// Zoom and pan on the diagram, on the fixture day at hourly means.
class DiagramNavigationTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        // A diagram 550 px wide: 480 px of plot, 20 px an hour of the day
        // (the client area high enough for the column without a scroll bar).
        QWidget* area = w->centralWidget();
        w->resize(w->size() + QSize(670, 720) - area->size());
        QApplication::processEvents();
        startOn(db.root);
        // The column widens for the longest channel name: the window by as much.
        w->resize(w->size() + QSize(550 - diagram()->width(), 0));
        QApplication::processEvents();
        ASSERT_EQ(diagram()->width(), 550);
        lumivex::testing::selectInterval(w->selInterval(), 60);  // 1 Stunde
        ASSERT_EQ(w->period(), (PickerValues{kDay, 0, kDay + 1, 0}));
        ASSERT_EQ(xOf(kDay + hm(6, 0)), 160.0);
    }
    QWidget* diagram() { return w->ksWidget(); }
    double xOf(double t) {
        return TimeScale(kScreenFrame, diagram()->width(), w->KS().XLow(), w->KS().XHigh()).xAt(t);
    }
    QPoint at(double x) { return QPoint(static_cast<int>(x), diagram()->height() / 2); }
    void wheel(double x, int dy, Qt::KeyboardModifiers mods = {}) {
        QWheelEvent e(at(x), diagram()->mapToGlobal(at(x)), QPoint(), QPoint(0, dy), Qt::NoButton, mods,
                      Qt::NoScrollPhase, false);
        QApplication::sendEvent(diagram(), &e);
    }
    void expectPeriod(double start, double end) {
        EXPECT_EQ(std::llround(w->period().start() * 86400), std::llround(start * 86400));
        EXPECT_EQ(std::llround(w->period().end() * 86400), std::llround(end * 86400));
        EXPECT_EQ(w->KS().XLow(), w->period().start());
        EXPECT_EQ(w->KS().XHigh(), w->period().end());
    }
    ProjectDatabase db;
};

TEST_F(DiagramNavigationTest, DragMarksTheNewPeriodSnappedOutwardAndLoadsOnce) {
    const int before = w->loadCount();
    const QPoint from = at(xOf(kDay + hm(6, 0)) + 3), to = at(xOf(kDay + hm(12, 0)) - 3);
    QTest::mousePress(diagram(), Qt::LeftButton, {}, from);
    QTest::mouseMove(diagram(), to);
    const QWidget* band = diagram()->findChild<QWidget*>(QStringLiteral("dragBand"));
    ASSERT_TRUE(band);
    EXPECT_TRUE(band->isVisible()) << "the band shows while dragging";
    EXPECT_EQ(band->x(), from.x());
    EXPECT_EQ(band->width(), to.x() - from.x());
    QTest::mouseRelease(diagram(), Qt::LeftButton, {}, to);
    EXPECT_FALSE(band->isVisible());
    EXPECT_EQ(w->loadCount(), before + 1);
    expectPeriod(kDay + hm(6, 0), kDay + hm(12, 0));
    EXPECT_EQ(w->DTPicker1()->time(), QTime(6, 0));
    EXPECT_EQ(w->DTPicker3()->time(), QTime(12, 0));
    EXPECT_EQ(w->KS().mDataCount(), 6);
}

TEST_F(DiagramNavigationTest, ShortDragIsAClickAndDragIntoTheMarginIsClamped) {
    int before = w->loadCount();
    const QPoint p = at(xOf(kDay + hm(6, 0)));
    QTest::mousePress(diagram(), Qt::LeftButton, {}, p);
    QTest::mouseRelease(diagram(), Qt::LeftButton, {}, p + QPoint(4, 0));
    EXPECT_EQ(w->loadCount(), before);
    expectPeriod(kDay, kDay + 1);

    QTest::mousePress(diagram(), Qt::LeftButton, {}, at(xOf(kDay + hm(18, 0)) + 1));
    QTest::mouseRelease(diagram(), Qt::LeftButton, {}, QPoint(diagram()->width() - 2, 5));
    EXPECT_EQ(w->loadCount(), before + 1);
    expectPeriod(kDay + hm(18, 0), kDay + 1);
}

TEST_F(DiagramNavigationTest, WheelShiftsByATenthAndCtrlWheelZoomsAroundThePointer) {
    int before = w->loadCount();
    wheel(xOf(kDay + hm(12, 0)), 120);  // away from you: later, 2,4 h as whole hours
    EXPECT_EQ(w->loadCount(), before + 1);
    expectPeriod(kDay + hm(2, 0), kDay + 1 + hm(2, 0));
    wheel(xOf(kDay + hm(12, 0)), -120);
    expectPeriod(kDay, kDay + 1);
    wheel(xOf(kDay + hm(12, 0)), 40);  // a third of a notch does nothing yet
    EXPECT_EQ(w->loadCount(), before + 2);

    wheel(xOf(kDay + hm(6, 0)), 120, Qt::ControlModifier);  // zoom in around 06:00
    expectPeriod(kDay + hm(3, 0), kDay + hm(15, 0));
    wheel(xOf(kDay + hm(6, 0)), -120, Qt::ControlModifier);
    expectPeriod(kDay, kDay + 1);
    EXPECT_EQ(w->loadCount(), before + 4);
}

TEST_F(DiagramNavigationTest, RightButtonAndAltArrowsWalkTheHistory) {
    wheel(xOf(kDay + hm(6, 0)), 120, Qt::ControlModifier);
    wheel(xOf(kDay + hm(6, 0)), 120, Qt::ControlModifier);
    expectPeriod(kDay + hm(4, 0), kDay + hm(11, 0));  // 04:30 .. 10:30 snapped outward
    QTest::mouseClick(diagram(), Qt::RightButton, {}, at(xOf(kDay + hm(7, 0))));
    expectPeriod(kDay + hm(3, 0), kDay + hm(15, 0));
    w->periodBack();
    expectPeriod(kDay, kDay + 1);
    w->periodForward();
    expectPeriod(kDay + hm(3, 0), kDay + hm(15, 0));
    // The keys are those of the menu entries.
    QStringList keys;
    for (QAction* a : w->findChildren<QAction*>()) keys << a->shortcut().toString();
    for (const char* k : {"Alt+Left", "Alt+Right", "Ctrl+Left", "Ctrl+Right", "Ctrl+O", "Ctrl+P", "Ctrl+Q",
                          "F5", "Ctrl+S", "Ctrl+E", "Ctrl+Shift+P", "F10"})
        EXPECT_TRUE(keys.contains(QString::fromLatin1(k))) << k;
}

TEST_F(DiagramNavigationTest, PresetsLoadTheirPeriodOnceAndOutsideTheDataShowTheEmptyDiagram) {
    w->setNowForPresets(kDay + hm(14, 37));
    int before = w->loadCount();
    w->applyPreset(PeriodPreset::Last24Hours);
    EXPECT_EQ(w->loadCount(), before + 1);
    expectPeriod(kDay - 1 + hm(14, 0), kDay + hm(15, 0));
    w->applyPreset(PeriodPreset::Today);
    expectPeriod(kDay, kDay + 1);
    EXPECT_EQ(w->KS().mDataCount(), 24);
    w->applyPreset(PeriodPreset::PreviousYear);  // no file for 2023: the empty diagram of that year
    expectPeriod(static_cast<double>(dayNumberOf(2023, 1, 1)), static_cast<double>(dayNumberOf(2024, 1, 1)));
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->KS().mDataCount(), 0);
    EXPECT_EQ(w->KS().Y1Low(), -5.0) << "the empty diagram's range";
    EXPECT_EQ(w->KS().Y1High(), 5.0);
    w->applyPreset(PeriodPreset::ProjectPeriod);
    expectPeriod(kDay, kDay + 1);
}

}  // namespace
}  // namespace lumivex

namespace lumivex {
namespace {

// A configuration the user opens that cannot be read is said in one box
// titled "Lumivex" naming the file; the window goes on with what it has.
struct UnreadableConfCase {
    const char* name;
    const char* file;      // below the temporary folder
    const char* content;   // nullptr: the file does not exist
    const char* mentions;  // part of the box's text
};
void PrintTo(const UnreadableConfCase& row, std::ostream* os) {
    *os << row.name;
}

class UnreadableOpenedConfiguration : public MainWindowTest,
                                      public ::testing::WithParamInterface<UnreadableConfCase> {};

TEST_P(UnreadableOpenedConfiguration, IsSaidInABox) {
    const UnreadableConfCase& r = GetParam();
    QTemporaryDir tmp;
    const QString path = tmp.path() + QLatin1Char('/') + QLatin1String(r.file);
    if (r.content) writeFile(path, r.content);
    Form1::setModalHook([](Form1&) {});
    std::vector<std::pair<QString, QString>> boxes;
    SetErrorBoxHook([&](const QString& title, const QString& text) { boxes.emplace_back(title, text); });
    const int before = w->loadCount();
    w->openConfigFile(path);
    SetErrorBoxHook({});
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].first, QStringLiteral("Lumivex"));
    EXPECT_TRUE(boxes[0].second.startsWith(QStringLiteral("Die Datei konnte nicht gelesen werden.")));
    EXPECT_TRUE(boxes[0].second.contains(QLatin1String(r.mentions))) << boxes[0].second.toStdString();
    EXPECT_EQ(w->loadCount(), before + 1) << "the window still loads what it has";
}

INSTANTIATE_TEST_SUITE_P(
    Files, UnreadableOpenedConfiguration,
    ::testing::Values(UnreadableConfCase{"missing_station_configuration", "Station/WELKAN.CFG", nullptr,
                                         "WELKAN.CFG: cannot be read"},
                      UnreadableConfCase{"project_ini_with_a_short_channel_line", "Data/P1/ZEK.ini",
                                         "PROJEKTNAME=P\r\nCHAN1|kurz\r\n", "line 2"}),
    [](const auto& info) { return std::string(info.param.name); });

// A channel load shows the channel's limits in the fields and sets the
// lines from the numbers only while "anzeigen" is on.
TEST_F(MainWindowTest, ChannelLoadShowsLimitsAndSetsLinesOnlyWhenShown) {
    ProjectDatabase db;
    startOn(db.root);
    ASSERT_TRUE(w->Check1()->isChecked());
    w->Check1()->click();
    ASSERT_EQ(w->KS().Hilfslinie1(), 0.0);
    w->Text4()->setText(QStringLiteral("1"));
    w->Text3()->setText(QStringLiteral("2"));
    w->LoadData();
    EXPECT_EQ(w->Text4()->text(), QStringLiteral("50"));
    EXPECT_EQ(w->Text3()->text(), QStringLiteral("40"));
    EXPECT_EQ(w->KS().Hilfslinie1(), 0.0) << "lines stay off while not shown";
    EXPECT_EQ(w->KS().Hilfslinie2(), 0.0);
    w->Check1()->click();
    EXPECT_EQ(w->KS().Hilfslinie1(), 50.0);
    EXPECT_EQ(w->KS().Hilfslinie2(), 40.0);
    // Lines set on the diagram from elsewhere (the batch print sets its rows'
    // lines on this diagram) follow the preset again on the next load, also
    // when the field already shows it.
    w->KS().setHilfslinie1(3.0);
    w->LoadData();
    EXPECT_EQ(w->KS().Hilfslinie1(), 50.0);
}

// The load follows the conventions of the configuration's kind: a project's
// builds the view shown, shows the channel's limit presets from the list
// too, and still draws without a selected channel; a station's builds the
// diagram and the list every load, leaves the limit boxes as they are, and
// without a selected channel ends at once.
struct LoadKindCase {
    const char* name;
    bool station;
    bool listLoadBuildsTheDiagram;
    bool listLoadSetsTheLimitBoxes;
    bool drawsWithoutChannel;  // sets the period on the diagram, draws, says dataLoaded
    bool offersSecondChannel;  // the channel list's context menu and Ctrl+click
};
void PrintTo(const LoadKindCase& row, std::ostream* os) {
    *os << row.name;
}

class LoadByKind : public MainWindowTest, public ::testing::WithParamInterface<LoadKindCase> {
protected:
    // The kind's configuration open, its first channel selected, over a
    // period with data: the fixture project, or the demo station the build
    // writes beside the programs (the last 30 days before the build).
    void openKind() {
        if (!GetParam().station) {
            startOn(db.root);
            return;
        }
        const QDir station(QStringLiteral(LUMIVEX_BIN_DIR "/Station"));
        const QStringList days = station.entryList({QStringLiteral("*.KMH")}, QDir::Files, QDir::Name);
        ASSERT_FALSE(days.isEmpty()) << "the demo database is written by the build (target demo_database)";
        const QDate last = QDate::fromString(days.last().left(8), QStringLiteral("yyyyMMdd"));
        const double d = static_cast<double>(dayNumberOf(last.year(), last.month(), last.day()));
        w->setPeriod(PickerValues{d - 1, 0, d, 0});
        w->openConfigFile(station.filePath(QStringLiteral("WELKAN.CFG")));
        ASSERT_EQ(pd.ConfType, 2);
    }
    QString diagramTitles() const { return w->KS().HeadLine() + u'|' + w->KS().HeadLine2(); }

    ProjectDatabase db;
};

TEST_P(LoadByKind, InTheListView) {
    const LoadKindCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(openKind());
    ASSERT_GE(w->selChan()->count(), 2);
    ASSERT_EQ(w->selChan()->currentRow(), 0);
    w->optView(1)->setChecked(true);
    const QString firstChannelsDiagram = diagramTitles();
    w->Text4()->setText(QStringLiteral("7"));
    // The second channel (a project's has no limit presets).
    const int loads = w->loadCount();
    w->selChan()->setCurrentRow(1);
    ASSERT_EQ(w->loadCount(), loads + 1);
    EXPECT_EQ(diagramTitles() != firstChannelsDiagram, c.listLoadBuildsTheDiagram)
        << diagramTitles().toStdString();
    EXPECT_EQ(w->Text4()->text(), c.listLoadSetsTheLimitBoxes ? QString() : QStringLiteral("7"));
    EXPECT_GT(w->lView()->model()->rowCount(), 0);
}

TEST_P(LoadByKind, WithoutASelectedChannel) {
    const LoadKindCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(openKind());
    {
        const QSignalBlocker block(w->selChan());
        w->selChan()->setCurrentRow(-1);
    }
    ASSERT_FALSE(w->selectedChannel());
    const double shownFrom = w->KS().XLow();
    const PickerValues dayBefore{w->period().startDate - 1, 0, w->period().startDate, 0};
    w->setPeriod(dayBefore);
    const int draws = w->ksWidget()->dispatchCount();
    const int loads = w->loadCount();
    QSignalSpy loaded(w.get(), &MainWindow::dataLoaded);
    w->LoadData();
    EXPECT_EQ(w->loadCount(), loads + 1);
    EXPECT_EQ(loaded.count(), c.drawsWithoutChannel ? 1 : 0);
    EXPECT_EQ(w->KS().XLow(), c.drawsWithoutChannel ? dayBefore.start() : shownFrom);
    EXPECT_EQ(w->ksWidget()->dispatchCount() > draws, c.drawsWithoutChannel);
}

// A station opened after a project: the project's load made the second
// channel's control, which the station must not offer.
TEST_P(LoadByKind, SecondChannelOnlyWhereTheKindHasOne) {
    const LoadKindCase& c = GetParam();
    if (c.station) startOn(db.root);
    ASSERT_NO_FATAL_FAILURE(openKind());
    SecondChannelControl* second = secondChannelControl(*w);
    ASSERT_NE(second, nullptr) << "made at a project's first load";
    ASSERT_GE(w->selChan()->count(), 2);
    {
        const std::unique_ptr<QMenu> menu(second->contextMenuFor(w->selChan()->item(1)));
        const QList<QAction*> actions = menu->actions();
        const auto show = std::find_if(actions.begin(), actions.end(), [](const QAction* a) {
            return a->text() == QStringLiteral("Als zweiten Kanal zeigen");
        });
        ASSERT_NE(show, actions.end());
        EXPECT_EQ((*show)->isEnabled(), c.offersSecondChannel);
    }
    QListWidget* list = w->selChan();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier,
                      list->visualItemRect(list->item(1)).center());
    QApplication::processEvents();
    EXPECT_EQ(second->channel().has_value(), c.offersSecondChannel);
    EXPECT_EQ(second->channelInWindow().has_value(), c.offersSecondChannel);
    if (!c.offersSecondChannel) EXPECT_FALSE(w->KS().SecondAxis().on);
}

INSTANTIATE_TEST_SUITE_P(Kinds, LoadByKind,
                         ::testing::Values(LoadKindCase{"project", false, false, true, true, true},
                                           LoadKindCase{"station", true, true, false, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A database the program does not recognise leaves the configuration
// unknown (ConfType 0): no channel is listed, so a load builds nothing, and
// it still sets the period on the diagram and draws it.
TEST_F(MainWindowTest, UnrecognisedConfigurationBuildsNothingAndStillDraws) {
    QTemporaryDir dir;
    w->formLoad(dir.path(), dir.path() + QStringLiteral("/Messnetz.txt"));
    ASSERT_EQ(pd.ConfType, 0);
    EXPECT_EQ(w->selChan()->count(), 0);
    EXPECT_FALSE(w->selectedChannel());
    for (const int view : {0, 1}) {
        w->optView(view)->setChecked(true);
        const PickerValues period{kDay + view, 0, kDay + view + 1, 0};
        w->setPeriod(period);
        const int draws = w->ksWidget()->dispatchCount();
        QSignalSpy loaded(w.get(), &MainWindow::dataLoaded);
        w->LoadData();
        EXPECT_EQ(loaded.count(), 1) << view;
        EXPECT_EQ(w->KS().XLow(), period.start()) << view;
        EXPECT_EQ(w->KS().XHigh(), period.end()) << view;
        EXPECT_GT(w->ksWidget()->dispatchCount(), draws) << view;
        EXPECT_EQ(w->KS().mDataCount(), 0) << view;
        EXPECT_EQ(w->lView()->model()->rowCount(), 0) << view;
        EXPECT_EQ(w->KS().HeadLine(), QString()) << view;
    }
}

}  // namespace
}  // namespace lumivex
