// What the user gets from damaged data files, end to end through
// lumivex-cli: a cut, garbled or misplaced file never crashes or hangs the
// program; unusable places become gaps, a cut record reads its missing
// values as 0, a record with an impossible date is skipped.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <vector>

#include "support/program_run.h"

namespace lumivex {
namespace {

struct CliRun {
    int exitCode = -1;  // -1: crashed or hung
    QStringList lines;
    QString err;
};

CliRun runCli(const QStringList& args) {
    const testing::ProgramRun run = testing::runProgram(QStringLiteral("lumivex-cli"), args,
                                                        testing::RunSettings{QStringLiteral("C.UTF-8"), {}, 30000});
    return {run.exitCode, run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts), run.err};
}

bool writeBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// A yearly channel file: the 1024-byte header, then the given minute values.
QByteArray chn(const std::vector<double>& minutes) {
    QByteArray b(1024, 'H');
    for (double v : minutes) b.append(reinterpret_cast<const char*>(&v), 8);
    return b;
}
std::vector<double> repeat(double v, int n) { return std::vector<double>(static_cast<size_t>(n), v); }
std::vector<double> operator+(std::vector<double> a, const std::vector<double>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// The Y1 column of `lumivex-cli series` lines.
QStringList y1Column(const QStringList& lines) {
    QStringList out;
    for (const QString& l : lines) out << l.section(QLatin1Char('\t'), 2, 2);
    return out;
}
QStringList times(int n, const char* text) {
    QStringList out;
    for (int i = 0; i < n; ++i) out << QString::fromLatin1(text);
    return out;
}

TEST(DamagedChannelFiles, UnusablePlacesBecomeGaps) {
    struct Case {
        const char* name;
        std::function<bool(const QString& file)> write;
        QStringList y1;     // series of 1 January 2024, hourly
        int listRows;       // rows of the value list of the same period
    };
    const QString gap = QStringLiteral("99999900");
    const Case cases[] = {
        {"empty file", [](const QString& f) { return writeBytes(f, {}); }, {gap}, 0},
        {"header cut short", [](const QString& f) { return writeBytes(f, QByteArray(700, 'H')); }, {gap}, 0},
        {"cut inside the first value", [](const QString& f) { return writeBytes(f, chn({}) + "\x01\x02\x03"); },
         {gap}, 0},
        {"cut at noon, NaN, infinity and out-of-range values in the first hour",
         [](const QString& f) {
             return writeBytes(f, chn(repeat(kNaN, 30) + repeat(kInf, 20) + repeat(1e300, 10) + repeat(2.0, 660)) +
                                      "\x07");
         },
         QStringList{gap} + times(11, "2") + QStringList{gap}, 11},
        {"a folder in the file's place", [](const QString& f) { return QDir().mkpath(f); }, {gap}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(writeBytes(dir.filePath("ZEK.ini"), "PROJEKTNAME=Test\r\nCHAN1|Staub|mg|0|0|0|0|0|0|1|0|0|St\r\n"));
        ASSERT_TRUE(c.write(dir.filePath("Kanal01_2024.chn")));
        const QStringList period = {"--config", dir.filePath("ZEK.ini"), "--chan", "1", "--from", "2024-01-01 00:00",
                                    "--to", "2024-01-02 00:00", "--interval", "60"};
        const CliRun series = runCli(QStringList{"series"} + period);
        ASSERT_EQ(series.exitCode, 0) << series.err.toStdString();
        EXPECT_EQ(y1Column(series.lines), c.y1);
        const CliRun list = runCli(QStringList{"list"} + period);
        ASSERT_EQ(list.exitCode, 0) << list.err.toStdString();
        EXPECT_EQ(list.lines.size(), c.listRows);
    }
}

// A station with channels 0 and 1 (4-byte values); records are 17 bytes.
QByteArray station(int activeChannels) {
    QByteArray conf(6545, '\0');
    std::memcpy(conf.data() + 128 + 10, "Teststation", 11);
    for (int i = 0; i < activeChannels; ++i) {
        conf[2075 + 99 * i] = 1;
        std::memcpy(conf.data() + 2075 + 99 * i + 67, i == 0 ? "Wind" : "Staub", i == 0 ? 4 : 5);
    }
    return conf;
}
QByteArray record(int year, int month, int day, int minute, float a, float b) {
    QByteArray r(17, '\0');
    const int16_t y = static_cast<int16_t>(year), m = static_cast<int16_t>(minute);
    std::memcpy(r.data(), &y, 2);
    r[2] = static_cast<char>(month);
    r[3] = static_cast<char>(day);
    std::memcpy(r.data() + 4, &m, 2);
    std::memcpy(r.data() + 6, &a, 4);
    std::memcpy(r.data() + 10, &b, 4);
    return r;
}

TEST(DamagedStationFiles, CutRecordsReadZerosAndImpossibleDatesAreSkipped) {
    struct Case {
        const char* name;
        QByteArray conf;
        QByteArray day;          // 20240315.KMH
        int exitCode;
        QStringList values;      // the value columns of each list row
    };
    const QByteArray r1 = record(2024, 3, 15, 600, 1.5f, 2.5f), r2 = record(2024, 3, 15, 601, 3.5f, 4.5f);
    const Case cases[] = {
        {"intact", station(2), r1 + r2, 0, {"1.5\t2.5", "3.5\t4.5"}},
        {"last record cut after its first value", station(2), r1 + r2.left(10), 0, {"1.5\t2.5", "3.5\t0"}},
        {"last record cut inside its time stamp", station(2), r1 + r2.left(3), 0, {"1.5\t2.5"}},
        {"impossible date between two records", station(2), r1 + record(2024, 13, 40, 9999, 9, 9) + r2, 0,
         {"1.5\t2.5", "3.5\t4.5"}},
        {"invalid value marker leaves its cell empty", station(2), r1 + record(2024, 3, 15, 601, 99999900.0f, 4.5f), 0,
         {"1.5\t2.5", "\t4.5"}},
        {"configuration cut before its channels: no channel to list", station(2).left(100), r1 + r2, 2, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(writeBytes(dir.filePath("WELKAN.CFG"), c.conf));
        ASSERT_TRUE(writeBytes(dir.filePath("20240315.KMH"), c.day));
        const CliRun list = runCli({"list", "--config", dir.filePath("WELKAN.CFG"), "--chan", "0", "--from",
                                    "2024-03-15 00:00", "--to", "2024-03-16 00:00"});
        ASSERT_EQ(list.exitCode, c.exitCode) << list.err.toStdString();
        if (c.exitCode != 0) {
            EXPECT_FALSE(list.err.isEmpty()) << "a failure is said on stderr";
            continue;
        }
        QStringList values;
        for (const QString& l : list.lines) values << l.section(QLatin1Char('\t'), 1);
        EXPECT_EQ(values, c.values);
    }
}

}  // namespace
}  // namespace lumivex
