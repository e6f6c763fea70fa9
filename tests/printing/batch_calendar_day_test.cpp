#include <gtest/gtest.h>
#include <QLocale>
#include <QTemporaryDir>

#include "config/program_data.h"
#include "diagram/polar_sys.h"
#include "printing/print_commands.h"
#include "series/series_appliers.h"
#include "support/chn_fixture.h"
#include "util/day_number.h"
#include "util/diag_data.h"

using namespace lumivex;

namespace {

// Minute values whose calendar-day means are known: the hour of the day
// (0 .. 23) on top of a level that changes from day to day, so that a
// 24-hour window starting at any other time than 00:00 gives another mean.
double valueAt(qint64 minuteOfYear) {
    const qint64 day = minuteOfYear / 1440;
    return 20.0 + 5.0 * double(day % 3) + double((minuteOfYear % 1440) / 60);
}
double calendarDayMean(int year, int month, int day) {
    const qint64 d = dayNumberOf(year, month, day) - dayNumberOf(year, 1, 1);
    return 20.0 + 5.0 * double(d % 3) + 11.5;
}

class BatchCalendarDays : public ::testing::Test {
protected:
    void SetUp() override {
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        ASSERT_TRUE(m_dir.isValid());
        pd.ConfType = 1;
        pd.ConfFolder = m_dir.path() + QStringLiteral("/");
        pd.DataFolder = QStringLiteral("Daten\\");
        pd.HeadText = QStringLiteral("Nordhafen");
        pd.IniChan.resize(2);
        pd.ChanCount = 1;
        ChanDef& c = pd.IniChan[1];
        c.Name = QStringLiteral("PM10");
        c.ShortName = QStringLiteral("PM10");
        c.Unit = QStringLiteral("µg/m³");
        c.AggMode = 1;
        ASSERT_TRUE(lumivex::testing::writeChnWith(m_dir.path() + QStringLiteral("/Daten/Kanal01_2026.chn"),
                                                   365LL * 1440, valueAt));
    }
    void TearDown() override { QLocale::setDefault(QLocale::c()); }

    // Prints row 0 (channel 1) alone at the given interval item over the
    // period; KS then holds that row's diagram.
    void printRow0(int intervalItem, double start, double end) {
        PrintChannelArray channels{};
        channels[0] = 1;
        std::vector<BatchRowState> rows = PresetBatchRows(pd, channels, QLocale());
        for (size_t i = 1; i < rows.size(); ++i) rows[i].chKanal = false;
        rows[0].selInterval = intervalItem;
        SeriesEnv env{pd, KS, nullptr};
        const BatchPrintResult res = BatchPrintTo(env, channels, rows, start, end, QLocale(),
                                                  PrintTarget::pdf(m_dir.filePath("batch.pdf")));
        ASSERT_TRUE(res.job.ok());
        ASSERT_EQ(res.run.outcome, BatchRunOutcome::Done);
    }

    QTemporaryDir m_dir;
    ProgramData pd;
    DiagData data;
    PolarSys KS{data};
};

}  // namespace

// The window's period starts at 17:18; a "1 Tag" row averages the calendar
// days 11., 12. and 13.12.2026, as the main window does at "1 Tag", and not
// the 24 hours from 17:18 to 17:18.
TEST_F(BatchCalendarDays, DayRowAveragesCalendarDaysFromAnOddStartTime) {
    const double start = double(dayNumberOf(2026, 12, 11)) + (17 * 60 + 18) / 1440.0;
    const double end = double(dayNumberOf(2026, 12, 14)) + (17 * 60 + 18) / 1440.0;
    printRow0(5, start, end);
    ASSERT_EQ(KS.mDataCount(), 3);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(data.at(0, size_t(i)), double(dayNumberOf(2026, 12, 11 + i)));
        EXPECT_NEAR(data.at(1, size_t(i)), calendarDayMean(2026, 12, 11 + i), 1e-9);
    }
    EXPECT_EQ(KS.XLow(), double(dayNumberOf(2026, 12, 11)));
    EXPECT_EQ(KS.XHigh(), double(dayNumberOf(2026, 12, 14)));
}

// At "1 Minute" the grid is every minute: the row keeps the odd start.
TEST_F(BatchCalendarDays, MinuteRowKeepsThePeriodAsGiven) {
    const double start = double(dayNumberOf(2026, 12, 11)) + (17 * 60 + 18) / 1440.0;
    printRow0(0, start, start + 10 / 1440.0);
    ASSERT_EQ(KS.mDataCount(), 10);
    EXPECT_NEAR(data.at(0, 0), start, 1e-9);
    EXPECT_NEAR(data.at(1, 0),
                valueAt((dayNumberOf(2026, 12, 11) - dayNumberOf(2026, 1, 1)) * 1440 + 17 * 60 + 18), 1e-9);
}
