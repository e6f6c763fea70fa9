/*
 * Recomputes corrected channels in yearly minute files and compares the results value by value and
 * byte by byte. The first tests cover the parts without files: the places a period covers in each
 * year, the factor's text and the formula for one minute. The later ones share the CorrectionTest
 * fixture: they write source files (4 and 5 for wind into 6, 7 for dust into 15), set the period
 * in m_pd, call RecomputeCorrection and read the target back. They also check that minutes outside
 * the period, and years from a failing one on, keep their old content and that the folder gains no
 * extra files.
 */
#include "data/correction.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cmath>
#include <vector>

#include "config/program_data.h"
#include "support/chn_fixture.h"
#include "util/day_number.h"

namespace lumivex {
namespace {

using testing::chnOffset;
using testing::chnValue;
using testing::readBytes;
using testing::writeChn;

// The one-based place of a minute, the unit the correction counts in.
constexpr int64_t place(int64_t minute) {
    // A header of 1024 bytes comes first, then 8 bytes a minute; counted from one, minute 0 begins
    // at place 1025 and minute 1 at 1033.
    return 1025 + 8 * minute;
}

// Each test gets its own instance, and with it a new empty data folder that QTemporaryDir deletes
// at the end.
class CorrectionTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        m_pd.ConfType = 1;
        m_pd.DataFolder = m_dir.path() + QStringLiteral("/");
    }
    // The channel is padded to two digits, so channel 4 in 2024 is Kanal04_2024.chn. The tests and
    // the correction must agree on this pattern, or the correction would find no sources.
    QString file(int chan, int year) const {
        return m_dir.filePath(QStringLiteral("Kanal%1_%2.chn").arg(chan, 2, 10, QLatin1Char('0')).arg(year));
    }
    // Every entry of the data folder, to see that nothing was left beside the files.
    QStringList entries() const {
        return QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    }

    QTemporaryDir m_dir;
    // Passed to RecomputeCorrection, which reads the period and folder from it and stores the new
    // factor in it after a successful run.
    ProgramData m_pd;
};

struct SpanCase {
    const char* name;
    DayNumber from, to;
    // One span for each calendar year in order, with both places included; kCorrEndOfFile stands
    // as the last place of a year that the period runs through to its end.
    std::vector<CorrectionYearSpan> expected;
};
void PrintTo(const SpanCase& row, std::ostream* os) {
    *os << row.name;
}

class CorrectionSpans : public ::testing::TestWithParam<SpanCase> {};

TEST_P(CorrectionSpans, PlacesPerYear) {
    const SpanCase& r = GetParam();
    const auto spans = correctionSpans(r.from, r.to);
    // The sizes must match before the loop indexes both lists.
    ASSERT_EQ(spans.size(), r.expected.size());
    for (size_t i = 0; i < spans.size(); ++i) {
        EXPECT_EQ(spans[i].year, r.expected[i].year);
        EXPECT_EQ(spans[i].firstPlace, r.expected[i].firstPlace);
        EXPECT_EQ(spans[i].lastPlace, r.expected[i].lastPlace);
    }
}

// 31 + 29 + 15 = 75, so 15 March is the 75th day of a leap year and 74 whole days, or 106560
// minutes, lie before it.
constexpr int64_t kMar15 = (75 - 1) * 1440;  // minute of 15.03.2024 00:00 (leap year)
// 20 December 2023 is day 354, hence 353 full days before it; 1 June 2022 has 151. A period ending
// at 1 January 00:00 still has a span of one minute in that year, as the end is included. A
// reversed period within one year gives a span whose last place is before its first, while
// reversed years give no span at all.
INSTANTIATE_TEST_SUITE_P(
    Periods, CorrectionSpans,
    ::testing::Values(
        SpanCase{"within_one_year",
                 dayNumberOf(2024, 3, 15, 0),
                 dayNumberOf(2024, 3, 15, 2),
                 {{2024, place(kMar15), place(kMar15 + 2)}}},
        SpanCase{"across_a_year_end",
                 dayNumberOf(2023, 12, 20, 0),
                 dayNumberOf(2024, 1, 10, 0),
                 {{2023, place(353 * 1440), kCorrEndOfFile}, {2024, place(0), place(9 * 1440)}}},
        SpanCase{"three_years",
                 dayNumberOf(2022, 6, 1, 0),
                 dayNumberOf(2024, 1, 1, 0),
                 {{2022, place(151 * 1440), kCorrEndOfFile},
                  {2023, place(0), kCorrEndOfFile},
                  {2024, place(0), place(0)}}},
        SpanCase{"end_before_start_in_one_year",
                 dayNumberOf(2024, 3, 15, 2),
                 dayNumberOf(2024, 3, 15, 0),
                 {{2024, place(kMar15 + 2), place(kMar15)}}},
        SpanCase{"end_year_before_start_year", dayNumberOf(2024, 1, 1, 0), dayNumberOf(2023, 12, 31, 0), {}}),
    [](const auto& info) { return std::string(info.param.name); });

