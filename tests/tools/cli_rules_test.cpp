// The command line's own rules, end to end on the demo database: a reversed
// period, an output into a folder that does not exist, a PDF onto a folder
// and damaged configuration files are refused with exactly one line on
// stderr, nothing on stdout and no folder or file created.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <functional>

#include "support/program_run.h"

namespace lumivex {
namespace {

using testing::ProgramRun;

ProgramRun cli(const QStringList& args) {
    return testing::runProgram(QStringLiteral("lumivex-cli"), args, QStringLiteral("de_DE.UTF-8"));
}

QStringList errLines(const ProgramRun& r) {
    return r.err.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

bool writeBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// One demo database for the suite, its days running up to 15 March 2024.
class CliRules : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_dir = new QTemporaryDir;
        ASSERT_TRUE(s_dir->isValid());
        const ProgramRun r =
            testing::runProgram(QStringLiteral("lumivex-demo"),
                                {s_dir->path(), QStringLiteral("--today"), QStringLiteral("2024-03-15")});
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    }
    static void TearDownTestSuite() {
        delete s_dir;
        s_dir = nullptr;
    }
    static QString path(const QString& rel) { return s_dir->filePath(rel); }
    // Channel 8 (wind direction) of Nordhafen over the given period.
    static QStringList period(const QString& from, const QString& to) {
        return {QStringLiteral("--project"),  path(QStringLiteral("Data/Nordhafen")),
                QStringLiteral("--chan"),     QStringLiteral("8"),
                QStringLiteral("--from"),     from,
                QStringLiteral("--to"),       to,
                QStringLiteral("--interval"), QStringLiteral("60")};
    }
    static QTemporaryDir* s_dir;
};
QTemporaryDir* CliRules::s_dir = nullptr;

struct CommandCase {
    const char* name;
    QStringList before;  // the command and what goes before the period
    QStringList after;   // what goes after it
};
void PrintTo(const CommandCase& row, std::ostream* os) {
    *os << row.name;
}

// Every command on one channel's period, with an output beside the tests'
// working folder where it writes one.
const CommandCase kPeriodCommands[] = {
    {"series", {QStringLiteral("series")}, {}},
    {"list", {QStringLiteral("list")}, {}},
    {"stats", {QStringLiteral("stats")}, {}},
    {"trace", {QStringLiteral("trace")}, {}},
    {"render", {QStringLiteral("render")}, {QStringLiteral("--out"), QStringLiteral("reversed.png")}},
    {"windrose", {QStringLiteral("windrose")}, {QStringLiteral("--trace")}},
    {"rose", {QStringLiteral("rose")}, {QStringLiteral("--table")}},
    {"print", {QStringLiteral("print"), QStringLiteral("--pdf"), QStringLiteral("reversed.pdf")}, {}},
};

class ReversedPeriod : public CliRules, public ::testing::WithParamInterface<CommandCase> {};

TEST_P(ReversedPeriod, IsAUsageErrorOfOneLine) {
    const CommandCase& c = GetParam();
    QTemporaryDir work;
    ASSERT_TRUE(work.isValid());
    QStringList args =
        c.before + period(QStringLiteral("2024-03-14 00:00"), QStringLiteral("2024-03-13 00:00")) + c.after;
    for (QString& a : args)
        if (a.startsWith(QLatin1String("reversed."))) a = work.filePath(a);
    const ProgramRun r = cli(args);
    EXPECT_EQ(r.exitCode, 2) << r.err.toStdString();
    EXPECT_EQ(r.out, QString());
    const QStringList lines = errLines(r);
    ASSERT_EQ(lines.size(), 1) << r.err.toStdString();
    EXPECT_TRUE(lines[0].contains(QLatin1String("--to"))) << lines[0].toStdString();
    EXPECT_TRUE(QDir(work.path()).isEmpty()) << "nothing written";
}

INSTANTIATE_TEST_SUITE_P(Commands, ReversedPeriod, ::testing::ValuesIn(kPeriodCommands),
                         [](const auto& info) { return std::string(info.param.name); });

// Longer than a hundred years: refused before anything is read, however far
// the end (the calendar's last day included).
class CenturyPeriod : public CliRules, public ::testing::WithParamInterface<CommandCase> {};

TEST_P(CenturyPeriod, LongerThanAHundredYearsIsAUsageError) {
    const CommandCase& c = GetParam();
    QTemporaryDir work;
    ASSERT_TRUE(work.isValid());
    for (const char* to : {"2124-03-13 00:01", "9999-12-31 00:00"}) {
        QStringList args = c.before + period(QStringLiteral("2024-03-13 00:00"), QLatin1String(to)) + c.after;
        args << QStringLiteral("--across-years");
        for (QString& a : args)
            if (a.startsWith(QLatin1String("reversed."))) a = work.filePath(a);
        const ProgramRun r = cli(args);
        EXPECT_EQ(r.exitCode, 2) << to << ": " << r.err.toStdString();
        EXPECT_EQ(r.out, QString()) << to;
        const QStringList lines = errLines(r);
        ASSERT_EQ(lines.size(), 1) << r.err.toStdString();
        EXPECT_TRUE(lines[0].contains(QLatin1String("100 years"))) << lines[0].toStdString();
    }
    EXPECT_TRUE(QDir(work.path()).isEmpty()) << "nothing written";
}

INSTANTIATE_TEST_SUITE_P(Commands, CenturyPeriod, ::testing::ValuesIn(kPeriodCommands),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CliRules, ThePeriodOfOneMinuteStillReadsItsMinute) {
    const ProgramRun r = cli(QStringList{QStringLiteral("series")} +
                             period(QStringLiteral("2024-03-13 12:00"), QStringLiteral("2024-03-13 12:01")));
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.out.count(QLatin1Char('\n')), 1) << r.out.toStdString();
}

