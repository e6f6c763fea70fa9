// The batch print run lets pending events through between its pages: what
// the user clicks meanwhile must not start a second run inside the first.
#include <gtest/gtest.h>
#include <QCheckBox>
#include <QFile>
#include <QLocale>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include "batch_test_host.h"
#include "config/program_data.h"
#include "diagram/polar_sys.h"
#include "support/chn_fixture.h"
#include "support/print_support.h"
#include "ui/batch_print/fcprint.h"
#include "util/diag_data.h"

using namespace lumivex;

namespace {

using CountingHost = lumivex::testing::BatchTestHost;

}  // namespace

TEST(BatchRunReentry, ClicksDuringARunStartNoSecondRun) {
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ProgramData pd;
    pd.ConfType = 1;
    pd.DataFolder = dir.filePath("data") + "/";
    pd.IniChan.resize(16);
    for (int n : {1, 2, 6, 8, 9, 10, 12, 13, 14, 15}) {
        pd.IniChan[size_t(n)].Name = QStringLiteral("Kanal %1").arg(n);
        pd.IniChan[size_t(n)].ShortName = QStringLiteral("K%1").arg(n);
    }
    for (int chan : {1, 6})
        ASSERT_TRUE(lumivex::testing::writeChnWith(
            pd.DataFolder + QStringLiteral("Kanal%1_2024.chn").arg(chan, 2, 10, QChar('0')), 80 * 1440,
            [](qint64 m) { return 1.0 + m % 7; }));
    CountingHost host(pd);
    std::vector<QString> messages;
    fCPrint w(host, BatchPeriod{45366, 0, 45367, 0}, nullptr, dir.filePath("Sammeldruck.cfg"),
              [&](const QString& t, const QString&) { messages.push_back(t); });
    for (int i = 0; i <= w.highestRow(); ++i) w.row(i).chKanal->setChecked(i <= 1);

    // Runs at the first pending-event pass of the run: the user unticks and
    // ticks a row (which would enable "Drucken" again) and asks for a run.
    struct During {
        bool ran = false, running = false, okEnabled = true;
    } during;
    const QString nested = dir.filePath("nested.pdf");
    QTimer::singleShot(0, &w, [&] {
        during.ran = true;
        during.running = w.running();
        w.row(1).chKanal->click();
        w.row(1).chKanal->click();
        during.okEnabled = w.OKButton()->isEnabled();
        w.OKButton()->click();
        w.PdfButton_Click(nested);
    });
    const QString pdf = dir.filePath("batch.pdf");
    w.PdfButton_Click(pdf);

    ASSERT_TRUE(during.ran) << "the run processed pending events";
    EXPECT_TRUE(during.running);
    EXPECT_FALSE(during.okEnabled) << "a row's box re-enabled Drucken during the run";
    EXPECT_FALSE(QFile::exists(nested)) << "a second run started inside the first";
    EXPECT_EQ(host.reloads, 1);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(lumivex::testing::pdfPages(pdf), 2);
    EXPECT_FALSE(w.running());
    EXPECT_TRUE(w.OKButton()->isEnabled()) << "Drucken is enabled again after the run";

    // The run can be repeated once it has ended.
    const QString again = dir.filePath("again.pdf");
    w.PdfButton_Click(again);
    EXPECT_EQ(host.reloads, 2);
    EXPECT_EQ(lumivex::testing::pdfPages(again), 2);
}