struct FactorTextCase {
    const char* name;
    const char* text;
    double expected;
};
void PrintTo(const FactorTextCase& row, std::ostream* os) {
    *os << row.name;
}

class CorrectionFactor : public ::testing::TestWithParam<FactorTextCase> {};

// Reads the leading number and ignores what follows; text without a number gives 0. The expected
// values are exact in binary, so plain equality holds.
TEST_P(CorrectionFactor, CommaAndPointAlike) {
    const FactorTextCase& r = GetParam();
    EXPECT_EQ(parseCorrFactor(QString::fromUtf8(r.text)), r.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, CorrectionFactor,
    ::testing::Values(FactorTextCase{"comma", "1,5", 1.5}, FactorTextCase{"point", "1.5", 1.5},
                      FactorTextCase{"blanks_around", "  2,25 ", 2.25},
                      FactorTextCase{"negative", "-0,5", -0.5}, FactorTextCase{"exponent", "1,5e2", 150.0},
                      FactorTextCase{"trailing_text", "1,5 x", 1.5}, FactorTextCase{"no_number", "abc", 0.0},
                      FactorTextCase{"empty", "", 0.0}),
    [](const auto& info) { return std::string(info.param.name); });

// Wind is channel 4 times channel 5 times the factor, dust is one channel times the factor: 3, 5
// and 2 give 30 and 6. chan5 has no part in the dust value.
struct CorrectedValueCase {
    const char* name;
    double chan4, chan5, factor;
    double wind, dust;  // dust takes chan4 as channel 7
};
void PrintTo(const CorrectedValueCase& row, std::ostream* os) {
    *os << row.name;
}

class CorrectionValue : public ::testing::TestWithParam<CorrectedValueCase> {};

TEST_P(CorrectionValue, ZeroMeansNoMeasurement) {
    const CorrectedValueCase& r = GetParam();
    EXPECT_EQ(correctedWind(r.chan4, r.chan5, r.factor), r.wind);
    EXPECT_EQ(correctedDust(r.chan4, r.factor), r.dust);
}

// The order of the rules shows where they collide: factor 0 empties even invalid input, then a
// source of 0 gives 0 even beside an invalid one, and only then does invalid input give 99999900.
// Scaling the mark instead would turn 99999900 * 0.5 into 49999950, which looks like a
// measurement. A product of nonzero values too small for a double, such as 1e-300 * 1e-300 * 2,
// becomes 1e-300, because 0 would mean that nothing was measured.
INSTANTIATE_TEST_SUITE_P(
    Values, CorrectionValue,
    ::testing::Values(
        CorrectedValueCase{"both_measured", 3, 5, 2, 30, 6},
        CorrectedValueCase{"no_measurement_in_channel_4", 0, 5, 2, 0, 0},
        CorrectedValueCase{"no_measurement_in_channel_5", 3, 0, 2, 0, 6},
        CorrectedValueCase{"measured_zeros_stay_measured", 1e-300, 1e-300, 2, 1e-300, 2e-300},
        CorrectedValueCase{"tiny_factor_keeps_a_measurement", 1e-300, 3, 1e-30, 1e-300, 1e-300},
        CorrectedValueCase{"factor_0_empties", 3, 5, 0, 0, 0},
        CorrectedValueCase{"factor_0_empties_invalid_values_too", 99999900, std::nan(""), 0, 0, 0},
        CorrectedValueCase{"negative_values", -2, 4, 1.5, -12, -3},
        CorrectedValueCase{"invalid_channel_4_stays_invalid", 99999900, 5, 0.5, 99999900, 99999900},
        CorrectedValueCase{"invalid_channel_5_stays_invalid", 3, -1e12, 0.5, 99999900, 1.5},
        CorrectedValueCase{"not_a_number_stays_invalid", std::nan(""), 5, 2, 99999900, 99999900},
        CorrectedValueCase{"no_measurement_wins_over_invalid", 0, 99999900, 2, 0, 0},
        CorrectedValueCase{"just_below_the_invalid_mark", 99999899, 1, 0.5, 49999949.5, 49999949.5}),
    [](const auto& info) { return std::string(info.param.name); });

// 15.03.2024 00:00 .. 00:02, factor 2: channel 4 holds 3, 0, 4 and channel 5
// 5, 5, 5, so channel 6 gets 30, 0, 40 at places 853505, 853513, 853521.
struct WindExampleCase {
    const char* name;
    bool targetExists;
};
void PrintTo(const WindExampleCase& row, std::ostream* os) {
    *os << row.name;
}

// WithParamInterface adds the parameter to the file fixture; TestWithParam would bring in a second
// ::testing::Test base.
class ThreeMinuteWindExample : public CorrectionTest,
                               public ::testing::WithParamInterface<WindExampleCase> {};

TEST_P(ThreeMinuteWindExample, RewritesThreePlaces) {
    const WindExampleCase& r = GetParam();
    const int64_t m0 = (75 - 1) * 1440;
    // Ties the place formula to the worked number above: 1025 + 8 * 106560 = 853505.
    ASSERT_EQ(place(m0), 853505);
    // Values around the period too, which must not reach the target.
    ASSERT_TRUE(
        writeChn(file(4, 2024), m0 + 10, {{m0 - 1, 9}, {m0, 3}, {m0 + 1, 0}, {m0 + 2, 4}, {m0 + 3, 9}}));
    ASSERT_TRUE(
        writeChn(file(5, 2024), m0 + 10, {{m0 - 1, 9}, {m0, 5}, {m0 + 1, 5}, {m0 + 2, 5}, {m0 + 3, 9}}));
    // Without a target the run has to create one, so channel 6 must be absent unless the case
    // writes it.
    QFile::remove(file(6, 2024));
    // The old target is filled with 7, which is neither a result nor the zero of a new file, so a
    // stray write shows up in the comparison.
    if (r.targetExists) ASSERT_TRUE(writeChn(file(6, 2024), m0 + 20, {}, 7.0, 'T'));
    const QByteArray before = readBytes(file(6, 2024));

    m_pd.TimeFrom = dayNumberOf(2024, 3, 15, 0);
    m_pd.TimeTo = dayNumberOf(2024, 3, 15, 2);
    // Differs from the factor passed below, so that the check after the run proves the new one was
    // stored.
    m_pd.WindFactor = 1;
    std::vector<CorrectionYearReport> reports;
    const Status s = RecomputeCorrection(m_pd, kCorrKindWind, 2.0,
                                         [&](const CorrectionYearReport& y) { reports.push_back(y); });
    ASSERT_TRUE(s.ok()) << s.error().message.toStdString();
    EXPECT_EQ(m_pd.WindFactor, 2.0);

    const QByteArray after = readBytes(file(6, 2024));
    EXPECT_EQ(chnValue(after, m0), 30.0);
    EXPECT_EQ(chnValue(after, m0 + 1), 0.0);
    EXPECT_EQ(chnValue(after, m0 + 2), 40.0);
    // Everything outside the three places as it was (or zeros for a new file).
    QByteArray expected = before;
    // A new target ends right behind the last minute written, so its length is the offset of
    // minute m0 + 3 and everything before the period is zero.
    if (!r.targetExists) expected = QByteArray(chnOffset(m0 + 3), '\0');
    // The three values, 24 bytes, were checked one by one above; copying them from the result
    // leaves the comparison to cover the rest of the file and its length.
    expected.replace(chnOffset(m0), 24, after.mid(chnOffset(m0), 24));
    EXPECT_EQ(after, expected);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].year, 2024);
    // The minute without a measurement counts as well, since its 0 is written like any other
    // value.
    EXPECT_EQ(reports[0].placesWritten, 3);
    EXPECT_EQ(entries().size(), 3);  // no file left beside the three channels
}

