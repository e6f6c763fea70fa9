// lumivex-cli correct: options, exit statuses and the failure message.
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "support/chn_fixture.h"

namespace {

using lumivex::testing::chnValue;
using lumivex::testing::readBytes;
using lumivex::testing::writeChn;

struct CorrectCliCase {
    const char* name;
    QStringList options;  // besides --config
    bool targetIsFolder;
    int exitCode;
    QStringList stderrHas;
    double written;  // channel 6, minute 1 of 2024 afterwards (-1: as before)
};
void PrintTo(const CorrectCliCase& row, std::ostream* os) {
    *os << row.name;
}

class CorrectCli : public ::testing::TestWithParam<CorrectCliCase> {};

TEST_P(CorrectCli, OptionsStatusesAndMessages) {
    const CorrectCliCase& r = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile ini(dir.filePath(QStringLiteral("ZEK.ini")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("DATAFOLDER=Daten\r\nZEITVON=01.01.2024 00:00\r\nZEITBIS=01.01.2024 00:03\r\nWINDFAKTOR=1\r\n");
    ini.close();
    const QString data = dir.filePath(QStringLiteral("Daten/"));
    ASSERT_TRUE(writeChn(data + QStringLiteral("Kanal04_2024.chn"), 10, {}, 3.0));
    ASSERT_TRUE(writeChn(data + QStringLiteral("Kanal05_2024.chn"), 10, {}, 4.0));
    if (r.targetIsFolder) {
        ASSERT_TRUE(QDir().mkpath(data + QStringLiteral("Kanal06_2024.chn")));
    } else {
        ASSERT_TRUE(writeChn(data + QStringLiteral("Kanal06_2024.chn"), 10, {}, -1.0));
    }

    QProcess p;
    QStringList args{QStringLiteral("correct")};
    args << QStringLiteral("--config") << ini.fileName();
    args << r.options;
    p.start(QStringLiteral(LUMIVEX_BIN_DIR "/lumivex-cli"), args);
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString err = QString::fromUtf8(p.readAllStandardError());
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), r.exitCode) << err.toStdString();
    for (const QString& part : r.stderrHas) EXPECT_TRUE(err.contains(part)) << err.toStdString();
    if (!r.targetIsFolder)
        EXPECT_EQ(chnValue(readBytes(data + QStringLiteral("Kanal06_2024.chn")), 1), r.written);
    // A refused option writes nothing, not even the journal; a run that
    // started leaves one line, a failed one too.
    QFile journal(dir.filePath(QStringLiteral("Korrekturen.log")));
    if (r.exitCode == 2) {
        EXPECT_FALSE(journal.exists());
    } else {
        ASSERT_TRUE(journal.open(QIODevice::ReadOnly));
        const QList<QByteArray> lines = journal.readAll().split('\n');
        ASSERT_EQ(lines.size(), 2);  // one line and its end
        const QList<QByteArray> fields = lines[0].split('\t');
        ASSERT_EQ(fields.size(), 8) << lines[0].toStdString();
        EXPECT_EQ(fields[2], "wind");
        EXPECT_EQ(fields[3], "1");
        EXPECT_EQ(fields[5], "2024-01-01T00:00/2024-01-01T00:03");
        EXPECT_EQ(fields[6], "Kanal06_2024.chn");
        EXPECT_EQ(fields[7].startsWith("Fehler: "), r.exitCode != 0) << fields[7].toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Options, CorrectCli,
    ::testing::Values(
        CorrectCliCase{"comma_factor",
                       {"--kind", "wind", "--factor", "1,5"},
                       false,
                       0,
                       {"2024:", "Kanal06_2024.chn"},
                       1.5 * 12},
        CorrectCliCase{"point_factor", {"--kind", "wind", "--factor", "1.5"}, false, 0, {"2024:"}, 1.5 * 12},
        CorrectCliCase{"kind_missing", {"--factor", "2"}, false, 2, {"--kind"}, -1},
        CorrectCliCase{"kind_unknown", {"--kind", "air", "--factor", "2"}, false, 2, {"air"}, -1},
        CorrectCliCase{"factor_missing", {"--kind", "wind"}, false, 2, {"--factor"}, -1},
        CorrectCliCase{"factor_no_number", {"--kind", "wind", "--factor", "abc"}, false, 2, {"abc"}, -1},
        CorrectCliCase{
            "factor_0_refused", {"--kind", "wind", "--factor", "0"}, false, 2, {"greater than 0"}, -1},
        CorrectCliCase{"factor_0_with_comma_refused",
                       {"--kind", "wind", "--factor", "0,0"},
                       false,
                       2,
                       {"greater than 0"},
                       -1},
        CorrectCliCase{"negative_factor_refused",
                       {"--kind", "dust", "--factor", "-0.9"},
                       false,
                       2,
                       {"greater than 0"},
                       -1},
        CorrectCliCase{
            "infinite_factor_refused", {"--kind", "wind", "--factor", "1e999"}, false, 2, {"1e999"}, -1},
        CorrectCliCase{"nan_factor_refused", {"--kind", "wind", "--factor", "nan"}, false, 2, {"nan"}, -1},
        CorrectCliCase{"number_with_trailing_text_refused",
                       {"--kind", "wind", "--factor", "0.9x"},
                       false,
                       2,
                       {"0.9x"},
                       -1},
        CorrectCliCase{"target_is_a_folder",
                       {"--kind", "wind", "--factor", "2"},
                       true,
                       1,
                       {"Kanal06_2024.chn", "2024"},
                       -1}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
