// What the user gets from damaged data files, end to end through
// lumivex-cli: a cut, garbled or misplaced file never crashes or hangs the
// program; a yearly file that is not one (cut inside its header or a value,
// a folder, a pipe, a link to nothing) is said and fails the command;
// unusable values in a whole file become gaps, a cut station record reads
// its missing values as 0, a record with an impossible date is skipped.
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

#include <sys/stat.h>

#include "support/program_run.h"

namespace lumivex {
namespace {

// The result of one run, cut down to what these tests compare. Empty lines of the output are
// dropped, so a final newline adds no element and a silent command gives an empty list.
struct CliRun {
    int exitCode = -1;  // -1: crashed or hung
    QStringList lines;
    QString err;
};

CliRun runCli(const QStringList& args) {
    const testing::ProgramRun run = testing::runProgram(
        QStringLiteral("lumivex-cli"), args, testing::RunSettings{QStringLiteral("C.UTF-8"), {}, 30000});
    // Only wholly empty lines are dropped. A row whose first cells are blank still holds its tabs
    // and is kept.
    return {run.exitCode, run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts), run.err};
}

bool writeBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    // Comparing the written count with the size also covers empty input: open creates the file,
    // write returns 0, and the result is true. The file object closes on return, so the bytes are
    // out before a program is started on them.
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// A yearly channel file: the 1024-byte header, then the given minute values.
QByteArray chn(const std::vector<double>& minutes) {
    // The header is filler, so the cases built on it depend on its length and not on its content.
    QByteArray b(1024, 'H');
    // Each value goes in as the raw 8 bytes of a double in host order. A full day of 1440 minutes
    // makes 1024 + 11520 = 12544 bytes.
    for (double v : minutes) b.append(reinterpret_cast<const char*>(&v), 8);
    return b;
}
std::vector<double> repeat(double v, int n) {
    return std::vector<double>(static_cast<size_t>(n), v);
}
// Joins stretches of minutes end to end, so that a day can be written as a sum. The left side is
// taken by value, so a chain of sums keeps extending a moved temporary and leaves named vectors
// unchanged.
std::vector<double> operator+(std::vector<double> a, const std::vector<double>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// The Y1 column of `lumivex-cli series` lines.
QStringList y1Column(const QStringList& lines) {
    // Fields count from 0, so 2 is the third one. A line with fewer fields yields an empty string,
    // which then shows up in the comparison.
    QStringList out;
    for (const QString& l : lines) out << l.section(QLatin1Char('\t'), 2, 2);
    return out;
}
QStringList times(int n, const char* text) {
    QStringList out;
    for (int i = 0; i < n; ++i) out << QString::fromLatin1(text);
    return out;
}

// One damaged file and what both commands must make of it. The writer gets the full path and
// returns false if it could not set up the file, which stops the test before any program runs.
struct DamagedChannelCase {
    const char* name;
    std::function<bool(const QString& file)> write;
    QStringList y1;  // series of 1 January 2024, hourly
    int listRows;    // rows of the value list of the same period
};
// Found by GoogleTest through the namespace of the type; without it a failing case would be
// printed as raw bytes.
void PrintTo(const DamagedChannelCase& row, std::ostream* os) {
    *os << row.name;
}

const QString kGap = QStringLiteral("99999900");

class DamagedChannelFiles : public ::testing::TestWithParam<DamagedChannelCase> {};

// Runs series and list over the same day, because they treat a gap differently: series prints it
// as a value, list leaves the row out.
TEST_P(DamagedChannelFiles, UnusablePlacesBecomeGaps) {
    const DamagedChannelCase& c = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(
        writeBytes(dir.filePath("ZEK.ini"), "PROJEKTNAME=Test\r\nCHAN1|Staub|mg|0|0|0|0|0|0|1|0|0|St\r\n"));
    // The file name has to agree with CHAN1 in the ini, with --chan 1 and with the year of the
    // period, or the commands would not be reading the damaged file.
    ASSERT_TRUE(c.write(dir.filePath("Kanal01_2024.chn")));
    const QStringList period = {
        "--config", dir.filePath("ZEK.ini"), "--chan",     "1", "--from", "2024-01-01 00:00",
        "--to",     "2024-01-02 00:00",      "--interval", "60"};
    const CliRun series = runCli(QStringList{"series"} + period);
    ASSERT_EQ(series.exitCode, 0) << series.err.toStdString();
    EXPECT_EQ(y1Column(series.lines), c.y1);
    const CliRun list = runCli(QStringList{"list"} + period);
    ASSERT_EQ(list.exitCode, 0) << list.err.toStdString();
    EXPECT_EQ(list.lines.size(), c.listRows);
}

INSTANTIATE_TEST_SUITE_P(
    Files, DamagedChannelFiles,
    ::testing::Values(DamagedChannelCase{"header_alone_whole_but_without_values",
                                         [](const QString& f) { return writeBytes(f, chn({})); },
                                         {kGap},
                                         0},
                      DamagedChannelCase{"cut_at_noon_NaN_infinity_and_out_of_range_values_in_the_first_hour",
                                         [](const QString& f) {
                                             // 30 + 20 + 10 unusable minutes fill the hour from
                                             // 00:00, and 660 minutes of 2.0 fill the next eleven,
                                             // so the data ends after 720 minutes, at noon. The
                                             // series is expected to show a gap, eleven times 2
                                             // and one closing gap, 13 lines and not 24; the list
                                             // has only the 11 rows with a value.
                                             return writeBytes(f, chn(repeat(kNaN, 30) + repeat(kInf, 20) +
                                                                      repeat(1e300, 10) + repeat(2.0, 660)));
                                         },
                                         QStringList{kGap} + times(11, "2") + QStringList{kGap}, 11}),
    [](const auto& info) { return std::string(info.param.name); });

// A yearly file that is there but cannot be read as one is said, with its
// path and the reason, by every command that reads the period: one line on
// stderr, exit 1, nothing on stdout.
struct UnreadableChannelCase {
    // Like the case type above, but the expectation is a fragment of the error message. It is
    // searched for with case respected, so the rest of the wording may change freely.
    const char* name;
    std::function<bool(const QString& file)> write;
    const char* reason;
};
void PrintTo(const UnreadableChannelCase& row, std::ostream* os) {
    *os << row.name;
}

class UnreadableChannelFiles : public ::testing::TestWithParam<UnreadableChannelCase> {};

// Puts the same unreadable file before six commands in turn, so that none of them can pass it over
// or word the failure without path and reason.
TEST_P(UnreadableChannelFiles, AreAFailureNamingTheFileAndTheReason) {
    const UnreadableChannelCase& c = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(writeBytes(dir.filePath("ZEK.ini"),
                           "PROJEKTNAME=Test\r\nCHAN1|Windrichtung|Grad|0|0|0|0|0|0|36|2|0|WR\r\n"
                           "CHAN2|Wind|m/s|0|0|0|0|0|0|1|0|0|WG\r\n"));
    const QString file = dir.filePath("Kanal01_2024.chn");
    ASSERT_TRUE(c.write(file));
    // The second channel gets a whole day of good values, which leaves the file of channel 1 as
    // the only thing to complain about.
    ASSERT_TRUE(writeBytes(dir.filePath("Kanal02_2024.chn"), chn(repeat(2.0, 1440))));
    const QStringList period = {
        "--config", dir.filePath("ZEK.ini"), "--chan",     "1", "--from", "2024-01-01 00:00",
        "--to",     "2024-01-02 00:00",      "--interval", "60"};
    const QString picture = dir.filePath("bild.png");
    for (const char* command : {"series", "list", "stats", "trace", "render", "windrose"}) {
        QStringList args = QStringList{command} + period;
        // These two write a picture and need a target for it. Both use the same path, so one check
        // after the loop covers both.
        if (QLatin1String(command) == QLatin1String("render") ||
            QLatin1String(command) == QLatin1String("windrose"))
            args << "--out" << picture;
        const CliRun r = runCli(args);
        EXPECT_EQ(r.exitCode, 1) << command << ": " << r.err.toStdString();
        EXPECT_TRUE(r.lines.isEmpty()) << command;
        const QStringList err = r.err.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // Must stop the test on a mismatch, because the next lines read the first element.
        ASSERT_EQ(err.size(), 1) << command << ": " << r.err.toStdString();
        EXPECT_TRUE(err[0].contains(file)) << command << ": " << err[0].toStdString();
        EXPECT_TRUE(err[0].contains(QLatin1String(c.reason))) << command << ": " << err[0].toStdString();
    }
    // A failed command must not leave a picture behind, not even an empty one.
    EXPECT_FALSE(QFileInfo::exists(picture));
}

// Three groups of cases. Lengths of 0 and 700 are below the 1024 bytes of the header. Lengths of
// 1027 and 1024 + 5760 + 1 = 6785 leave a remainder after the last whole 8-byte value. The others
// are no regular files: a pipe without a writer would block a plain open for reading, and a link
// to itself can never be resolved.
INSTANTIATE_TEST_SUITE_P(
    Files, UnreadableChannelFiles,
    ::testing::Values(
        UnreadableChannelCase{"empty_file", [](const QString& f) { return writeBytes(f, {}); },
                              "shorter than its header"},
        UnreadableChannelCase{"header_cut_short",
                              [](const QString& f) { return writeBytes(f, QByteArray(700, 'H')); },
                              "shorter than its header"},
        UnreadableChannelCase{"cut_inside_the_first_value",
                              [](const QString& f) { return writeBytes(f, chn({}) + "\x01\x02\x03"); },
                              "inside a value"},
        UnreadableChannelCase{"cut_inside_a_value_at_noon",
                              [](const QString& f) { return writeBytes(f, chn(repeat(2.0, 720)) + "\x07"); },
                              "inside a value"},
        UnreadableChannelCase{"a_folder_in_place_of_the_file",
                              [](const QString& f) { return QDir().mkpath(f); }, "folder"},
        UnreadableChannelCase{
            "a_pipe_in_place_of_the_file",
            [](const QString& f) { return ::mkfifo(f.toLocal8Bit().constData(), 0600) == 0; }, "pipe"},
        UnreadableChannelCase{"a_link_to_itself", [](const QString& f) { return QFile::link(f, f); },
                              "link"}),
    [](const auto& info) { return std::string(info.param.name); });

// A station with channels 0 and 1 (4-byte values); records are 17 bytes.
QByteArray station(int activeChannels) {
    // Everything not set below stays zero, which also ends the copied names, since they are copied
    // without a terminator.
    QByteArray conf(6545, '\0');
    std::memcpy(conf.data() + 128 + 10, "Teststation", 11);
    for (int i = 0; i < activeChannels; ++i) {
        // Channel entries are 99 bytes apart: channel 0 starts at 2075 with its name at 2142,
        // channel 1 at 2174 with its name at 2241.
        conf[2075 + 99 * i] = 1;
        std::memcpy(conf.data() + 2075 + 99 * i + 67, i == 0 ? "Wind" : "Staub", i == 0 ? 4 : 5);
    }
    return conf;
}
// Layout: year at 0, month at 2, day at 3, minute of the day at 4, the two floats at 6 and 10; the
// last three bytes stay zero. The cut cases below depend on these offsets.
QByteArray record(int year, int month, int day, int minute, float a, float b) {
    QByteArray r(17, '\0');
    // Narrowed first, so that exactly two bytes of the right value are copied on any byte order of
    // the host.
    const int16_t y = static_cast<int16_t>(year), m = static_cast<int16_t>(minute);
    std::memcpy(r.data(), &y, 2);
    r[2] = static_cast<char>(month);
    r[3] = static_cast<char>(day);
    std::memcpy(r.data() + 4, &m, 2);
    std::memcpy(r.data() + 6, &a, 4);
    std::memcpy(r.data() + 10, &b, 4);
    return r;
}

// Both files are given as raw bytes, so a case can cut them anywhere. The expected rows are not
// looked at when the exit code is not 0.
struct DamagedStationCase {
    const char* name;
    QByteArray conf;
    QByteArray day;  // 20240315.KMH
    int exitCode;
    QStringList values;  // the value columns of each list row
};
void PrintTo(const DamagedStationCase& row, std::ostream* os) {
    *os << row.name;
}

// Two consecutive minutes, 10:00 and 10:01, with four different values that a float holds exactly,
// so a swapped or shifted value is visible and the printed text is short.
const QByteArray kR1 = record(2024, 3, 15, 600, 1.5f, 2.5f), kR2 = record(2024, 3, 15, 601, 3.5f, 4.5f);

class DamagedStationFiles : public ::testing::TestWithParam<DamagedStationCase> {};

TEST_P(DamagedStationFiles, CutRecordsReadZerosAndImpossibleDatesAreSkipped) {
    const DamagedStationCase& c = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(writeBytes(dir.filePath("WELKAN.CFG"), c.conf));
    ASSERT_TRUE(writeBytes(dir.filePath("20240315.KMH"), c.day));
    // Only channel 0 is asked for, yet the expected rows carry both values of a record.
    const CliRun list = runCli({"list", "--config", dir.filePath("WELKAN.CFG"), "--chan", "0", "--from",
                                "2024-03-15 00:00", "--to", "2024-03-16 00:00"});
    ASSERT_EQ(list.exitCode, c.exitCode) << list.err.toStdString();
    if (c.exitCode != 0) {
        EXPECT_FALSE(list.err.isEmpty()) << "a failure is said on stderr";
        return;
    }
    QStringList values;
    // Takes everything after the time column. A blank first value therefore leaves a leading tab,
    // as in "\t4.5".
    for (const QString& l : list.lines) values << l.section(QLatin1Char('\t'), 1);
    EXPECT_EQ(values, c.values);
}

// left(10) keeps the 6-byte time stamp and the first float, so 3.5 survives and the second value
// reads 0. left(3) ends after the month, so there is no time to list the record under. The record
// with month 13 must be skipped at its full 17 bytes, or the one behind it would be misread. A
// configuration of 100 bytes ends well before the channel entries at 2075.
INSTANTIATE_TEST_SUITE_P(
    Files, DamagedStationFiles,
    ::testing::Values(
        DamagedStationCase{"intact", station(2), kR1 + kR2, 0, {"1.5\t2.5", "3.5\t4.5"}},
        DamagedStationCase{"last_record_cut_after_its_first_value",
                           station(2),
                           kR1 + kR2.left(10),
                           0,
                           {"1.5\t2.5", "3.5\t0"}},
        DamagedStationCase{
            "last_record_cut_inside_its_time_stamp", station(2), kR1 + kR2.left(3), 0, {"1.5\t2.5"}},
        DamagedStationCase{"impossible_date_between_two_records",
                           station(2),
                           kR1 + record(2024, 13, 40, 9999, 9, 9) + kR2,
                           0,
                           {"1.5\t2.5", "3.5\t4.5"}},
        DamagedStationCase{"invalid_value_marker_leaves_its_cell_empty",
                           station(2),
                           kR1 + record(2024, 3, 15, 601, 99999900.0f, 4.5f),
                           0,
                           {"1.5\t2.5", "\t4.5"}},
        DamagedStationCase{"configuration_cut_before_its_channels_refused_as_damaged",
                           station(2).left(100),
                           kR1 + kR2,
                           1,
                           {}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lumivex
