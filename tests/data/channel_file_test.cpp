/*
 * Checks the way from a channel and a time to stored minute values: the file's path, the byte
 * place of a minute inside the yearly file, the places a period spans, and the reading itself.
 * Places count from 1, so the first value after the 1024 header bytes is at 1025 and the next ones
 * follow 8 bytes apart. The reading tests write small files into a temporary folder and read them
 * back unjudged; sorting out unusable values is the separate step of CheckValue, tested at the end
 * on plain numbers.
 */
#include "data/channel_file.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <cmath>
#include <limits>

#include "data/data_values.h"
#include "support/chn_fixture.h"
#include "util/day_number.h"

namespace lumivex {
namespace {

struct MinuteCase {
    const char* name;
    int year, month, day;
    double minuteOfDay;  // may hold a fraction of a minute
    int32_t expected;
};
// GoogleTest finds this overload through the namespace of its argument and prints the row's name
// on a failure instead of its raw bytes, so it has to stay in the namespace of the type.
void PrintTo(const MinuteCase& row, std::ostream* os) {
    *os << row.name;
}

class MinuteOfYearCases : public ::testing::TestWithParam<MinuteCase> {};

TEST_P(MinuteOfYearCases, CountsFromFirstJanuaryMidnight) {
    const MinuteCase& c = GetParam();
    // The minute goes in as a fraction of a day, as callers hold times, so the rounding back to a
    // whole minute is tested along with the day count.
    const DayNumber t = static_cast<double>(dayNumberOf(c.year, c.month, c.day)) + c.minuteOfDay / 1440.0;
    EXPECT_EQ(MinuteOfYear(t), c.expected);
    EXPECT_EQ(ChannelPlace(t), 1025 + 8 * static_cast<int64_t>(c.expected));
}

// 15 March of a leap year has 31 + 29 + 14 = 74 days before it; the last minutes are 366 * 1440 -
// 1 and 365 * 1440 - 1. Half a minute is approached from both sides because 0.5 / 1440 has no
// exact binary form. A time that rounds up at the end of 2023 gives 525600, one past the last
// minute, and does not wrap to minute 0 of the next year.
INSTANTIATE_TEST_SUITE_P(
    Minutes, MinuteOfYearCases,
    ::testing::Values(MinuteCase{"first_minute", 2024, 1, 1, 0, 0},
                      MinuteCase{"fifteenth_march_0010", 2024, 3, 15, 10, 74 * 1440 + 10},
                      MinuteCase{"last_minute_of_leap_year", 2024, 12, 31, 1439, 527039},
                      MinuteCase{"last_minute_of_common_year", 2023, 12, 31, 1439, 525599},
                      MinuteCase{"just_under_half_a_minute_rounds_down", 2024, 1, 1, 0.49, 0},
                      MinuteCase{"just_over_half_a_minute_rounds_up", 2024, 1, 1, 0.51, 1},
                      MinuteCase{"last_half_minute_of_a_year_reaches_its_end", 2023, 12, 31, 1439.6, 525600},
                      MinuteCase{"day_boundary_after_february", 2023, 3, 1, 0, 59 * 1440}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ChannelFilePath, PlaceOfTheWorkedExample) {
    // Minute 74 * 1440 + 10 = 106570, times 8 is 852560, plus 1025 is 853585.
    EXPECT_EQ(ChannelPlace(dayNumberOf(2024, 3, 15, 10)), 853585);
}

struct PathCase {
    const char* name;
    QString confFolder, dataFolder;
    int chan;
    QString expected;
};
void PrintTo(const PathCase& row, std::ostream* os) {
    *os << row.name;
}

class ChannelPaths : public ::testing::TestWithParam<PathCase> {};

TEST_P(ChannelPaths, NameAndFolderRules) {
    const PathCase& c = GetParam();
    ProgramData pd;
    pd.ConfFolder = c.confFolder;
    pd.DataFolder = c.dataFolder;
    // The time matters here for its year alone, which becomes the suffix of the file name.
    EXPECT_EQ(ChannelFilePath(pd, c.chan, dayNumberOf(2024, 3, 15, 10)), c.expected);
}

// A data folder with a drive letter, two leading backslashes or a leading slash replaces the
// configuration folder; otherwise it is appended to it. Joining is plain concatenation: the
// folders bring their own closing separator, and a single leading backslash ends up doubled.
// Channel numbers are padded to two digits, so 4 becomes 04, while 123 keeps its three.
INSTANTIATE_TEST_SUITE_P(
    Paths, ChannelPaths,
    ::testing::Values(
        PathCase{"relative_data_folder", "C:\\Proj\\", "Daten\\", 4, "C:\\Proj\\Daten\\Kanal04_2024.chn"},
        PathCase{"drive_letter_is_absolute", "C:\\Proj\\", "D:\\Mess\\", 4, "D:\\Mess\\Kanal04_2024.chn"},
        PathCase{"unc_is_absolute", "C:\\Proj\\", "\\\\srv\\mess\\", 15, "\\\\srv\\mess\\Kanal15_2024.chn"},
        PathCase{"local_absolute_path", "C:\\Proj\\", "/data/mess/", 1, "/data/mess/Kanal01_2024.chn"},
        PathCase{"single_backslash_is_relative", "C:\\Proj\\", "\\Mess\\", 1,
                 "C:\\Proj\\\\Mess\\Kanal01_2024.chn"},
        PathCase{"no_data_folder", "C:\\Proj\\", "", 7, "C:\\Proj\\Kanal07_2024.chn"},
        PathCase{"three_digit_channel", "", "", 123, "Kanal123_2024.chn"}),
    [](const auto& info) { return std::string(info.param.name); });

struct PeriodCase {
    const char* name;
    DayNumber start, end;
    int year;
    int64_t first, last;
    bool toFileEnd;
};
void PrintTo(const PeriodCase& row, std::ostream* os) {
    *os << row.name;
}

class PeriodPlacesCases : public ::testing::TestWithParam<PeriodCase> {};

TEST_P(PeriodPlacesCases, ReadsTheStartYearOnly) {
    const PeriodCase& c = GetParam();
    // The year comes from the start, while each place comes from the minute within its own date's
    // year. When the end's place is not behind the start's, toFileEnd tells the reader to go on to
    // the end of the file.
    const PeriodPlaces p = PeriodToPlaces(c.start, c.end);
    EXPECT_EQ(p.year, c.year);
    EXPECT_EQ(p.first, c.first);
    EXPECT_EQ(p.last, c.last);
    EXPECT_EQ(p.toFileEnd, c.toFileEnd);
}

// Across New Year the start is minute 364 * 1440 + 720 = 524880 and the end minute 720, so the end
// lies before the start and the flag is set. Equal places set it too: an empty period is not told
// apart from one that runs to the file's end.
INSTANTIATE_TEST_SUITE_P(
    Periods, PeriodPlacesCases,
    ::testing::Values(
        PeriodCase{"one_day", dayNumberOf(2024, 3, 15, 0), dayNumberOf(2024, 3, 16, 0), 2024,
                   1025 + 8 * (74 * 1440), 1025 + 8 * (75 * 1440), false},
        PeriodCase{"across_new_year_runs_to_file_end", dayNumberOf(2023, 12, 31, 720),
                   dayNumberOf(2024, 1, 1, 720), 2023, 1025 + 8 * (364 * 1440 + 720), 1025 + 8 * 720, true},
        // The end's place counts its own year's minutes: 1 June 2024 is day
        // 153 of a leap year, which in the 2023 file is the place of 2 June.
        PeriodCase{"later_year_later_minute_stops_there", dayNumberOf(2023, 1, 1, 0),
                   dayNumberOf(2024, 6, 1, 0), 2023, 1025, 1025 + 8 * (152 * 1440), false},
        PeriodCase{"later_year_earlier_minute_runs_to_file_end", dayNumberOf(2023, 6, 1, 0),
                   dayNumberOf(2024, 3, 1, 0), 2023, 1025 + 8 * (151 * 1440), 1025 + 8 * (60 * 1440), true},
        PeriodCase{"same_place_runs_to_file_end", dayNumberOf(2024, 3, 15, 0), dayNumberOf(2024, 3, 15, 0),
                   2024, 1025 + 8 * (74 * 1440), 1025 + 8 * (74 * 1440), true}),
    [](const auto& info) { return std::string(info.param.name); });

class ChannelFileRead : public ::testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running, so no test works on an invalid
    // folder.
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
    // A yearly file with the given values from minute 0.
    QString write(const QString& name, const std::vector<double>& values) {
        // The header is filled with a non-zero byte, so that header bytes wrongly decoded as a
        // value would show up instead of passing for a zero.
        QByteArray bytes(1024, 'H');
        for (double v : values) {
            char b[8];
            // Values are stored little-endian whatever the byte order of the machine running the
            // test.
            qToLittleEndian<double>(v, b);
            bytes.append(b, 8);
        }
        const QString path = m_dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        // The file object is closed on leaving the function, which flushes its buffer before a
        // test reads the path.
        return path;
    }
    QTemporaryDir m_dir;
};

TEST_F(ChannelFileRead, ReadsSpansAndZeroFillsBeyondTheEnd) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const std::vector<double> stored = {1.5, 0.0, 1e-300, nan, inf, -inf, 99999900.0, -7.25};
    const QString path = write(QStringLiteral("Kanal04_2024.chn"), stored);
    struct Case {
        const char* name;
        int64_t pos, n;
        std::vector<double> expected;  // NaN compared as NaN
    };
    // NaN, infinities and the invalid marker come back as stored. A span that starts 16 bytes
    // before the data gets two zeros for the header slots, then 1.5 and the stored 0.0, so later
    // values keep their position in the result. The result has the requested length even when the
    // whole span lies beyond the end.
    const Case cases[] = {
        {"whole_file", 1025, 8, stored},
        {"middle", 1025 + 8 * 2, 3, {1e-300, nan, inf}},
        {"past_the_end", 1025 + 8 * 6, 4, {99999900.0, -7.25, 0.0, 0.0}},
        {"wholly_beyond", 1025 + 8 * 100, 2, {0.0, 0.0}},
        {"starting_in_the_header", 1025 - 16, 4, {0.0, 0.0, 1.5, 0.0}},
    };
    for (const Case& c : cases) {
        const std::vector<double> got = ReadMinutes(path, c.pos, c.n);
        ASSERT_EQ(got.size(), c.expected.size()) << c.name;
        for (size_t i = 0; i < got.size(); ++i) {
            // NaN is unequal to itself, so an equality check would fail on a correct read.
            if (std::isnan(c.expected[i]))
                EXPECT_TRUE(std::isnan(got[i])) << c.name << " #" << i;
            else
                EXPECT_EQ(got[i], c.expected[i]) << c.name << " #" << i;
        }
    }
}

TEST_F(ChannelFileRead, BulkFormFillsTheCallersBuffer) {
    const QString path = write(QStringLiteral("Kanal01_2024.chn"), {3, 4, 5});
    // The nines stand out from both stored values and zero fill, which shows exactly which
    // elements were written.
    double buffer[5] = {9, 9, 9, 9, 9};
    ASSERT_TRUE(ReadMinutes(path, 1025 + 8, buffer, 4));
    EXPECT_EQ((std::vector<double>(buffer, buffer + 5)), (std::vector<double>{4, 5, 0, 0, 9}))
        << "n values written, the rest of the buffer untouched";
    double missing[2] = {9, 9};
    // A missing file is reported through the return value, yet the buffer is still zeroed, so no
    // stale contents are left in it.
    EXPECT_FALSE(ReadMinutes(m_dir.filePath(QStringLiteral("fehlt.chn")), 1025, missing, 2));
    EXPECT_EQ((std::vector<double>(missing, missing + 2)), (std::vector<double>{0, 0}));
}

// Writers read through ReadMinutesWhole: a span the file's length promises
// but the read does not deliver is a failure there, not minutes without
// values. ReadMinutes zero-fills it as it does beyond the end.
TEST_F(ChannelFileRead, ShortReadIsAFailureOnlyForTheWholeForm) {
    const QString shortFile = testing::shortReadingFile();
    if (shortFile.isEmpty()) GTEST_SKIP() << "no file here reads shorter than its length";
    // The link gives the short-reading file a channel's name inside the temporary folder; the
    // length and the reads still come from its target.
    const QString link = m_dir.filePath(QStringLiteral("Kanal07_2024.chn"));
    ASSERT_TRUE(QFile::link(shortFile, link));
    double values[4] = {9, 9, 9, 9};
    EXPECT_TRUE(ReadMinutes(link, 1025, values, 4));
    EXPECT_EQ((std::vector<double>(values, values + 4)), (std::vector<double>{0, 0, 0, 0}));
    EXPECT_FALSE(ReadMinutesWhole(link, 1025, values, 4));

    const QString path = write(QStringLiteral("Kanal04_2024.chn"), {3, 4, 5});
    // Three values are stored and four are asked for. The file's length already rules out the
    // fourth, so it is zero-filled and the call succeeds.
    EXPECT_TRUE(ReadMinutesWhole(path, 1025, values, 4)) << "the end of the file is no read failure";
    EXPECT_EQ((std::vector<double>(values, values + 4)), (std::vector<double>{3, 4, 5, 0}));
    EXPECT_FALSE(ReadMinutesWhole(m_dir.filePath(QStringLiteral("fehlt.chn")), 1025, values, 2));
}

TEST_F(ChannelFileRead, WindowsPathWithOtherCaseIsFound) {
    QDir(m_dir.path()).mkpath(QStringLiteral("Daten"));
    // Folder, file name and extension all differ in case from the path asked for, which also has
    // backslashes. On a case-sensitive system the lookup must therefore match the names itself,
    // part by part.
    write(QStringLiteral("Daten/kanal04_2024.CHN"), {42});
    const QString windowsForm = m_dir.path() + QStringLiteral("\\DATEN\\Kanal04_2024.chn");
    EXPECT_EQ(ReadMinutes(windowsForm, 1025, 1), (std::vector<double>{42}));
    EXPECT_TRUE(FileExists(windowsForm));
    // 1024 header bytes and one value of 8 bytes. A path that is not found gives -1, so callers
    // must test for it before computing with the length.
    EXPECT_EQ(FileLength(windowsForm), 1032);
    EXPECT_EQ(FileLength(windowsForm + QStringLiteral("x")), -1);
}

TEST_F(ChannelFileRead, FileExistsCases) {
    write(QStringLiteral("Datei.chn"), {});
    struct Case {
        const char* name;
        QString path;
        bool expected;
    };
    // A folder counts as existing, so a true result does not prove that the path can be read as a
    // channel file.
    const Case cases[] = {
        {"empty", QString(), false},
        {"file_as_written", m_dir.filePath(QStringLiteral("Datei.chn")), true},
        {"file_in_other_case", m_dir.filePath(QStringLiteral("DATEI.CHN")), true},
        {"folder", m_dir.path(), true},
        {"missing", m_dir.filePath(QStringLiteral("fehlt.chn")), false},
        {"drive_letter_absent_here", QStringLiteral("q"), false},
        {"drive_with_colon_absent_here", QStringLiteral("q:"), false},
    };
    for (const Case& c : cases) EXPECT_EQ(FileExists(c.path), c.expected) << c.name;
}

struct CheckCase {
    const char* name;
    double v;
    double expected;
};
void PrintTo(const CheckCase& row, std::ostream* os) {
    *os << row.name;
}

class CheckValueCases : public ::testing::TestWithParam<CheckCase> {};

TEST_P(CheckValueCases, MarksUnusableValues) {
    const CheckCase& c = GetParam();
    // The exact comparison works for the unusable cases because NoValue is an ordinary number, not
    // NaN; code can test for it with ==.
    EXPECT_EQ(CheckValue(c.v, kCheckLow, kCheckHigh), c.expected);
}

// Both signs of the marker and all non-finite input become NoValue, while 99999899.5, half a unit
// below, passes unchanged. A zero is turned into kMeasuredZero so that it is not taken for the
// plain zero a file holds where nothing was measured.
INSTANTIATE_TEST_SUITE_P(
    Values, CheckValueCases,
    ::testing::Values(CheckCase{"nan", std::numeric_limits<double>::quiet_NaN(), NoValue},
                      CheckCase{"plus_infinity", std::numeric_limits<double>::infinity(), NoValue},
                      CheckCase{"minus_infinity", -std::numeric_limits<double>::infinity(), NoValue},
                      CheckCase{"invalid_marker", 99999900.0, NoValue},
                      CheckCase{"negative_invalid_marker", -99999900.0, NoValue},
                      CheckCase{"just_below_marker", 99999899.5, 99999899.5},
                      CheckCase{"zero_becomes_measured_zero", 0.0, kMeasuredZero},
                      CheckCase{"negative_zero_too", -0.0, kMeasuredZero},
                      CheckCase{"ordinary", -3.25, -3.25}),
    [](const auto& info) { return std::string(info.param.name); });

// A value outside the range is dropped, not clamped: 10.5 gives NoValue rather than 10.
TEST(CheckValueBounds, ValuesOutsideTheGivenRange) {
    EXPECT_EQ(CheckValue(10.5, 0, 10), NoValue);
    EXPECT_EQ(CheckValue(-0.5, 0, 10), NoValue);
    EXPECT_EQ(CheckValue(10.0, 0, 10), 10.0) << "the bounds themselves are allowed";
}

}  // namespace
}  // namespace lumivex
