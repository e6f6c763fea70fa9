// "--chan2" of lumivex-cli render, trace and print, end to end on the demo
// project database.
#include <gtest/gtest.h>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "../support/print_support.h"
#include "../support/program_run.h"

namespace lumivex {
namespace {

using testing::ProgramRun;

// The demo database is generated once for the suite and shared by its tests, since each of them
// only needs to run the command line program on it. Files a test produces go into a temporary
// directory of its own, so no test depends on the order in which they run.
class SecondChannelCli : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Held by pointer so that the directory, which QTemporaryDir removes in its destructor,
        // goes away in TearDownTestSuite and not at some point during static destruction. The
        // fixed "--today" keeps the demo data in step with the March 2024 period that cli() asks
        // for, whatever day the test runs.
        s_dir = new QTemporaryDir;
        const ProgramRun demo =
            testing::runProgram(QStringLiteral("lumivex-demo"),
                                {s_dir->path(), QStringLiteral("--today"), QStringLiteral("2024-03-15")});
        ASSERT_EQ(demo.exitCode, 0) << demo.err.toStdString();
    }
    static void TearDownTestSuite() {
        delete s_dir;
        s_dir = nullptr;
    }
    // Puts the command first, then project, channel 7 and a two-day period in hours, then the
    // options of the single test. Only what differs between runs therefore appears in the tests.
    // The German locale matters for the titles compared below.
    static ProgramRun cli(const QString& command, const QStringList& more) {
        QStringList args{command,
                         QStringLiteral("--project"),
                         s_dir->filePath(QStringLiteral("Data/Nordhafen")),
                         QStringLiteral("--chan"),
                         QStringLiteral("7"),
                         QStringLiteral("--from"),
                         QStringLiteral("2024-03-10"),
                         QStringLiteral("--to"),
                         QStringLiteral("2024-03-12"),
                         QStringLiteral("--interval"),
                         QStringLiteral("60")};
        return testing::runProgram(QStringLiteral("lumivex-cli"), args + more, QStringLiteral("de_DE.UTF-8"));
    }
    static QTemporaryDir* s_dir;
};
QTemporaryDir* SecondChannelCli::s_dir = nullptr;

TEST_F(SecondChannelCli, TraceDrawsTheSecondSeriesAndItsAxis) {
    // The run without "--chan2" is the control: the blue lines and the wind speed's name must be
    // absent here, or finding them in the second run would prove nothing.
    const ProgramRun one = cli(QStringLiteral("trace"), {});
    const ProgramRun two = cli(QStringLiteral("trace"), {QStringLiteral("--chan2"), QStringLiteral("4")});
    ASSERT_EQ(one.exitCode, 0) << one.err.toStdString();
    ASSERT_EQ(two.exitCode, 0) << two.err.toStdString();
    EXPECT_TRUE(two.err.isEmpty()) << two.err.toStdString();
    // Lines in D2 (blue, 16711680) for the wind speed, the right axis' unit,
    // both channels in the second title line.
    EXPECT_FALSE(one.out.contains(QLatin1String("16711680\n")));
    // The multiline option lets ^ and $ match at every line of the trace; without it they would
    // match only at the ends of the whole output. The colour has to be the last field of a
    // DrawLines line: 16711680 is 255 * 65536, blue in the high byte.
    EXPECT_TRUE(two.out.contains(QRegularExpression(QStringLiteral("^DrawLines \\d+ .* 16711680$"),
                                                    QRegularExpression::MultilineOption)));
    EXPECT_TRUE(two.out.contains(QLatin1String("PrintText \"m/s\"")));
    EXPECT_TRUE(two.out.contains(QStringLiteral("Staub PM10 [µg/m³] und Windgeschwindigkeit [m/s]")))
        << two.out.toStdString();
    EXPECT_FALSE(one.out.contains(QLatin1String("Windgeschwindigkeit")));
}

TEST_F(SecondChannelCli, RenderAndPrintShowIt) {
    QTemporaryDir out;
    const QString png = out.filePath(QStringLiteral("zwei.png"));
    const ProgramRun r = cli(QStringLiteral("render"),
                             {QStringLiteral("--chan2"), QStringLiteral("4"), QStringLiteral("--out"), png});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QImage image(png);
    // Covers both a missing and an unreadable file. A null image has height 0, so the search below
    // would only report that no blue was found.
    ASSERT_FALSE(image.isNull());
    // Somewhere on the picture the blue of the second curve.
    bool blue = false;
    // Both loop conditions test the flag, so the search ends at the first hit. The comparison is
    // exact, so a blend of blue with the background does not count.
    for (int y = 0; y < image.height() && !blue; ++y)
        for (int x = 0; x < image.width() && !blue; ++x) blue = image.pixel(x, y) == qRgb(0, 0, 255);
    EXPECT_TRUE(blue);

    const QString pdf = out.filePath(QStringLiteral("zwei.pdf"));
    const ProgramRun p = cli(QStringLiteral("print"),
                             {QStringLiteral("--pdf"), pdf, QStringLiteral("--chan2"), QStringLiteral("4")});
    ASSERT_EQ(p.exitCode, 0) << p.err.toStdString();
    const QString text = testing::pdfText(pdf);
    EXPECT_TRUE(text.contains(QLatin1String("Windgeschwindigkeit"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QLatin1String("m/s"))) << text.toStdString();
}

TEST_F(SecondChannelCli, BadSecondChannels) {
    struct Row {
        const char* name;
        QStringList more;
        int exitCode;
        const char* mentions;
    };
    // Both rows exit with 2 but name different things: 77 is a valid number that the project does
    // not list, and the message calls it "--chan 77"; "Wind" cannot be read as a number, so the
    // option itself is named.
    const std::vector<Row> rows = {
        {"not_listed", {QStringLiteral("--chan2"), QStringLiteral("77")}, 2, "--chan 77"},
        {"no_number", {QStringLiteral("--chan2"), QStringLiteral("Wind")}, 2, "--chan2"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const ProgramRun r = cli(QStringLiteral("trace"), row.more);
        EXPECT_EQ(r.exitCode, row.exitCode);
        EXPECT_TRUE(r.out.isEmpty());
        EXPECT_EQ(r.err.count(QLatin1Char('\n')), 1) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(QLatin1String(row.mentions))) << r.err.toStdString();
    }
    // Runs the program directly because cli() puts "--project" into every call. With a station
    // configuration a second channel is refused, and the message has to speak of a project.
    const ProgramRun station = testing::runProgram(
        QStringLiteral("lumivex-cli"),
        {QStringLiteral("trace"), QStringLiteral("--config"),
         s_dir->filePath(QStringLiteral("Station/WELKAN.CFG")), QStringLiteral("--chan"), QStringLiteral("0"),
         QStringLiteral("--chan2"), QStringLiteral("4"), QStringLiteral("--from"),
         QStringLiteral("2024-03-10"), QStringLiteral("--to"), QStringLiteral("2024-03-11")});
    EXPECT_EQ(station.exitCode, 2);
    EXPECT_TRUE(station.err.contains(QLatin1String("project"))) << station.err.toStdString();
}

}  // namespace
}  // namespace lumivex
