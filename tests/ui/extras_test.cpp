/*
 * Checks the mouse readout, first as plain functions on a PolarSys filled by hand and then through
 * a started main window, together with picture saving, list export and the wind rose. For the
 * window the fixture writes a small project with two channels to a temporary folder and has
 * formLoad load it, so the menu handlers work on real files. Hooks answer the dialogs: the one for
 * saving must be set before a handler runs, which then writes the file that the test reads back.
 */
#include "ui/main_window/extras_menu.h"

#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTemporaryDir>

#include "../support/chn_fixture.h"
#include "../support/interval_choice.h"
#include "config/program_data.h"
#include "data/value_list.h"
#include "diagram/polar_sys.h"
#include "support/file_fixture.h"
#include "ui/main_window/diagram_readout.h"
#include "ui/main_window/extras_dialogs.h"
#include "ui/main_window/main_window.h"
#include "ui/main_window/windrose_window.h"
#include "ui/project_selection/form1.h"
#include "ui/widgets/polar_sys_widget.h"
#include "util/day_number.h"
#include "util/diag_data.h"

namespace lumivex {
namespace {

// A day number with the time of day as its fraction: kDay + 10.5 / 24 is 10:30.
const double kDay = static_cast<double>(dayNumberOf(2024, 3, 15));

// --- the readout's nearest point, on a 24-hour diagram 800 x 500 pixels:
// the plot runs from x = 40 to x = 770, one hour is 730 / 24 pixels.
struct ReadoutCase {
    const char* name;
    double x;
    int diagTyp;
    std::optional<int> column;  // nullopt: nothing shown
};
void PrintTo(const ReadoutCase& row, std::ostream* os) {
    *os << row.name;
}

class DiagramReadoutNearest : public ::testing::TestWithParam<ReadoutCase> {};

// The value of hour h is 10 + h, so column, time and value can all be worked out from the expected
// column and must belong to the same point.
TEST_P(DiagramReadoutNearest, FindsTheNearestShownPoint) {
    DiagData data;
    PolarSys KS(data);
    KS.Clear();
    // Hourly points 00:00 .. 23:00; 12:00 is a gap (NoValue), 13:00 missing (0).
    for (int h = 0; h < 24; ++h) KS.AddData(kDay + h / 24.0, h == 12 ? 99999900.0 : h == 13 ? 0.0 : 10.0 + h);
    KS.setXLow(kDay);
    KS.setXHigh(kDay + 1);
    KS.setY1Low(0);
    KS.setY1High(50);
    KS.setDiagTyp(GetParam().diagTyp);
    const auto p = NearestDiagramPoint(KS, 800, 500, GetParam().x);
    // Compared first, since an empty result must not be dereferenced; a row that expects nothing
    // ends after this.
    ASSERT_EQ(p.has_value(), GetParam().column.has_value());
    if (!p) return;
    EXPECT_EQ(p->column, *GetParam().column);
    // An exact comparison of doubles holds here because the point was added with the same
    // expression.
    EXPECT_EQ(p->time, kDay + *GetParam().column / 24.0);
    EXPECT_EQ(p->value, 10.0 + *GetParam().column);
}

// About 30.4 pixels, so hour 5 lies near x = 192.
constexpr double kHour = 730.0 / 24;

// Hours 4.6 and 5.4 both round to point 5. At 12.1 the nearest point is the gap at 12, and the
// answer is nothing rather than a jump to 11; 13, stored as 0, behaves the same. The points end at
// 23:00, so x at hour 23.2 still finds column 23.
INSTANTIATE_TEST_SUITE_P(
    Points, DiagramReadoutNearest,
    ::testing::Values(ReadoutCase{"plot_left_edge", 40, 0, 0},
                      ReadoutCase{"just_before_hour_5", 40 + 4.6 * kHour, 0, 5},
                      ReadoutCase{"just_after_hour_5", 40 + 5.4 * kHour, 0, 5},
                      ReadoutCase{"last_point", 40 + 23.2 * kHour, 0, 23},
                      ReadoutCase{"nearest_is_a_gap", 40 + 12.1 * kHour, 0, std::nullopt},
                      ReadoutCase{"nearest_is_missing_zero", 40 + 13 * kHour, 0, std::nullopt},
                      ReadoutCase{"left_margin", 20, 0, std::nullopt},
                      ReadoutCase{"right_margin", 790, 0, std::nullopt},
                      ReadoutCase{"bar_diagram", 40 + 2 * kHour, 2, 2},
                      ReadoutCase{"polar_diagram", 40 + 2 * kHour, 1, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// One third is cut to seven significant digits, and an empty unit leaves no blank behind the
// number.
TEST(DiagramReadout, TextInTheLocale) {
    const QLocale de(QLocale::German, QLocale::Germany);
    EXPECT_EQ(DiagramReadoutText({3, kDay + 10.5 / 24, 12.5}, "m/s", de), "15.03.2024 10:30   12,5 m/s");
    EXPECT_EQ(DiagramReadoutText({3, kDay, 1.0 / 3}, "", de), "15.03.2024 00:00   0,3333333");
}

// --- the menu handlers on a started main window with one project: channel 1
// wind direction weighted by channel 2 wind speed, 15.03.2024 from 00:00.
using testing::writeFile;

class ExtrasTest : public ::testing::Test {
protected:
    // The locale is set before the window is built, hence the decimal commas in the expected
    // texts. The working directory is noted before formLoad runs, so that TearDown can return to
    // it.
    void SetUp() override {
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        previousCwd = QDir::currentPath();
        const QString root = tmp.path();
        writeFile(root + "/ZEK.ini", "");
        const QString p = root + "/Data/P1/";
        writeFile(p + "ZEK.ini",
                  "PROJEKTNAME=Hafen\r\nZEITVON=15.03.2024 00:00\r\nZEITBIS=16.03.2024 00:00\r\n"
                  "CHAN1|Windrichtung|Grad|3|4|5|6|7|8|36|2|11|WR\r\n"
                  "CHAN2|Windgeschwindigkeit|m/s|3|4|5|6|7|8|1|0|11|WG\r\n");
        // From 00:00 a west wind of 3 m/s for 18 hours, then 6 hours of calm.
        const qint64 first = (static_cast<qint64>(kDay) - dayNumberOf(2024, 1, 1)) * 1440;
        // 15 March is 74 days after 1 January 2024, so first is 74 * 1440 = 106560. Both files run
        // from the start of the year to the end of that day, with 0 in the minutes before it.
        ASSERT_TRUE(testing::writeChnWith(p + "Kanal01_2024.chn", first + 1440,
                                          [&](qint64 m) { return m >= first ? 270.0 : 0.0; }));
        // The last 360 minutes carry 0.2 m/s, below the 0.5 that counts as calm: 6 of 24 hours,
        // the 25 % the wind rose test expects.
        ASSERT_TRUE(testing::writeChnWith(p + "Kanal02_2024.chn", first + 1440, [&](qint64 m) {
            return m < first ? 0.0 : m < first + 18 * 60 ? 3.0 : 0.2;
        }));
        w = std::make_unique<MainWindow>(pd);
        w->resize(1024, 760);
        w->show();
        // Stands in for the user and clicks the form's button 0; it has to be in place before
        // formLoad. isHidden asks about an explicit hide, so a button counts even while its form
        // is not on screen yet.
        Form1::setModalHook([](Form1& f) {
            if (f.Button(0) && !f.Button(0)->isHidden()) f.Button(0)->click();
        });
        w->formLoad(root);
        QApplication::processEvents();
    }
    // The hooks and the default locale are shared by the process, so they are taken back for the
    // next test; the window goes while the project folder still exists.
    void TearDown() override {
        setSaveFileDialogHook(nullptr);
        Form1::setModalHook(nullptr);
        w.reset();
        QDir::setCurrent(previousCwd);
        QLocale::setDefault(QLocale::c());
    }
    // The path is captured by value because the hook runs after this function has returned. An
    // empty path plays a cancelled dialog.
    void answerSaveDialog(const QString& file) {
        setSaveFileDialogHook([file](const QString&, const QString&) { return file; });
    }

    QTemporaryDir tmp;
    QTemporaryDir out;
    // Declared before w, so it outlives the window built on it.
    ProgramData pd;
    std::unique_ptr<MainWindow> w;
    QString previousCwd;
};

TEST_F(ExtrasTest, SavePictureWritesTheDiagramAsShown) {
    ASSERT_EQ(w->selectedChannel(), 1);
    // The folder bilder does not exist yet; the save has to create it.
    const QString file = out.filePath("bilder/diagramm.png");
    answerSaveDialog(file);
    menSavePic_Click(*w);
    const QImage saved(file);
    ASSERT_FALSE(saved.isNull());
    EXPECT_EQ(saved.size(), w->ksWidget()->size());
    EXPECT_EQ(saved.pixel(5, 5), w->ksWidget()->pictureImage().pixel(5, 5));
}

TEST_F(ExtrasTest, ExportListWritesTheRowsOfThePeriod) {
    lumivex::testing::selectInterval(w->selInterval(), 60);  // "1 Stunde"
    const QString file = out.filePath("liste.csv");
    answerSaveDialog(file);
    menExportList_Click(*w);  // in diagram view: the list is built for the export
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Three bytes are skipped, the length of a UTF-8 byte order mark, so the header compares as
    // plain text.
    const QStringList lines = QString::fromUtf8(f.readAll().mid(3)).split("\r\n", Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 1 + 24);
    EXPECT_EQ(lines[0], "Uhrzeit;Windrichtung [Grad]") << "the listed channel names the value column";
    EXPECT_EQ(lines[1], "15.03.2024 00:00;270");
    EXPECT_TRUE(lines[24].startsWith("15.03.2024 23:00;")) << lines[24].toStdString();

    // The list view's own rows give the same file.
    w->optView(1)->click();
    const QString again = out.filePath("liste2.csv");
    answerSaveDialog(again);
    menExportList_Click(*w);
    QFile g(again);
    ASSERT_TRUE(g.open(QIODevice::ReadOnly));
    // The first file was read to its end; back at 0, both are compared whole, leading bytes
    // included.
    f.seek(0);
    EXPECT_EQ(g.readAll(), f.readAll());
}

TEST_F(ExtrasTest, SaveDialogsSuggestANameAddTheExtensionAndKeepTheFolderOfTheirKind) {
    // A name typed without extension gets the filter's.
    answerSaveDialog(out.filePath("liste"));
    menExportList_Click(*w);
    EXPECT_TRUE(QFile::exists(out.filePath("liste.csv")));
    EXPECT_FALSE(QFile::exists(out.filePath("liste")));
    // The next export of a list opens in that folder with a suggested name.
    answerSaveDialog(QString());
    // A cancelled dialog still records where it would have opened, which is how the suggestion can
    // be read without writing a file.
    menExportList_Click(*w);
    // The name starts with P1, the project's folder, not with its title Hafen.
    EXPECT_EQ(LastSaveDialogStart().toStdString(),
              QDir(out.path()).filePath("P1_Windrichtung_2024-03-15_2024-03-16.csv").toStdString());
    // Pictures keep a folder of their own.
    QTemporaryDir pictures;
    answerSaveDialog(pictures.filePath("bild"));
    menSavePic_Click(*w);
    EXPECT_TRUE(QFile::exists(pictures.filePath("bild.png")));
    answerSaveDialog(QString());
    menSavePic_Click(*w);
    EXPECT_EQ(QFileInfo(LastSaveDialogStart()).absolutePath(), QDir(pictures.path()).absolutePath());
    // Back to the list: the picture saved in between has not moved its folder.
    menExportList_Click(*w);
    EXPECT_EQ(QFileInfo(LastSaveDialogStart()).absolutePath(), QDir(out.path()).absolutePath());
}

TEST_F(ExtrasTest, WindroseWindowShowsTheIntervalsOfThePeriod) {
    lumivex::testing::selectInterval(w->selInterval(), 60);  // "1 Stunde"
    ASSERT_TRUE(w->menWindrose()->isEnabled());
    menWindrose_Click(*w);
    auto* rose = w->findChild<WindroseWindow*>();
    ASSERT_NE(rose, nullptr);
    EXPECT_TRUE(rose->isVisible());
    EXPECT_EQ(rose->pairCount(), 24u);
    EXPECT_EQ(rose->calmCount(), 6u);
    EXPECT_EQ(rose->infoText(), "24 Intervalle zu 1 Stunde, davon 6 Windstille (unter 0,5)");
    EXPECT_EQ(rose->rose().DiagTyp(), 1);
    EXPECT_EQ(rose->rose().HeadLine(), "Hafen - Windrichtung [Grad]");
    EXPECT_EQ(rose->rose().Fussnote(), "15.03.2024 - 16.03.2024, Windstille 25,0 %");
    // A second call loads the same window again.
    menWindrose_Click(*w);
    // A handler that built another window would leave two children here.
    EXPECT_EQ(w->findChildren<WindroseWindow*>().size(), 1);

    QApplication::processEvents();
    const QString pic = out.filePath("rose.jpg");
    ASSERT_TRUE(rose->savePicture(pic).ok());
    const QImage saved(pic);
    EXPECT_EQ(saved.size(), rose->roseWidget()->size());
    const QString pdf = out.filePath("rose.pdf");
    ASSERT_TRUE(rose->printToPdf(pdf).ok());
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.read(5) == "%PDF-");
    // The header alone could belong to a blank page; the size demands that something was drawn.
    EXPECT_GT(f.size(), 10000);
}

// A period with times of day gives a long footnote; the rose stays wide
// enough that the footnote ends before the compass letter "S" in the middle.
TEST_F(ExtrasTest, WindroseSaveDialogsSuggestTheRoseOfThePeriodAndAddTheExtension) {
    menWindrose_Click(*w);
    auto* rose = w->findChild<WindroseWindow*>();
    ASSERT_NE(rose, nullptr);
    const struct {
        const char* button;
        const char* typed;
        const char* written;
        const char* suggested;
    } rows[] = {
        {"Als PDF speichern ...", "rose", "rose.pdf", "P1_Windrichtung_2024-03-15_2024-03-16_Windrose.pdf"},
        {"Bild speichern ...", "rosenbild", "rosenbild.png",
         "P1_Windrichtung_2024-03-15_2024-03-16_Windrose.png"},
    };
    // The typed names lack an extension on purpose: the file must appear with the one that suits
    // the button, while the recorded suggestion is independent of what was typed.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.button);
        QPushButton* b = nullptr;
        for (QPushButton* candidate : rose->findChildren<QPushButton*>())
            if (candidate->text() == QString::fromUtf8(row.button)) b = candidate;
        ASSERT_NE(b, nullptr);
        answerSaveDialog(out.filePath(QString::fromUtf8(row.typed)));
        b->click();
        EXPECT_TRUE(QFile::exists(out.filePath(QString::fromUtf8(row.written))));
        EXPECT_EQ(QFileInfo(LastSaveDialogStart()).fileName().toStdString(), row.suggested);
    }
}

TEST_F(ExtrasTest, WindroseFootnoteStaysClearOfTheSouthLetter) {
    // Starting ten minutes past midnight, 10.0 / 1440 of a day, puts times into the footnote and
    // makes it longer.
    w->setPeriod(PickerValues{kDay, 10.0 / 1440, kDay + 1, 0});
    menWindrose_Click(*w);
    auto* rose = w->findChild<WindroseWindow*>();
    ASSERT_NE(rose, nullptr);
    ASSERT_TRUE(rose->rose().Fussnote().startsWith("15.03.2024 00:10 - 16.03.2024 00:00, Windstille"))
        << rose->rose().Fussnote().toStdString();
    rose->resize(300, 600);  // narrower than the footnote needs
    QApplication::processEvents();
    PolarSysWidget* widget = rose->roseWidget();
    DrawingSurface& pb = *widget->Picture();
    // TextWidth measures with the font set at that moment, so the footnote is measured before the
    // next two lines switch to the letter's bold font.
    const double footnoteLeft = widget->width() - pb.TextWidth(rose->rose().Fussnote()) - 8;
    pb.SetFontSize(widget->height() / 40);
    pb.SetFontBold(true);
    const double southRight = widget->width() / 2 - 3 + pb.TextWidth(QStringLiteral("S"));
    EXPECT_GT(footnoteLeft, southRight) << "rose " << widget->width() << " px wide";
}

TEST_F(ExtrasTest, ReadoutShowsTheValueUnderTheMouse) {
    PolarSysWidget* ks = w->ksWidget();
    const int y = ks->height() / 2;
    // A minute diagram of the day: the first minute lies at the plot's left edge.
    QMouseEvent move(QEvent::MouseMove, QPointF(40, y), ks->mapToGlobal(QPointF(40, y)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(ks, &move);
    EXPECT_EQ(w->statusBar()->currentMessage(), "15.03.2024 00:00   270 Grad");
    // x = 5 is in the left margin, before the plot begins at 40; leaving the plot clears the
    // message.
    QMouseEvent outside(QEvent::MouseMove, QPointF(5, y), ks->mapToGlobal(QPointF(5, y)), Qt::NoButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(ks, &outside);
    EXPECT_TRUE(w->statusBar()->currentMessage().isEmpty());
}

}  // namespace
}  // namespace lumivex
