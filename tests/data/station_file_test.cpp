/*
 * Checks how fixed-length measurement records are read and how a day's files are found in a
 * station folder. record() builds the bytes that the reader tests pass straight to ReadKmhRecord
 * and the folder tests write to disk. Reading walks by position: it starts at 1, and the next of
 * one result is the position for the following call. The folder tests share a fixture that creates
 * a temporary folder and points ConfFolder at it. The last test walks through pseudo-random bytes
 * to show that such a walk ends.
 */
#include "data/station_file.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include "util/day_number.h"
#include "util/windows_path.h"

namespace lumivex {
namespace {

// One record: stamp, n values of width w (float in the first 4 bytes, the
// rest filled with 0xEE), 3 closing bytes 0xCC.
QByteArray record(int year, int month, int day, int minute, const std::vector<float>& values, int w) {
    // Stamp layout: year in bytes 0-1 and minute of the day in bytes 4-5, both little-endian,
    // month in byte 2, day in byte 3. Nothing is range-checked, which lets the tests below build
    // impossible dates.
    QByteArray r(6, '\0');
    qToLittleEndian<qint16>(static_cast<qint16>(year), r.data());
    r[2] = static_cast<char>(month);
    r[3] = static_cast<char>(day);
    qToLittleEndian<qint16>(static_cast<qint16>(minute), r.data() + 4);
    for (float v : values) {
        char b[4];
        qToLittleEndian<float>(v, b);
        r.append(b, 4);
        r.append(QByteArray(w - 4, '\xEE'));
    }
    r.append("\xCC\xCC\xCC", 3);
    return r;
}

TEST(ReadKmhRecord, WideValuesGiveSixtyNineByteRecords) {
    const QByteArray content =
        record(2024, 3, 15, 600, {1, 2, 3, 4, 5}, 12) + record(2024, 3, 15, 601, {6, 7, 8, 9, 10}, 12);
    // A record is 6 + 5 * 12 + 3 = 69 bytes; two wide values precede the third, hence offset 6 + 2
    // * 12 = 30.
    ASSERT_EQ(content.size(), 2 * 69);
    EXPECT_EQ(KmhRecordLength(5, 12), 69);
    float third;
    std::memcpy(&third, content.constData() + 30, 4);
    EXPECT_EQ(third, 3.0f) << "fixture: the third value starts at record offset 30";

    // Positions count from 1, so the first record ends at 69 and next is 70. The second call
    // starts there and returns 70 + 69 = 139, one past the last of the 138 bytes.
    const KmhRecord a = ReadKmhRecord(content, 1, 5, 12);
    EXPECT_TRUE(a.valid);
    EXPECT_DOUBLE_EQ(a.time, dayNumberOf(2024, 3, 15, 600));
    EXPECT_EQ(a.values, (std::vector<double>{1, 2, 3, 4, 5}));
    EXPECT_EQ(a.next, 70);
    const KmhRecord b = ReadKmhRecord(content, a.next, 5, 12);
    EXPECT_EQ(b.values, (std::vector<double>{6, 7, 8, 9, 10}));
    EXPECT_EQ(b.minuteOfDay, 601);
    EXPECT_EQ(b.next, 139);
}

TEST(ReadKmhRecord, UsesChanCountAndWidthOfTheStation) {
    ProgramData pd;
    pd.ChanCount = 2;
    // Zero selects the 4-byte width: 6 + 2 * 4 + 3 = 17 bytes per record.
    pd.StationConf.WideValues = 0;
    const QByteArray content = record(2024, 1, 2, 0, {1.5f, -2.25f}, 4);
    const KmhRecord r = ReadKmhRecord(pd, content, 1);
    EXPECT_EQ(r.values, (std::vector<double>{1.5, -2.25}));
    EXPECT_EQ(r.next, 1 + 17);
}

TEST(ReadKmhRecord, FileEndingInsideARecordReadsZeros) {
    // The full record has 6 + 3 * 4 + 3 = 21 bytes. A value with only part of its bytes counts as
    // 0: 16 bytes hold two values and half of the third. Validity follows the stamp, not the
    // values: 3 bytes hold year and month but no day, so the date is impossible.
    const QByteArray full = record(2024, 3, 15, 10, {1, 2, 3}, 4);
    struct Case {
        const char* name;
        int length;
        std::vector<double> values;
        bool valid;
    };
    const Case cases[] = {
        {"inside_the_third_value", 6 + 8 + 2, {1, 2, 0}, true},
        {"only_the_closing_bytes_missing", 6 + 12, {1, 2, 3}, true},
        {"inside_the_stamp", 3, {0, 0, 0}, false},
    };
    for (const Case& c : cases) {
        const KmhRecord r = ReadKmhRecord(full.left(c.length), 1, 3, 4);
        EXPECT_EQ(r.values, c.values) << c.name;
        EXPECT_EQ(r.valid, c.valid) << c.name;
        EXPECT_GT(r.next, c.length) << c.name << ": the next record lies past the end";
    }
}

struct DateCase {
    const char* name;
    int year, month, day, minute;
};
void PrintTo(const DateCase& row, std::ostream* os) {
    *os << row.name;
}

class ImpossibleDates : public ::testing::TestWithParam<DateCase> {};

TEST_P(ImpossibleDates, GetTimeZeroAndAreMarkedInvalid) {
    const DateCase& c = GetParam();
    // A sound record follows the impossible one. Each takes 6 + 4 + 3 = 13 bytes, so the second
    // read at 14 shows that a bad date does not disturb the step.
    const QByteArray content =
        record(c.year, c.month, c.day, c.minute, {4.5f}, 4) + record(2024, 3, 15, 0, {6}, 4);
    const KmhRecord r = ReadKmhRecord(content, 1, 1, 4);
    EXPECT_FALSE(r.valid);
    EXPECT_EQ(r.time, 0.0);
    EXPECT_EQ(r.values, (std::vector<double>{4.5})) << "the values are still read";
    const KmhRecord next = ReadKmhRecord(content, r.next, 1, 4);
    EXPECT_TRUE(next.valid) << "reading goes on with the next record";
    EXPECT_EQ(next.values, (std::vector<double>{6}));
}

// Minutes end at 1439, so 1440 is the first one too large. 1900 is divisible by 100 but not by 400
// and has no 29 February. The case names become test names, so they must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Dates, ImpossibleDates,
    ::testing::Values(DateCase{"month_13", 2024, 13, 1, 0}, DateCase{"month_0", 2024, 0, 1, 0},
                      DateCase{"february_30", 2024, 2, 30, 0},
                      DateCase{"february_29_common_year", 2023, 2, 29, 0},
                      DateCase{"february_29_century_1900", 1900, 2, 29, 0}, DateCase{"day_0", 2024, 3, 0, 0},
                      DateCase{"minute_1440", 2024, 3, 15, 1440},
                      DateCase{"negative_minute", 2024, 3, 15, -1}, DateCase{"year_0", 0, 3, 15, 0},
                      DateCase{"negative_year", -5, 3, 15, 0}),
    [](const auto& info) { return std::string(info.param.name); });

class LeapDays : public ::testing::TestWithParam<DateCase> {};

TEST_P(LeapDays, AreValidRecords) {
    const DateCase& c = GetParam();
    const KmhRecord r = ReadKmhRecord(record(c.year, c.month, c.day, c.minute, {1}, 4), 1, 1, 4);
    EXPECT_TRUE(r.valid);
    EXPECT_DOUBLE_EQ(r.time, dayNumberOf(c.year, c.month, c.day, c.minute));
}

INSTANTIATE_TEST_SUITE_P(Dates, LeapDays,
                         ::testing::Values(DateCase{"last_minute_of_february_29_2024", 2024, 2, 29, 1439},
                                           DateCase{"february_29_2000_a_fourth_century", 2000, 2, 29, 600}),
                         [](const auto& info) { return std::string(info.param.name); });

class DayFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        m_pd.ConfFolder = m_dir.path() + QStringLiteral("\\");
    }
    void write(const QString& name, const QByteArray& bytes) {
        QFile f(m_dir.filePath(name));
        // A failed ASSERT leaves only this helper, not the calling test. The file is closed when f
        // goes out of scope, so its bytes are on disk before the test looks for them.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QStringList names(DayNumber day) {
        QStringList out;
        for (const QString& p : DayFiles(m_pd, day)) out << QFileInfo(p).fileName();
        return out;
    }
    QTemporaryDir m_dir;
    ProgramData m_pd;
};

