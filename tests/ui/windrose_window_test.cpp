/*
 * Builds a small project on disk, opens it, and checks the wind rose window through what a user
 * would see: captions, table cells, messages, clipboard and written files. SetUp writes the ini
 * and three channel files, opens the project, picks the hourly interval and then opens the window
 * from the menu, in that order, because the expected figures rest on hourly values. Texts passed
 * to the error box hook collect in boxes, so tests can count messages. The last test uses the
 * plain project fixture with a project that has no wind channels.
 */
#include "ui/main_window/windrose_window.h"

#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>

#include "diagram/polar_sys.h"
#include "drawing/recording_surface.h"
#include "project_window_fixture.h"
#include "support/chn_fixture.h"
#include "support/interval_choice.h"
#include "ui/main_window/extras_menu.h"
#include "ui/widgets/error_report.h"
#include "ui/widgets/polar_sys_widget.h"
#include "ui/widgets/rose_picture_widget.h"
#include "util/day_number.h"

namespace lumivex {
namespace {

// 15.03.2024 by the hour, project period the whole day at one minute:
// hour 0 from the east at 3 m/s (dust 20), hour 1 from the south at 5 m/s
// (dust 40), hour 2 calm, hours 3.. from the west at 9 m/s (dust 10).
class WindroseWindowTest : public testing::ProjectWindowTest {
protected:
    void SetUp() override {
        ProjectWindowTest::SetUp();
        writeProjectIni(
            "PROJEKTNAME=Hafen\r\nZEITVON=15.03.2024 00:00\r\nZEITBIS=16.03.2024 00:00\r\n"
            "CHAN1|Windrichtung|Grad|3|4|5|6|7|8|36|2|11|WR\r\n"
            "CHAN2|Windgeschwindigkeit|m/s|3|4|5|6|7|8|1|0|11|WG\r\n"
            "CHAN3|Staub PM10|\xC2\xB5g/m\xC2\xB3|3|4|5|6|7|8|1|0|11|PM\r\n");
        // Minutes from the start of 2024 to the measured day: 31 + 29 + 14 = 74 days, so 74 * 1440
        // = 106560. The files run from minute 0 of the year to the end of that day.
        const qint64 first = (dayNumberOf(2024, 3, 15) - dayNumberOf(2024, 1, 1)) * 1440;
        // The check for earlier minutes is needed because integer division truncates toward zero:
        // m - first = -59 would otherwise give hour 0 instead of -1.
        const auto hour = [first](qint64 m) { return m < first ? -1 : (m - first) / 60; };
        const auto by = [hour](double h0, double h1, double h2, double rest) {
            // Captures by value, since the returned function is used after by has returned and its
            // parameters are gone.
            return [=](qint64 m) {
                const qint64 h = hour(m);
                return h < 0 ? 0.0 : h == 0 ? h0 : h == 1 ? h1 : h == 2 ? h2 : rest;
            };
        };
        ASSERT_TRUE(
            testing::writeChnWith(projectFolder() + "Kanal01_2024.chn", first + 1440, by(90, 180, 270, 270)));
        // The 0.2 m/s of hour 2 makes it the calm hour. Its direction is 270 like the later hours,
        // so a calm counted by direction would show up as 22 instead of 21 in the west.
        ASSERT_TRUE(
            testing::writeChnWith(projectFolder() + "Kanal02_2024.chn", first + 1440, by(3, 5, 0.2, 9)));
        ASSERT_TRUE(
            testing::writeChnWith(projectFolder() + "Kanal03_2024.chn", first + 1440, by(20, 40, 10, 10)));
        // Set before the project is opened, so that a message raised while opening also lands in
        // boxes.
        SetErrorBoxHook([this](const QString&, const QString& text) { boxes << text; });
        openProject();
        // Sixty minutes turn the 1440 minutes of the project period into the 24 pairs the tests
        // count on.
        testing::selectInterval(w->selInterval(), 60);
        menWindrose_Click(*w);
        rose = w->findChild<WindroseWindow*>();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use rose
        // without checking it again.
        ASSERT_NE(rose, nullptr);
    }
    void TearDown() override {
        // The hook captures this fixture and must be gone before the fixture is destroyed.
        SetErrorBoxHook(nullptr);
        ProjectWindowTest::TearDown();
    }
    // Finds a button by its exact caption, decoded as UTF-8 for the umlauts and ß; null when no
    // button matches.
    QPushButton* button(const char* text) {
        for (QPushButton* b : rose->findChildren<QPushButton*>())
            if (b->text() == QString::fromUtf8(text)) return b;
        return nullptr;
    }
    // A cell without an item becomes an empty string, so the list has one entry per column and can
    // be compared as a whole.
    QStringList tableRow(int r) {
        QStringList cells;
        for (int c = 0; c < rose->table()->columnCount(); ++c)
            cells << (rose->table()->item(r, c) ? rose->table()->item(r, c)->text() : QString());
        return cells;
    }

