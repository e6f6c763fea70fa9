// What the programs say about themselves: --version, the command list and
// every command's --help, whose options the command must accept.
#include <gtest/gtest.h>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "../support/program_run.h"
#include "lumivex_version.h"

namespace lumivex {
namespace {

using testing::ProgramRun;
using testing::runProgram;

// The command names of `lumivex-cli --help`: the indented lines under
// "Commands:", up to the next blank line.
QStringList listedCommands(const QString& help) {
    QStringList names;
    bool inCommands = false;
    for (const QString& line : help.split(u'\n')) {
        if (line == QLatin1String("Commands:")) {
            inCommands = true;
        } else if (inCommands) {
            if (line.trimmed().isEmpty()) break;
            names << line.trimmed().section(u' ', 0, 0);
        }
    }
    return names;
}

struct OptionName {
    QString name;
    bool valued;  // a value word follows it after one blank ("--chan N")
};

// The options a help text lists: on lines that begin with "  --", the part
// before the description (separated by two or more blanks).
std::vector<OptionName> documentedOptions(const QString& help) {
    std::vector<OptionName> options;
    static const QRegularExpression option(QStringLiteral("--([a-z0-9]+(?:-[a-z0-9]+)*)( [^ -][^ ,]*)?"));
    for (const QString& line : help.split(u'\n')) {
        if (!line.startsWith(QLatin1String("  --"))) continue;
        const QString head = line.trimmed().section(QRegularExpression(QStringLiteral(" {2,}")), 0, 0);
        for (auto it = option.globalMatch(head); it.hasNext();) {
            const auto m = it.next();
            options.push_back({m.captured(1), m.hasCaptured(2)});
        }
    }
    return options;
}

TEST(CliHelp, TopLevelHelpGoesToStdoutAndListsTheCommands) {
    const ProgramRun r = runProgram(QStringLiteral("lumivex-cli"), {QStringLiteral("--help")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.startsWith(QLatin1String("Usage: lumivex-cli COMMAND"))) << r.out.toStdString();
    const QStringList names = listedCommands(r.out);
    for (const char* expected : {"batch", "channels", "correct", "list", "print", "render", "rose", "series",
                                 "stats", "trace", "windrose"})
        EXPECT_TRUE(names.contains(QLatin1String(expected))) << expected;
    // Without any argument the same list is a usage error, on stderr.
    const ProgramRun bare = runProgram(QStringLiteral("lumivex-cli"), {});
    EXPECT_EQ(bare.exitCode, 2);
    EXPECT_TRUE(bare.out.isEmpty());
    EXPECT_EQ(listedCommands(bare.err), names);
}

// Every command the list names, also one added later, answers --help with
// its synopsis and its options; and each option its help names is one the
// command accepts (a help text that drifted from the parser fails here).
TEST(CliHelp, EveryCommandAnswersHelpWithOptionsItAccepts) {
    const QStringList names =
        listedCommands(runProgram(QStringLiteral("lumivex-cli"), {QStringLiteral("--help")}).out);
    ASSERT_FALSE(names.isEmpty());
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        const ProgramRun r = runProgram(QStringLiteral("lumivex-cli"), {name, QStringLiteral("--help")});
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        EXPECT_TRUE(r.out.startsWith(QStringLiteral("Usage: lumivex-cli %1 ").arg(name)))
            << r.out.toStdString();
        const auto options = documentedOptions(r.out);
        EXPECT_GE(options.size(), 2u) << r.out.toStdString();
        QStringList seen;
        for (const OptionName& o : options) {
            EXPECT_FALSE(seen.contains(o.name)) << "--" << o.name.toStdString() << " is listed twice";
            seen << o.name;
        }
        for (const OptionName& o : options) {
            QStringList args{name, QStringLiteral("--") + o.name};
            if (o.valued) args << scratch.filePath(QStringLiteral("value"));
            const ProgramRun run = runProgram(QStringLiteral("lumivex-cli"), args);
            EXPECT_FALSE(run.err.contains(QStringLiteral("unknown option --") + o.name))
                << args.join(u' ').toStdString() << ": " << run.err.toStdString();
            EXPECT_NE(run.exitCode, -1) << args.join(u' ').toStdString() << " crashed";
        }
    }
}

// The check above is only worth something if an unknown option is reported
// in the words it looks for.
TEST(CliHelp, AnUnknownOptionIsNamed) {
    const ProgramRun r =
        runProgram(QStringLiteral("lumivex-cli"), {QStringLiteral("series"), QStringLiteral("--nosuch")});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_TRUE(r.err.contains(QLatin1String("unknown option --nosuch"))) << r.err.toStdString();
}

struct HelpPlacement {
    const char* name;
    QStringList args;
};

class CliHelpPlacement : public ::testing::TestWithParam<HelpPlacement> {};

// --help wins wherever it stands after the command, before any check of the
// other options or files.
TEST_P(CliHelpPlacement, PrintsTheCommandsHelp) {
    const ProgramRun r = runProgram(QStringLiteral("lumivex-cli"), GetParam().args);
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.startsWith(QStringLiteral("Usage: lumivex-cli %1 ").arg(GetParam().args.first())))
        << r.out.toStdString();
    EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Places, CliHelpPlacement,
    ::testing::Values(HelpPlacement{"first", {"series", "--help"}},
                      HelpPlacement{"after_options", {"series", "--chan", "4", "--help"}},
                      HelpPlacement{"beside_a_missing_file",
                                    {"channels", "--config", "/nonexistent/ZEK.ini", "--help"}},
                      HelpPlacement{"beside_a_print_target", {"print", "--pdf", "x.pdf", "--help"}}),
    [](const auto& info) { return std::string(info.param.name); });

class ProgramVersion : public ::testing::TestWithParam<const char*> {};

// The version CMake's project() sets, in the form "name 0.x.y".
TEST_P(ProgramVersion, IsTheProjectVersion) {
    const QString program = QLatin1String(GetParam());
    const ProgramRun r = runProgram(program, {QStringLiteral("--version")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, QStringLiteral("%1 %2\n").arg(program, QLatin1String(LUMIVEX_VERSION)));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d+\\.\\d+\\.\\d+$"))
                    .match(QLatin1String(LUMIVEX_VERSION))
                    .hasMatch())
        << LUMIVEX_VERSION;
}

INSTANTIATE_TEST_SUITE_P(Programs, ProgramVersion,
                         ::testing::Values("lumivex", "lumivex-cli", "lumivex-demo"), [](const auto& info) {
                             std::string n = info.param;
                             for (char& c : n)
                                 if (c == '-') c = '_';
                             return n;
                         });

}  // namespace
}  // namespace lumivex
