// A correction run lets pending events through between its years: the
// wait cursor shows meanwhile, and what the user clicks then neither starts
// the run again nor closes the dialog under it.
#include <gtest/gtest.h>
#include <QApplication>
#include <QCursor>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "config/program_data.h"
#include "data/correction.h"
#include "support/chn_fixture.h"
#include "ui/main_window/fchange.h"
#include "util/day_number.h"

using namespace lumivex;

TEST(LongRunTest, CorrectionShowsTheWaitCursorAndRunsOnce) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Two years, so that the run passes pending events between them.
    for (int year : {2023, 2024})
        ASSERT_TRUE(lumivex::testing::writeChn(dir.filePath(QStringLiteral("Kanal07_%1.chn").arg(year)), 10,
                                               {}, 3.0));
    ProgramData pd;
    pd.ConfType = 1;
    pd.DataFolder = dir.path() + QStringLiteral("/");
    pd.TimeFrom = dayNumberOf(2023, 1, 1, 0);
    pd.TimeTo = dayNumberOf(2024, 1, 1, 9);
    pd.DustFactor = pd.CorrFactor = 1;
    pd.CorrKind = kCorrKindDust;

    int loads = 0;
    fChange dialog(pd, [&] { ++loads; });
    dialog.setSyncToDisk(false);
    dialog.setConfirmation([](const QString&) { return true; });
    dialog.show();
    QTest::keyClicks(dialog.Text1(), QStringLiteral("5"));  // "15"
    ASSERT_TRUE(dialog.OKButton()->isEnabled());

    struct During {
        int passes = 0;
        bool waitCursor = false;
        bool running = false;
    } during;
    // The run's first pending-event pass comes before the files are touched;
    // the check is posted from there to the passes between the years.
    QTimer::singleShot(0, &dialog, [&] {
        QTimer::singleShot(0, &dialog, [&] {
            ++during.passes;
            during.running = dialog.running();
            const QCursor* c = QApplication::overrideCursor();
            during.waitCursor = c && c->shape() == Qt::WaitCursor;
            QTest::mouseClick(dialog.OKButton(), Qt::LeftButton);
            dialog.OKButton_Click();
            QTest::mouseClick(dialog.CancelButton(), Qt::LeftButton);
            dialog.reject();
        });
    });
    QTest::mouseClick(dialog.OKButton(), Qt::LeftButton);

    ASSERT_EQ(during.passes, 1) << "the correction processed pending events while it ran";
    EXPECT_TRUE(during.running);
    EXPECT_TRUE(during.waitCursor);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "the cursor is normal again";
    EXPECT_EQ(loads, 1) << "one run, one LoadData";
    EXPECT_EQ(dialog.result(), QDialog::Accepted) << "the clicks on Abbrechen during the run were ignored";
    EXPECT_EQ(pd.DustFactor, 15.0);
    for (int year : {2023, 2024}) {
        const QByteArray out =
            lumivex::testing::readBytes(dir.filePath(QStringLiteral("Kanal15_%1.chn").arg(year)));
        EXPECT_DOUBLE_EQ(lumivex::testing::chnValue(out, 0), 3.0 * 15.0) << year;
    }
}
