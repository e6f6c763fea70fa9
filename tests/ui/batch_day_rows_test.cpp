/*
 * Runs a batch print to a PDF with one row set to the one-day interval, then switches the main
 * window to that interval and compares the data behind both diagrams. The fixture writes a channel
 * file whose daily means differ from day to day, so a shifted day boundary shows up as different
 * numbers. The batch run takes its start and end from the window, so the period has to be set
 * there first.
 */
#include <gtest/gtest.h>
#include <QApplication>
#include <QComboBox>
#include <QTemporaryDir>

#include "data/intervals.h"
#include "diagram/polar_sys.h"
#include "printing/print_commands.h"
#include "series/series_appliers.h"
#include "support/chn_fixture.h"
#include "support/interval_choice.h"
#include "ui/main_window/main_window.h"
#include "ui/main_window/period_logic.h"
#include "util/day_number.h"
#include "util/diag_data.h"

#include "project_window_fixture.h"

namespace lumivex {
namespace {

constexpr double kDay = 45366;  // 15.03.2024

double hm(int h, int m) {
    return (h * 60 + m) / 1440.0;
}

// Minute values whose 24-hour means depend on where the 24 hours start.
class BatchDayRows : public testing::ProjectWindowTest {
protected:
    void SetUp() override {
        ProjectWindowTest::SetUp();
        writeProjectIni(
            "PROJEKTNAME=Hafen\r\nZEITVON=15.03.2024 00:00\r\nZEITBIS=16.03.2024 00:00\r\n"
            "CHAN1|Staub PM10|µg/m³|3|4|5|6|7|8|1|0|11|PM10\r\n");
        // Minute index within the year's file: 15.03. is 74 days after 01.01.2024, so first is 74
        // * 1440 = 106560.
        const qint64 first = (static_cast<qint64>(kDay) - dayNumberOf(2024, 1, 1)) * 1440;
        ASSERT_TRUE(
            testing::writeChnWith(projectFolder() + "Kanal01_2024.chn", first + 5 * 1440, [&](qint64 m) {
                // Each minute holds 20, plus 0, 5 or 10 by day, plus its full hour. The hours
                // average 11.5, so the calendar days average 31.5, 36.5 and 41.5, while 24 hours
                // from 17:18 on the first day would give about 35.1.
                return m < first ? 0.0
                                 : 20.0 + 5.0 * double(((m - first) / 1440) % 3) + double((m % 1440) / 60);
            }));
        openProject();
        ASSERT_EQ(w->selectedChannel(), 1);
    }
};

// The window shows 15.03. 17:18 to 18.03. 17:18 at "1 Minute"; the batch
// row "1 Tag" prints what the window shows when "1 Tag" is chosen there:
// the calendar days, not the 24 hours from 17:18.
TEST_F(BatchDayRows, DayRowEqualsTheMainWindowAtOneDay) {
    // As a user sets them: the dates, then both times typed.
    w->setPeriod(PickerValues{kDay, 0, kDay + 3, 0});
    w->DTPicker1_Change(hm(17, 18));
    w->DTPicker3_Change(hm(17, 18));
    QApplication::processEvents();
    ASSERT_EQ(w->period(), (PickerValues{kDay, hm(17, 18), kDay + 3, hm(17, 18)}));

    PrintChannelArray channels{};
    channels[0] = 1;
    std::vector<BatchRowState> rows = PresetBatchRows(pd, channels, QLocale());
    for (size_t i = 1; i < rows.size(); ++i) rows[i].chKanal = false;
    rows[0].selInterval = IntervalByMinutes(1440)->storedCode;
    DiagData batchData;
    PolarSys batchKS(batchData);
    SeriesEnv env{pd, batchKS, nullptr};
    QTemporaryDir out;
    // Runs while the window is still at one minute, so the period passed on still carries 17:18 at
    // both ends.
    const BatchPrintResult res =
        BatchPrintTo(env, channels, rows, w->period().start(), w->period().end(), QLocale(),
                     PrintTarget::pdf(out.filePath(QStringLiteral("b.pdf"))));
    ASSERT_TRUE(res.job.ok());
    ASSERT_EQ(res.run.outcome, BatchRunOutcome::Done);

    testing::selectInterval(w->selInterval(), 1440);
    QApplication::processEvents();
    const DiagData& shown = w->diagData();
    ASSERT_EQ(batchKS.mDataCount(), w->KS().mDataCount());
    // The period touches four dates but spans three days, so three rows are expected.
    ASSERT_EQ(batchKS.mDataCount(), 3);
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // Compared without a tolerance: both paths must arrive at the same numbers.
        EXPECT_EQ(batchData.at(0, i), shown.at(0, i));
        EXPECT_EQ(batchData.at(1, i), shown.at(1, i));
    }
    EXPECT_EQ(batchKS.XLow(), w->KS().XLow());
    EXPECT_EQ(batchKS.XHigh(), w->KS().XHigh());
}

}  // namespace
}  // namespace lumivex
