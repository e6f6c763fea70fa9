// "lumivex-cli series" and "lumivex-cli list" end to end, through the built
// programs: a small project written here and the demo station.
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "support/chn_fixture.h"
#include "support/program_run.h"
#include "util/day_number.h"

namespace lumivex {
namespace {

using CliRun = testing::ProgramRun;

// The programs run in the C locale unless a test names another.
CliRun runProgram(const QString& program, const QStringList& args,
                  const QString& lang = QStringLiteral("C.UTF-8")) {
    return testing::runProgram(program, args, lang);
}

// A project with a mean channel 1 whose minute m of 15 March 2024 holds
// m + 1 (minutes 0..59 only) and a listed channel 2 without files.
class SeriesCli : public ::testing::Test {
protected:
    // Each test gets a new directory with its own project, so a test may write further yearly
    // files without affecting the others.
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        QFile ini(m_dir.filePath(QStringLiteral("ZEK.ini")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        // DATAFOLDER is relative to the folder of ZEK.ini, which is why the yearly file below goes
        // to "Daten" beside it. The file name carries the channel number and the year.
        ini.write(
            "PROJEKTNAME=Probe\r\nDATAFOLDER=Daten\r\n"
            "CHAN1|Temperatur|C|0|0|0|0|0|0|1|0|0|T\r\n"
            "CHAN2|Feuchte|%|0|0|0|0|0|0|1|0|0|F\r\n");
        ini.close();
        // 74 is the number of whole days before 15 March in a leap year: 31 + 29 + 14. Minutes are
        // counted from the start of the year, so the day begins at minute 106560.
        const qint64 first = 74 * 1440;  // 15 March 2024 00:00
        // The file ends after minute 106619, that is at 01:00. Minute 106560 gets 1 and minute
        // 106619 gets 60; the minutes before 15 March are filled with 0.
        ASSERT_TRUE(testing::writeChnWith(
            m_dir.filePath(QStringLiteral("Daten/Kanal01_2024.chn")), first + 60,
            [&](qint64 m) { return m >= first ? static_cast<double>(m - first + 1) : 0.0; }));
    }
    // The order is relied on: "--chan" stands at index 3 and its value at index 4, and the bad
    // request test removes them by position. Options for a single test are appended by the caller.
    QStringList args(const QString& command, const QString& from, const QString& to, const QString& interval,
                     const QString& chan = QStringLiteral("1")) const {
        return {command,
                QStringLiteral("--config"),
                m_dir.filePath(QStringLiteral("ZEK.ini")),
                QStringLiteral("--chan"),
                chan,
                QStringLiteral("--from"),
                from,
                QStringLiteral("--to"),
                to,
                QStringLiteral("--interval"),
                interval};
    }
    QTemporaryDir m_dir;
};

TEST_F(SeriesCli, SeriesPrintsTheDiagramColumns) {
    QStringList a = args(QStringLiteral("series"), QStringLiteral("2024-03-15 00:00"),
                         QStringLiteral("2024-03-15 01:20"), QStringLiteral("15"));
    a << QStringLiteral("--header");
    const CliRun r = runProgram(QStringLiteral("lumivex-cli"), a);
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const double day = static_cast<double>(dayNumberOf(2024, 3, 15));
    QString want = QStringLiteral("time\tiso\ty1\ty2\n");
    // Means of 1..15, 16..30, 31..45, 46..60, then one gap column.
    const double means[] = {8, 23, 38, 53, 99999900};
    // The step is added as a fraction of a day in double arithmetic, and %.17g shows every bit of
    // the result, so even a rounding difference fails the comparison. For i = 4 the label is 60 /
    // 60 and 60 % 60, 01:00. The 80 minutes hold five whole quarters; the part interval from 01:15
    // gives no column. 99999900 stands for no value, and y2 holds it throughout.
    for (int i = 0; i < 5; ++i)
        want += QString::asprintf("%.17g\t2024-03-15T%02d:%02d\t%.17g\t99999900\n", day + i * (15 / 1440.0),
                                  i * 15 / 60, i * 15 % 60, means[i]);
    EXPECT_EQ(r.out, want);
}

TEST_F(SeriesCli, ListPrintsTheRowsInTheUsersLocale) {
    QStringList a = args(QStringLiteral("list"), QStringLiteral("2024-03-15 00:00"),
                         QStringLiteral("2024-03-15 01:00"), QStringLiteral("60"));
    a << QStringLiteral("--header");
    // One hour of 1..60 has the mean 30.5, written with a decimal comma in German. The end 01:00
    // is not part of the period, so there is a single row.
    const CliRun de = runProgram(QStringLiteral("lumivex-cli"), a, QStringLiteral("de_DE.UTF-8"));
    ASSERT_EQ(de.exitCode, 0) << de.err.toStdString();
    EXPECT_EQ(de.out, QStringLiteral("Uhrzeit\tTemperatur [C]\n15.03.2024 00:00\t30,5\n"));
    // The same list in US English, in single minutes and without "--header": the date changes its
    // form and the heading line is gone. Minutes 0 and 1 hold 1 and 2; the end 00:02 gives no row.
    const CliRun en = runProgram(QStringLiteral("lumivex-cli"),
                                 args(QStringLiteral("list"), QStringLiteral("2024-03-15 00:00"),
                                      QStringLiteral("2024-03-15 00:02"), QStringLiteral("1")),
                                 QStringLiteral("en_US.UTF-8"));
    ASSERT_EQ(en.exitCode, 0) << en.err.toStdString();
    EXPECT_EQ(en.out, QStringLiteral("3/15/2024 00:00\t1\n3/15/2024 00:01\t2\n"));
}

// A refused request: the command with its period, interval and channel
// (nullptr: no --chan option at all).
struct BadRequestCase {
    const char* name;
    const char* command;
    const char* from;
    const char* to;
    const char* interval;
    const char* chan;
    int exitCode;
    const char* mentions;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// BadRequestCase. Failures then show the row's name in place of its raw bytes.
void PrintTo(const BadRequestCase& row, std::ostream* os) {
    *os << row.name;
}

// Adds the parameter to the existing fixture, so that every row runs against the project written
// by SeriesCli::SetUp.
class SeriesCliBadRequests : public SeriesCli, public ::testing::WithParamInterface<BadRequestCase> {};

TEST_P(SeriesCliBadRequests, AreRefusedWithOneLine) {
    const BadRequestCase& row = GetParam();
    // A null channel is replaced by "1" at first, so that the list has its usual length and the
    // option can be cut out below.
    QStringList a =
        args(QString::fromLatin1(row.command), QString::fromLatin1(row.from), QString::fromLatin1(row.to),
             QString::fromLatin1(row.interval), QString::fromLatin1(row.chan ? row.chan : "1"));
    if (!row.chan) {
        // Removes the option and then its value: after the first removal the value has moved from
        // index 4 to index 3.
        a.removeAt(3);
        a.removeAt(3);
        // Stops the test if args() is ever reordered and the two removals hit something else.
        ASSERT_FALSE(a.contains(QStringLiteral("--chan")));
    }
    const CliRun r = runProgram(QStringLiteral("lumivex-cli"), a);
    EXPECT_EQ(r.exitCode, row.exitCode);
    EXPECT_TRUE(r.out.isEmpty());
    // One newline means exactly one line of message, with no usage text after it.
    EXPECT_EQ(r.err.count(QLatin1Char('\n')), 1) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QLatin1String(row.mentions))) << r.err.toStdString();
}

constexpr const char* kFrom = "2024-03-15 00:00";
constexpr const char* kTo = "2024-03-15 01:00";
// A request that is wrong in itself exits with 2. The last row is a valid request for the listed
// channel 2, whose file does not exist, and exits with 1. The row names become part of the test
// names, so they may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Requests, SeriesCliBadRequests,
    ::testing::Values(
        BadRequestCase{"interval_not_offered", "series", kFrom, kTo, "7", "1", 2, "--interval"},
        BadRequestCase{"time_not_a_time", "list", "15.03.2024", kTo, "10", "1", 2, "--from"},
        BadRequestCase{"impossible_date", "list", kFrom, "2024-02-30 00:00", "10", "1", 2, "--to"},
        BadRequestCase{"channel_missing", "series", kFrom, kTo, "10", nullptr, 2, "--chan"},
        BadRequestCase{"channel_not_listed", "series", kFrom, kTo, "10", "9", 2, "--chan 9"},
        BadRequestCase{"data_file_missing", "list", kFrom, kTo, "10", "2", 1, "Kanal02_2024.chn"}),
    [](const auto& info) { return std::string(info.param.name); });

// Needs no project of its own, so it does without the SeriesCli fixture and works on a freshly
// generated demo station.
TEST(SeriesCliStation, DemoStationListAndDiagram) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const CliRun demo = runProgram(QStringLiteral("lumivex-demo"),
                                   {dir.path(), QStringLiteral("--today"), QStringLiteral("2024-03-15")});
    ASSERT_EQ(demo.exitCode, 0) << demo.err.toStdString();
    const QString cfg = dir.filePath(QStringLiteral("Station/WELKAN.CFG"));
    const CliRun list =
        runProgram(QStringLiteral("lumivex-cli"),
                   {QStringLiteral("list"), QStringLiteral("--config"), cfg, QStringLiteral("--chan"),
                    QStringLiteral("0"), QStringLiteral("--from"), QStringLiteral("2024-03-14 10:00"),
                    QStringLiteral("--to"), QStringLiteral("2024-03-14 10:02"), QStringLiteral("--header")},
                   QStringLiteral("de_DE.UTF-8"));
    ASSERT_EQ(list.exitCode, 0) << list.err.toStdString();
    const QStringList lines = list.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 4) << list.out.toStdString();
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("Uhrzeit\t")));
    // Columns are one more than the tabs. More than two means the time and at least two value
    // columns, and each row must have as many as the header.
    const int columns = lines[0].count(QLatin1Char('\t')) + 1;
    EXPECT_GT(columns, 2);
    for (int i = 1; i <= 3; ++i) {
        EXPECT_TRUE(lines[i].startsWith(QStringLiteral("14.03.2024 10:0%1\t").arg(i - 1)))
            << lines[i].toStdString();
        EXPECT_EQ(lines[i].count(QLatin1Char('\t')) + 1, columns);
    }

    const CliRun series =
        runProgram(QStringLiteral("lumivex-cli"),
                   {QStringLiteral("series"), QStringLiteral("--config"), cfg, QStringLiteral("--chan"),
                    QStringLiteral("0"), QStringLiteral("--from"), QStringLiteral("2024-03-14 10:00"),
                    QStringLiteral("--to"), QStringLiteral("2024-03-14 14:00"), QStringLiteral("--interval"),
                    QStringLiteral("60")});
    ASSERT_EQ(series.exitCode, 0) << series.err.toStdString();
    const QStringList points = series.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(points.size(), 4) << "stamped 10:00 to 13:00; the interval holding the end yields none";
    // Field 1 is the ISO time of the tab-separated columns. Without "--header" the first line is
    // already a point, so line i belongs to hour 10 + i.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(points[i].section(QLatin1Char('\t'), 1, 1), QStringLiteral("2024-03-14T%1:00").arg(10 + i));
}

