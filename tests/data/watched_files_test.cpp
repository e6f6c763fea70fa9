// The files a channel source names for watching a shown period: the one its
// newest data go to, by the period's end, as local paths (a file stored in
// another case is named as stored).
#include <gtest/gtest.h>
#include <QTemporaryDir>

#include <string>

#include "config/program_data.h"
#include "data/channel_source.h"
#include "support/file_fixture.h"
#include "util/day_number.h"

namespace lumivex {
namespace {

DayNumber at(int y, int mo, int d, int h, int mi) {
    return static_cast<DayNumber>(dayNumberOf(y, mo, d)) + (h * 60 + mi) / kMinutesPerDay;
}

struct WatchCase {
    const char* name;
    DayNumber end;
    QStringList files;  // relative to the configuration's folder
};

class ProjectWatchedFiles : public ::testing::TestWithParam<WatchCase> {};

TEST_P(ProjectWatchedFiles, TheYearFileThePeriodEndsIn) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Stored in another case than the configuration names it.
    ASSERT_TRUE(
        testing::writeFile(dir.path() + QStringLiteral("/Daten/KANAL03_2025.CHN"), QByteArray(1024, 0)));
    ProgramData pd;
    pd.ConfType = 1;
    pd.ConfFolder = dir.path() + QStringLiteral("/");
    pd.DataFolder = QStringLiteral("Daten\\");
    pd.IniChan.resize(4);
    pd.ChanCount = 3;
    const WatchCase& c = GetParam();
    QStringList expected;
    for (const QString& f : c.files) expected << dir.path() + u'/' + f;
    const Period period{at(2025, 6, 1, 0, 0), c.end};
    EXPECT_EQ(OpenChannelSource(pd)->watchedFiles(3, period), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Ends, ProjectWatchedFiles,
    ::testing::Values(WatchCase{"inside_the_year", at(2025, 8, 1, 12, 0), {"Daten/KANAL03_2025.CHN"}},
                      WatchCase{
                          "last_minute_of_the_year", at(2025, 12, 31, 23, 59), {"Daten/KANAL03_2025.CHN"}},
                      // New minutes after 1 January 00:00 go to the new year's file.
                      WatchCase{"new_year_midnight", at(2026, 1, 1, 0, 0), {"Daten/Kanal03_2026.chn"}}),
    [](const auto& info) { return std::string(info.param.name); });

class StationWatchedFiles : public ::testing::TestWithParam<WatchCase> {};

TEST_P(StationWatchedFiles, TheDayFileThePeriodEndsInAndTheNext) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(testing::writeFile(dir.path() + QStringLiteral("/20240301.kmh"), QByteArray()));
    ProgramData pd;
    pd.ConfType = 2;
    pd.ConfFolder = dir.path() + QStringLiteral("/");
    pd.ChanCount = 1;
    pd.ChanNo[1] = 1;
    const WatchCase& c = GetParam();
    QStringList expected;
    for (const QString& f : c.files) expected << dir.path() + u'/' + f;
    const Period period{at(2024, 2, 1, 0, 0), c.end};
    // The channels share their day files.
    for (const int32_t chan : {0, 5}) EXPECT_EQ(OpenChannelSource(pd)->watchedFiles(chan, period), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Ends, StationWatchedFiles,
    ::testing::Values(WatchCase{"leap_day_follows", at(2024, 2, 28, 12, 0), {"20240228.KMH", "20240229.KMH"}},
                      // A period ending at midnight ends in the day before.
                      WatchCase{"midnight", at(2024, 3, 2, 0, 0), {"20240301.kmh", "20240302.KMH"}},
                      WatchCase{
                          "a_minute_past_midnight", at(2024, 3, 2, 0, 1), {"20240302.KMH", "20240303.KMH"}},
                      WatchCase{"new_year_midnight", at(2025, 1, 1, 0, 0), {"20241231.KMH", "20250101.KMH"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lumivex