// By name the order would be 20240315, b, c, with first minutes 720, 0 and 5. Only b moves to the
// front; c stays last although 5 is before 720, so the list is not simply sorted by time. Left out
// are the next day, another extension, a prefix before the date and a name that goes on after
// .KMH.
TEST_F(DayFilesTest, LaterNameWithEarlierFirstRecordComesFirst) {
    write(QStringLiteral("20240315.KMH"), record(2024, 3, 15, 720, {1}, 4));
    write(QStringLiteral("20240315b.KMH"), record(2024, 3, 15, 0, {1}, 4));
    write(QStringLiteral("20240315c.kmh"), record(2024, 3, 15, 5, {1}, 4));
    write(QStringLiteral("20240316.KMH"), record(2024, 3, 16, 0, {1}, 4));
    write(QStringLiteral("20240315.txt"), "x");
    write(QStringLiteral("x20240315.KMH"), "x");
    QDir(m_dir.path()).mkpath(QStringLiteral("20240315z.KMH.d"));
    EXPECT_EQ(names(dayNumberOf(2024, 3, 15, 600)),
              (QStringList{QStringLiteral("20240315b.KMH"), QStringLiteral("20240315.KMH"),
                           QStringLiteral("20240315c.kmh")}));
    EXPECT_EQ(names(dayNumberOf(2024, 3, 17, 0)), QStringList{});
}

