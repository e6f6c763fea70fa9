// Rules of "lumivex-cli stats" that a change of one character breaks and
// that the figures of the other tests do not show: the interval count of a
// period without data (a part interval counts), records of one minute
// averaged before they count, the full 100 % capture share, and the day of
// the highest daily mean as year-month-day.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstring>
#include <map>

#include "support/chn_fixture.h"
#include "support/program_run.h"

namespace lumivex {
namespace {

using testing::ProgramRun;

ProgramRun cli(const QStringList& args) {
    return testing::runProgram(QStringLiteral("lumivex-cli"), args, QStringLiteral("C.UTF-8"));
}

// The key -> value lines of a stats run.
std::map<std::string, std::string> figures(const ProgramRun& r) {
    std::map<std::string, std::string> out;
    for (const QString& line : r.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        out[line.section(QLatin1Char('\t'), 0, 0).toStdString()] =
            line.section(QLatin1Char('\t'), 1).toStdString();
    return out;
}

bool writeBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// A station configuration with one active channel 0 "Staub" (4-byte values).
QByteArray station() {
    QByteArray conf(6545, '\0');
    std::memcpy(conf.data() + 128 + 10, "Teststation", 11);
    conf[2075] = 1;
    std::memcpy(conf.data() + 2075 + 67, "Staub", 5);
    return conf;
}
// One record of that station: date, minute of the day, one value.
QByteArray record(int year, int month, int day, int minute, float value) {
    QByteArray r(13, '\0');
    const int16_t y = static_cast<int16_t>(year), m = static_cast<int16_t>(minute);
    std::memcpy(r.data(), &y, 2);
    r[2] = static_cast<char>(month);
    r[3] = static_cast<char>(day);
    std::memcpy(r.data() + 4, &m, 2);
    std::memcpy(r.data() + 6, &value, 4);
    return r;
}

// A project with channel 1, whose yearly files a test writes or leaves out.
class StatsRules : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        ASSERT_TRUE(writeBytes(m_dir.filePath(QStringLiteral("ZEK.ini")),
                               "PROJEKTNAME=Probe\r\nDATAFOLDER=Daten\r\n"
                               "CHAN1|Staub|ug|0|0|0|0|0|0|1|0|0|S\r\n"));
    }
    ProgramRun stats(const QString& config, const QString& chan, const QString& from, const QString& to,
                     const QString& interval, const QStringList& more = {}) const {
        return cli(QStringList{QStringLiteral("stats"), QStringLiteral("--config"), config,
                               QStringLiteral("--chan"), chan, QStringLiteral("--from"), from,
                               QStringLiteral("--to"), to, QStringLiteral("--interval"), interval} +
                   more);
    }
    QString ini() const { return m_dir.filePath(QStringLiteral("ZEK.ini")); }
    QTemporaryDir m_dir;
};

// Seven minutes in intervals of five are two intervals, the second a part
// one, whether or not there is data to count them from.
TEST_F(StatsRules, APartIntervalCountsWithoutData) {
    struct Row {
        const char* name;
        bool station;
        const char* to;
        const char* intervals;
    } rows[] = {
        {"missing_yearly_file_seven_minutes", false, "2024-03-01 00:07", "2"},
        {"missing_yearly_file_ten_minutes", false, "2024-03-01 00:10", "2"},
        {"station_without_day_files_seven_minutes", true, "2024-03-01 00:07", "2"},
        {"station_without_day_files_eleven_minutes", true, "2024-03-01 00:11", "3"},
    };
    const QString cfg = m_dir.filePath(QStringLiteral("WELKAN.CFG"));
    ASSERT_TRUE(writeBytes(cfg, station()));
    for (const Row& row : rows) {
        const ProgramRun r =
            stats(row.station ? cfg : ini(), row.station ? QStringLiteral("0") : QStringLiteral("1"),
                  QStringLiteral("2024-03-01 00:00"), QLatin1String(row.to), QStringLiteral("5"));
        ASSERT_EQ(r.exitCode, 0) << row.name << ": " << r.err.toStdString();
        EXPECT_EQ(figures(r)["intervals"], row.intervals) << row.name;
    }
}

// A day of minute values m % 60 has the daily mean 29.5; a second record of
// 01:01 with the same value 1 is averaged with the first, not counted as a
// minute of its own (which would give 29.48) nor added to it (29.5007).
TEST_F(StatsRules, TwoStationRecordsOfOneMinuteAreAveraged) {
    const QString cfg = m_dir.filePath(QStringLiteral("WELKAN.CFG"));
    ASSERT_TRUE(writeBytes(cfg, station()));
    QByteArray day;
    for (int m = 0; m < 1440; ++m) {
        day += record(2024, 3, 15, m, static_cast<float>(m % 60));
        if (m == 61) day += record(2024, 3, 15, 61, 1.0f);
    }
    ASSERT_TRUE(writeBytes(m_dir.filePath(QStringLiteral("20240315.KMH")), day));
    const ProgramRun r = stats(cfg, QStringLiteral("0"), QStringLiteral("2024-03-15 00:00"),
                               QStringLiteral("2024-03-16 00:00"), QStringLiteral("1"));
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(figures(r)["max_daily_mean"], "29.5");
    EXPECT_EQ(figures(r)["max_daily_mean_day"], "2024-03-15");
}

// 10 to 14 March 2024 with daily means 1, 2, 5, 3, 4: the highest is the
// 12th, printed as year-month-day.
TEST_F(StatsRules, TheHighestDayIsYearMonthDay) {
    const qint64 firstDay = 69;  // 10 March 2024 is day 70 of the leap year
    const double daily[] = {1, 2, 5, 3, 4};
    ASSERT_TRUE(testing::writeChnWith(m_dir.filePath(QStringLiteral("Daten/Kanal01_2024.chn")),
                                      (firstDay + 5) * 1440, [&](qint64 m) {
                                          const qint64 d = m / 1440 - firstDay;
                                          return d >= 0 ? daily[d] : 0.0;
                                      }));
    const ProgramRun r = stats(ini(), QStringLiteral("1"), QStringLiteral("2024-03-10 00:00"),
                               QStringLiteral("2024-03-15 00:00"), QStringLiteral("60"));
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(figures(r)["max_daily_mean"], "5");
    EXPECT_EQ(figures(r)["max_daily_mean_day"], "2024-03-12");
}

// The capture share is a percentage of 0 to 100, both ends included.
TEST_F(StatsRules, CaptureShareFromZeroToAHundred) {
    const struct {
        const char* share;
        int exitCode;
    } rows[] = {{"100", 0}, {"0", 0}, {"75.5", 0}, {"100.001", 2}, {"-1", 2}, {"nan", 2}};
    for (const auto& row : rows) {
        const ProgramRun r = stats(ini(), QStringLiteral("1"), QStringLiteral("2024-03-01 00:00"),
                                   QStringLiteral("2024-03-02 00:00"), QStringLiteral("60"),
                                   {QStringLiteral("--capture"), QLatin1String(row.share)});
        EXPECT_EQ(r.exitCode, row.exitCode) << row.share << ": " << r.err.toStdString();
        EXPECT_EQ(figures(r).count("intervals"), row.exitCode == 0 ? 1u : 0u) << row.share;
    }
}

}  // namespace
}  // namespace lumivex
