/*
 * Checks how a second channel joins the one already selected in the main window. The fixture opens
 * a project with two channels that hold data and a third that has no file; the tests then add,
 * replace or remove the second channel by mouse or by context menu. The outcome is read from
 * SecondChannelControl, from the diagram's second axis, from series 2 of the window's data and
 * from the list, readout, file name and CSV export. Adding a second channel must leave the first
 * one selected.
 */
#include "ui/main_window/second_channel_control.h"

#include <gtest/gtest.h>
#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QHeaderView>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>
#include <cmath>

#include "../support/chn_fixture.h"
#include "config/program_data.h"
#include "data/list_csv.h"
#include "diagram/polar_sys.h"
#include "drawing/time_scale.h"
#include "project_window_fixture.h"
#include "support/file_fixture.h"
#include "ui/main_window/diagram_readout.h"
#include "ui/main_window/main_window.h"
#include "ui/main_window/precision_menu.h"
#include "ui/project_selection/form1.h"
#include "ui/widgets/polar_sys_widget.h"
#include "util/day_number.h"
#include "util/diag_data.h"

namespace lumivex {
namespace {

const double kDay = static_cast<double>(dayNumberOf(2024, 3, 15));

// A started main window with one project on 15.03.2024: dust channel 1 and
// wind speed channel 2 with data all day, channel 3 listed without a file.
class SecondChannelControlTest : public testing::ProjectWindowTest {
protected:
    void SetUp() override {
        ProjectWindowTest::SetUp();
        writeProjectIni(
            "PROJEKTNAME=Hafen\r\nZEITVON=15.03.2024 00:00\r\nZEITBIS=16.03.2024 00:00\r\n"
            "CHAN1|Staub PM10|µg/m³|3|4|5|6|7|8|1|0|11|PM10\r\n"
            "CHAN2|Windgeschwindigkeit|m/s|3|4|5|6|7|8|1|0|11|WG\r\n"
            "CHAN3|Feuchte|%|3|4|5|6|7|8|1|0|11|F\r\n");
        const QString p = projectFolder();
        // 15 March is 74 days after 1 January 2024, so the day starts at minute 74 * 1440 = 106560
        // of the file. Both files end with the day's 1440th minute.
        const qint64 first = (static_cast<qint64>(kDay) - dayNumberOf(2024, 1, 1)) * 1440;
        // Dust climbs from 20 to 79 in each hour and wind from 1 to 7 in every seven minutes. The
        // ranges do not overlap, so a value shows which channel it came from.
        ASSERT_TRUE(testing::writeChnWith(p + "Kanal01_2024.chn", first + 1440, [&](qint64 m) {
            return m < first ? 0.0 : 20.0 + (m - first) % 60;
        }));
        ASSERT_TRUE(testing::writeChnWith(p + "Kanal02_2024.chn", first + 1440,
                                          [&](qint64 m) { return m < first ? 0.0 : 1.0 + (m - first) % 7; }));
        openProject();
        ASSERT_EQ(w->selectedChannel(), 1);
    }
    // Entry rectangles are measured in the viewport, so the click is sent there and not to the
    // list itself. Pending events run afterwards, so that queued reactions are done before the
    // test looks.
    void click(int row, Qt::KeyboardModifiers modifiers) {
        QListWidget* list = w->selChan();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, modifiers,
                          list->visualItemRect(list->item(row)).center());
        QApplication::processEvents();
    }
    // True as soon as one column holds a second value below 999999; anything from that number up
    // counts as no value. A diagram without columns gives false.
    bool secondValues() const {
        const DiagData& d = w->diagData();
        for (int i = 0; i < w->KS().mDataCount(); ++i)
            if (d.at(2, static_cast<size_t>(i)) < 999999) return true;
        return false;
    }
};

TEST_F(SecondChannelControlTest, CtrlClickAddsAndPlainClickDrops) {
    SecondChannelControl* c = secondChannelControl(*w);
    ASSERT_NE(c, nullptr) << "made at the first load";
    EXPECT_FALSE(secondValues());

    click(1, Qt::ControlModifier);
    EXPECT_EQ(w->selectedChannel(), 1) << "the first channel stays selected";
    EXPECT_EQ(c->channel(), 2);
    EXPECT_TRUE(w->KS().SecondAxis().on);
    EXPECT_TRUE(secondValues());
    EXPECT_TRUE(w->KS().HeadLine2().contains("Staub PM10 [µg/m³] und Windgeschwindigkeit [m/s]"))
        << w->KS().HeadLine2().toStdString();
    // A change of the interval keeps it.
    const int loads = w->loadCount();
    // The load count has to rise, since otherwise the second values seen afterwards could be left
    // over from the click.
    w->LoadData();
    EXPECT_GT(w->loadCount(), loads);
    EXPECT_TRUE(secondValues());

    // A plain click on the selected channel: that channel alone.
    click(0, Qt::NoModifier);
    EXPECT_FALSE(c->channel());
    EXPECT_FALSE(w->KS().SecondAxis().on);
    EXPECT_FALSE(secondValues());
    EXPECT_FALSE(w->KS().HeadLine2().contains("Windgeschwindigkeit"));
}

TEST_F(SecondChannelControlTest, ContextMenuEntries) {
    SecondChannelControl* c = secondChannelControl(*w);
    ASSERT_NE(c, nullptr);
    // Builds a new menu on each call, so the enabled states are those of the present selection.
    // The menu is returned along with the map because its actions are used after the lambda ends
    // and must not be deleted with it.
    auto actions = [&](int row) {
        std::unique_ptr<QMenu> menu(c->contextMenuFor(w->selChan()->item(row)));
        std::map<QString, QAction*> m;
        for (QAction* a : menu->actions()) m[a->text()] = a;
        return std::make_pair(std::move(menu), m);
    };
    {
        auto [menu, m] = actions(0);
        // Asked with count() because operator[] would insert a null pointer for a missing text.
        ASSERT_TRUE(m.count("Als zweiten Kanal zeigen"));
        EXPECT_FALSE(m["Als zweiten Kanal zeigen"]->isEnabled()) << "the first channel itself";
        EXPECT_FALSE(m["Zweiten Kanal entfernen"]->isEnabled());
    }
    {
        auto [menu, m] = actions(1);
        ASSERT_TRUE(m["Als zweiten Kanal zeigen"]->isEnabled());
        m["Als zweiten Kanal zeigen"]->trigger();
    }
    EXPECT_EQ(c->channel(), 2);
    EXPECT_TRUE(secondValues());
    {
        auto [menu, m] = actions(1);
        // Removal was disabled while no second channel was set; with channel 2 in place it can be
        // triggered.
        ASSERT_TRUE(m["Zweiten Kanal entfernen"]->isEnabled());
        m["Zweiten Kanal entfernen"]->trigger();
    }
    EXPECT_FALSE(c->channel());
    EXPECT_FALSE(secondValues());
}

TEST_F(SecondChannelControlTest, MissingFileIsNotedInTheStatusLine) {
    SecondChannelControl* c = secondChannelControl(*w);
    ASSERT_NE(c, nullptr);
    const int columns = w->KS().mDataCount();
    click(2, Qt::ControlModifier);
    // The choice is kept although its file is missing: channel() gives 3, while axis and values
    // stay off and the note names the file.
    EXPECT_EQ(c->channel(), 3);
    EXPECT_FALSE(w->KS().SecondAxis().on);
    EXPECT_FALSE(secondValues());
    EXPECT_EQ(w->KS().mDataCount(), columns) << "the first channel's diagram as it was";
    EXPECT_TRUE(c->noteText().contains("Kanal03_2024.chn")) << c->noteText().toStdString();
    // Choosing channel 2 replaces channel 3 rather than adding to it, and takes the note away.
    click(1, Qt::ControlModifier);
    EXPECT_TRUE(c->noteText().isEmpty());
    EXPECT_TRUE(secondValues());
}

// A right click on an entry that is not selected opens its menu and leaves
// the main channel selected (the press used to select the entry first,
// which then disabled "Als zweiten Kanal zeigen").
TEST_F(SecondChannelControlTest, RightClickOnAnotherEntryKeepsTheMainChannel) {
    SecondChannelControl* c = secondChannelControl(*w);
    ASSERT_NE(c, nullptr);
    QListWidget* list = w->selChan();
    const QPoint at = list->visualItemRect(list->item(1)).center();
    // The button state of a mouse event lists what is held after it, so the right button is in
    // that of the press and absent from that of the release.
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent e(type, at, list->viewport()->mapToGlobal(at), Qt::RightButton,
                      type == QEvent::MouseButtonPress ? Qt::RightButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(list->viewport(), &e);
    }
    QApplication::processEvents();
    EXPECT_EQ(w->selectedChannel(), 1);
    // The menu is built directly for the entry found under the click, so no popup has to be
    // answered.
    std::unique_ptr<QMenu> menu(c->contextMenuFor(list->itemAt(at)));
    QAction* show = nullptr;
    for (QAction* a : menu->actions())
        if (a->text() == QStringLiteral("Als zweiten Kanal zeigen")) show = a;
    ASSERT_NE(show, nullptr);
    ASSERT_TRUE(show->isEnabled());
    show->trigger();
    EXPECT_EQ(w->selectedChannel(), 1);
    EXPECT_EQ(c->channel(), 2);
    EXPECT_TRUE(secondValues());
}

// With a second channel, the list, its CSV export, the hover readout, the
// suggested file names and the channel list show both channels.
TEST_F(SecondChannelControlTest, ListCsvReadoutFileNameAndChannelListShowBoth) {
    click(1, Qt::ControlModifier);
    SecondChannelControl* c = secondChannelControl(*w);
    ASSERT_EQ(c->channel(), 2);
    QListWidget* list = w->selChan();
    EXPECT_FALSE(list->item(1)->icon().isNull()) << "the second channel's entry is marked";
    EXPECT_TRUE(list->item(0)->icon().isNull());
    EXPECT_TRUE(list->item(1)->toolTip().startsWith(QStringLiteral("Windgeschwindigkeit")));
    // Made of the project folder's name, both channel names with the space turned into a hyphen,
    // and the two dates of the period.
    EXPECT_EQ(w->suggestedFileName(QStringLiteral(".csv")),
              QStringLiteral("P1_Staub-PM10_Windgeschwindigkeit_2024-03-15_2024-03-16.csv"));

    // The readout over the diagram: both values with their units.
    const PolarSysWidget* widget = w->ksWidget();
    // Uses the widget's width and the diagram's own time range, so that xAt() gives the pixel
    // where 00:10 stands. Rounding can land nearer to a neighbouring minute, which is why the
    // expected text is made from the point found and not from fixed numbers.
    const TimeScale scale(kScreenFrame, widget->width(), w->KS().XLow(), w->KS().XHigh());
    const double x = std::round(scale.xAt(kDay + 10.0 / 1440));  // a pixel column, as the mouse gives
    const std::optional<DiagramPoint> p = NearestDiagramPoint(w->KS(), widget->width(), widget->height(), x);
    ASSERT_TRUE(p.has_value());
    ASSERT_TRUE(p->value2.has_value());
    // Each value rounded to its channel's display decimals.
    const PrecisionControl* precision = precisionControl(*w);
    ASSERT_NE(precision, nullptr);
    const QString readout = DiagramReadoutText(*p, w->KS().Einheit(), QLocale(), w->KS().SecondAxis().unit,
                                               precision->decimals(), precision->secondDecimals());
    EXPECT_TRUE(readout.contains(QStringLiteral("µg/m³   ")) && readout.endsWith(QStringLiteral(" m/s")))
        << readout.toStdString();
    // As the status line shows it under the pointer.
    QTest::mouseMove(w->ksWidget(), QPoint(static_cast<int>(x), widget->height() / 2));
    QApplication::processEvents();
    EXPECT_EQ(w->statusBar()->currentMessage(), readout);

    // The list: a second value column titled with name and unit.
    w->optView(1)->click();
    const QAbstractItemModel* model = w->lView()->model();
    ASSERT_EQ(model->columnCount(), 3);
    EXPECT_EQ(model->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Windgeschwindigkeit [m/s]"));
    const QFontMetrics header(w->lView()->header()->font());
    EXPECT_GT(w->lView()->header()->sectionSize(2),
              header.horizontalAdvance(QStringLiteral("Windgeschwindigkeit [m/s]")))
        << "the title is not cut";
    ASSERT_GT(model->rowCount(), 10);
    // Minute 3 of the day: dust 23, wind 1 + 3 % 7, each column at its own
    // automatic decimals (dust 20 .. 79, wind 1 .. 7).
    EXPECT_EQ(model->index(3, 1).data().toString(), QStringLiteral("23,0"));
    EXPECT_EQ(model->index(3, 2).data().toString(), QStringLiteral("4,00"));
    const QStringList csv = QString::fromUtf8(ListCsvBytes(w->valueList())).split(QStringLiteral("\r\n"));
    ASSERT_GT(csv.size(), 4);
    EXPECT_TRUE(csv[0].endsWith(QStringLiteral(";Windgeschwindigkeit [m/s]"))) << csv[0].toStdString();
    // The title line is csv[0], so minute 3 stands in csv[4]. The export writes 23 and 4 without
    // the decimals that the view adds (23,0 and 4,00).
    EXPECT_EQ(csv[4], QStringLiteral("15.03.2024 00:03;23;4"));
}

}  // namespace
}  // namespace lumivex
