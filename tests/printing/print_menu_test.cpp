/*
 * Builds a small project database on disk, loads it into a MainWindow and prints through
 * PrintCurrentView twice, once with the diagram showing and once with the list. The text read back
 * from each PDF tells which view was printed. The order matters: the database must exist before
 * formLoad, and the channel is selected before printing because the diagram title and the list
 * column are expected to follow it.
 */
#include "ui/main_window/print_menu.h"

#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QLocale>
#include <QRadioButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "config/program_data.h"
#include "data/channel_file.h"
#include "print_support.h"
#include "printing/print_job.h"
#include "support/chn_fixture.h"
#include "ui/main_window/main_window.h"
#include "ui/project_selection/form1.h"
#include "util/result.h"

using namespace lumivex;

namespace {

// A project database with one project of three channels and a day of data.
struct Database {
    Database() {
        root = tmp.path();
        write(root + "/ZEK.ini", "");
        const QString p = root + "/Data/P1/";
        write(p + "ZEK.ini",
              "PROJEKTNAME=Messprojekt\r\nSTANDORT=Hafen\r\nGERAETNUMMER=17\r\n"
              "ZEITVON=15.03.2024 00:00\r\nZEITBIS=16.03.2024 00:00\r\n"
              "CHAN1|Staub|ug/m3|3|4|5|6|7|8|1|0|11|ST\r\n"
              "CHAN2|Temperatur|Grad C|3|4|5|6|7|8|1|0|11|T\r\n"
              "CHAN3|Windgeschwindigkeit|m/s|3|4|5|6|7|8|1|0|11|WG\r\n");
        // The values cover the first 80 days of the year. 15 March 2024 begins at minute 74 * 1440
        // = 106560, below 80 * 1440 = 115200, so the printed day has data throughout. Channel 3
        // climbs from 3 to just under 5 every two hours.
        for (int chan : {1, 2, 3})
            lumivex::testing::writeChnWith(p + ChannelFileName(chan, 2024), 80 * 1440,
                                           [chan](qint64 m) { return chan + (m % 120) / 60.0; });
    }
    static void write(const QString& path, const QByteArray& text) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(text);
    }
    QTemporaryDir tmp;
    QString root;
};

}  // namespace

TEST(PrintMenu, DruckenPrintsTheViewThatIsShown) {
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const QString cwd = QDir::currentPath();
    Database db;
    ProgramData pd;
    {
        // The inner block destroys the window before the working directory is put back and before
        // db deletes its temporary folder.
        MainWindow w(pd);
        w.resize(1024, 760);
        w.show();
        // The hook answers the selection form by clicking Button(0), so it must be set before
        // formLoad.
        Form1::setModalHook([](Form1& f) { f.Button(0)->click(); });
        w.formLoad(db.root);
        Form1::setModalHook(nullptr);
        ASSERT_EQ(w.selChan()->count(), 3);
        // Rows count from 0, so row 2 is CHAN3, whose name, unit and WG are expected below.
        w.selChan()->setCurrentRow(2);

        const QString diagram = db.tmp.filePath("diagram.pdf");
        ASSERT_TRUE(PrintCurrentView(w, PrintTarget::pdf(diagram)).ok());
        EXPECT_EQ(lumivex::testing::pdfPages(diagram), 1);
        const QString dtext = lumivex::testing::pdfText(diagram);
        EXPECT_TRUE(dtext.contains("Messprojekt - Windgeschwindigkeit [m/s]"));
        EXPECT_FALSE(dtext.contains("Uhrzeit"));

        w.optView(1)->click();
        ASSERT_TRUE(w.listViewShown());
        const QString list = db.tmp.filePath("list.pdf");
        ASSERT_TRUE(PrintCurrentView(w, PrintTarget::pdf(list)).ok());
        const QString first = lumivex::testing::pdfText(list, 1, 1);
        EXPECT_TRUE(first.contains("Uhrzeit"));
        // A project lists only the selected channel's column.
        EXPECT_TRUE(first.contains("WG [m/s]"));
        EXPECT_FALSE(first.contains("ST [ug/m3]"));
        EXPECT_TRUE(first.contains("15.03.2024 00:00"));
        EXPECT_GE(lumivex::testing::pdfPages(list), 2) << "a day of minute rows runs over many pages";
    }
    QDir::setCurrent(cwd);
}
