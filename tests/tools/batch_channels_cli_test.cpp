// "lumivex-cli batch --channels": as many channels as the batch window has
// rows, sixteen, each a page of one PDF job; one more is a usage error.
#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>

#include "support/program_run.h"

namespace lumivex {
namespace {

using testing::ProgramRun;

// Takes the number after the six characters of "Pages:" in pdfinfo's output. A run that fails or
// lasts over 30 seconds, or output without that line, gives 0, which no successful row below
// expects.
int pdfPages(const QString& pdf) {
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {pdf});
    if (!p.waitForFinished(30000) || p.exitCode() != 0) return 0;
    for (const QString& line : QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n')))
        if (line.startsWith(QLatin1String("Pages:"))) return line.mid(6).trimmed().toInt();
    return 0;
}

TEST(BatchChannels, AsManyAsTheWindowHasRows) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ProgramRun r = testing::runProgram(QStringLiteral("lumivex-demo"),
                                       {dir.path(), QStringLiteral("--today"), QStringLiteral("2024-03-15")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // The first row counts 1 to 13, then 15, 1 and 2: sixteen entries, so a repeated channel takes
    // a page of its own. The pages value is compared only when exitCode is 0.
    const struct {
        const char* name;
        const char* channels;
        int exitCode;
        int pages;
    } rows[] = {
        {"sixteen_channels_one_page_each", "1,2,3,4,5,6,7,8,9,10,11,12,13,15,1,2", 0, 16},
        {"one_channel", "7", 0, 1},
        {"seventeen_channels_are_one_too_many", "1,2,3,4,5,6,7,8,9,10,11,12,13,15,1,2,3", 2, 0},
    };
    for (const auto& row : rows) {
        const QString pdf = dir.filePath(QLatin1String(row.name) + QStringLiteral(".pdf"));
        // The braces fill lang, extra and timeoutMs in that order; two minutes is twice the
        // default limit.
        r = testing::runProgram(
            QStringLiteral("lumivex-cli"),
            {QStringLiteral("batch"), QStringLiteral("--pdf"), pdf, QStringLiteral("--project"),
             dir.filePath(QStringLiteral("Data/Nordhafen")), QStringLiteral("--from"),
             QStringLiteral("2024-03-13"), QStringLiteral("--to"), QStringLiteral("2024-03-14"),
             QStringLiteral("--channels"), QLatin1String(row.channels)},
            testing::RunSettings{QStringLiteral("de_DE.UTF-8"), {}, 120000});
        // A crash or a timeout arrives as -1 and so matches no row.
        ASSERT_EQ(r.exitCode, row.exitCode) << row.name << ": " << r.err.toStdString();
        if (row.exitCode != 0) continue;
        // Compares the whole output, so one extra line fails; the next check counts the pages in
        // the file itself.
        EXPECT_EQ(r.out, QStringLiteral("pages\t%1\n").arg(row.pages)) << row.name;
        EXPECT_EQ(pdfPages(pdf), row.pages) << row.name;
    }
}

}  // namespace
}  // namespace lumivex
