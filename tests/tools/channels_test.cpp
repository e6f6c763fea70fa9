// The demo project database and "lumivex-cli channels" end to end, through
// the built programs.
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "../support/file_fixture.h"
#include "../support/program_run.h"
#include "config/open_project.h"
#include "config/read_cfg.h"
#include "data/channel_file.h"
#include "data/station_file.h"
#include "util/day_number.h"

namespace lumivex {
namespace {

using testing::ProgramRun;
using testing::runProgram;

ProgramRun cli(const QStringList& args) {
    return runProgram(QStringLiteral("lumivex-cli"), args);
}

// One demo database for the suite, its days running up to 15 March 2024.
class DemoDatabase : public ::testing::Test {
protected:
    // Runs once before the suite's first test. The fixed --today keeps the file names and lengths
    // expected below independent of the clock.
    static void SetUpTestSuite() {
        s_dir = new QTemporaryDir;
        ASSERT_TRUE(s_dir->isValid());
        const ProgramRun r =
            runProgram(QStringLiteral("lumivex-demo"),
                       {s_dir->path(), QStringLiteral("--today"), QStringLiteral("2024-03-15")});
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    }
    // Deleting the QTemporaryDir also removes the database from the disk.
    static void TearDownTestSuite() {
        delete s_dir;
        s_dir = nullptr;
    }
    static QString path(const QString& rel) { return s_dir->filePath(rel); }
    // Shared by the tests of this suite, so a test that changed a file here would change what the
    // later ones find; DemoWriter, which deletes one, makes a database of its own.
    static QTemporaryDir* s_dir;
};
QTemporaryDir* DemoDatabase::s_dir = nullptr;

// Data holds at least four folders, yet two count as projects: Archiv has no ini at all, and
// Vorlage has one without a project name (see ini_without_project_name below).
TEST_F(DemoDatabase, HoldsTwoProjectsAmongItsFolders) {
    ProgramData pd;
    ChannelListRecorder list;
    const auto projects = scanProjects(pd, ConfSinks{&list, nullptr, nullptr}, path(QStringLiteral("Data")));
    // Must stop the test on a wrong size, since the next lines index both entries.
    ASSERT_EQ(projects.size(), 2u);
    EXPECT_EQ(projects[0].name, QStringLiteral("Luftmessung Nordhafen"));
    EXPECT_EQ(projects[1].name, QStringLiteral("Staubmessung Südpark")) << "a Windows-1252 ini";
    EXPECT_TRUE(QFileInfo(path(QStringLiteral("Data/Archiv"))).isDir());
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("Data/Archiv/ZEK.ini"))));
    EXPECT_TRUE(QFileInfo::exists(path(QStringLiteral("Data/Vorlage/ZEK.ini"))));
    EXPECT_TRUE(QFileInfo::exists(path(QStringLiteral("faktoren.cfg"))));
}

TEST_F(DemoDatabase, YearlyFilesCoverThePreviousYearAndTheCurrentOneUpToToday) {
    ProgramData pd;
    // The main ini is read first and the project is then opened into the same pd, which the path
    // and factor checks below rely on.
    ASSERT_TRUE(readConf(pd, {}, path(QStringLiteral("ZEK.ini"))).ok());
    ASSERT_TRUE(OpenF(pd, {}, path(QStringLiteral("Data/Nordhafen"))).ok());
    EXPECT_EQ(pd.DataFolder, QStringLiteral("Data\\Nordhafen\\Messwerte\\"))
        << "relative to the database folder";
    EXPECT_EQ(pd.TimeFrom, dayNumberOf(2023, 1, 1, 0));
    EXPECT_EQ(pd.WindFactor, 0.85);
    for (int chan = 1; chan <= 15; ++chan) {
        // A yearly file is 1024 bytes and then 8 bytes for each minute: 365 days give 1024 +
        // 4204800 = 4205824 bytes. Channel 14 is checked too, although the channels command does
        // not list it for this project.
        EXPECT_EQ(FileLength(ChannelFilePath(pd, chan, dayNumberOf(2023, 7, 1, 0))), 1024 + 365 * 1440 * 8)
            << chan;
        // The current year's file ends with today, that day counted in full: 31 + 29 + 15 = 75
        // days, 2024 being a leap year.
        EXPECT_EQ(FileLength(ChannelFilePath(pd, chan, dayNumberOf(2024, 3, 15, 0))), 1024 + 75 * 1440 * 8)
            << chan;
    }
    ProgramData south;
    ASSERT_TRUE(OpenF(south, {}, path(QStringLiteral("Data/Suedpark"))).ok());
    EXPECT_TRUE(FileExists(ChannelFilePath(south, 8, dayNumberOf(2023, 7, 1, 0)))) << "files beside the ini";
    EXPECT_FALSE(FileExists(ChannelFilePath(south, 2, dayNumberOf(2023, 7, 1, 0))));
}

