// "lumivex-cli stats" end to end, through the built programs: a small
// project written here and the demo database.
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "data/period_statistics.h"
#include "support/chn_fixture.h"
#include "support/program_run.h"

namespace lumivex {
namespace {

using testing::ProgramRun;

// A project with a mean channel 1 (limits 30 and 40) whose minute m of 15
// March 2024 holds m + 1 (minutes 0..59 only) and a listed channel 2 without
// files.
class StatsCli : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        QFile ini(m_dir.filePath(QStringLiteral("ZEK.ini")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        // The KGW1 line gives channel 1 its two limits, 30.5 and 40, which the program prints as
        // limit1 and limit2 unless options replace them.
        ini.write(
            "PROJEKTNAME=Probe\r\nDATAFOLDER=Daten\r\n"
            "CHAN1|Staub|ug|0|0|0|0|0|0|1|0|0|S\r\n"
            "CHAN2|Feuchte|%|0|0|0|0|0|0|1|0|0|F\r\n"
            "KGW1|30.5|40\r\n");
        ini.close();
        // 31 + 29 + 14 whole days precede 15 March 2024, and the file counts its minutes from the
        // start of the year.
        const qint64 first = 74 * 1440;
        ASSERT_TRUE(testing::writeChnWith(
            m_dir.filePath(QStringLiteral("Daten/Kanal01_2024.chn")), first + 60,
            [&](qint64 m) { return m >= first ? static_cast<double>(m - first + 1) : 0.0; }));
    }
    // The period is fixed at 80 minutes, of which only the first 60 have data. The interval
    // therefore decides the count: 15 minutes give six intervals, the last a part one, and 10
    // minutes give eight.
    QStringList args(const QString& chan, const QString& interval, const QStringList& more = {}) const {
        return QStringList{QStringLiteral("stats"),
                           QStringLiteral("--config"),
                           m_dir.filePath(QStringLiteral("ZEK.ini")),
                           QStringLiteral("--chan"),
                           chan,
                           QStringLiteral("--from"),
                           QStringLiteral("2024-03-15 00:00"),
                           QStringLiteral("--to"),
                           QStringLiteral("2024-03-15 01:20"),
                           QStringLiteral("--interval"),
                           interval} +
               more;
    }
    QTemporaryDir m_dir;
};

// The four means are 8, 23, 38 and 53, with the sum 122 and the mean 30.5. Capture goes by
// minutes, 60 of 80, not by intervals, 4 of 6. The median is the second of the four values, 23,
// and not the middle between 23 and 38; the high percentiles all fall on the fourth. Over 30.5 are
// 38 and 53, over 40 only 53. The period holds no whole day, so the daily figures are 0 or
// 99999900, the mark for no value.
TEST_F(StatsCli, OneKeyAndValueLineEachInAnyLocale) {
    // Quarter hours of 1..60, then two quarters without value.
    const QString want = QStringLiteral(
        "intervals\t6\n"
        "intervals_with_value\t4\n"
        "capture_percent\t75\n"
        "mean\t30.5\n"
        "min\t8\n"
        "min_time\t2024-03-15T00:00\n"
        "max\t53\n"
        "max_time\t2024-03-15T00:45\n"
        "median\t23\n"
        "p90\t53\n"
        "p95\t53\n"
        "p98\t53\n"
        "p99\t53\n"
        "sum\t122\n"
        "days\t0\n"
        "days_counted\t0\n"
        "max_daily_mean\t99999900\n"
        "max_daily_mean_day\t99999900\n"
        "limit1\t30.5\n"
        "limit2\t40\n"
        "intervals_over_limit1\t2\n"
        "intervals_over_limit2\t1\n"
        "days_over_limit1\t0\n"
        "days_over_limit2\t0\n");
    // The German run must give the same bytes: the statistics keep the decimal point, unlike the
    // rows of "list", which follow the user's locale.
    for (const char* lang : {"C.UTF-8", "de_DE.UTF-8"}) {
        SCOPED_TRACE(lang);
        const ProgramRun r =
            testing::runProgram(QStringLiteral("lumivex-cli"),
                                args(QStringLiteral("1"), QStringLiteral("15")), QString::fromLatin1(lang));
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        EXPECT_EQ(r.out, want);
        EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
    }
}

TEST_F(StatsCli, OptionsReplaceLimitsAndCapture) {
    struct Row {
        const char* name;
        QStringList more;
        const char* wantLine;
    };
    // With limit 8 the count is 3, from 23, 38 and 53: the interval whose mean is exactly 8 is not
    // over the limit. A limit of 0 switches the limit off, so its count becomes 99999900 and not
    // 0. The fraction 22.75 is read with a point although the run is German.
    const std::vector<Row> rows = {
        {"limit1_replaced", {QStringLiteral("--limit1"), QStringLiteral("8")}, "intervals_over_limit1\t3\n"},
        {"limit_zero_is_none",
         {QStringLiteral("--limit2"), QStringLiteral("0")},
         "intervals_over_limit2\t99999900\n"},
        {"fraction_limit", {QStringLiteral("--limit1"), QStringLiteral("22.75")}, "limit1\t22.75\n"},
        {"capture_changes_nothing_without_days",
         {QStringLiteral("--capture"), QStringLiteral("10")},
         "days_counted\t0\n"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const ProgramRun r = testing::runProgram(QStringLiteral("lumivex-cli"),
                                                 args(QStringLiteral("1"), QStringLiteral("15"), row.more),
                                                 QStringLiteral("de_DE.UTF-8"));
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        // The wanted text includes the line end, so a count of 3 cannot match the start of a
        // longer number such as 30.
        EXPECT_TRUE(r.out.contains(QLatin1String(row.wantLine))) << r.out.toStdString();
    }
}

// A missing yearly file is not a failure for "stats": it exits with 0, prints the full set of
// figures and leaves a one-line note on the error output. The 80 minutes in tens still count as
// eight intervals, none with a value.
TEST_F(StatsCli, ChannelWithoutFileGivesTheStatisticsOfNoData) {
    const ProgramRun r =
        testing::runProgram(QStringLiteral("lumivex-cli"), args(QStringLiteral("2"), QStringLiteral("10")));
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.startsWith(
        QStringLiteral("intervals\t8\nintervals_with_value\t0\ncapture_percent\t0\nmean\t99999900\n")))
        << r.out.toStdString();
    // Every figure is printed even without data, one line each, so the count has to follow
    // kStatisticsFigures when a figure is added.
    EXPECT_EQ(r.out.count(QLatin1Char('\n')), static_cast<qsizetype>(kStatisticsFigures.size()));
    EXPECT_EQ(r.err.count(QLatin1Char('\n')), 1);
    EXPECT_TRUE(r.err.contains(QLatin1String("Kanal02_2024.chn"))) << r.err.toStdString();
}

TEST_F(StatsCli, BadOptionsAreRefusedWithOneLine) {
    struct Row {
        const char* name;
        QStringList more;
        const char* mentions;
    };
    // The numbers 101 and -1 are readable but lie outside the 0 to 100 of a percentage. "--limit3"
    // shows that an unknown option is refused and not ignored.
    const std::vector<Row> rows = {
        {"limit_no_number", {QStringLiteral("--limit1"), QStringLiteral("viel")}, "--limit1"},
        {"capture_above_100", {QStringLiteral("--capture"), QStringLiteral("101")}, "--capture"},
        {"capture_negative", {QStringLiteral("--capture"), QStringLiteral("-1")}, "--capture"},
        {"unknown_option", {QStringLiteral("--limit3"), QStringLiteral("1")}, "--limit3"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const ProgramRun r = testing::runProgram(QStringLiteral("lumivex-cli"),
                                                 args(QStringLiteral("1"), QStringLiteral("15"), row.more));
        EXPECT_EQ(r.exitCode, 2);
        // Options are checked before any figure is printed, so a refused call leaves the standard
        // output empty.
        EXPECT_TRUE(r.out.isEmpty());
        EXPECT_EQ(r.err.count(QLatin1Char('\n')), 1) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(QLatin1String(row.mentions))) << r.err.toStdString();
    }
}

TEST(StatsCliDemo, DustChannelOfTheDemoProjectAndStation) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const ProgramRun demo =
        testing::runProgram(QStringLiteral("lumivex-demo"),
                            {dir.path(), QStringLiteral("--today"), QStringLiteral("2024-03-15")});
    ASSERT_EQ(demo.exitCode, 0) << demo.err.toStdString();
    struct Row {
        const char* name;
        QStringList where;
        const char* chan;
    };
    // The rows differ in where the data comes from: "--project" with a project folder or
    // "--config" with a station's configuration. The rest of the call is the same for all.
    const std::vector<Row> rows = {
        {"project_dust", {QStringLiteral("--project"), dir.filePath(QStringLiteral("Data/Nordhafen"))}, "7"},
        {"project_wind_direction",
         {QStringLiteral("--project"), dir.filePath(QStringLiteral("Data/Nordhafen"))},
         "8"},
        {"station", {QStringLiteral("--config"), dir.filePath(QStringLiteral("Station/WELKAN.CFG"))}, "0"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const ProgramRun r = testing::runProgram(
            QStringLiteral("lumivex-cli"),
            QStringList{QStringLiteral("stats")} + row.where +
                QStringList{QStringLiteral("--chan"), QLatin1String(row.chan), QStringLiteral("--from"),
                            QStringLiteral("2024-03-01"), QStringLiteral("--to"),
                            QStringLiteral("2024-03-11"), QStringLiteral("--interval"), QStringLiteral("60")},
            QStringLiteral("de_DE.UTF-8"));
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        const QStringList lines = r.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // Has to hold before the fixed positions 0, 3 and 14 are read below; they follow the order
        // of the printed figures.
        ASSERT_EQ(lines.size(), static_cast<qsizetype>(kStatisticsFigures.size()));
        // From 1 to 11 March, with the end day excluded, are ten days of 24 hours: 240 intervals.
        EXPECT_EQ(lines[0], QStringLiteral("intervals\t240"));
        EXPECT_EQ(lines[14], QStringLiteral("days\t10"));
        // Demo data has values on most minutes: a real mean, no comma anywhere.
        const double mean = lines[3].section(QLatin1Char('\t'), 1).toDouble();
        EXPECT_GT(mean, 0);
        // 99999900 in place of the mean would say that no interval had a value.
        EXPECT_LT(mean, 99999900);
        EXPECT_FALSE(r.out.contains(QLatin1Char(',')));
    }
}

}  // namespace
}  // namespace lumivex
