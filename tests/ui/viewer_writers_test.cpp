// Every writer of the viewer, into a folder it may not write (read-only
// when the suite runs as root, without write permission otherwise): the
// German box names the file and the reason, and nothing is left behind.
#include <gtest/gtest.h>
#include <QApplication>
#include <QDir>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <memory>

#include "config/program_data.h"
#include "support/chn_fixture.h"
#include "support/file_fixture.h"
#include "support/unwritable_folder.h"
#include "ui/batch_print/fcprint.h"
#include "ui/main_window/extras_dialogs.h"
#include "ui/main_window/extras_menu.h"
#include "ui/main_window/main_window.h"
#include "ui/main_window/print_menu.h"
#include "ui/main_window/statistics_window.h"
#include "ui/main_window/viewer_settings.h"
#include "ui/main_window/windrose_window.h"
#include "ui/project_selection/form1.h"
#include "ui/widgets/error_report.h"
#include "util/day_number.h"

namespace lumivex {
namespace {

// Selects the branch of the test body, so that writers started from a menu, a dialog or a direct
// call share the same final checks.
enum class Writer {
    Pdf,
    ListPdf,
    Picture,
    Csv,
    BatchSettings,
    ViewerSettings,
    StatisticsCsv,
    StatisticsPdf,
    WindRosePicture,
    WindRosePdf
};

struct WriterCase {
    const char* name;
    Writer writer;
    // Joined to the locked folder's path to form the target that the save dialog hook returns or
    // the writer gets directly.
    const char* file;
};
// Lets GoogleTest print the row's name for a failed case instead of the bytes of the struct.
void PrintTo(const WriterCase& row, std::ostream* os) {
    *os << row.name;
}

// Starts a main window on a small project of its own and collects the text of error boxes in a
// list instead of showing them. The wind channels are constant, because the tests look at failed
// saving and not at figures.
class ViewerWriters : public ::testing::TestWithParam<WriterCase> {
protected:
    void SetUp() override {
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        previousCwd = QDir::currentPath();
        testing::writeFile(tmp.path() + "/ZEK.ini", "");
        const QString p = tmp.path() + "/Data/P1/";
        testing::writeFile(p + "ZEK.ini",
                           "PROJEKTNAME=Hafen\r\nZEITVON=15.03.2024 00:00\r\nZEITBIS=16.03.2024 00:00\r\n"
                           "CHAN1|Windrichtung|Grad|3|4|5|6|7|8|36|2|11|WR\r\n"
                           "CHAN2|Windgeschwindigkeit|m/s|3|4|5|6|7|8|1|0|11|WG\r\n");
        // 15 March 2024 is 74 days after 1 January, so the day starts at minute 74 * 1440 =
        // 106560. Both channel files reach 1440 minutes further, to the end of the project period.
        const qint64 first = (dayNumberOf(2024, 3, 15) - dayNumberOf(2024, 1, 1)) * 1440;
        ASSERT_TRUE(
            testing::writeChnWith(p + "Kanal01_2024.chn", first + 1440, [](qint64) { return 270.0; }));
        ASSERT_TRUE(testing::writeChnWith(p + "Kanal02_2024.chn", first + 1440, [](qint64) { return 2.5; }));
        w = std::make_unique<MainWindow>(pd);
        w->show();
        // Must be set before formLoad, which brings up the project selection: the hook clicks its
        // first button when that is shown, so no one has to answer the window.
        Form1::setModalHook([](Form1& f) {
            if (f.Button(0) && !f.Button(0)->isHidden()) f.Button(0)->click();
        });
        w->formLoad(tmp.path());
        QApplication::processEvents();
        // Installed after the project is open, so the list holds boxes from the writer under test
        // and not from the start.
        SetErrorBoxHook([this](const QString&, const QString& text) { boxes << text; });
    }
    // The hooks are global and the error hook captures this fixture, so they are removed before
    // the window and the fixture go away.
    void TearDown() override {
        SetErrorBoxHook(nullptr);
        setSaveFileDialogHook(nullptr);
        Form1::setModalHook(nullptr);
        w.reset();
        QDir::setCurrent(previousCwd);
        QLocale::setDefault(QLocale::c());
    }