// A period over New Year: the 2024 file ends with the year, the 2025 file
// holds 7 in every minute.
TEST_F(SeriesCli, AcrossYearsReadsTheNextYearsFileToo) {
    // 2024 has 366 days or 527040 minutes, so the last hour starts at minute 526980, 31 December
    // 23:00.
    const qint64 lastHour = 366 * 1440 - 60;
    // Uses the same path as the file from SetUp, because this test needs 2024 data that runs up to
    // the last minute of the year.
    ASSERT_TRUE(testing::writeChnWith(m_dir.filePath(QStringLiteral("Daten/Kanal01_2024.chn")), 366 * 1440,
                                      [&](qint64 m) { return m >= lastHour ? 5.0 : 0.0; }));
    // 1440 minutes are 1 January alone, enough for a period that ends at 02:00.
    ASSERT_TRUE(testing::writeChnWith(m_dir.filePath(QStringLiteral("Daten/Kanal01_2025.chn")), 1440,
                                      [](qint64) { return 7.0; }));
    const QStringList a = args(QStringLiteral("list"), QStringLiteral("2024-12-31 23:00"),
                               QStringLiteral("2025-01-01 02:00"), QStringLiteral("60"));
    const QString de = QStringLiteral("de_DE.UTF-8");
    // Without the option the list stops at the end of the starting year. That is no error: the
    // exit code stays 0 and only the 23:00 row appears.
    const CliRun off = runProgram(QStringLiteral("lumivex-cli"), a, de);
    ASSERT_EQ(off.exitCode, 0) << off.err.toStdString();
    EXPECT_EQ(off.out, QStringLiteral("31.12.2024 23:00\t5\n"));
    const CliRun on =
        runProgram(QStringLiteral("lumivex-cli"), QStringList(a) << QStringLiteral("--across-years"), de);
    // With the option the same request also gives the two hours of 1 January, read from the 2025
    // file.
    ASSERT_EQ(on.exitCode, 0) << on.err.toStdString();
    EXPECT_EQ(on.out, QStringLiteral("31.12.2024 23:00\t5\n01.01.2025 00:00\t7\n01.01.2025 01:00\t7\n"));
    // A command without a period does not take it.
    const CliRun channels =
        runProgram(QStringLiteral("lumivex-cli"),
                   {QStringLiteral("channels"), QStringLiteral("--config"),
                    m_dir.filePath(QStringLiteral("ZEK.ini")), QStringLiteral("--across-years")});
    EXPECT_EQ(channels.exitCode, 2);
}

}  // namespace
}  // namespace lumivex
