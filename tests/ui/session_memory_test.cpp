// "Sitzung merken": the next start on the same database opens the last
// project as it was left; a first look is the last 7 days at 10 minutes;
// switched off, the start is as without it.
#include "ui/main_window/session_memory.h"

#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QListWidget>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <memory>

#include "config/program_data.h"
#include "support/chn_fixture.h"
#include "support/file_fixture.h"
#include "ui/main_window/main_window.h"
#include "ui/project_selection/form1.h"
#include "util/day_number.h"

namespace lumivex {
namespace {

class SessionMemoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        previousCwd = QDir::currentPath();
        previousConfig = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
        testing::writeFile(tmp.path() + "/ZEK.ini", "");
        const QString p = tmp.path() + "/Data/P1/";
        // A project from the start of last year to the end of this one.
        const int year = QDate::currentDate().year();
        testing::writeFile(p + "ZEK.ini", QStringLiteral("PROJEKTNAME=Hafen\r\nZEITVON=01.01.%1 00:00\r\n"
                                                         "ZEITBIS=31.12.%2 23:59\r\n"
                                                         "CHAN1|Temperatur|C|3|4|5|6|7|8|1|0|11|T\r\n"
                                                         "CHAN2|Wind|m/s|3|4|5|6|7|8|1|0|11|W\r\n")
                                              .arg(year - 1)
                                              .arg(year)
                                              .toUtf8());
    }
    void TearDown() override {
        Form1::setModalHook(nullptr);
        w.reset();
        qputenv("XDG_CONFIG_HOME", previousConfig);
        QDir::setCurrent(previousCwd);
        QLocale::setDefault(QLocale::c());
    }
    // A start of the viewer as main() makes it; selections counts the
    // project selection windows shown (each picks the first project).
    void start(bool withMemory = true) {
        w.reset();
        pd = ProgramData();
        w = std::make_unique<MainWindow>(pd);
        if (withMemory) installSessionMemory(*w);
        w->show();
        Form1::setModalHook([this](Form1& f) {
            ++selections;
            if (f.Button(0) && !f.Button(0)->isHidden()) f.Button(0)->click();
        });
        w->formLoad(tmp.path());
        QApplication::processEvents();
    }
    QAction* memoryEntry() {
        for (QAction* a : w->viewMenu()->actions())
            if (a->text() == QStringLiteral("Sitzung &merken")) return a;
        return nullptr;
    }

    QTemporaryDir tmp, config;
    ProgramData pd;
    std::unique_ptr<MainWindow> w;
    QString previousCwd;
    QByteArray previousConfig;
    int selections = 0;
};

TEST_F(SessionMemoryTest, FirstLookThenTheLastViewAtTheNextStart) {
    start();
    ASSERT_EQ(selections, 1);
    ASSERT_NE(memoryEntry(), nullptr);
    EXPECT_TRUE(memoryEntry()->isChecked()) << "on by default";
    // The first look: 10 minutes, the last 7 days up to the grid point after now.
    EXPECT_EQ(w->IntervalMinutes(), 10);
    const double now = fromQDateTime(QDateTime::currentDateTime());
    EXPECT_NEAR(w->period().end() - w->period().start(), 7.0, 1e-9);
    EXPECT_GE(w->period().end(), now);
    EXPECT_LE(w->period().end(), now + 10.0 / 1440 + 1e-9);

    // The user's choices: channel 2, the list, 1 hour, the last 30 days.
    w->selChan()->setCurrentRow(1);
    w->selInterval()->setCurrentIndex(w->selInterval()->findData(60));
    w->optView(1)->setChecked(true);
    w->applyPreset(PeriodPreset::Last30Days);
    const PickerValues left = w->period();

    start();
    EXPECT_EQ(selections, 1) << "the remembered project opens without the selection";
    EXPECT_EQ(pd.ProjName, QStringLiteral("Hafen"));
    EXPECT_EQ(w->selectedChannel(), std::optional<int32_t>(2));
    EXPECT_EQ(w->view(), 1);
    EXPECT_EQ(w->IntervalMinutes(), 60);
    EXPECT_NEAR(w->period().start(), left.start(), 1.0 / 24 + 1e-9);
    EXPECT_NEAR(w->period().end(), left.end(), 1.0 / 24 + 1e-9);
}

TEST_F(SessionMemoryTest, SwitchedOffTheStartIsAsSpecified) {
    start();
    ASSERT_NE(memoryEntry(), nullptr);
    memoryEntry()->setChecked(false);
    start();
    EXPECT_EQ(selections, 2) << "the selection is shown again";
    EXPECT_FALSE(memoryEntry()->isChecked()) << "the choice is kept";
    // The project period at the interval the window starts with.
    EXPECT_EQ(w->IntervalMinutes(), 1);
    EXPECT_EQ(w->period().startDate, std::floor(pd.TimeFrom));
    EXPECT_EQ(w->period().endDate, std::floor(pd.TimeTo));
}

TEST_F(SessionMemoryTest, WithoutTheMemoryNothingIsRestored) {
    start();
    w->selChan()->setCurrentRow(1);
    start(false);
    EXPECT_EQ(selections, 2);
    EXPECT_EQ(w->selectedChannel(), std::optional<int32_t>(1));
    EXPECT_EQ(w->IntervalMinutes(), 1);
}

}  // namespace
}  // namespace lumivex