INSTANTIATE_TEST_SUITE_P(Targets, ThreeMinuteWindExample,
                         ::testing::Values(WindExampleCase{"existing_target_keeps_header_and_neighbours",
                                                           true},
                                           WindExampleCase{"missing_target_starts_as_zeros", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// 20.12.2023 00:00 .. 10.01.2024 00:00: the 2023 files from 20.12.2023 to
// their end, the 2024 files from 1 January up to and including 10.01. 00:00.
TEST_F(CorrectionTest, PeriodAcrossYearEnd) {
    // Each minute has its own value, none of them 0, and the two years differ at every minute. A
    // shift by one minute or a mix-up of the years therefore shows. Halves and quarters of these
    // numbers are exact in a double.
    auto v2023 = [](qint64 m) { return double(m + 1); };
    auto v2024 = [](qint64 m) { return double(m + 1) / 4; };
    ASSERT_TRUE(testing::writeChnWith(file(7, 2023), 365 * 1440, v2023));
    ASSERT_TRUE(testing::writeChnWith(file(7, 2024), 366 * 1440, v2024));
    // The sources hold positive values only, so -1 marks a target minute that was not rewritten.
    ASSERT_TRUE(writeChn(file(15, 2023), 365 * 1440, {}, -1.0, 'A'));
    ASSERT_TRUE(writeChn(file(15, 2024), 366 * 1440, {}, -1.0, 'B'));
    const QByteArray old2023 = readBytes(file(15, 2023));
    const QByteArray old2024 = readBytes(file(15, 2024));

    m_pd.TimeFrom = dayNumberOf(2023, 12, 20, 0);
    m_pd.TimeTo = dayNumberOf(2024, 1, 10, 0);
    std::vector<int> years;
    const Status s = RecomputeCorrection(m_pd, kCorrKindDust, 0.5,
                                         [&](const CorrectionYearReport& y) { years.push_back(y.year); });
    ASSERT_TRUE(s.ok()) << s.error().message.toStdString();
    // The callback runs once for each year, in ascending order.
    EXPECT_EQ(years, (std::vector<int>{2023, 2024}));
    EXPECT_EQ(m_pd.DustFactor, 0.5);

    const QByteArray new2023 = readBytes(file(15, 2023));
    const QByteArray new2024 = readBytes(file(15, 2024));
    ASSERT_EQ(new2023.size(), old2023.size());
    ASSERT_EQ(new2024.size(), old2024.size());
    // The first 1024 bytes are the header, which a rewrite of an existing target must leave alone.
    EXPECT_EQ(new2023.left(1024), old2023.left(1024));
    EXPECT_EQ(new2024.left(1024), old2024.left(1024));
    // The first minute rewritten in 2023 and the last in 2024. The end is included, hence the <=
    // in the second loop: minute 12960 is rewritten, 12961 is not.
    const qint64 from2023 = 353 * 1440, to2024 = 9 * 1440;
    // Counts the mismatches over more than a million minutes, so that a failure is one line
    // instead of one for each minute.
    int wrong = 0;
    for (qint64 m = 0; m < 365 * 1440; ++m)
        wrong += chnValue(new2023, m) != (m < from2023 ? -1.0 : v2023(m) * 0.5);
    for (qint64 m = 0; m < 366 * 1440; ++m)
        wrong += chnValue(new2024, m) != (m <= to2024 ? v2024(m) * 0.5 : -1.0);
    EXPECT_EQ(wrong, 0);
}

// The end of each year is lowered to the length of every source file.
struct SourceLengthCase {
    const char* name;
    // A length of 0 is a file with a header and no minutes, which is a different case from no
    // file.
    qint64 len4, len5;  // minutes in the source files; -1: no file
    qint64 written;     // minutes expected rewritten from minute 0
};
void PrintTo(const SourceLengthCase& row, std::ostream* os) {
    *os << row.name;
}

class CorrectionSourceLengths : public CorrectionTest,
                                public ::testing::WithParamInterface<SourceLengthCase> {};

TEST_P(CorrectionSourceLengths, BoundTheYear) {
    const SourceLengthCase& r = GetParam();
    QFile::remove(file(4, 2024));
    QFile::remove(file(5, 2024));
    // Constant sources of 2 and 3 with factor 10 give 60 in each rewritten minute.
    if (r.len4 >= 0) ASSERT_TRUE(writeChn(file(4, 2024), r.len4, {}, 2.0));
    if (r.len5 >= 0) ASSERT_TRUE(writeChn(file(5, 2024), r.len5, {}, 3.0));
    ASSERT_TRUE(writeChn(file(6, 2024), 200, {}, -1.0));
    const QByteArray before = readBytes(file(6, 2024));

    m_pd.TimeFrom = dayNumberOf(2024, 1, 1, 0);
    // The period ends at minute 150, past the longest source but within the target's 200 minutes,
    // so it is the source lengths that set the limit.
    m_pd.TimeTo = dayNumberOf(2024, 1, 1, 150);
    // A missing or empty source is no error: the run succeeds and rewrites nothing for that year.
    ASSERT_TRUE(RecomputeCorrection(m_pd, kCorrKindWind, 10.0).ok());

    const QByteArray after = readBytes(file(6, 2024));
    ASSERT_EQ(after.size(), before.size());
    int wrong = 0;
    for (qint64 m = 0; m < 200; ++m) wrong += chnValue(after, m) != (m < r.written ? 60.0 : -1.0);
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(QFileInfo::exists(file(5, 2024)), r.len5 >= 0);  // a missing source is not created
}

// The shorter source decides: with 100 and 40 minutes, minutes 0 to 39 are rewritten and 40 to 199
// keep their -1.
INSTANTIATE_TEST_SUITE_P(Sources, CorrectionSourceLengths,
                         ::testing::Values(SourceLengthCase{"second_source_shorter", 100, 40, 40},
                                           SourceLengthCase{"first_source_shorter", 30, 100, 30},
                                           SourceLengthCase{"second_source_missing", 100, -1, 0},
                                           SourceLengthCase{"first_source_only_a_header", 0, 100, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// A source or target that cannot be read or written stops the run with a
// message naming the file and the year; earlier years stay rewritten, the
// failing and later years stay as they were, and nothing is left beside them.
struct UnusableFileCase {
    const char* name;
    // 15 makes the dust target unusable and 7 its source; the year before and the year after are
    // intact.
    int folderChan;  // this channel's 2023 file is unusable
    bool shortRead;  // a file that reads shorter than its length, else a folder
    int code;
};
void PrintTo(const UnusableFileCase& row, std::ostream* os) {
    *os << row.name;
}

class CorrectionUnusableFile : public CorrectionTest,
                               public ::testing::WithParamInterface<UnusableFileCase> {};

TEST_P(CorrectionUnusableFile, StopsWithFileAndYear) {
    const UnusableFileCase& r = GetParam();
    const QString shortFile = testing::shortReadingFile();
    if (r.shortRead && shortFile.isEmpty()) {
        ADD_FAILURE() << "no file here reads shorter than its length";  // visible, unlike a silent pass
        return;
    }
    QDir(m_dir.path()).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(m_dir.path()));
    for (int y : {2022, 2023, 2024}) {
        // The path of the unusable file is left free here, because the link or folder made below
        // needs that name.
        if (!(r.folderChan == 7 && y == 2023)) ASSERT_TRUE(writeChn(file(7, y), 50, {}, 4.0));
        if (!(r.folderChan == 15 && y == 2023)) ASSERT_TRUE(writeChn(file(15, y), 50, {}, -1.0));
    }
    // A folder under the file's name can't be opened as a file, whoever runs the test. The
    // assertion macros guard against a dangling else, so this if and else need no braces.
    if (r.shortRead)
        ASSERT_TRUE(QFile::link(shortFile, file(r.folderChan, 2023)));
    else
        ASSERT_TRUE(QDir().mkpath(file(r.folderChan, 2023)));
    const QByteArray old2023 = readBytes(file(15, 2023));
    const QByteArray old2024 = readBytes(file(15, 2024));
    // Taken after the link or folder is in place, so that the later comparison shows only what the
    // run itself added or removed.
    const QStringList before = entries();

    // The period covers all three years, but each file has 50 minutes, so the last value rewritten
    // in 2022 is at minute 49: 4 * 2 = 8.
    m_pd.TimeFrom = dayNumberOf(2022, 1, 1, 0);
    m_pd.TimeTo = dayNumberOf(2024, 12, 31, 0);
    const Status s = RecomputeCorrection(m_pd, kCorrKindDust, 2.0);
    ASSERT_FALSE(s.ok());
    EXPECT_EQ(s.error().code, r.code);
    // The message must carry the bare file name and the year; the name holds the year too.
    const QString name = QFileInfo(file(r.folderChan, 2023)).fileName();
    EXPECT_TRUE(s.error().message.contains(name)) << s.error().message.toStdString();
    EXPECT_TRUE(s.error().message.contains(QStringLiteral("2023"))) << s.error().message.toStdString();

    EXPECT_EQ(chnValue(readBytes(file(15, 2022)), 49), 8.0);  // the year before: rewritten
    EXPECT_EQ(readBytes(file(15, 2023)), old2023);
    EXPECT_EQ(readBytes(file(15, 2024)), old2024);
    EXPECT_EQ(entries(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Files, CorrectionUnusableFile,
    ::testing::Values(UnusableFileCase{"target_is_a_folder", 15, false, kCorrTargetUnwritable},
                      UnusableFileCase{"source_is_a_folder", 7, false, kCorrSourceUnreadable},
                      UnusableFileCase{"source_reads_short_a_read_error_part_way", 7, true,
                                       kCorrSourceUnreadable}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lumivex