// The output of each writing command into a folder that does not exist, or
// onto a folder (named like a picture, so that only its being a folder is
// wrong).
struct OutputCase {
    const char* name;
    QStringList args;  // OUT stands for the output path
    bool ontoFolder;   // OUT is an existing folder instead
};
void PrintTo(const OutputCase& row, std::ostream* os) {
    *os << row.name;
}

class OutputPath : public CliRules, public ::testing::WithParamInterface<OutputCase> {};

TEST_P(OutputPath, IsRefusedAndNoFolderIsCreated) {
    const OutputCase& c = GetParam();
    QTemporaryDir work;
    ASSERT_TRUE(work.isValid());
    const QString missing = work.filePath(QStringLiteral("fehlt"));
    const QString out =
        c.ontoFolder ? work.filePath(QStringLiteral("ordner.png")) : missing + QStringLiteral("/ausgabe.out");
    if (c.ontoFolder) ASSERT_TRUE(QDir().mkdir(out));
    QStringList args;
    for (const QString& a : c.args) {
        // Only a leading placeholder is replaced: a temporary folder's random
        // name may itself hold "DB" or "OUT".
        if (a.startsWith(QLatin1String("OUT")))
            args << out + a.mid(3);
        else if (a.startsWith(QLatin1String("DB/")))
            args << s_dir->path() + a.mid(2);
        else
            args << a;
    }
    const ProgramRun r = cli(args);
    EXPECT_EQ(r.exitCode, 1) << r.err.toStdString();
    const QStringList lines = errLines(r);
    ASSERT_EQ(lines.size(), 1) << "one line, no Qt warning beside it: " << r.err.toStdString();
    EXPECT_TRUE(lines[0].contains(QDir::toNativeSeparators(out))) << lines[0].toStdString();
    EXPECT_FALSE(QFileInfo::exists(missing)) << "the folder was created";
    const QStringList left = QDir(work.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    EXPECT_EQ(left, c.ontoFolder ? QStringList{QStringLiteral("ordner.png")} : QStringList{})
        << "nothing written";
    if (c.ontoFolder) EXPECT_TRUE(QDir(out).isEmpty());
}

const QStringList kDemoPeriod = {QStringLiteral("--project"),  QStringLiteral("DB/Data/Nordhafen"),
                                 QStringLiteral("--chan"),     QStringLiteral("8"),
                                 QStringLiteral("--from"),     QStringLiteral("2024-03-13 00:00"),
                                 QStringLiteral("--to"),       QStringLiteral("2024-03-14 00:00"),
                                 QStringLiteral("--interval"), QStringLiteral("60")};

INSTANTIATE_TEST_SUITE_P(
    Commands, OutputPath,
    ::testing::Values(
        OutputCase{"render_out", QStringList{"render", "--out", "OUT.png"} + kDemoPeriod, false},
        OutputCase{"windrose_out", QStringList{"windrose", "--out", "OUT.png"} + kDemoPeriod, false},
        OutputCase{"rose_out", QStringList{"rose", "--out", "OUT.png"} + kDemoPeriod, false},
        OutputCase{"rose_pdf", QStringList{"rose", "--out", "OUT.pdf"} + kDemoPeriod, false},
        OutputCase{"list_csv", QStringList{"list", "--csv", "OUT.csv"} + kDemoPeriod, false},
        OutputCase{"print_pdf", QStringList{"print", "--pdf", "OUT.pdf"} + kDemoPeriod, false},
        OutputCase{"print_list_pdf", QStringList{"print", "--list", "--pdf", "OUT.pdf"} + kDemoPeriod, false},
        OutputCase{"batch_pdf",
                   {"batch", "--pdf", "OUT.pdf", "--project", "DB/Data/Nordhafen", "--from", "2024-03-13",
                    "--to", "2024-03-14", "--channels", "1"},
                   false},
        OutputCase{"print_pdf_onto_a_folder", QStringList{"print", "--pdf", "OUT"} + kDemoPeriod, true},
        OutputCase{"render_onto_a_folder", QStringList{"render", "--out", "OUT"} + kDemoPeriod, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Configuration files a reader takes leniently, which the command line
// refuses: it would list no channel, or names made of a file's noise.
struct ConfigCase {
    const char* name;
    const char* file;  // ZEK.ini or WELKAN.CFG
    std::function<QByteArray()> bytes;
};
void PrintTo(const ConfigCase& row, std::ostream* os) {
    *os << row.name;
}

QByteArray noise(qsizetype n, quint64 seed) {
    QRandomGenerator g(seed);
    QByteArray b(n, '\0');
    for (char& c : b) c = static_cast<char>(g.bounded(256));
    return b;
}

class DamagedConfiguration : public ::testing::TestWithParam<ConfigCase> {};

TEST_P(DamagedConfiguration, IsAFailureOfOneLineNamingTheFile) {
    const ConfigCase& c = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QLatin1String(c.file));
    ASSERT_TRUE(writeBytes(file, c.bytes()));
    const ProgramRun r = cli({QStringLiteral("channels"), QStringLiteral("--config"), file});
    EXPECT_EQ(r.exitCode, 1) << r.out.toStdString();
    EXPECT_EQ(r.out, QString());
    const QStringList lines = errLines(r);
    ASSERT_EQ(lines.size(), 1) << r.err.toStdString();
    EXPECT_TRUE(lines[0].contains(QDir::toNativeSeparators(file))) << lines[0].toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Files, DamagedConfiguration,
    ::testing::Values(ConfigCase{"empty_ini", "ZEK.ini", [] { return QByteArray(); }},
                      ConfigCase{"ini_of_random_bytes", "ZEK.ini", [] { return noise(4000, 26); }},
                      ConfigCase{"ini_without_channel_lines", "ZEK.ini",
                                 [] { return QByteArray("PROJEKTNAME=Leer\r\nDATAFOLDER=Daten\r\n"); }},
                      ConfigCase{"station_configuration_of_100_bytes", "WELKAN.CFG",
                                 [] {
                                     QByteArray b(100, '\0');
                                     b.replace(10, 11, "Teststation");
                                     return b;
                                 }},
                      ConfigCase{"station_configuration_of_one_random_record", "WELKAN.CFG",
                                 [] { return noise(6545, 26); }}),
    [](const auto& info) { return std::string(info.param.name); });

// A missing data file is named with one kind of separator, although the
// project's DATAFOLDER is written with backslashes.
TEST(MissingDataFile, IsNamedWithOneKindOfSeparator) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(writeBytes(dir.filePath(QStringLiteral("ZEK.ini")),
                           "PROJEKTNAME=Probe\r\nDATAFOLDER=Messwerte\\Jahr\r\n"
                           "CHAN1|Temperatur|C|0|0|0|0|0|0|1|0|0|T\r\n"));
    const ProgramRun r =
        cli({QStringLiteral("series"), QStringLiteral("--config"), dir.filePath(QStringLiteral("ZEK.ini")),
             QStringLiteral("--chan"), QStringLiteral("1"), QStringLiteral("--from"),
             QStringLiteral("2024-03-15"), QStringLiteral("--to"), QStringLiteral("2024-03-16")});
    EXPECT_EQ(r.exitCode, 1);
    const QStringList lines = errLines(r);
    ASSERT_EQ(lines.size(), 1) << r.err.toStdString();
    const QString wanted =
        QDir::toNativeSeparators(dir.filePath(QStringLiteral("Messwerte/Jahr/Kanal01_2024.chn")));
    EXPECT_TRUE(lines[0].contains(wanted)) << lines[0].toStdString();
    EXPECT_FALSE(lines[0].contains(QLatin1Char('\\')) && lines[0].contains(QLatin1Char('/')))
        << lines[0].toStdString();
}

}  // namespace
}  // namespace lumivex
