// "lumivex-cli render" and "lumivex-cli trace" end to end, through the built
// program: a series file, a demo project, and the usage and file errors.
#include <gtest/gtest.h>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "../support/program_run.h"

namespace {

using lumivex::testing::ProgramRun;

// The programs run in the C locale: the traces hold numbers with a point.
ProgramRun runProgram(const QString& program, const QStringList& args) {
    // The qualified name is needed: this function hides the one in lumivex::testing, so a plain
    // call with three arguments would find no match.
    return lumivex::testing::runProgram(program, args, QStringLiteral("C.UTF-8"));
}

ProgramRun cli(const QStringList& args) {
    return runProgram(QStringLiteral("lumivex-cli"), args);
}

class RenderTrace : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture object for each test, so each test gets its own folder and
    // its own day.tsv. A failed ASSERT here also keeps the test body from running.
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        // 15 March 2024 00:00, 06:00 (no value), 12:00, 18:00.
        writeFile("day.tsv",
                  "time\tiso\ty1\ty2\n"
                  "45366\t2024-03-15T00:00\t10\t99999900\n"
                  "45366.25\t2024-03-15T06:00\t99999900\t99999900\n"
                  "45366.5\t2024-03-15T12:00\t20\t99999900\n"
                  "45366.75\t2024-03-15T18:00\t30\t99999900\n");
    }
    // Returns the full path. The QFile is closed as the function returns, so the bytes are on disk
    // before a program is started on them. EXPECT stands here because ASSERT returns without a
    // value and does not compile in a function that returns one.
    QString writeFile(const QString& name, const QByteArray& text) {
        QFile f(m_dir.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
        return f.fileName();
    }
    QString path(const QString& name) const { return m_dir.filePath(name); }

    QTemporaryDir m_dir;
};