TEST_F(DemoDatabase, ValuesHaveGapsMarkersAndDerivedChannelsMatchTheirSources) {
    ProgramData pd;
    readConf(pd, {}, path(QStringLiteral("ZEK.ini")));
    OpenF(pd, {}, path(QStringLiteral("Data/Nordhafen")));
    const DayNumber t = dayNumberOf(2023, 1, 1, 0);
    const int64_t n = 365 * 1440;
    // Reads all 525600 minutes of 2023 for one channel, so an index into the result is the minute
    // since 1 January 00:00.
    auto year = [&](int chan) { return ReadMinutes(ChannelFilePath(pd, chan, t), kFirstValuePlace, n); };
    const auto v4 = year(4), v5 = year(5), v6 = year(6), v7 = year(7), v8 = year(8), v9 = year(9),
               v15 = year(15);
    auto count = [](const std::vector<double>& v, auto pred) {
        return std::count_if(v.begin(), v.end(), pred);
    };
    // A stored 0.0 means that no value was measured. More than 4320 such minutes must be there,
    // over three days' worth.
    EXPECT_GT(count(v4, [](double x) { return x == 0.0; }), 3 * 1440) << "a long outage and short gaps";
    // 99999900.0 is a marker in place of a reading, which is why the range checks below leave it
    // out.
    EXPECT_GT(count(v4, [](double x) { return x == 99999900.0; }), 0);
    // Since 0.0 already stands for a gap, a measured zero is stored as 1e-300. The comparison is
    // exact, so the value has to come back from the file bit for bit.
    EXPECT_GT(count(v9, [](double x) { return x == 1e-300; }), n / 2) << "rain: mostly measured zeros";
    // A direction lies from 0 up to, but not including, 360; gaps and markers are passed over.
    EXPECT_EQ(count(v8, [](double x) { return x != 0.0 && x != 99999900.0 && (x < 0 || x >= 360); }), 0);
    EXPECT_EQ(count(v4, [](double x) { return x != 99999900.0 && (x < 0 || x > 40); }), 0);
    // Recomputes channels 6 and 15 minute by minute. A gap in a source must be a gap in the
    // result; otherwise v4 = 10 and v5 = 2 give 2 * 10 * 0.85 = 17, and v7 = 50 gives 56. A marker
    // gets no special treatment and is multiplied like any number.
    for (int64_t i = 0; i < n; ++i) {
        const double w = v4[i] == 0.0 || v5[i] == 0.0 ? 0.0 : v5[i] * v4[i] * 0.85;
        const double d = v7[i] == 0.0 ? 0.0 : v7[i] * 1.12;
        // Compared without a tolerance, so the order of the factors above matters: another order
        // can round differently in the last bit.
        if (v6[i] != w || v15[i] != d) {
            ADD_FAILURE() << "derived channel differs at minute " << i;
            // One report is enough; a wrong factor would otherwise fail at hundreds of thousands
            // of minutes.
            break;
        }
    }
    // Daily cycle: July afternoons are warmer than July nights.
    const auto v1 = year(1);
    // January to June 2023 have 31 + 28 + 31 + 30 + 31 + 30 = 181 days, so this is the index of 1
    // July 00:00.
    const int64_t july = 181 * 1440;
    double day = 0, night = 0;
    // Adds up the values at 14:00 and at 02:00 over the first 20 days of July, so that a single
    // odd day does not decide the result.
    for (int d = 0; d < 20; ++d) {
        day += v1[july + d * 1440 + 14 * 60];
        night += v1[july + d * 1440 + 2 * 60];
    }
    // Both sums have 20 terms, so the afternoons must be more than 4.0 higher on average.
    EXPECT_GT(day, night + 20 * 4.0);
}

