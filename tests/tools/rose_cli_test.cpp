// "lumivex-cli rose" end to end on a small project whose intervals are
// worked through by hand, and on the demo database.
#include <gtest/gtest.h>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include "../support/chn_fixture.h"
#include "../support/file_fixture.h"
#include "../support/program_run.h"
#include "util/day_number.h"

namespace lumivex {
namespace {

using testing::ProgramRun;

// German unless a test asks for another locale, as the table test does to show that its output
// does not depend on it.
ProgramRun cli(const QStringList& args, const QString& lang = QStringLiteral("de_DE.UTF-8")) {
    return testing::runProgram(QStringLiteral("lumivex-cli"), args, lang);
}

// 15.03.2024, four hours: from the east at 3 m/s with dust 20, from the
// south at 5 m/s with dust 40, calm from the west (0.2 m/s, dust 10), from
// the west at 9 m/s without dust. Channel 1 direction (weighted by 2),
// 2 speed, 3 dust in µg/m³, 4 temperature.
class RoseCli : public ::testing::Test {
protected:
    // Writes two small projects once for the suite: P1 with wind and dust, P2 with temperature
    // alone. The tests read them and put their own files elsewhere, so the order of the tests does
    // not matter.
    static void SetUpTestSuite() {
        s_dir = new QTemporaryDir;
        const QString p = s_dir->filePath("P1/");
        ASSERT_TRUE(
            testing::writeFile(p + "ZEK.ini",
                               "PROJEKTNAME=Hafen\r\nZEITVON=15.03.2024 00:00\r\nZEITBIS=15.03.2024 04:00\r\n"
                               "CHAN1|Windrichtung|Grad|3|4|5|6|7|8|36|2|11|WR\r\n"
                               "CHAN2|Windgeschwindigkeit|m/s|3|4|5|6|7|8|1|0|11|WG\r\n"
                               "CHAN3|Staub PM10|\xC2\xB5g/m\xC2\xB3|3|4|5|6|7|8|1|0|11|PM\r\n"
                               "CHAN4|Temperatur|Grad C|3|4|5|6|7|8|1|0|11|T\r\n"));
        // Minutes from the start of the year to 15 March: 31 + 29 + 14 = 74 days in the leap year
        // 2024, so 74 * 1440 = 106560.
        const qint64 first = (dayNumberOf(2024, 3, 15) - dayNumberOf(2024, 1, 1)) * 1440;
        // Earlier minutes need their own answer because integer division rounds towards zero: one
        // minute before midnight would give -1 / 60 = 0 and pass for the first hour.
        const auto hour = [first](qint64 m) { return m < first ? -1 : (m - first) / 60; };
        // Makes a function from minute to value: one value for each of the four hours, 0
        // elsewhere. It captures the array by value because the argument is gone once pick
        // returns. The expected tables treat 0 as no value, which is how the fourth hour has no
        // dust.
        const auto pick = [hour](std::array<double, 4> v) {
            return [hour, v](qint64 m) { return hour(m) >= 0 && hour(m) < 4 ? v[hour(m)] : 0.0; };
        };
        ASSERT_TRUE(testing::writeChnWith(p + "Kanal01_2024.chn", first + 1440, pick({90, 180, 270, 270})));
        ASSERT_TRUE(testing::writeChnWith(p + "Kanal02_2024.chn", first + 1440, pick({3, 5, 0.2, 9})));
        ASSERT_TRUE(testing::writeChnWith(p + "Kanal03_2024.chn", first + 1440, pick({20, 40, 10, 0})));
        ASSERT_TRUE(testing::writeChnWith(p + "Kanal04_2024.chn", first + 1440, pick({1, 2, 3, 4})));
        // A project without a wind direction channel.
        ASSERT_TRUE(
            testing::writeFile(s_dir->filePath("P2/ZEK.ini"),
                               "PROJEKTNAME=Ohne Wind\r\nCHAN1|Temperatur|Grad C|3|4|5|6|7|8|1|0|11|T\r\n"));
        ASSERT_TRUE(testing::writeChnWith(s_dir->filePath("P2/Kanal01_2024.chn"), first + 1440,
                                          [](qint64) { return 1.0; }));
    }
    static void TearDownTestSuite() {
        delete s_dir;
        s_dir = nullptr;
    }
    // A complete command line of four hourly intervals. It begins with "rose", by which the test
    // for bad input tells it from a bare list of options.
    static QStringList period(const QString& project = QStringLiteral("P1"), const QString& chan = "1") {
        return {"rose",
                "--config",
                s_dir->filePath(project + "/ZEK.ini"),
                "--chan",
                chan,
                "--from",
                "2024-03-15 00:00",
                "--to",
                "2024-03-15 04:00",
                "--interval",
                "60"};
    }
    static QString path(const QString& rel) { return s_dir->filePath(rel); }
    static inline QTemporaryDir* s_dir = nullptr;
};

// One call of the table output with lines it must hold; lines not named here are not checked.
struct TableCase {
    const char* name;
    QStringList options;
    QStringList expected;  // lines that must appear
};

TEST_F(RoseCli, TablesAgreeWithTheHandComputation) {
    // Twelve sectors are 30 degrees wide, so sector 3 is centred on 90 and runs from 75 to 105;
    // with eight the width is 45 and sector 2 runs from 67.5 to 112.5. Each hour is a quarter, and
    // the calm one counts in no sector, so the speed classes add up to 75. For dust three pairs
    // remain, so the calm share is 1 / 3. With temperature sector 9 shows 4, not 3.5, as the calm
    // hour's 3 stays out.
    const TableCase rows[] = {
        {"frequency",
         {"--kind", "frequency"},
         {"sector\t3\t90\t75\t105\t1\t25", "sector\t6\t180\t165\t195\t1\t25",
          "sector\t9\t270\t255\t285\t1\t25", "sector\t0\t0\t345\t15\t0\t0", "calm\t1\t25", "total\t4"}},
        {"speed_classes",
         {"--kind", "speed"},
         {"sector\t3\t90\t75\t105\t0\t25\t0\t0\t0\t25", "sector\t6\t180\t165\t195\t0\t0\t25\t0\t0\t25",
          "sector\t9\t270\t255\t285\t0\t0\t0\t0\t25\t25", "classes\t0\t25\t25\t0\t25\t75", "calm\t1\t25",
          "total\t4"}},
        {"speed_own_classes_eight_sectors",
         {"--kind", "speed", "--classes", "0.5,4", "--sectors", "8"},
         {"sector\t2\t90\t67.5\t112.5\t25\t0\t25", "sector\t4\t180\t157.5\t202.5\t0\t25\t25"}},
        {"concentration_of_the_dust_by_default",
         {"--kind", "concentration"},
         {"sector\t3\t90\t75\t105\t1\t20\t20\t20\t20\t20", "sector\t6\t180\t165\t195\t1\t40\t40\t40\t40\t40",
          "sector\t9\t270\t255\t285\t0\tnan\tnan\tnan\tnan\tnan", "calm\t1\t33.333333333333336", "total\t3"}},
        {"concentration_of_another_channel",
         {"--kind", "concentration", "--value-chan", "4"},
         {"sector\t9\t270\t255\t285\t1\t4\t4\t4\t4\t4", "total\t4"}},
    };
    for (const TableCase& row : rows) {
        SCOPED_TRACE(row.name);
        const ProgramRun r = cli(period() + row.options + QStringList{"--table"});
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        const QStringList lines = r.out.split(u'\n', Qt::SkipEmptyParts);
        // Compares whole lines, so each column and each digit must agree.
        for (const QString& e : row.expected)
            EXPECT_TRUE(lines.contains(e)) << e.toStdString() << "\n" << r.out.toStdString();
        // Under C the same bytes.
        EXPECT_EQ(cli(period() + row.options + QStringList{"--table"}, QStringLiteral("C.UTF-8")).out, r.out);
    }
}

TEST_F(RoseCli, OutDrawsAPictureOrAPageAndTraceTheCalls) {
    // Must run before the folder is made: it shows that the program does not create the folder
    // itself but fails with status 1.
    const ProgramRun png = cli(period() + QStringList{"--kind", "speed", "--out", path("out/rose.png")});
    EXPECT_EQ(png.exitCode, 1) << "the folder does not exist";
    QDir().mkpath(path("out"));
    for (const char* kind : {"frequency", "speed", "concentration"}) {
        SCOPED_TRACE(kind);
        const QString file = path(QStringLiteral("out/%1.png").arg(kind));
        const ProgramRun r =
            cli(period() + QStringList{"--kind", kind, "--out", file, "--width", "700", "--height", "450"});
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        const QImage img(file);
        // An unreadable file gives an empty image, so the size check covers that too.
        EXPECT_EQ(img.size(), QSize(700, 450));
        const QString pdf = path(QStringLiteral("out/%1.pdf").arg(kind));
        // The same option writes a page instead of a picture; the file's ending decides.
        ASSERT_EQ(cli(period() + QStringList{"--kind", kind, "--out", pdf}).exitCode, 0);
        QFile f(pdf);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        // A PDF file begins with these five bytes, so this tells a real one from a picture under
        // the wrong name.
        EXPECT_EQ(f.read(5), "%PDF-");

        const ProgramRun t =
            cli(period() + QStringList{"--kind", kind, "--trace", "--width", "700", "--height", "450"});
        ASSERT_EQ(t.exitCode, 0) << t.err.toStdString();
        const QStringList lines = t.out.split(u'\n', Qt::SkipEmptyParts);
        int ellipses = 0;
        for (const QString& l : lines) {
            if (!l.startsWith(QLatin1String("DeviceEllipse "))) continue;
            const QStringList a = l.split(u' ');
            // The fields after the name are left, top, right and bottom. Equal width and height
            // mean a circle, even though the surface is 700 by 450.
            EXPECT_EQ(a[3].toInt() - a[1].toInt(), a[4].toInt() - a[2].toInt()) << l.toStdString();
            ++ellipses;
        }
        EXPECT_GE(ellipses, 4);
    }
}

// Each row must end with its status and message and leave standard output empty, so a script never
// reads half a table. Status 2 is for wrong options, 1 for a project that lacks the channels.
TEST_F(RoseCli, BadInputIsRefused) {
    const struct {
        const char* name;
        QStringList args;
        int exitCode;
        const char* message;
    } rows[] = {
        {"no_wind_direction", period("P2"), 1,
         "Das Projekt hat keinen Windrichtungskanal mit Geschwindigkeitskanal."},
        {"classes_not_increasing",
         {"--classes", "2,1", "--table"},
         2,
         "Die Klassengrenzen müssen aufsteigen."},
        {"classes_negative", {"--classes", "-1,2", "--table"}, 2, "nicht negativ"},
        {"classes_no_number", {"--classes", "0.5,zwei", "--table"}, 2, "Zahlen"},
        {"sectors", {"--sectors", "10", "--table"}, 2, "--sectors"},
        {"kind", {"--kind", "pollution", "--table"}, 2, "--kind"},
        {"stat", {"--kind", "concentration", "--stat", "p95", "--table"}, 2, "--stat"},
        {"value_chan_is_no_mean",
         {"--kind", "concentration", "--value-chan", "1", "--table"},
         2,
         "--value-chan"},
        {"no_output", {}, 2, "--table"},
        {"chan_no_direction", period("P1", "4") + QStringList{"--table"}, 2, "wind-direction"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Rows that begin with "rose" are complete commands; the others are options added to the
        // period of P1. value(0) gives an empty string for an empty list, so the row without an
        // output option can pass {} without reading past the end.
        const QStringList args =
            row.args.value(0) == "rose" ? row.args + QStringList{"--table"} : period() + row.args;
        const ProgramRun r = cli(args);
        EXPECT_EQ(r.exitCode, row.exitCode) << r.err.toStdString();
        // The messages hold umlauts, so the bytes of the source are read as UTF-8.
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(row.message))) << r.err.toStdString();
        EXPECT_TRUE(r.out.isEmpty());
    }
}

TEST_F(RoseCli, APeriodWithoutPairsGivesZerosAndAnEmptyRose) {
    // Two hours of the same day after the four with data, where the channel files hold 0.
    const QStringList quiet = {
        "rose", "--config",         path("P1/ZEK.ini"), "--chan", "1", "--from", "2024-03-15 05:00",
        "--to", "2024-03-15 07:00", "--interval",       "60"};
    const ProgramRun r = cli(quiet + QStringList{"--kind", "speed", "--table"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains("total\t0\n"));
    // Five classes and their sum. With a total of 0 the shares must come out as 0, not as the nan
    // of a division by zero.
    EXPECT_TRUE(r.out.contains("classes\t0\t0\t0\t0\t0\t0\n"));
    // The drawing succeeds as well and says in words that there is nothing to show.
    const ProgramRun t = cli(quiet + QStringList{"--kind", "speed", "--trace"});
    ASSERT_EQ(t.exitCode, 0);
    EXPECT_TRUE(t.out.contains("PrintText \"Keine Daten\""));
}

}  // namespace
}  // namespace lumivex
