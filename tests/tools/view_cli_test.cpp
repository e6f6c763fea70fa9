// "lumivex-cli profile", "calendar" and "capture" end to end, through the
// built program, on a small leap-year project written here.
#include <gtest/gtest.h>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "support/chn_fixture.h"
#include "support/print_support.h"
#include "support/program_run.h"

namespace lumivex {
namespace {

using testing::ProgramRun;

// Channel 1 (mean, limits 50 and 40): 45 all of 28 February 2024 (a
// Wednesday), 55 in the first 1080 minutes of the leap day (exactly 75 %),
// 30 in the first 1079 minutes of 1 March (one minute short). Channel 2
// (sum): 0.5 every minute of 28 February. Channel 3 is listed and has no
// file.
class ViewCli : public ::testing::Test {
protected:
    // Builds the project afresh for each test: first the ini with three channels, then one file of
    // minute values for channel 1 and one for channel 2. A failed ASSERT here keeps the test body
    // from running on a half-written project.
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        QFile ini(m_dir.filePath(QStringLiteral("ZEK.ini")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(
            "PROJEKTNAME=Probe\r\nDATAFOLDER=Daten\r\n"
            "CHAN1|Staub|ug|0|0|0|0|0|0|1|0|0|S\r\n"
            "CHAN2|Regen|mm|0|0|0|0|0|0|0|0|0|R\r\n"
            "CHAN3|Feuchte|%|0|0|0|0|0|0|1|0|0|F\r\n"
            "KGW1|50|40\r\n");
        // Closing writes out what QFile still buffers; the programs under test are separate
        // processes and read the ini from disk.
        ini.close();
        // Minute of the year at which 28 February begins: 31 days of January and 27 of February,
        // 58 * 1440 = 83520. Both files run three days further, to the end of 1 March, because
        // 2024 has a 29 February in between.
        const qint64 feb28 = (31 + 27) * 1440;
        ASSERT_TRUE(testing::writeChnWith(
            m_dir.filePath(QStringLiteral("Daten/Kanal01_2024.chn")), feb28 + 3 * 1440, [&](qint64 m) {
                const qint64 day = (m - feb28) / 1440, minute = (m - feb28) % 1440;
                // This test has to come before the one for day 0. Integer division rounds toward
                // zero, so the minutes of 27 February (m - feb28 from -1439 to -1) also give day 0
                // and would otherwise be filled with 45. A value of 0.0 stands for a minute
                // without data: the tests below expect a mean of 55 for the leap day, not one
                // lowered by its 360 zeros.
                if (m < feb28) return 0.0;
                if (day == 0) return 45.0;
                if (day == 1) return minute < 1080 ? 55.0 : 0.0;
                // 1079 of 1440 minutes are 74.93 %, just under the 75 % that the leap day meets
                // exactly; the two days together pin the threshold from both sides.
                return minute < 1079 ? 30.0 : 0.0;
            }));
        ASSERT_TRUE(
            testing::writeChnWith(m_dir.filePath(QStringLiteral("Daten/Kanal02_2024.chn")), feb28 + 3 * 1440,
                                  [&](qint64 m) { return m >= feb28 && m < feb28 + 1440 ? 0.5 : 0.0; }));
    }
    QStringList config() const {
        return {QStringLiteral("--config"), m_dir.filePath(QStringLiteral("ZEK.ini"))};
    }
    // The end is exclusive: from 2024-02-28 to 2024-02-29 is one day. A test that wants 1 March
    // must therefore pass 2 March as its end.
    QStringList period(const char* from, const char* to) const {
        return {QStringLiteral("--from"), QLatin1String(from), QStringLiteral("--to"), QLatin1String(to)};
    }
    // The same output under both locales, exit 0, nothing on stderr.
    QString runInBothLocales(const QStringList& args) {
        // Stays null until the first locale has run, which is how the loop tells the run to
        // remember from the run to compare. The German locale has a decimal comma, so a number
        // formatted by locale would show up as a difference.
        QString first;
        for (const char* lang : {"C.UTF-8", "de_DE.UTF-8"}) {
            SCOPED_TRACE(lang);
            const ProgramRun r =
                testing::runProgram(QStringLiteral("lumivex-cli"), args, QString::fromLatin1(lang));
            // EXPECT and not ASSERT: a fatal assertion returns without a value, which does not
            // compile in a function that returns a QString.
            EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
            EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
            if (first.isNull())
                first = r.out;
            else
                EXPECT_EQ(r.out, first);
        }
        return first;
    }
    // GoogleTest creates a new fixture object for each test, so no test sees the files of another;
    // the folder and all that was written into it go with the object.
    QTemporaryDir m_dir;
};

TEST_F(ViewCli, CalendarTableAtTheCaptureThresholdAndTheLeapDay) {
    const QString out =
        runInBothLocales(QStringList{QStringLiteral("calendar")} + config() +
                         QStringList{QStringLiteral("--chan"), QStringLiteral("1")} +
                         period("2024-02-28", "2024-03-02") + QStringList{QStringLiteral("--header")});
    // 45 lies over the second limit (40) only, 55 over both. The leap day counts with exactly 75 %
    // of its minutes, so the threshold is inclusive; 1 March misses it by one minute and gets the
    // no-value number 99999900 with counted 0.
    EXPECT_EQ(out, QStringLiteral("date\tdaily_value\tcounted\tover1\tover2\n"
                                  "2024-02-28\t45\t1\t0\t1\n"
                                  "2024-02-29\t55\t1\t1\t1\n"
                                  "2024-03-01\t99999900\t0\t0\t0\n"));
}

TEST_F(ViewCli, CalendarOfASumChannelHasTheDaySum) {
    const QString out = runInBothLocales(QStringList{QStringLiteral("calendar")} + config() +
                                         QStringList{QStringLiteral("--chan"), QStringLiteral("2")} +
                                         period("2024-02-28", "2024-02-29"));
    // 1440 minutes of 0.5 add up to 720; a mean would give 0.5. The ini sets limits for channel 1
    // alone, so both limit columns stay 0 in spite of the large value.
    EXPECT_EQ(out, QStringLiteral("2024-02-28\t720\t1\t0\t0\n"));
}

TEST_F(ViewCli, ProfileClassesByHourWeekdayAndMonth) {
    struct Row {
        const char* by;
        std::vector<QString> lines;  // the lines that must be there
        int lineCount;
    };
    // The classes are filled from hourly values: 24 of 45 on Wednesday and 18 of 55 on Thursday,
    // whose data end at minute 1080, which is 18:00. Hours 0 to 17 thus hold two values with mean
    // 50, hours 18 to 23 only the 45. For the month, (24 * 45 + 18 * 55) / 42 = 49.2857. Hours and
    // weekdays are listed in full even when empty, months only as far as the period reaches.
    const std::vector<Row> rows = {
        {"hour",
         {QStringLiteral("0\t2\t50\t45\t55\t45\t55"), QStringLiteral("17\t2\t50\t45\t55\t45\t55"),
          QStringLiteral("18\t1\t45\t45\t45\t45\t45")},
         24},
        {"weekday",
         {QStringLiteral("1\t0\t99999900\t99999900\t99999900\t99999900\t99999900"),
          QStringLiteral("3\t24\t45\t45\t45\t45\t45"), QStringLiteral("4\t18\t55\t55\t55\t55\t55")},
         7},
        // The period ends at midnight of 1 March: February alone.
        {"month", {QStringLiteral("2\t42\t49.285714285714285\t45\t55\t45\t55")}, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.by);
        const QString out = runInBothLocales(QStringList{QStringLiteral("profile")} + config() +
                                             QStringList{QStringLiteral("--chan"), QStringLiteral("1"),
                                                         QStringLiteral("--interval"), QStringLiteral("60"),
                                                         QStringLiteral("--by"), QLatin1String(row.by)} +
                                             period("2024-02-28", "2024-03-01"));
        // Without skipping empty parts the newline at the end would count as one more line.
        const QStringList lines = out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        EXPECT_EQ(lines.size(), row.lineCount);
        for (const QString& want : row.lines)
            EXPECT_TRUE(lines.contains(want)) << want.toStdString() << "\n" << out.toStdString();
    }
}

// The yearly file exists and covers these days, but holds only zeros there. That is a success with
// empty classes, unlike a missing file, which makes the profile fail. The period is seven days
// long, so every weekday occurs once.
TEST_F(ViewCli, ProfileOfAPeriodWithoutDataHasCountsOfZero) {
    const QString out = runInBothLocales(QStringList{QStringLiteral("profile")} + config() +
                                         QStringList{QStringLiteral("--chan"), QStringLiteral("1"),
                                                     QStringLiteral("--by"), QStringLiteral("weekday")} +
                                         period("2024-01-08", "2024-01-15"));
    const QStringList lines = out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 7);
    // The second column is the number of values in the class.
    for (const QString& l : lines)
        EXPECT_EQ(l.section(QLatin1Char('\t'), 1, 1), QStringLiteral("0")) << l.toStdString();
}

// No channel is named, so the table covers all three channels of the ini, including the one
// without a file, which gets 0 and no message.
TEST_F(ViewCli, CaptureByDayAndMonthForEveryChannel) {
    const QString days = runInBothLocales(QStringList{QStringLiteral("capture")} + config() +
                                          period("2024-02-28", "2024-03-02") +
                                          QStringList{QStringLiteral("--by"), QStringLiteral("day")});
    const QStringList lines = days.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Three channels with three days and a total line each. It must be fatal, since lines[11] is
    // read below.
    ASSERT_EQ(lines.size(), 3 * 4);
    // The total is taken over all minutes of the period: (1440 + 1080 + 1079) / 4320 = 83.31 %.
    EXPECT_EQ(lines.mid(0, 4),
              (QStringList{QStringLiteral("1\t2024-02-28\t100"), QStringLiteral("1\t2024-02-29\t75"),
                           QStringLiteral("1\t2024-03-01\t74.930555555555557"),
                           QStringLiteral("1\ttotal\t83.31018518518519")}));
    EXPECT_EQ(lines[11], QStringLiteral("3\ttotal\t0"));
    const QString months = runInBothLocales(QStringList{QStringLiteral("capture")} + config() +
                                            period("2024-02-01", "2024-03-02") +
                                            QStringList{QStringLiteral("--by"), QStringLiteral("month")});
    EXPECT_TRUE(months.startsWith(QStringLiteral("1\t2024-02\t")));
    // March reaches into the period with a single day, and the share is 1079 of that day's 1440
    // minutes, not of the whole month. The newlines around the text make it match a complete line.
    EXPECT_TRUE(months.contains(QStringLiteral("\n1\t2024-03\t74.930555555555557\n")));
}

TEST_F(ViewCli, BadOptionsAndLongPeriods) {
    struct Row {
        const char* name;
        QStringList args;
        int exitCode;
    };
    const QStringList chan1{QStringLiteral("--chan"), QStringLiteral("1")};
    // Ten years are the longest period allowed without --force: ending on 2024-01-01 passes, one
    // day more is refused.
    const std::vector<Row> rows = {
        {"profile_by_year",
         QStringList{QStringLiteral("profile")} + config() + chan1 + period("2024-02-28", "2024-03-01") +
             QStringList{QStringLiteral("--by"), QStringLiteral("year")},
         2},
        {"calendar_longer_than_ten_years",
         QStringList{QStringLiteral("calendar")} + config() + chan1 + period("2014-01-01", "2024-01-02"), 2},
        {"calendar_ten_years_exactly",
         QStringList{QStringLiteral("calendar")} + config() + chan1 + period("2014-01-01", "2024-01-01"), 0},
        {"calendar_long_with_force",
         QStringList{QStringLiteral("calendar")} + config() + chan1 + period("2014-01-01", "2024-01-02") +
             QStringList{QStringLiteral("--force")},
         0},
        {"capture_longer_than_ten_years",
         QStringList{QStringLiteral("capture")} + config() + period("2014-01-01", "2024-01-02"), 2},
        {"calendar_out_of_unknown_kind",
         QStringList{QStringLiteral("calendar")} + config() + chan1 + period("2024-02-28", "2024-03-01") +
             QStringList{QStringLiteral("--out"), m_dir.filePath(QStringLiteral("k.txt"))},
         2},
        {"capture_without_period", QStringList{QStringLiteral("capture")} + config(), 2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const ProgramRun r = testing::runProgram(QStringLiteral("lumivex-cli"), row.args);
        EXPECT_EQ(r.exitCode, row.exitCode) << r.err.toStdString();
        // Only refusals are held to one line. The long calendars that succeed span years without a
        // data file, and the calendar reports those on stderr.
        if (row.exitCode == 2) EXPECT_EQ(r.err.count(QLatin1Char('\n')), 1) << r.err.toStdString();
    }
}

TEST_F(ViewCli, ViewsDrawPicturesAndPdfs) {
    const QStringList chan1{QStringLiteral("--chan"), QStringLiteral("1")};
    struct Row {
        const char* file;
        QStringList args;
    };
    // The ending of the file name selects picture or PDF; the same command is used for both.
    const std::vector<Row> rows = {
        {"kalender.png", QStringList{QStringLiteral("calendar")} + chan1},
        {"kalender.pdf", QStringList{QStringLiteral("calendar")} + chan1},
        {"tagesgang.pdf", QStringList{QStringLiteral("profile")} + chan1},
        {"tagesgang.png", QStringList{QStringLiteral("profile"), QStringLiteral("--wide")} + chan1},
        {"erfassung.pdf", QStringList{QStringLiteral("capture")}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.file);
        const QString file = m_dir.filePath(QLatin1String(row.file));
        const ProgramRun r = testing::runProgram(QStringLiteral("lumivex-cli"),
                                                 row.args + config() + period("2024-02-01", "2024-04-01") +
                                                     QStringList{QStringLiteral("--out"), file});
        // Fatal, because the text check after the loop reads the kalender.pdf written here.
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        const QByteArray bytes = testing::readBytes(file);
        EXPECT_GT(bytes.size(), 1000);
        // Both formats are recognised by their first bytes. The hex escape ends at the P, which is
        // no hex digit.
        EXPECT_TRUE(bytes.startsWith(file.endsWith(QLatin1String(".pdf")) ? "%PDF" : "\x89PNG"));
    }
    // The month names are German under any locale, as the window texts.
    const QString text = testing::pdfText(m_dir.filePath(QStringLiteral("kalender.pdf")));
    // The period runs from 1 February to 1 April, exclusive, so the calendar shows exactly these
    // two months.
    EXPECT_TRUE(text.contains(QStringLiteral("Februar 2024"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("März 2024"))) << text.toStdString();
    // A folder that does not exist: one line naming the file, exit 1.
    const ProgramRun r = testing::runProgram(
        QStringLiteral("lumivex-cli"),
        QStringList{QStringLiteral("capture")} + config() + period("2024-02-01", "2024-04-01") +
            QStringList{QStringLiteral("--out"), m_dir.filePath(QStringLiteral("fehlt/e.png"))});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("fehlt/e.png"))) << r.err.toStdString();
}

// A project's views say a missing yearly file: the profile refuses the
// period, the calendar draws one of no data and says why. A station's
// missing day files are days without records: both draw, and say nothing.
TEST_F(ViewCli, MissingDataFilesAreSaidForAProjectNotForAStation) {
    const ProgramRun demo = testing::runProgram(
        QStringLiteral("lumivex-demo"),
        {m_dir.filePath(QStringLiteral("demo")), QStringLiteral("--today"), QStringLiteral("2024-03-15")});
    ASSERT_EQ(demo.exitCode, 0) << demo.err.toStdString();
    // Channel 3 is the one listed in the ini without a file.
    const QStringList project = config() + QStringList{QStringLiteral("--chan"), QStringLiteral("3")};
    const QStringList station{QStringLiteral("--config"),
                              m_dir.filePath(QStringLiteral("demo/Station/WELKAN.CFG")),
                              QStringLiteral("--chan"), QStringLiteral("0")};
    struct Row {
        const char* name;
        const char* command;
        QStringList where;
        int exitCode;
        const char* said;  // nullptr: nothing on stderr
    };
    // The period lies within 2024, so a single yearly file is concerned and the profile's message
    // can be checked by its name.
    const std::vector<Row> rows = {
        {"project profile", "profile", project, 1, "Kanal03_2024.chn"},
        {"project calendar", "calendar", project, 0, "no data file of channel 3"},
        {"station profile", "profile", station, 0, nullptr},
        {"station calendar", "calendar", station, 0, nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The locale is fixed because the text searched for in the calendar's message is English.
        const ProgramRun r = testing::runProgram(
            QStringLiteral("lumivex-cli"),
            QStringList{QLatin1String(row.command)} + row.where + period("2024-02-26", "2024-03-04"),
            QStringLiteral("C.UTF-8"));
        EXPECT_EQ(r.exitCode, row.exitCode) << r.err.toStdString();
        if (row.said)
            EXPECT_TRUE(r.err.contains(QLatin1String(row.said))) << r.err.toStdString();
        else
            EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
        // Output is required as well, so that a station run which is silent on stderr cannot pass
        // by producing nothing at all.
        if (row.exitCode == 0) EXPECT_FALSE(r.out.isEmpty());
    }
}

}  // namespace
}  // namespace lumivex