TEST_F(DayFilesTest, OrderedNamesStayWhenTheFirstStartsEarlier) {
    write(QStringLiteral("20240315B.KMH"), record(2024, 3, 15, 720, {1}, 4));
    write(QStringLiteral("20240315a.KMH"), QByteArray("\x01\x02", 2));  // too short: its minute reads 0
    EXPECT_EQ(names(dayNumberOf(2024, 3, 15, 0)),
              (QStringList{QStringLiteral("20240315a.KMH"), QStringLiteral("20240315B.KMH")}))
        << "names compared ignoring case";
}

TEST_F(DayFilesTest, MissingFolderAndDiagramFileName) {
    ProgramData pd;
    pd.ConfFolder = m_dir.filePath(QStringLiteral("fehlt")) + QStringLiteral("\\");
    EXPECT_TRUE(DayFiles(pd, dayNumberOf(2024, 3, 15, 0)).isEmpty());
    pd.ConfFolder = QStringLiteral("C:\\Station\\");
    EXPECT_EQ(DayFilePath(pd, dayNumberOf(2024, 3, 5, 600)), QStringLiteral("C:\\Station\\20240305.KMH"));
}

// The diagram builder's day file, from one listing of the folder: the
// name as written wins, else the first entry equal ignoring case; an entry
// that is a folder still counts (reading it then fails, as opening the
// path would).
struct DayFileCase {
    const char* name;
    int day;           // of March 2024
    QString expected;  // file name found, empty for none
};
void PrintTo(const DayFileCase& row, std::ostream* os) {
    *os << row.name;
}

// The second base is WithParamInterface, not TestWithParam: DayFilesTest already derives from
// ::testing::Test, and TestWithParam would bring in a second copy of that base.
class StationFolderDayFile : public DayFilesTest, public ::testing::WithParamInterface<DayFileCase> {
protected:
    void SetUp() override {
        DayFilesTest::SetUp();
        write(QStringLiteral("20240315.kmh"), "a");
        write(QStringLiteral("20240316.KMH"), "b");
        write(QStringLiteral("20240316.kmh"), "c");
        write(QStringLiteral("20240317b.KMH"), "d");
        QDir(m_dir.path()).mkpath(QStringLiteral("20240318.KMH"));
    }
};