TEST_F(DemoDatabase, StationFolderHasThirtyDaysAndOneSplitDay) {
    ProgramData pd;
    ChannelListRecorder list;
    ASSERT_TRUE(
        readConf(pd, ConfSinks{&list, nullptr, nullptr}, path(QStringLiteral("Station/WELKAN.CFG"))).ok());
    EXPECT_EQ(pd.ChanCount, 6);
    // Steps 0 to 29 run from 15 March back to 15 February; 14 February, one step further, must
    // have no file (checked at the end).
    for (int back = 0; back < 30; ++back)
        EXPECT_TRUE(FileExists(DayFilePath(pd, static_cast<double>(dayNumberOf(2024, 3, 15) - back))))
            << back;
    // 5 March, ten days before today, is the day kept in two files. The b file comes first in the
    // list.
    const QStringList split = DayFiles(pd, dayNumberOf(2024, 3, 5, 0));
    ASSERT_EQ(split.size(), 2);
    EXPECT_TRUE(split[0].endsWith(QStringLiteral("20240305b.KMH")));
    QByteArray content;
    ASSERT_TRUE(readKmhFile(split[1], content));
    // The second file holds half a day, 720 records of one minute each, for 6 channels with 4-byte
    // values.
    EXPECT_EQ(content.size(), 720 * KmhRecordLength(6, 4));
    // Records are counted from 1. The first one being minute 720 shows that this file starts at
    // noon.
    const KmhRecord first = ReadKmhRecord(pd, content, 1);
    EXPECT_TRUE(first.valid);
    EXPECT_EQ(first.minuteOfDay, 720);
    EXPECT_FALSE(FileExists(DayFilePath(pd, dayNumberOf(2024, 2, 14, 0)))) << "only the last 30 days";
}

// Each expected line is the item number, a tab and the text. Numbers may be missing in between, as
// 14 is for Nordhafen, and the station's six entries run from 0 to 33.
TEST_F(DemoDatabase, ChannelsCommandListsWhatTheViewerWouldList) {
    struct Case {
        const char* name;
        QStringList args;
        QStringList lines;
    };
    // The Vorlage case asks for zek.ini while the file on disk is ZEK.ini, so the name has to be
    // found whatever its case. The station texts are compared with their trailing blanks.
    const Case cases[] = {
        {"project_by_folder",
         {QStringLiteral("--project"), path(QStringLiteral("Data/Nordhafen"))},
         {"1\tLufttemperatur", "2\tRelative Feuchte", "3\tLuftdruck", "4\tWindgeschwindigkeit",
          "5\tWindgeschwindigkeit Böe", "6\tWindlast korrigiert", "7\tStaub PM10", "8\tWindrichtung",
          "9\tNiederschlag", "10\tGlobalstrahlung", "11\tStaub PM2,5", "12\tSchallpegel",
          "13\tBodentemperatur", "15\tStaub PM10 korrigiert"}},
        {"windows_1252_project_with_header",
         {QStringLiteral("--header"), QStringLiteral("--project"), path(QStringLiteral("Data/Suedpark"))},
         {"item\ttext", "1\tLufttemperatur", "4\tWindgeschwindigkeit", "5\tWindgeschwindigkeit Böe",
          "6\tWindlast korrigiert", "7\tStaub PM10", "8\tWindrichtung", "9\tNiederschlag",
          "15\tStaub PM10 korrigiert"}},
        {"ini_without_project_name",
         {QStringLiteral("--config"), path(QStringLiteral("Data/Vorlage/zek.ini"))},
         {"1\tLufttemperatur", "4\tWindgeschwindigkeit"}},
        {"station_entries_keep_their_17_characters",
         {QStringLiteral("--config"), path(QStringLiteral("Station/WELKAN.CFG"))},
         {"0\tWindgeschw.      ", "3\tWindrichtung     ", "4\tTemperatur       ", "9\tLärmpegel        ",
          "17\tStaub PM10       ", "33\tDruck            "}},
    };
    for (const Case& c : cases) {
        const ProgramRun r = cli(QStringList{QStringLiteral("channels")} + c.args);
        EXPECT_EQ(r.exitCode, 0) << c.name << ": " << r.err.toStdString();
        // Empty parts are dropped so that the final newline does not count as a line; order and
        // number of the others must match exactly.
        EXPECT_EQ(r.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts), c.lines) << c.name;
        EXPECT_EQ(r.err, QString()) << c.name;
    }
}

