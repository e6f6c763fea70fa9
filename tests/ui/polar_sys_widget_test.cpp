/*
 * Runs a PolarSys component inside a real PolarSysWidget and checks what reaches the screen, down
 * to single pixels. The fixture waits until the window is exposed, so that paint events arrive.
 * Draw() draws at once, while Clear() only asks for a repaint that the event loop delivers later,
 * which is why the tests call settle() before they count drawings or read pixels. The last test
 * does without the fixture, to destroy the widget while the component is still in use.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QSignalSpy>
#include <QTest>
#include <cmath>

#include "diagram/polar_sys.h"
#include "ui/widgets/polar_sys_widget.h"
#include "util/diag_data.h"

namespace lumivex {
namespace {

class PolarSysWidgetTest : public ::testing::Test {
protected:
    // The order matters: each member is built from the one above it, and destruction runs the
    // other way, so the widget goes before its component.
    DiagData data;
    PolarSys ks{data};
    PolarSysWidget widget{ks};

    void SetUp() override {
        ks.Clear();
        widget.resize(400, 300);
        widget.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget));
        settle();
    }
    static void settle() {
        // Handling one event can post others, such as a paint after a resize, so a single pass may
        // not be enough.
        for (int i = 0; i < 3; ++i) QApplication::processEvents();
    }
    // A realistic day of 1-minute values with a gap at noon.
    void fillDay() {
        const double day = 45366;  // 15 March 2024
        ks.setXLow(day);
        ks.setXHigh(day + 1);
        ks.setHeadLine("Windgeschwindigkeit 15.03.2024");
        ks.setEinheit("m/s");
        data.resize(1440);
        for (int m = 0; m < 1440; ++m) {
            data.at(0, m) = day + m / 1440.0;
            // The gap is minutes 700 to 729, 11:40 to 12:09. Elsewhere the two sines keep the
            // curve between 0.5 and 7.5.
            data.at(1, m) =
                (m >= 700 && m < 730) ? 99999900 : 4 + 3 * std::sin(m / 120.0) + 0.5 * std::sin(m / 7.0);
            data.at(2, m) = 999999;
        }
        ks.SetArray(1440);
        ks.setY1Low(kAutoYRange);
        ks.setY1High(kAutoYRange);
    }
};

TEST_F(PolarSysWidgetTest, PictureFollowsTheWidgetSize) {
    EXPECT_EQ(widget.pictureImage().size(), QSize(400, 300));
    widget.resize(520, 260);
    settle();
    EXPECT_EQ(widget.pictureImage().size(), QSize(520, 260));
    EXPECT_DOUBLE_EQ(widget.Picture()->SurfaceWidth(), 520);
    EXPECT_DOUBLE_EQ(widget.Picture()->SurfaceHeight(), 260);
}

TEST_F(PolarSysWidgetTest, RefreshRepaintsLaterDrawAtOnce) {
    const int before = widget.dispatchCount();
    ks.Clear();  // refresh: a repaint request
    EXPECT_EQ(widget.dispatchCount(), before);
    settle();
    EXPECT_EQ(widget.dispatchCount(), before + 1);
    ks.Draw();
    EXPECT_EQ(widget.dispatchCount(), before + 2);
    settle();  // the paint that shows Draw's picture does not draw again
    EXPECT_EQ(widget.dispatchCount(), before + 2);
}

TEST_F(PolarSysWidgetTest, BgColIsTheBackgroundAtOnceWithoutRedrawing) {
    const int before = widget.dispatchCount();
    // Red is the lowest byte: 0x00FFFF has red and green full and blue zero, which is yellow.
    ks.setBgCol(0x00FFFF);
    EXPECT_EQ(widget.palette().color(QPalette::Window), QColor(255, 255, 0));
    settle();
    EXPECT_EQ(widget.dispatchCount(), before);
}

TEST_F(PolarSysWidgetTest, EnabledVisibleAndNoticesAreTheWidgets) {
    QSignalSpy notices(&widget, &PolarSysWidget::propertyChanged);
    ks.setEnabled(false);
    EXPECT_FALSE(widget.isEnabled());
    EXPECT_FALSE(ks.Enabled());
    ks.setVisible(false);
    EXPECT_TRUE(widget.isHidden());
    ks.setVisible(true);
    EXPECT_FALSE(ks.Visible() == false);
    ks.setDiagTyp(0);
    // setEnabled and setDiagTyp each send a notice; the two setVisible calls between them send
    // none.
    ASSERT_EQ(notices.count(), 2);
    EXPECT_EQ(notices.at(0).at(0).toString(), "Enabled");
    EXPECT_EQ(notices.at(1).at(0).toString(), "DiagTyp");
}

TEST_F(PolarSysWidgetTest, ShowsTheLineDiagramOfADay) {
    fillDay();
    ks.Draw();
    settle();
    const QImage shot = widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
    shot.save(QStringLiteral("/tmp/lumivex-component-day.png"));
    // The fixed coordinates below need one image pixel per widget unit; a scaled display gives a
    // larger grab and stops here.
    ASSERT_EQ(shot.size(), QSize(400, 300));
    const QRgb navy = qRgb(0, 0, 128), red = qRgb(255, 0, 0);
    // The title band across the top, the frame at the left edge.
    EXPECT_EQ(shot.pixel(3, 3), navy);
    EXPECT_EQ(shot.pixel(396, 3), navy);
    EXPECT_EQ(shot.pixel(0, 150), navy);
    // The curve in its colour inside the plot, none in the margins below it.
    int inside = 0, below = 0;
    // Rows up to 50 and from 260 on both count as below, so a red pixel above the plot fails the
    // test as well.
    for (int y = 0; y < 300; ++y)
        for (int x = 41; x < 370; ++x) {
            if (shot.pixel(x, y) != red) continue;
            (y > 50 && y < 260 ? inside : below)++;
        }
    EXPECT_GT(inside, 300);
    EXPECT_EQ(below, 0);
    // Labels in the left margin (dark text pixels beside the plot).
    int labelPixels = 0;
    for (int y = 60; y < 255; ++y)
        for (int x = 0; x < 38; ++x) labelPixels += qGray(shot.pixel(x, y)) < 160;
    EXPECT_GT(labelPixels, 30);
}

TEST_F(PolarSysWidgetTest, ShowsThePolarDiagram) {
    ks.setDiagTyp(1);
    ks.setBogenmass(1);
    // 37 and 360 share no factor, so the 40 items get 40 different angles.
    for (int i = 0; i < 40; ++i) ks.AddItem(2 + i % 5, (i * 37) % 360);
    ks.Draw();
    settle();
    const QImage shot = widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
    shot.save(QStringLiteral("/tmp/lumivex-component-polar.png"));
    int yellow = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) yellow += shot.pixel(x, y) == qRgb(255, 255, 0);
    EXPECT_GT(yellow, 1000);  // the sectors
    EXPECT_EQ(shot.pixel(3, 3), qRgb(0, 0, 128));
}

TEST(PolarSysWidgetLifetime, ComponentOutlivesItsWidget) {
    DiagData data;
    PolarSys ks(data);
    {
        PolarSysWidget widget(ks);
        EXPECT_EQ(ks.host(), &widget);
    }
    // The pointer has to be cleared when the widget goes, otherwise the calls below would reach a
    // destroyed object.
    EXPECT_EQ(ks.host(), nullptr);
    ks.Clear();  // no window any more: nothing to repaint, no crash
    ks.Draw();
}

}  // namespace
}  // namespace lumivex