    // Borrowed: the window was found with findChild, so its Qt parent deletes it.
    WindroseWindow* rose = nullptr;
    QStringList boxes;
};

TEST_F(WindroseWindowTest, CaptionsAreGerman) {
    for (const char* b : {"Tabelle", "Kopieren", "Exportieren ...", "Drucken", "Als PDF speichern ...",
                          "Bild speichern ...", "Schließen"})
        EXPECT_NE(button(b), nullptr) << b;
    // value(0) gives null for an empty list, which the assertion below reports instead of an
    // access out of range.
    QComboBox* kinds = rose->findChildren<QComboBox*>().value(0);
    ASSERT_NE(kinds, nullptr);
    EXPECT_EQ(kinds->itemText(0), "Häufigkeit");
    EXPECT_EQ(kinds->itemText(1), "Windgeschwindigkeit");
    EXPECT_EQ(kinds->itemText(2), "Konzentration");
}

TEST_F(WindroseWindowTest, EachKindShowsItsRoseAndTable) {
    // 24 hours: 1 east, 1 south, 1 calm, 21 west.
    EXPECT_EQ(rose->pairCount(), 24u);
    // Calm hours stay in the total: 21 of 24 is 87,5 percent and 1 of 24 is 4,2. With twelve
    // sectors of 30 degrees, row r is centred on r * 30, so row 9 is 270° and row 12, after the
    // sectors, holds the calm.
    EXPECT_EQ(rose->calmCount(), 1u);
    auto* views = rose->findChild<QStackedWidget*>();
    ASSERT_NE(views, nullptr);
    // isVisibleTo asks about visibility relative to the window, so the check works before the
    // window itself is shown.
    EXPECT_TRUE(rose->roseWidget()->isVisibleTo(rose));
    rose->showTable(true);
    EXPECT_EQ(views->currentWidget(), rose->table());
    EXPECT_EQ(tableRow(9), (QStringList{"270°", "255°", "285°", "21", "87,5"}));
    EXPECT_EQ(tableRow(12), (QStringList{"Windstille", "", "", "1", "4,2"}));

    rose->setKind(RoseKind::Speed);
    EXPECT_EQ(views->currentWidget(), rose->table()) << "the table stays while it is chosen";
    EXPECT_EQ(rose->table()->horizontalHeaderItem(3)->text(), "0,5–2 m/s");
    // The one hour at 3 m/s falls into the second speed class, 4,2 percent of all hours. The last
    // column is the sum over the classes.
    EXPECT_EQ(tableRow(3), (QStringList{"90°", "75°", "105°", "0,0", "4,2", "0,0", "0,0", "0,0", "4,2"}));
    EXPECT_EQ(tableRow(9).back(), "87,5");
    rose->showTable(false);
    EXPECT_EQ(views->currentWidget(), rose->pictureWidget());

    rose->setKind(RoseKind::Concentration);
    EXPECT_EQ(rose->model().valueTitle, "Staub PM10 [µg/m³]") << "the dust channel by default";
    rose->showTable(true);
    // The single hour from the south has dust 40, so all five statistics after the count are the
    // same.
    EXPECT_EQ(tableRow(6), (QStringList{"180°", "165°", "195°", "1", "40", "40", "40", "40", "40"}));
    EXPECT_EQ(tableRow(9), (QStringList{"270°", "255°", "285°", "21", "10", "10", "10", "10", "10"}));
    // Eight sectors are 45 degrees wide: row 4 is centred on 4 * 45 = 180 and reaches 22,5 to both
    // sides. The table on view is rebuilt at once.
    rose->setSectors(8);
    EXPECT_EQ(rose->table()->rowCount(), 8 + 1);
    EXPECT_EQ(tableRow(4).mid(0, 4), (QStringList{"180°", "157,5°", "202,5°", "1"}));
}

TEST_F(WindroseWindowTest, BadClassListsAreRefusedWithAMessage) {
    rose->setKind(RoseKind::Speed);
    // Falling limits, a negative limit, a word among numbers and an empty list. The list is taken
    // whole or not at all: the good 0,5 before the word is not kept.
    for (const char* bad : {"2; 1", "-1; 3", "0,5; viel", ""}) {
        boxes.clear();
        EXPECT_FALSE(rose->setClassText(QString::fromUtf8(bad))) << bad;
        EXPECT_EQ(boxes.size(), 1) << bad;
        EXPECT_EQ(rose->model().speed.bounds, kDefaultSpeedBounds) << bad;
    }
    EXPECT_TRUE(rose->setClassText("1; 4"));
    EXPECT_EQ(rose->model().speed.bounds, (std::vector<double>{1, 4}));
    // Three sector columns, one class per limit and the sum.
    EXPECT_EQ(rose->table()->columnCount(), 3 + 2 + 1);
}

TEST_F(WindroseWindowTest, RingsAreCirclesAtEveryWindowSize) {
    for (const QSize size : {QSize(820, 640), QSize(1200, 500), QSize(700, 1000)}) {
        SCOPED_TRACE(std::to_string(size.width()) + "x" + std::to_string(size.height()));
        rose->resize(size);
        rose->show();
        // Lets pending resize and layout events reach the child widgets before their sizes are
        // measured.
        QApplication::processEvents();
        // The previous pass ended with the speed kind, so the frequency rose is chosen anew.
        rose->setKind(RoseKind::Frequency);
        PolarSysWidget* widget = rose->roseWidget();
        EXPECT_EQ(widget->width(), widget->height());
        RecordingSurface pb(widget->width(), widget->height());
        rose->rose().Paint(pb);
        // Width against height of the recorded box: arguments 0 and 2 are its horizontal ends, 1
        // and 3 the vertical ones.
        for (const RecordedCall& c : pb.callsNamed("DeviceEllipse"))
            EXPECT_EQ(c.args[2] - c.args[0], c.args[3] - c.args[1]) << c.line().toStdString();
        // The picture of the other kinds is drawn square inside its widget.
        rose->setKind(RoseKind::Speed);
        QApplication::processEvents();
        const QImage img = rose->pictureWidget()->pictureImage();
        EXPECT_EQ(img.size(), rose->pictureWidget()->size());
    }
}

TEST_F(WindroseWindowTest, CopyExportPrintAndPicture) {
    rose->setKind(RoseKind::Speed);
    rose->copyToClipboard();
    const QStringList copied = QApplication::clipboard()->text().split('\n');
    EXPECT_TRUE(copied.value(0).startsWith("Sektor\tvon\tbis\t0,5–2 m/s")) << copied.value(0).toStdString();

    const QString csv = tmp.filePath("rose.csv");
    ASSERT_TRUE(rose->exportCsv(csv).ok());
    QFile f(csv);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // The file starts with the UTF-8 byte order mark. The hex escape ends at the S because S is no
    // hex digit; a heading starting with A to F would be read into it.
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBFSektor;von;bis;"));
    // 9 m/s lies in the fifth and last class, so the share appears there and again in the sum.
    // Semicolons separate the fields because the comma is the decimal sign.
    EXPECT_TRUE(bytes.contains("270\xC2\xB0;255\xC2\xB0;285\xC2\xB0;0,0;0,0;0,0;0,0;87,5;87,5\r\n"));

    const QString pdf = tmp.filePath("rose.pdf");
    ASSERT_TRUE(rose->printToPdf(pdf).ok());
    QFile p(pdf);
    ASSERT_TRUE(p.open(QIODevice::ReadOnly));
    EXPECT_EQ(p.read(5), "%PDF-");

    // The picture widget needs its laid-out size before saving, as the image is compared with it.
    rose->show();
    QApplication::processEvents();
    const QString png = tmp.filePath("rose.png");
    ASSERT_TRUE(rose->savePicture(png).ok());
    EXPECT_EQ(QImage(png).size(), rose->pictureWidget()->size());

    // The folder does not exist, so the file cannot be created. The count of one below also shows
    // that the successful steps before raised no message.
    const Status bad = rose->exportCsv(tmp.filePath("fehlt/rose.csv"));
    EXPECT_FALSE(bad.ok());
    EXPECT_EQ(boxes.size(), 1) << "the failure is said";
}

// Separate from WindroseWindowTest, whose SetUp requires that the rose window opens.
class WindroseMenuTest : public testing::ProjectWindowTest {};

TEST_F(WindroseMenuTest, AProjectWithoutWindDirectionDisablesTheEntryAndSaysWhy) {
    writeProjectIni(
        "PROJEKTNAME=Ohne Wind\r\nZEITVON=15.03.2024 00:00\r\nZEITBIS=16.03.2024 00:00\r\n"
        "CHAN1|Temperatur|Grad C|3|4|5|6|7|8|1|0|11|T\r\n");
    openProject();
    EXPECT_FALSE(w->menWindrose()->isEnabled());
    EXPECT_EQ(w->menWindrose()->toolTip(),
              "Das Projekt hat keinen Windrichtungskanal mit Geschwindigkeitskanal.");
}

}  // namespace
}  // namespace lumivex