    QTemporaryDir tmp;
    ProgramData pd;
    // Declared after pd, which the window was built with, so that it would also be destroyed first
    // without the reset in TearDown.
    std::unique_ptr<MainWindow> w;
    QString previousCwd;
    QStringList boxes;
};

// Gives the batch print dialog what it asks of its host by passing the calls on to the main
// window. It holds a reference, so the window must outlive it. Reloading does nothing, as saving
// settings is all this test asks of the dialog.
class BatchHost : public BatchWindowHost {
public:
    explicit BatchHost(MainWindow& w) : m_w(w) {}
    const ProgramData& programData() const override { return m_w.programData(); }
    bool readAcrossYears() const override { return m_w.ReadAcrossYears(); }
    PolarSys& diagram() override { return m_w.KS(); }
    void reloadMainWindow() override {}

private:
    MainWindow& m_w;
};

TEST_P(ViewerWriters, SayWhichFileAndWhyAndLeaveNothing) {
    const WriterCase& r = GetParam();
    ASSERT_TRUE(w->selectedChannel().has_value());
    // Created after the project has been loaded from its own writable folder, so the lock affects
    // the target of the writing and not the data being read.
    testing::UnwritableFolder locked;
    const QString file = locked.filePath(QString::fromUtf8(r.file));
    // Menu writers ask for a file name, and the hook answers with the locked target at once. The
    // statistics, wind rose and batch branches pass the path themselves.
    setSaveFileDialogHook([file](const QString&, const QString&) { return file; });
    switch (r.writer) {
        case Writer::Pdf:
            menPdf_Click(*w);
            break;
        case Writer::ListPdf:
            // The same menu function serves both PDF rows; switching to view 1 first makes it
            // write the list instead of the diagram.
            w->optView(1)->setChecked(true);
            menPdf_Click(*w);
            break;
        case Writer::Picture:
            menSavePic_Click(*w);
            break;
        case Writer::Csv:
            menExportList_Click(*w);
            break;
        case Writer::BatchSettings: {
            // The host is declared before the dialog and is therefore destroyed after it.
            BatchHost host(*w);
            QStringList messages;
            fCPrint dialog(host, BatchPeriod{w->period().startDate, 0, w->period().endDate, 0}, w.get(), file,
                           [&messages](const QString& text, const QString&) { messages << text; });
            dialog.SaveSettings();
            // The dialog reports through the callback it was given and not through the error box
            // hook. Its messages are added to the same list so that the checks below hold for it
            // too.
            boxes << messages;
            break;
        }
        case Writer::StatisticsCsv:
        case Writer::StatisticsPdf: {
            StatisticsWindow stats(w.get());
            stats.load(pd, 2, w->period().start(), w->period().end(), 60, w->ReadAcrossYears(),
                       QStringLiteral("1 Stunde"));
            const Status st =
                r.writer == Writer::StatisticsCsv ? stats.exportCsv(file) : stats.printToPdf(file);
            // The caller must learn of the failure from the returned status as well as the user
            // from the box, so both are checked.
            EXPECT_FALSE(st.ok());
            break;
        }
        case Writer::WindRosePicture:
        case Writer::WindRosePdf: {
            WindroseWindow rose(w.get());
            // Without loaded data the save could fail for another reason, so the test stops here
            // if loading does.
            ASSERT_TRUE(rose.load(pd, 1, w->period().start(), w->period().end(), 10, w->ReadAcrossYears()));
            const Status st =
                r.writer == Writer::WindRosePicture ? rose.savePicture(file) : rose.printToPdf(file);
            EXPECT_FALSE(st.ok());
            break;
        }
        case Writer::ViewerSettings: {
            const QByteArray before = qgetenv("XDG_CONFIG_HOME");
            // Settings are stored under the folder this variable names, so it points at the locked
            // folder just for the one call. The old value is put back before the result is
            // checked.
            qputenv("XDG_CONFIG_HOME", locked.path().toLocal8Bit());
            const bool stored = storeSettings({{QStringLiteral("Probe/Wert"), 1}});
            qputenv("XDG_CONFIG_HOME", before);
            EXPECT_FALSE(stored);
            break;
        }
    }
    // Exactly one box: none would mean a silent failure, two a message shown twice. Being an
    // assertion, it also protects the access to boxes[0] below.
    ASSERT_EQ(boxes.size(), 1) << boxes.join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(boxes[0].startsWith(QStringLiteral("Die Datei konnte nicht gespeichert werden.")))
        << boxes[0].toStdString();
    EXPECT_TRUE(boxes[0].contains(QDir::toNativeSeparators(locked.path()))) << boxes[0].toStdString();
    // Two wordings are accepted because the system's reason depends on how the folder was made
    // unwritable.
    EXPECT_TRUE(boxes[0].contains(QStringLiteral("Berechtigung")) ||
                boxes[0].contains(QStringLiteral("Ordner")))
        << boxes[0].toStdString();
    // An empty folder also rules out half-written or temporary files, not just the named target.
    EXPECT_TRUE(locked.entries().isEmpty()) << locked.entries().join(QLatin1Char(' ')).toStdString();
}

// The names already carry their extensions, so the dialogs have nothing to add. For
// viewer_settings the locked folder itself is what counts, as that branch is steered by the
// environment variable and not by the file name.
INSTANTIATE_TEST_SUITE_P(
    Writers, ViewerWriters,
    ::testing::Values(WriterCase{"diagram_pdf", Writer::Pdf, "diagramm.pdf"},
                      WriterCase{"list_pdf", Writer::ListPdf, "liste.pdf"},
                      WriterCase{"picture", Writer::Picture, "bild.png"},
                      WriterCase{"list_csv", Writer::Csv, "liste.csv"},
                      WriterCase{"batch_settings", Writer::BatchSettings, "Sammeldruck.cfg"},
                      WriterCase{"viewer_settings", Writer::ViewerSettings, "Lumivex"},
                      WriterCase{"statistics_csv", Writer::StatisticsCsv, "statistik.csv"},
                      WriterCase{"statistics_pdf", Writer::StatisticsPdf, "statistik.pdf"},
                      WriterCase{"wind_rose_picture", Writer::WindRosePicture, "rose.png"},
                      WriterCase{"wind_rose_pdf", Writer::WindRosePdf, "rose.pdf"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lumivex
