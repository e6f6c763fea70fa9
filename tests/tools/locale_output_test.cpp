// What lumivex-cli writes for programs does not change with the user's
// locale: every command of the table runs under C.UTF-8 and de_DE.UTF-8 on
// the same demo database and must give the same bytes, exit status and
// error line. Drawn texts (PrintText) and the places of texts aligned by
// their width are for persons and follow the locale; every other trace line
// is compared whole.
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "../support/program_run.h"

namespace lumivex {
namespace {

using testing::ProgramRun;

// One command line with its expected exit code. No output is stored here: the run under C.UTF-8
// serves as the reference for the run under de_DE.UTF-8.
struct OutputCase {
    const char* name;
    QStringList args;  // "{P}" stands for the project folder, "{S}" for the station configuration, "{T}" for
                       // a scratch folder
    int exitCode;
    bool drawing;  // a trace: texts and their places follow the locale
};
void PrintTo(const OutputCase& row, std::ostream* os) {
    *os << row.name;
}

// The trace lines without the texts a person reads.
QString machinePart(const QString& trace) {
    QStringList lines = trace.split(u'\n');
    // Lines are blanked in place and never removed, so a drawing call that is missing or added
    // under one locale still shows as a difference.
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (!lines[i].startsWith(QLatin1String("PrintText "))) continue;
        lines[i] = QStringLiteral("PrintText");
        // The point set directly before a text depends on the width of that text, so its
        // coordinates go too. "SetPoint 12 40" followed by "PrintText 1,5" becomes "SetPoint" and
        // "PrintText"; a SetPoint before anything else stays whole.
        if (i > 0 && lines[i - 1].startsWith(QLatin1String("SetPoint ")))
            lines[i - 1] = QStringLiteral("SetPoint");
    }
    return lines.join(u'\n');
}

// The demo database is built once and shared by all rows of the table, so a row must not change
// what another one reads.
class MachineOutput : public ::testing::TestWithParam<OutputCase> {
protected:
    static void SetUpTestSuite() {
        s_dir = new QTemporaryDir;
        ASSERT_TRUE(s_dir->isValid());
        // The fixed day keeps the demo data in place around the March 2024 periods that the table
        // asks for, whatever day the tests run on.
        const ProgramRun r =
            testing::runProgram("lumivex-demo", {s_dir->filePath("db"), "--today", "2024-03-20"});
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        // A project ini with a limit beyond a double: reading stops there.
        ASSERT_TRUE(QDir().mkpath(s_dir->filePath("bad")));
        QFile ini(s_dir->filePath("bad/ZEK.ini"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        // 2.5e999 lies beyond the largest double, about 1.8e308. The row ini_number_out_of_range
        // reads this file and expects exit code 1.
        ini.write("CHAN1|Staub|ug/m3|x|x|x|x|x|x|1.5|0|x|ST\r\nKGW1|2.5e999|40.5\r\n");
    }
    static void TearDownTestSuite() {
        // Deleting the object also removes the folder from disk, which a leaked pointer would
        // leave behind.
        delete s_dir;
        s_dir = nullptr;
    }
    static ProgramRun run(const QString& lang) {
        // A copy, because the parameter is shared by both runs and must keep its placeholders.
        QStringList args = GetParam().args;
        // Placeholders are replaced inside an argument too, so "{T}/batch.pdf" becomes a path in
        // the scratch folder.
        for (QString& a : args) {
            a.replace("{P}", s_dir->filePath("db/Data/Nordhafen"));
            a.replace("{S}", s_dir->filePath("db/Station/WELKAN.CFG"));
            a.replace("{T}", s_dir->path());
        }
        testing::RunSettings how;
        how.lang = lang;
        // LC_ALL outranks LANG and the single LC_ variables, so a setting inherited from the
        // tester's shell cannot override the locale under test.
        how.extra.insert("LC_ALL", lang);
        return testing::runProgram("lumivex-cli", args, how);
    }
    static inline QTemporaryDir* s_dir = nullptr;
};

TEST_P(MachineOutput, SameUnderEveryLocale) {
    const ProgramRun c = run("C.UTF-8");
    const ProgramRun de = run("de_DE.UTF-8");
    // The reference run is checked against the table first; two runs that fail in the same way
    // would otherwise count as equal.
    ASSERT_EQ(c.exitCode, GetParam().exitCode) << c.err.toStdString();
    EXPECT_EQ(de.exitCode, c.exitCode);
    // Messages may contain paths. They can be compared whole because both runs use the same
    // folder.
    EXPECT_EQ(de.err, c.err);
    if (GetParam().exitCode == 0) {
        // Guards against two empty outputs passing as the same output.
        EXPECT_FALSE(c.out.isEmpty());
    } else {
        // One line break means exactly one error line.
        EXPECT_EQ(c.err.count(u'\n'), 1) << c.err.toStdString();
    }
    // The comparison alone would miss a comma printed under both locales, so the German trace is
    // also searched for one. The pattern works line by line and passes over PrintText: "SetPoint
    // 12,5 40" would match, "SetPoint 12.5 40" does not.
    if (GetParam().drawing) {
        EXPECT_EQ(machinePart(de.out), machinePart(c.out));
        // Numbers of drawing calls never carry a decimal comma.
        static const QRegularExpression commaNumber(QStringLiteral("^(?!PrintText)\\S+( \\S+)* -?\\d+,\\d"),
                                                    QRegularExpression::MultilineOption);
        EXPECT_FALSE(de.out.contains(commaNumber));
    } else {
        EXPECT_EQ(de.out, c.out);
    }
}

// Bad options expect exit code 2, a bad ini file 1. A comma separates the items of --classes,
// while --limit1 must refuse "2,5" even where the locale writes decimals that way. The correct row
// has to remain a refused one, since a real correction would write into the shared database.
INSTANTIATE_TEST_SUITE_P(
    Commands, MachineOutput,
    ::testing::Values(
        OutputCase{"series_of_decimal_means",
                   {"series", "--project", "{P}", "--chan", "7", "--from", "2024-03-18", "--to", "2024-03-20",
                    "--interval", "10", "--header"},
                   0,
                   false},
        OutputCase{"series_of_a_station",
                   {"series", "--config", "{S}", "--chan", "0", "--from", "2024-03-15", "--to", "2024-03-16",
                    "--interval", "10"},
                   0,
                   false},
        OutputCase{"channels", {"channels", "--project", "{P}", "--header"}, 0, false},
        OutputCase{"stats_with_decimal_limits",
                   {"stats", "--project", "{P}", "--chan", "7", "--from", "2024-03-01", "--to", "2024-03-20",
                    "--interval", "10", "--limit1", "50.5", "--limit2", "40.5"},
                   0,
                   false},
        OutputCase{
            "trace_with_decimal_limits_and_scale",
            {"trace",      "--project",  "{P}",    "--chan",   "7",       "--from",   "2024-03-18", "--to",
             "2024-03-20", "--interval", "10",     "--limit1", "50.5",    "--limit2", "40.5",       "--mean",
             "--ymin",     "0.5",        "--ymax", "99.5",     "--width", "640",      "--height",   "400"},
            0,
            true},
        OutputCase{"windrose_trace",
                   {"windrose", "--project", "{P}", "--chan", "8", "--from", "2024-03-18", "--to",
                    "2024-03-20", "--interval", "10", "--trace"},
                   0,
                   true},
        OutputCase{"rose_speed_table",
                   {"rose", "--project", "{P}", "--chan", "8", "--from", "2024-03-10", "--to", "2024-03-12",
                    "--interval", "10", "--kind", "speed", "--classes", "0.5,1.5,3", "--table", "--header"},
                   0,
                   false},
        OutputCase{
            "rose_concentration_table",
            {"rose", "--project", "{P}", "--chan", "8", "--from", "2024-03-10", "--to", "2024-03-12",
             "--interval", "10", "--kind", "concentration", "--stat", "p98", "--sectors", "16", "--table"},
            0,
            false},
        OutputCase{"rose_concentration_trace",
                   {"rose", "--project", "{P}", "--chan", "8", "--from", "2024-03-10", "--to", "2024-03-12",
                    "--interval", "10", "--kind", "concentration", "--trace"},
                   0,
                   true},
        OutputCase{"rose_bad_classes",
                   {"rose", "--project", "{P}", "--chan", "8", "--from", "2024-03-10", "--to", "2024-03-12",
                    "--classes", "2,1", "--table"},
                   2,
                   false},
        OutputCase{"batch_pages_line",
                   {"batch", "--pdf", "{T}/batch.pdf", "--project", "{P}", "--from", "2024-03-18", "--to",
                    "2024-03-19"},
                   0,
                   false},
        OutputCase{"comma_in_a_number_option",
                   {"trace", "--project", "{P}", "--chan", "7", "--from", "2024-03-18", "--to", "2024-03-20",
                    "--limit1", "2,5"},
                   2,
                   false},
        OutputCase{"ini_number_out_of_range", {"channels", "--config", "{T}/bad/ZEK.ini"}, 1, false},
        OutputCase{"factor_that_is_no_number",
                   {"correct", "--project", "{P}", "--kind", "wind", "--factor", "abc"},
                   2,
                   false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lumivex
