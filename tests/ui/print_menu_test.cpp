#include "ui/main_window/print_menu.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>

#include "config/program_data.h"
#include "data/channel_file.h"
#include "diagram/polar_sys.h"
#include "printing/print_job.h"
#include "support/chn_fixture.h"
#include "support/file_fixture.h"
#include "support/print_support.h"
#include "ui/batch_print/fcprint.h"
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
              "CHAN3|Windgeschwindigkeit|m/s|3|4|5|6|7|8|1|0|11|WG\r\n"
              "KGW1|40|80\r\nKGW2|10|20\r\nKGW3|25|50\r\n");
        for (int chan : {1, 2, 3})
            lumivex::testing::writeChnWith(p + ChannelFileName(chan, 2024), 80 * 1440,
                                           [chan](qint64 m) { return chan + (m % 120) / 60.0; });
    }
    static void write(const QString& path, const QByteArray& text) {
        lumivex::testing::writeFile(path, text);
    }
    QTemporaryDir tmp;
    QString root;
};

// The window shown at 1024 x 760 with the database's first project opened
// through the project selection.
void openFirstProject(MainWindow& w, const QString& root) {
    w.resize(1024, 760);
    w.show();
    Form1::setModalHook([](Form1& f) { f.Button(0)->click(); });
    w.formLoad(root);
    Form1::setModalHook(nullptr);
}

// The main window's tests: German locale, the database above, and the
// working folder (the window makes the program folder current) restored
// after each test, also when an assertion ends it early.
class PrintMenuWindow : public ::testing::Test {
protected:
    void SetUp() override {
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        m_cwd = QDir::currentPath();
    }
    void TearDown() override { QDir::setCurrent(m_cwd); }

    Database db;
    ProgramData pd;

private:
    QString m_cwd;
};

}  // namespace

TEST_F(PrintMenuWindow, DruckenPrintsTheViewThatIsShown) {
    {
        MainWindow w(pd);
        openFirstProject(w, db.root);
        ASSERT_EQ(w.selChan()->count(), 3);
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
}

// The batch rows set their own limit lines, scale and mean line on KS; after
// the run the main window's diagram has its own again, also when its limit
// fields already held the channel's limits (their change reaction then does
// not run).
TEST_F(PrintMenuWindow, SammeldruckLeavesTheMainDiagramAsItWas) {
    {
        MainWindow w(pd);
        openFirstProject(w, db.root);
        w.selChan()->setCurrentRow(2);
        ASSERT_TRUE(w.showLimits());
        struct Seen {
            double limit1, limit2, y1Low, y1High;
            bool mean;
        };
        auto seen = [&w] {
            return Seen{w.KS().Hilfslinie1(), w.KS().Hilfslinie2(), w.KS().Y1Low(), w.KS().Y1High(),
                        w.KS().showMittel()};
        };
        const Seen before = seen();
        ASSERT_EQ(before.limit1, 25);
        ASSERT_EQ(before.limit2, 50);

        const QString pdf = db.tmp.filePath("batch.pdf");
        std::vector<QString> messages;
        QTimer::singleShot(0, [&] {
            fCPrint* d = nullptr;
            for (QWidget* tl : QApplication::topLevelWidgets())
                if (auto* f = qobject_cast<fCPrint*>(tl); f && f->isVisible()) d = f;
            ASSERT_NE(d, nullptr);
            d->messageHandler = [&](const QString& t, const QString&) { messages.push_back(t); };
            for (int i = 0; i <= d->highestRow(); ++i) {
                const fCPrint::Row& r = d->row(i);
                if (!r.exists()) continue;
                r.chShowLines->setChecked(false);
                r.chShowMittel->setChecked(true);
                r.chAuto->setChecked(false);
                r.tMin->setText("-7");
                r.tMax->setText("7");
            }
            d->PdfButton_Click(pdf);
            d->reject();
        });
        menCPrint_Click(w);
        EXPECT_TRUE(messages.empty());
        ASSERT_EQ(lumivex::testing::pdfPages(pdf), 2) << "rows of channels 1 and 2";
        const Seen after = seen();
        EXPECT_EQ(after.limit1, before.limit1);
        EXPECT_EQ(after.limit2, before.limit2);
        EXPECT_EQ(after.y1Low, before.y1Low);
        EXPECT_EQ(after.y1High, before.y1High);
        EXPECT_EQ(after.mean, before.mean);
    }
}

// "Drucker einrichten": a confirmed dialog that prints into a file names no
// printer; the print must go into that file, not to the system's default.
TEST(PrintMenu, PrinterDialogChoiceDecidesTheTarget) {
    QPrinter toFile;
    toFile.setOutputFileName("/tmp/chosen.pdf");
    QPrinter toPrinter(QPrinterInfo::defaultPrinter());
    struct Case {
        const char* name;
        const QPrinter& printer;
        PrintTarget::Kind kind;
        QString targetName;
    };
    const Case cases[] = {
        {"print into a file", toFile, PrintTarget::Kind::Pdf, "/tmp/chosen.pdf"},
        {"the default printer", toPrinter, PrintTarget::Kind::Printer, QPrinterInfo::defaultPrinterName()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PrintTarget t = DialogPrintTarget(c.printer);
        EXPECT_EQ(t.kind, c.kind);
        EXPECT_EQ(t.name, c.targetName);
    }
}

TEST_F(PrintMenuWindow, LongListShowsProgressAndBlocksASecondPrint) {
    {
        MainWindow w(pd);
        openFirstProject(w, db.root);
        w.selChan()->setCurrentRow(2);
        w.optView(1)->click();
        ASSERT_TRUE(w.listViewShown());

        // Runs whenever the print processes pending events.
        int ticks = 0, whileRunning = 0, dialogShown = 0;
        QTimer probe;
        QObject::connect(&probe, &QTimer::timeout, [&] {
            ++ticks;
            if (!ListPrintRunning()) return;
            ++whileRunning;
            for (QWidget* top : QApplication::topLevelWidgets())
                if (auto* d = qobject_cast<QProgressDialog*>(top);
                    d && d->isVisible() && d->labelText() == "Liste wird gedruckt ...")
                    ++dialogShown;
            // A second click meanwhile does nothing: no printer check, no message box.
            menPrint_Click(w);
        });
        probe.start(0);
        const QString list = db.tmp.filePath("list.pdf");
        ASSERT_TRUE(PrintCurrentView(w, PrintTarget::pdf(list)).ok());
        probe.stop();
        EXPECT_GT(whileRunning, 0) << "pending events are processed during the print";
        EXPECT_EQ(dialogShown, whileRunning);
        EXPECT_FALSE(ListPrintRunning());
        EXPECT_GE(lumivex::testing::pdfPages(list), 2);
        for (QWidget* top : QApplication::topLevelWidgets())
            EXPECT_EQ(qobject_cast<QProgressDialog*>(top), nullptr);
    }
}
