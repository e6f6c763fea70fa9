// The views computed from a channel source's description and minutes, on a
// source held in memory: the same functions serve project blocks and station
// record intervals, following the source's conventions.

#include <gtest/gtest.h>

#include <vector>

#include "../support/fake_channel_source.h"
#include "data/channel_statistics.h"
#include "data/interval_series.h"
#include "data/series_builders.h"
#include "data/source_kinds.h"
#include "data/value_list.h"
#include "util/diag_data.h"

namespace lumivex {
namespace {

using testing::FakeChannelSource;

const double kStart = static_cast<double>(dayNumberOf(2024, 3, 15));

ChannelInfo channel(int32_t chan, int32_t mode) {
    ChannelInfo i;
    i.chan = chan;
    i.name = QStringLiteral("Staub");
    i.unit = QStringLiteral("µg/m³");
    i.mode = mode;
    i.headLine = QStringLiteral("Nordhafen - Staub [µg/m³]");
    i.headLine2Lead = QStringLiteral("Kai 3");
    return i;
}

Period minutesFromStart(int n) {
    return Period{kStart, kStart + n * kOneMinute};
}

struct BlockCase {
    const char* name;
    int32_t mode;
    int32_t interval;
    int periodMinutes;
    std::vector<double> minutes;
    std::vector<double> expected;  // one per interval visited, stamped at its start
};

class Blocks : public ::testing::TestWithParam<BlockCase> {};

TEST_P(Blocks, OneValuePerIntervalFromThePeriodsStart) {
    const BlockCase& c = GetParam();
    FakeChannelSource source(ProjectConventions());
    source.addChannel(channel(1, c.mode), kStart, c.minutes);
    const Result<ChannelInfo> info = source.info(1);
    ASSERT_TRUE(info);
    ReadOptions read;
    read.interval = c.interval;
    // Without it a period past the start year would end in that year's file.
    read.acrossYears = true;
    const Result<MinuteSeries> m = source.minutes(1, minutesFromStart(c.periodMinutes), read);
    ASSERT_TRUE(m);
    const IntervalSeries s = ComputeIntervals(info.value(), m.value(), c.interval);
    EXPECT_EQ(s.stamp, IntervalStamp::Start);
    ASSERT_EQ(s.size(), c.expected.size());
    for (size_t i = 0; i < s.size(); ++i) {
        EXPECT_DOUBLE_EQ(s.values[i], c.expected[i]) << i;
        EXPECT_NEAR(s.times[i], kStart + static_cast<double>(i * c.interval) * kOneMinute, 1e-9) << i;
        EXPECT_NEAR(s.startOf(i), s.times[i], 0) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Series, Blocks,
    ::testing::Values(
        BlockCase{"MeanOfUsableMinutes", kAggMean, 2, 6, {1, 3, 0, 5, 99999900, 0}, {2, 5, NoValue}},
        BlockCase{"SumOfUsableMinutes", kAggSum, 3, 6, {1, 2, 3, 4, 0, 6}, {6, 10}},
        // The last interval begun in the period is read to its end.
        BlockCase{"LastIntervalReadPastTheEnd", kAggMean, 4, 5, {1, 1, 1, 1, 9, 9, 9, 9}, {1, 9}},
        // The first interval past the minutes opens their gap; the rest of
        // the period has no value and takes no storage.
        BlockCase{"MinutesEndingEarlyLeaveGaps", kAggMean, 1, 4, {7, 8}, {7, 8, NoValue}},
        // Read across years: the years after the minutes are gaps.
        BlockCase{"CenturyOfDaysWithTwoDaysOfMinutes",
                  kAggSum,
                  1440,
                  36525 * 1440,
                  std::vector<double>(2 * 1440, 1.0),
                  {1440, 1440, NoValue}}),
    [](const auto& info) { return std::string(info.param.name); });

// Station records 10:00 .. 10:05, one a minute, value = minute + 1.
std::vector<StampedValue> stationRecords(int from, int to) {
    std::vector<StampedValue> out;
    for (int m = from; m <= to; ++m)
        out.push_back({kStart + (600 + m) * kOneMinute, static_cast<double>(m + 1), true});
    return out;
}

TEST(RecordIntervals, StampedAtTheEndAndClosedByALaterRecord) {
    FakeChannelSource source(StationConventions());
    source.addRecords(channel(3, kAggMean), stationRecords(0, 5));
    const Period period{kStart + 600 * kOneMinute, kStart + 606 * kOneMinute};
    ReadOptions read;
    read.interval = 2;
    const Result<MinuteSeries> m = source.minutes(3, period, read);
    ASSERT_TRUE(m);
    const IntervalSeries s = ComputeIntervals(source.info(3).value(), m.value(), 2);
    EXPECT_EQ(s.stamp, IntervalStamp::End);
    // The first interval ends at the start and holds the record there; each
    // later one holds its records, ends included; the interval in which the
    // records end is never closed.
    ASSERT_EQ(s.size(), 3u);
    const std::vector<double> ends{600, 602, 604};
    const std::vector<double> means{1, 2.5, 4.5};
    for (size_t i = 0; i < s.size(); ++i) {
        EXPECT_NEAR(s.times[i], kStart + ends[i] * kOneMinute, 1e-9) << i;
        EXPECT_NEAR(s.startOf(i), kStart + (ends[i] - 2) * kOneMinute, 1e-9) << i;
        EXPECT_FLOAT_EQ(static_cast<float>(s.values[i]), static_cast<float>(means[i])) << i;
    }
}

TEST(DiagramOfSource, ConventionsDecideTheNarrowRangeAndTheFileNote) {
    DisplaySettings settings;
    settings.intervalText = QStringLiteral("1 Minute");
    settings.autoScale = true;
    DiagData table;
    // One valued interval: a station narrows the range always, a project
    // only when the settings ask.
    FakeChannelSource station(StationConventions());
    station.addRecords(channel(3, kAggMean), stationRecords(0, 1));
    const DiagramSeries s =
        BuildDiagram(station, {3, Period{kStart + 600 * kOneMinute, kStart + 602 * kOneMinute}, 1, false},
                     settings, table);
    EXPECT_EQ(s.valued, 1);
    ASSERT_TRUE(s.range);
    EXPECT_EQ(s.range->low, -5);
    EXPECT_FALSE(s.hasDirections);
    EXPECT_FALSE(s.showMean) << "a station's diagram keeps the window's mean line";

    FakeChannelSource project(ProjectConventions());
    project.addChannel(channel(1, kAggMean), kStart, {4, 0, 0});
    DiagramSeries p = BuildDiagram(project, {1, minutesFromStart(3), 1, false}, settings, table);
    EXPECT_EQ(p.valued, 1);
    ASSERT_TRUE(p.range);
    EXPECT_EQ(p.range->low, kAutoYRange);
    EXPECT_EQ(p.headLine2, QStringLiteral("Kai 3 - 1 Minute Mittelwert"));
    settings.narrowWhenSparse = true;
    p = BuildDiagram(project, {1, minutesFromStart(3), 1, false}, settings, table);
    EXPECT_EQ(p.range->low, -5);

    // A missing file is named; a period beyond the data is no file error.
    project.failWith(1, Error(DataFileError::Missing, QStringLiteral("no data file X"), QStringLiteral("X")));
    p = BuildDiagram(project, {1, minutesFromStart(3), 1, false}, settings, table);
    ASSERT_FALSE(p.read);
    EXPECT_EQ(p.read.error().file, QStringLiteral("X"));
    EXPECT_FALSE(p.tableFilled);
    project.failWith(1, Error(DataFileError::NothingRead, QStringLiteral("beyond")));
    p = BuildDiagram(project, {1, minutesFromStart(3), 1, false}, settings, table);
    EXPECT_TRUE(p.read);
}

TEST(StatisticsOfSource, RecordIntervalsCountFromTheirStarts) {
    FakeChannelSource station(StationConventions());
    station.addRecords(channel(3, kAggMean), stationRecords(0, 5));
    StatisticsRequest r;
    r.chan = 3;
    r.start = kStart + 600 * kOneMinute;
    r.end = kStart + 606 * kOneMinute;
    r.interval = 2;
    const ChannelStatistics c = BuildChannelStatistics(station, r, false);
    EXPECT_EQ(c.name, QStringLiteral("Staub"));
    EXPECT_EQ(c.stats.intervals, 3);
    EXPECT_EQ(c.stats.intervalsWithValue, 3);
    EXPECT_DOUBLE_EQ(c.stats.max, 4.5);
    // The maximum's interval ends at 10:04, so it starts at 10:02.
    EXPECT_NEAR(c.stats.maxTime, kStart + 602 * kOneMinute, 1e-9);
    EXPECT_DOUBLE_EQ(c.stats.capturePercent, 100);
}

TEST(ListOfSource, RowsOfValuedIntervalsWithTheChannelsTitle) {
    FakeChannelSource project(ProjectConventions());
    project.addChannel(channel(1, kAggMean), kStart, {4, 0, 6, 0});
    PlainValueListSink sink;
    ASSERT_TRUE(BuildList(project, {1, minutesFromStart(4), 1, false}, sink));
    ASSERT_EQ(sink.list.rowCount(), 2u);
    EXPECT_NEAR(sink.list.time(1), kStart + 2 * kOneMinute, 1e-9);
    EXPECT_EQ(sink.list.value(1, 1), 6);
    ASSERT_EQ(sink.list.columns.size(), 2u);
    EXPECT_EQ(sink.list.columns[1].text, QStringLiteral("Staub [µg/m³]"));

    project.failWith(1, Error(DataFileError::Missing, QStringLiteral("no data file X"), QStringLiteral("X")));
    const Status s = BuildList(project, {1, minutesFromStart(4), 1, false}, sink);
    ASSERT_FALSE(s);
    EXPECT_TRUE(s.error().is(DataFileError::Missing));
    EXPECT_EQ(sink.list.rowCount(), 0u);
}

}  // namespace
}  // namespace lumivex