// The expected DrawLines follows from the picture size. The plot is 330 wide and 210 high: 12:00
// is half the day, so x = 40 + 165 = 205, and 18:00 gives 40 + 247.5 = 287.5. With y running from
// 0 to 100, the value 20 lies at 260 - 42 = 218 and 30 at 260 - 63 = 197.
TEST_F(RenderTrace, TraceListsTheDrawingCallsOfASeries) {
    const ProgramRun r = cli({"trace", "--series", path("day.tsv"), "--width", "400", "--height", "300",
                              "--ymin", "0", "--ymax", "100", "--title", "Nord"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QStringList lines = r.out.split('\n', Qt::SkipEmptyParts);
    // Guards the fixed indexes below, which would run past the end of a short trace.
    ASSERT_GT(lines.size(), 10);
    EXPECT_EQ(lines.mid(0, 3), (QStringList{"SetBackColor 16777215", "SetLineStyle 0", "ClearSurface"}));
    // Plot 40..370 by 50..260 over the day, 0..100: one line from 12:00 to
    // 18:00; the gap at 06:00 leaves none before it.
    EXPECT_EQ(lines[3], "DrawLines 1 205 218 287.5 197 255");
    EXPECT_TRUE(lines.contains("PrintText \"Nord\"")) << r.out.toStdString();
    EXPECT_EQ(lines.last(), "SetFontBold 0");
}

TEST_F(RenderTrace, RenderWritesThePicture) {
    const QString out = path("day.png");
    const ProgramRun r =
        cli({"render", "--series", path("day.tsv"), "--width", "500", "--height", "320", "--out", out});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QImage img(out);
    // A missing or unreadable picture loads as a null image, whose pixels must not be read.
    ASSERT_FALSE(img.isNull());
    EXPECT_EQ(img.size(), QSize(500, 320));
    EXPECT_EQ(img.pixel(2, 2), qRgb(0, 0, 128));         // the title band
    EXPECT_EQ(img.pixel(200, 320 - 40), qRgb(0, 0, 0));  // the time axis
}

// The demo project goes into a folder of its own. One day at 60 minutes gives 24 means, and
// joining 24 points without a gap takes 23 segments; a missing hour would split the path or
// shorten it.
TEST_F(RenderTrace, ProjectChannelThroughTheSeriesBuilder) {
    QTemporaryDir db;
    ASSERT_TRUE(db.isValid());
    const ProgramRun demo = runProgram("lumivex-demo", {db.path(), "--today", "2024-03-15"});
    ASSERT_EQ(demo.exitCode, 0) << demo.err.toStdString();
    const ProgramRun r = cli({"trace", "--project", db.filePath("Data/Suedpark"), "--chan", "7", "--from",
                              "2024-03-14 00:00", "--to", "2024-03-15 00:00", "--interval", "60"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QStringList lines = r.out.split('\n', Qt::SkipEmptyParts);
    // 24 hourly means: one path of 23 segments in the data colour.
    const QStringList batches = lines.filter(QRegularExpression("^DrawLines "));
    // The size is asserted because batches[0] is read next. The blank in the pattern keeps out
    // calls whose names merely begin with DrawLines.
    ASSERT_EQ(batches.size(), 1);
    EXPECT_TRUE(batches[0].startsWith("DrawLines 23 ")) << batches[0].toStdString();
    EXPECT_TRUE(batches[0].endsWith(" 255"));
    EXPECT_FALSE(lines.filter(QRegularExpression("^PrintText \".*Staub PM10")).isEmpty());
}

// One row of the error table: a command line that must fail, with the status and the text it must
// fail with.
struct ErrorCase {
    const char* name;
    QStringList args;  // "@" stands for the test folder
    int exitCode;
    // Part of the line on stderr, not the whole of it, so the wording around it is free to change.
    const char* message;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ErrorCase. Without it a failing row would be shown as raw bytes.
void PrintTo(const ErrorCase& row, std::ostream* os) {
    *os << row.name;
}

// Deriving from RenderTrace runs its SetUp for each row, so day.tsv is there for the rows that
// name it.
class RenderTraceErrors : public RenderTrace, public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(RenderTraceErrors, OneLineOnStderrAndTheExitStatus) {
    QStringList args;
    // The parameter is const and replace() changes its string, so a copy is edited. The folder is
    // known only at run time, hence the placeholder in the table.
    for (const QString& a : GetParam().args) args << QString(a).replace("@", m_dir.path());
    writeFile("bad.tsv", "45366\t2024-03-15T00:00\tzehn\t99999900\n");
    const ProgramRun r = cli(args);
    EXPECT_EQ(r.exitCode, GetParam().exitCode);
    EXPECT_TRUE(r.err.contains(GetParam().message)) << r.err.toStdString();
    // Exactly one line break: a usage text printed after the message would fail here.
    EXPECT_EQ(r.err.count('\n'), 1) << r.err.toStdString();
}

// Status 2 goes with a wrong command line, 1 with a series file that is missing or damaged. The
// row names become test names, so they must be unique and hold nothing but letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Rows, RenderTraceErrors,
    ::testing::Values(
        ErrorCase{"unknown_picture_type",
                  {"render", "--series", "@/day.tsv", "--out", "@/x.gif"},
                  2,
                  ".png, .jpg or .bmp"},
        ErrorCase{"render_without_out", {"render", "--series", "@/day.tsv"}, 2, "--out is required"},
        ErrorCase{"trace_takes_no_out",
                  {"trace", "--series", "@/day.tsv", "--out", "@/x.png"},
                  2,
                  "unknown option --out"},
        ErrorCase{
            "ymin_without_ymax", {"trace", "--series", "@/day.tsv", "--ymin", "0"}, 2, "--ymin and --ymax"},
        ErrorCase{
            "width_zero", {"trace", "--series", "@/day.tsv", "--width", "0"}, 2, "--width and --height"},
        ErrorCase{"missing_series_file", {"trace", "--series", "@/none.tsv"}, 1, "none.tsv"},
        ErrorCase{"damaged_series_line", {"trace", "--series", "@/bad.tsv"}, 1, "bad.tsv:1"},
        ErrorCase{"no_source_given",
                  {"trace", "--chan", "7", "--from", "2024-03-14", "--to", "2024-03-15"},
                  2,
                  "--config"},
        ErrorCase{"series_and_config",
                  {"trace", "--series", "@/day.tsv", "--config", "@/ZEK.ini"},
                  2,
                  "--series goes without"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