TEST_P(StationFolderDayFile, FindsTheDayFileAsThePathLookupDoes) {
    const DayFileCase& r = GetParam();
    const StationFolder folder(m_pd);
    const DayNumber day = dayNumberOf(2024, 3, r.day, 600);
    const QString found = folder.dayFile(day);
    EXPECT_EQ(found.isEmpty() ? QString() : QFileInfo(found).fileName(), r.expected);
    // The listing agrees with resolving the path name by name.
    if (!r.expected.isEmpty())
        EXPECT_EQ(QFileInfo(found).absoluteFilePath(),
                  QFileInfo(resolvePath(DayFilePath(m_pd, day))).absoluteFilePath());
    // dayFiles also takes names with a letter after the date, so 20240317b.KMH belongs to the 17th
    // here, while dayFile finds nothing for that day.
    EXPECT_EQ(folder.dayFiles(day), DayFiles(m_pd, day));
}

INSTANTIATE_TEST_SUITE_P(
    Names, StationFolderDayFile,
    ::testing::Values(DayFileCase{"other_case_only", 15, QStringLiteral("20240315.kmh")},
                      DayFileCase{"exact_case_beside_other", 16, QStringLiteral("20240316.KMH")},
                      DayFileCase{"only_a_longer_name", 17, QString()},
                      DayFileCase{"folder_of_that_name", 18, QStringLiteral("20240318.KMH")},
                      DayFileCase{"no_entry", 19, QString()}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DayFilesTest, StationFolderThatDoesNotExistFindsNoDayFile) {
    ProgramData missing;
    missing.ConfFolder = m_dir.filePath(QStringLiteral("fehlt")) + QStringLiteral("\\");
    EXPECT_TRUE(StationFolder(missing).dayFile(dayNumberOf(2024, 3, 15, 0)).isEmpty());
}

TEST_F(DayFilesTest, ReadsAWholeFileThroughAWindowsPath) {
    const QByteArray content = record(2024, 3, 15, 1, {2}, 4) + record(2024, 3, 15, 2, {3}, 4);
    write(QStringLiteral("20240315.KMH"), content);
    QByteArray read;
    ASSERT_TRUE(readKmhFile(m_pd.ConfFolder + QStringLiteral("20240315.kmh"), read));
    EXPECT_EQ(read, content);
    // read still holds the content from the first call, so finding it empty afterwards shows that
    // a failed read clears it.
    EXPECT_FALSE(readKmhFile(m_pd.ConfFolder + QStringLiteral("fehlt.KMH"), read));
    EXPECT_TRUE(read.isEmpty());
}

}  // namespace
}  // namespace lumivex

namespace lumivex {
namespace {

// Reading a file record by record always moves forward and ends, whatever
// the bytes and channel counts.
TEST(ReadKmhRecord, AnyContentIsReadToItsEndInRecordSteps) {
    // The fixed seed gives the same bytes in every run, so a failing round can be repeated.
    // Unsigned overflow wraps, and the shift drops the low bits, which repeat with short periods
    // in such a generator.
    uint64_t state = 99;
    auto next = [&state] {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<uint32_t>(state >> 33);
    };
    for (int round = 0; round < 100; ++round) {
        QByteArray content(static_cast<int>(next() % 700), '\0');
        for (char& c : content) c = static_cast<char>(next());
        const int n = static_cast<int>(next() % 35);
        const int w = next() % 2 ? 12 : 4;
        int64_t records = 0;
        for (int64_t pos = 1; pos <= content.size(); ++records) {
            const KmhRecord r = ReadKmhRecord(content, pos, n, w);
            // An ASSERT, because the loop relies on it: with a step that did not advance, it would
            // never end.
            ASSERT_EQ(r.next, pos + KmhRecordLength(n, w));
            ASSERT_EQ(r.values.size(), static_cast<size_t>(n));
            if (!r.valid) ASSERT_EQ(r.time, 0.0);
            pos = r.next;
        }
        // Rounds up, since a cut last record counts too: 100 bytes at 17 per record give (100 +
        // 16) / 17 = 6, five whole and one partial. Empty content gives 0.
        EXPECT_EQ(records, (content.size() + KmhRecordLength(n, w) - 1) / KmhRecordLength(n, w)) << round;
    }
}

}  // namespace
}  // namespace lumivex