// The build calls the writer with --refresh: a database written today stays
// as it is, one of an earlier day is written anew up to the new day.
TEST(DemoWriter, RefreshKeepsTodaysDatabaseAndRewritesAnEarlierOne) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Serves as a probe: the test deletes this file, and it comes back only if the writer writes
    // the database again.
    const QString marker = dir.filePath(QStringLiteral("Data/Archiv/liesmich.txt"));
    auto demo = [&dir](const char* today, bool refresh) {
        QStringList args{dir.path(), QStringLiteral("--today"), QString::fromLatin1(today)};
        if (refresh) args << QStringLiteral("--refresh");
        return runProgram(QStringLiteral("lumivex-demo"), args);
    };
    ProgramRun r = demo("2024-03-15", false);
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    ASSERT_TRUE(QFile::remove(marker));

    // Same day with --refresh: the file must stay away, as nothing is to be rewritten.
    r = demo("2024-03-15", true);
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(marker)) << "the same day's database was written again";

    // One day later the database counts as outdated, so the probe must be back along with the new
    // day's file.
    r = demo("2024-03-16", true);
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(QFileInfo::exists(marker)) << "an earlier day's database was kept";
    EXPECT_TRUE(QFileInfo::exists(dir.filePath(QStringLiteral("Station/20240316.KMH"))));
    // The split day moved with today; the earlier split day is whole again.
    EXPECT_TRUE(QFileInfo::exists(dir.filePath(QStringLiteral("Station/20240306b.KMH"))));
    // The split day lies ten days before today, so it goes from the 5th to the 6th; the old b file
    // must not be left lying beside the rewritten day.
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("Station/20240305b.KMH"))));
    ProgramData pd;
    ASSERT_TRUE(readConf(pd, {}, dir.filePath(QStringLiteral("ZEK.ini"))).ok());
    ASSERT_TRUE(OpenF(pd, {}, dir.filePath(QStringLiteral("Data/Nordhafen"))).ok());
    // 31 + 29 + 16 = 76 days, one day or 11520 bytes more than the file for 15 March.
    EXPECT_EQ(FileLength(ChannelFilePath(pd, 4, dayNumberOf(2024, 3, 16, 0))), 1024 + 76 * 1440 * 8);
}

TEST_F(DemoDatabase, ChannelsCommandErrors) {
    struct Case {
        const char* name;
        QStringList args;
        int exitCode;
        QString named;  // text the one error line must hold
    };
    // Exit code 2 stands for a wrong command line, 1 for a file or folder that cannot be used. In
    // neither_name the file does exist, as the first test checks, so its absence cannot be the
    // reason for the error.
    const Case cases[] = {
        {"no_configuration", {}, 2, QStringLiteral("--config")},
        {"both_options",
         {QStringLiteral("--config"), path(QStringLiteral("ZEK.ini")), QStringLiteral("--project"),
          path(QStringLiteral("Data/Suedpark"))},
         2,
         QStringLiteral("--project")},
        {"unknown_option", {QStringLiteral("--chan"), QStringLiteral("3")}, 2, QStringLiteral("--chan")},
        {"missing_ini",
         {QStringLiteral("--config"), path(QStringLiteral("fehlt/ZEK.ini"))},
         1,
         QStringLiteral("fehlt/ZEK.ini")},
        {"neither_name",
         {QStringLiteral("--config"), path(QStringLiteral("faktoren.cfg"))},
         1,
         QStringLiteral("faktoren.cfg")},
        {"missing_station_file",
         {QStringLiteral("--config"), path(QStringLiteral("Data/WELKAN.CFG"))},
         1,
         QStringLiteral("Data/WELKAN.CFG")},
        {"folder_without_ini",
         {QStringLiteral("--project"), path(QStringLiteral("Data/Archiv"))},
         1,
         QStringLiteral("Archiv")},
        {"missing_folder",
         {QStringLiteral("--project"), path(QStringLiteral("Data/Fehlt"))},
         1,
         QStringLiteral("Fehlt")},
    };
    for (const Case& c : cases) {
        const ProgramRun r = cli(QStringList{QStringLiteral("channels")} + c.args);
        EXPECT_EQ(r.exitCode, c.exitCode) << c.name;
        // A failed command must leave standard output empty, so that a caller never takes part of
        // a list for a result.
        EXPECT_EQ(r.out, QString()) << c.name;
        const QStringList errLines = r.err.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // Exactly one line is required, and the test has to stop otherwise because errLines[0] is
        // read next.
        ASSERT_EQ(errLines.size(), 1) << c.name << ": " << r.err.toStdString();
        EXPECT_TRUE(errLines[0].contains(c.named)) << c.name << ": " << r.err.toStdString();
    }
}

// The second CHAN line has three fields of thirteen.
TEST(ChannelsCommand, DamagedIniIsAFailureNamingTheLine) {
    const QString ini = testing::testDataPath(QStringLiteral("short_chan_line/ZEK.ini"));
    const ProgramRun r = cli({QStringLiteral("channels"), QStringLiteral("--config"), ini});
    EXPECT_EQ(r.exitCode, 1);
    // A missing ini also ends with 1, so only the line number in the message shows that the file
    // was read and found damaged.
    EXPECT_TRUE(r.err.contains(QStringLiteral("line 2"))) << r.err.toStdString();
}

}  // namespace
}  // namespace lumivex
