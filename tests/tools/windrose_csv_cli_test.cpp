// "lumivex-cli windrose" and "lumivex-cli list --csv" end to end on the demo
// project database.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "../support/program_run.h"

namespace lumivex {
namespace {

using testing::ProgramRun;

// The programs run in a German locale unless a test names another.
ProgramRun runProgram(const QString& program, const QStringList& args,
                      const QString& lang = QStringLiteral("de_DE.UTF-8")) {
    return testing::runProgram(program, args, lang);
}

class DemoCli : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_dir = new QTemporaryDir;
        ASSERT_TRUE(s_dir->isValid());
        const ProgramRun r = runProgram("lumivex-demo", {s_dir->path(), "--today", "2024-03-15"});
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    }
    static void TearDownTestSuite() {
        delete s_dir;
        s_dir = nullptr;
    }
    static QString path(const QString& rel) { return s_dir->filePath(rel); }
    static QStringList period(const QString& chan, const QString& interval) {
        return {"--project", path("Data/Nordhafen"), "--chan",     chan,    "--from", "2024-03-10 00:00",
                "--to",      "2024-03-12 00:00",     "--interval", interval};
    }
    static inline QTemporaryDir* s_dir = nullptr;
};

TEST_F(DemoCli, WindroseDrawsTheDirectionChannel) {
    // The command line writes into existing folders only (CliRules).
    ASSERT_TRUE(QDir().mkpath(path("bilder")));
    const QString out = path("bilder/rose.png");
    const ProgramRun r =
        runProgram("lumivex-cli", QStringList{"windrose"} + period("8", "10") +
                                      QStringList{"--out", out, "--width", "500", "--height", "400"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QImage img(out);
    ASSERT_FALSE(img.isNull());
    EXPECT_EQ(img.size(), QSize(500, 400));
    // The title band in navy, and yellow sectors somewhere in the rose.
    EXPECT_EQ(QColor(img.pixel(250, 3)), QColor(0, 0, 0x80));
    int yellow = 0;
    for (int y = 40; y < 380; y += 4)
        for (int x = 20; x < 480; x += 4) yellow += QColor(img.pixel(x, y)) == QColor(255, 255, 0);
    EXPECT_GT(yellow, 100);
}

// --trace: the polar diagram's drawing calls instead of a picture, laid out
// for --width and --height. Below a 20-pixel title band, ten rings around
// (W/2, (H-20)/2 + 20) with steps of ((W-20)/2 - 12) / 11 x 0.99 and
// ((H-20)/2 - 12) / 11 x 0.99: the outer ring of 400 x 300 runs from 40,45
// to 360,275, that of the default 600 x 500 from 50,55 to 550,465.
TEST_F(DemoCli, WindroseTracePrintsTheDrawingCalls) {
    const struct {
        const char* name;
        QStringList size;
        const char* outerRing;
    } rows[] = {
        {"400 x 300", {"--width", "400", "--height", "300"}, "DeviceEllipse 40 45 360 275"},
        {"default 600 x 500", {}, "DeviceEllipse 50 55 550 465"},
    };
    for (const auto& row : rows) {
        const ProgramRun r = runProgram(
            "lumivex-cli", QStringList{"windrose"} + period("8", "10") + QStringList{"--trace"} + row.size);
        ASSERT_EQ(r.exitCode, 0) << row.name << ": " << r.err.toStdString();
        const QStringList lines = r.out.split(u'\n', Qt::SkipEmptyParts);
        EXPECT_EQ(lines.value(0), "SetBackColor 16777215") << row.name;
        EXPECT_EQ(lines.count("ClearSurface"), 1) << row.name;
        EXPECT_TRUE(lines.contains(row.outerRing)) << row.name;
        EXPECT_EQ(lines.filter(QRegularExpression("^DevicePie( -?\\d+(\\.\\d+)?){8}$")).size(), 12)
            << row.name;
        // Ring labels are texts the user reads: German decimal comma; every
        // number argument is a machine number.
        EXPECT_FALSE(lines.filter(QRegularExpression("^PrintText \"\\d+,\\d\"$")).isEmpty()) << row.name;
        EXPECT_TRUE(lines.filter(QRegularExpression("^[A-Za-z]+( [^ \"]*,[^ \"]*)")).isEmpty()) << row.name;
    }
}

struct BadCase {
    const char* name;
    const char* chan;
    QStringList extra;  // after the channel's period
    int exitCode;
};
void PrintTo(const BadCase& row, std::ostream* os) {
    *os << row.name;
}

class DemoCliBad : public DemoCli, public ::testing::WithParamInterface<BadCase> {};

TEST_P(DemoCliBad, FailsWithOneLine) {
    const ProgramRun r =
        runProgram("lumivex-cli", QStringList{"windrose"} + period(GetParam().chan, "10") + GetParam().extra);
    EXPECT_EQ(r.exitCode, GetParam().exitCode);
    EXPECT_EQ(r.err.count('\n'), 1) << r.err.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Options, DemoCliBad,
    ::testing::Values(BadCase{"no_out", "8", {}, 2},
                      BadCase{"out_and_trace", "8", {"--out", "/tmp/x.png", "--trace"}, 2},
                      BadCase{"speed_channel", "4", {"--out", "/tmp/x.png"}, 2},
                      BadCase{"unwritable_target", "8", {"--out", "/proc/lumivex/rose.png"}, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DemoCli, ListCsvHoldsTheRowsTheListPrints) {
    const ProgramRun printed =
        runProgram("lumivex-cli", QStringList{"list"} + period("4", "60") + QStringList{"--header"});
    ASSERT_EQ(printed.exitCode, 0) << printed.err.toStdString();
    const QString csv = path("liste.csv");
    const ProgramRun written =
        runProgram("lumivex-cli", QStringList{"list"} + period("4", "60") + QStringList{"--csv", csv});
    ASSERT_EQ(written.exitCode, 0) << written.err.toStdString();
    EXPECT_TRUE(written.out.isEmpty());
    QFile f(csv);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    ASSERT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    QString asTabs = QString::fromUtf8(bytes.mid(3));
    asTabs.replace("\r\n", "\n").replace(';', '\t');
    EXPECT_EQ(asTabs, printed.out);
    EXPECT_TRUE(printed.out.startsWith("Uhrzeit\tWindgeschwindigkeit [m/s]\n"))
        << printed.out.left(80).toStdString();
    EXPECT_GT(printed.out.count('\n'), 20);  // the demo's 11 March at least (10 March is an outage)
    EXPECT_TRUE(printed.out.contains(',')) << "German decimal separator";
}

}  // namespace
}  // namespace lumivex
