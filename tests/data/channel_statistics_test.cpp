/*
 * Checks the statistics of one channel over a period: interval means and their extremes, capture,
 * limits, daily means and the calm share. A request goes into BuildChannelStatistics, which reads
 * either from an in-memory source or from files found through the program data, and the tests
 * cover both for projects with yearly files and for stations with day files. Two tests also build
 * the diagram for the same request and compare its columns with the statistics, so both must form
 * intervals alike. The data mostly lies on 15 March 2024, and expected values follow from simple
 * ramps of minute values.
 */
#include "data/channel_statistics.h"

#include <gtest/gtest.h>
#include <QTemporaryDir>
#include <cmath>
#include <vector>

#include "../support/chn_fixture.h"
#include "../support/fake_channel_source.h"
#include "../support/kmh_fixture.h"
#include "config/program_data.h"
#include "data/channel_file.h"
#include "data/channel_source.h"
#include "data/data_values.h"
#include "data/interval_series.h"
#include "data/series_builders.h"
#include "data/source_kinds.h"
#include "util/diag_data.h"

namespace lumivex {
namespace {

using testing::FakeChannelSource;

const double kDay15 = static_cast<double>(dayNumberOf(2024, 3, 15));

// The length is given in minutes and need not be a multiple of the interval. Limits and calm share
// keep their defaults, under which the channel's own limits apply and no calm share is worked out.
StatisticsRequest request(int32_t chan, int minutes, int32_t interval) {
    StatisticsRequest r;
    r.chan = chan;
    r.start = kDay15;
    r.end = kDay15 + minutes * kOneMinute;
    r.interval = interval;
    return r;
}

// Builds on the shared channel description and sets the limits and the directions flag afterwards;
// speedChan links a wind direction to the channel that weights it.
ChannelInfo projectChannel(int32_t chan, const char* name, const char* unit, int32_t mode, LimitValues limits,
                           int32_t speedChan = 0) {
    ChannelInfo i = testing::describedChannel(chan, name, unit, mode, speedChan);
    i.limits = limits;
    i.hasDirections = true;
    return i;
}

// A project: mean channel 1 (limits 30 and none) whose minute m of 15 March
// holds m + 1 for m < 60; wind direction 8 weighted by speed 4: minutes
// 0..9 from the east at 2 and 4 m/s, 10..19 nearly calm from the south.
class ProjectStatistics : public ::testing::Test {
protected:
    void SetUp() override {
        std::vector<double> dust(60), speed(20), direction(20);
        for (size_t m = 0; m < dust.size(); ++m) dust[m] = static_cast<double>(m + 1);
        for (size_t m = 0; m < 20; ++m) {
            // Five minutes at 2 and five at 4 give the east a total weight of 30; ten minutes at
            // 0.25 give the south 2.5.
            speed[m] = m < 10 ? (m % 2 ? 4 : 2) : 0.25;
            direction[m] = m < 10 ? 90 : 180;
        }
        source.addChannel(projectChannel(1, "Staub", "µg/m³", kAggMean, {30, 0}), kDay15, dust);
        source.addChannel(projectChannel(4, "Windgeschwindigkeit", "m/s", kAggMean, {}), kDay15, speed);
        // The direction channel gets limits although angles have none, so a test can see that they
        // are ignored. The speeds are passed along as the weights of its minutes.
        source.addChannel(projectChannel(8, "Windrichtung", "Grad", kAggWindDirection, {10, 20}, 4), kDay15,
                          direction, speed);
    }

    ChannelStatistics statistics(const StatisticsRequest& r) const {
        return BuildChannelStatistics(source, r, false);
    }

    FakeChannelSource source{ProjectConventions()};
};

TEST_F(ProjectStatistics, IntervalsAsTheDiagramBuilderReadsThem) {
    // 00:00..01:20 in quarters: six intervals (the last reaching past the
    // end), means of 1..15, 16..30, 31..45, 46..60, then two without value.
    const ChannelStatistics c = statistics(request(1, 80, 15));
    const PeriodStatistics& s = c.stats;
    EXPECT_TRUE(c.read);
    EXPECT_EQ(c.name, "Staub");
    // 80 / 15 is 5.33, rounded up to six. Capture is counted in minutes of the period, not in
    // intervals, which would give 4 of 6.
    EXPECT_EQ(s.intervals, 6);
    EXPECT_EQ(s.intervalsWithValue, 4);
    EXPECT_EQ(s.capturePercent, 75) << "60 of 80 minutes";
    EXPECT_EQ(s.mean, (8 + 23 + 38 + 53) / 4.0);
    EXPECT_EQ(s.min, 8);
    // Extremes are stamped with the start of their interval: the mean of 53 belongs to 00:45, not
    // to 01:00.
    EXPECT_DOUBLE_EQ(s.minTime, kDay15);
    EXPECT_EQ(s.max, 53);
    EXPECT_DOUBLE_EQ(s.maxTime, kDay15 + 45 * kOneMinute);
    // Of the four sorted means 8, 23, 38, 53 the median is the second, a value that occurs, not
    // the midpoint 30.5. The 90 % value is the fourth, as 0.9 * 4 = 3.6 is rounded up.
    EXPECT_EQ(s.median, 23);
    EXPECT_EQ(s.p90, 53);
    EXPECT_EQ(s.sum, 122);
    // Days are whole days within the period, and 80 minutes hold none.
    EXPECT_EQ(s.days, 0);
    EXPECT_EQ(s.limit1, 30) << "the channel's KGW limit";
    EXPECT_EQ(s.intervalsOverLimit1, 2);
    EXPECT_EQ(s.limit2, NoValue) << "a KGW limit of 0 is none";
    EXPECT_EQ(s.intervalsOverLimit2, NoValue);

    // The valued intervals are the diagram's columns.
    const Period period{kDay15, kDay15 + 80 * kOneMinute};
    DiagData data;
    const DiagramSeries series = BuildDiagram(source, {1, period, 15, false}, {}, data);
    // Without a filled table the column count is not used, so the loop below reads nothing from
    // data.
    const int64_t count = series.tableFilled ? series.columns : 0;
    ReadOptions read;
    read.interval = 15;
    const Result<MinuteSeries> minutes = source.minutes(1, period, read);
    ASSERT_TRUE(minutes);
    // Interval values are computed here from the same minutes, without the diagram, which gives a
    // second way to the same numbers.
    const IntervalSeries intervals = ComputeIntervals(source.info(1).value(), minutes.value(), 15);
    std::vector<double> columns, valued;
    for (int64_t i = 0; i < count; ++i)
        if (data.at(1, static_cast<size_t>(i)) != NoValue)
            columns.push_back(data.at(1, static_cast<size_t>(i)));
    for (double v : intervals.values)
        if (v != NoValue) valued.push_back(v);
    // The vectors are compared exactly and in order, so a shifted or missing interval fails as
    // well as a different mean.
    EXPECT_EQ(valued, columns);
}

TEST_F(ProjectStatistics, GivenLimitsReplaceTheChannels) {
    StatisticsRequest r = request(1, 60, 15);
    // A given 0 switches off the channel's limit of 30 instead of falling back to it. Leaving the
    // field unset is what keeps the channel's own.
    r.limit1 = 0;
    r.limit2 = 38;
    const PeriodStatistics s = statistics(r).stats;
    EXPECT_EQ(s.limit1, NoValue);
    EXPECT_EQ(s.intervalsOverLimit1, NoValue);
    EXPECT_EQ(s.limit2, 38);
    EXPECT_EQ(s.intervalsOverLimit2, 1) << "38 itself is not over";
}

TEST_F(ProjectStatistics, WindDirectionMeanAndCalmShare) {
    StatisticsRequest r = request(8, 30, 10);
    EXPECT_FALSE(statistics(r).calmPercent) << "only when asked for";
    r.calmShare = true;
    const ChannelStatistics c = statistics(r);
    EXPECT_TRUE(c.windDirection);
    // 30 m/s of weight from the east, 2.5 from the south.
    EXPECT_NEAR(c.stats.mean, 90 + std::atan2(2.5, 30) * 180 / M_PI, 1e-9);
    EXPECT_DOUBLE_EQ(c.stats.capturePercent, 100.0 * 20 / 30);
    // The third ten-minute interval has no data. It adds nothing to the mean but lowers the
    // capture to 20 of 30 minutes.
    EXPECT_EQ(c.stats.intervalsWithValue, 2);
    EXPECT_EQ(c.stats.median, NoValue);
    EXPECT_EQ(c.stats.limit1, NoValue) << "angles have no limit";
    ASSERT_TRUE(c.calmPercent);
    EXPECT_EQ(*c.calmPercent, 50) << "one of the rose's two pairs is calm";
    // The request still asks for the calm share, so its absence here is due to the channel alone.
    r.chan = 1;
    EXPECT_FALSE(statistics(r).calmPercent) << "no wind direction";
}

// The same project on its yearly files, for what the files decide: channel
// 1's file holds the 60 minutes of 15 March, channel 2 is listed without a
// file.
class ProjectFileStatistics : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        pd.ConfType = 1;
        pd.DataFolder = m_dir.path() + "/";
        // Channel numbers index the list directly, so channels 1 to 8 need nine entries.
        pd.IniChan.resize(9);
        pd.ChanCount = 8;
        pd.IniChan[1] = ChanDef{"µg/m³", "PM", "Staub", 1, 0, {}, {}, 30, 0};
        pd.IniChan[2] = ChanDef{"%", "F", "Feuchte", 1, 0, {}, {}, 0, 0};
        const qint64 first = 74 * 1440;  // minute of the year of 15 March 2024 00:00
        // The file has to hold all minutes from 1 January on, since a value's place is its minute
        // of the year. Those before 15 March are stored as 0, which counts as no value.
        ASSERT_TRUE(testing::writeChnWith(m_dir.filePath("Kanal01_2024.chn"), first + 60, [&](qint64 m) {
            return m >= first ? static_cast<double>(m - first + 1) : 0.0;
        }));
    }

    QTemporaryDir m_dir;
    ProgramData pd;
};

TEST_F(ProjectFileStatistics, ChannelWithoutDataIsNoError) {
    struct Row {
        const char* name;
        int32_t chan;
        bool missingFile;
    };
    // A listed channel whose file is absent reports a read error of kind Missing, while an
    // unlisted number reports none. Both still return statistics, with the values at NoValue and
    // the counts at 0, so a caller must look at read to tell them apart.
    for (const Row& row : {Row{"file_missing", 2, true}, Row{"no_such_channel", 99, false}}) {
        SCOPED_TRACE(row.name);
        const ChannelStatistics c = BuildChannelStatistics(pd, request(row.chan, 2 * 1440, 60), false);
        EXPECT_EQ(!c.read, row.missingFile);
        if (!c.read) EXPECT_TRUE(c.read.error().is(DataFileError::Missing));
        EXPECT_EQ(c.stats.intervalsWithValue, 0);
        EXPECT_EQ(c.stats.daysCounted, 0);
        for (double v :
             {c.stats.mean, c.stats.min, c.stats.max, c.stats.median, c.stats.sum, c.stats.maxDailyMean})
            EXPECT_EQ(v, NoValue);
    }
    // A file of stored zeros: every interval read, none with a value.
    const ChannelStatistics empty = BuildChannelStatistics(
        pd,
        [&] {
            // The period moves to 16 March, past the last minute written, so its minutes are read
            // as zeros and none of them counts as a value.
            StatisticsRequest r = request(1, 1440, 60);
            r.start += 1;
            r.end += 1;
            return r;
        }(),
        false);
    EXPECT_EQ(empty.stats.intervals, 24);
    EXPECT_EQ(empty.stats.intervalsWithValue, 0);
    EXPECT_EQ(empty.stats.capturePercent, 0);
    EXPECT_EQ(empty.stats.days, 1);
    // The channel has a limit, so the count is 0; NoValue would mean that there is no limit to
    // exceed.
    EXPECT_EQ(empty.stats.intervalsOverLimit1, 0);
}

// Without data a part interval still counts: seven minutes at five are two.
TEST_F(ProjectFileStatistics, PartIntervalCountsWithoutAFile) {
    // The number of intervals comes from the period's length rounded up: 7 / 5 and 10 / 5 give 2,
    // 11 / 5 gives 3.
    for (const auto& [minutes, intervals] : {std::pair{7, 2}, std::pair{10, 2}, std::pair{11, 3}})
        EXPECT_EQ(BuildChannelStatistics(pd, request(2, minutes, 5), false).stats.intervals, intervals)
            << minutes;
}

// A station with one active channel at index 3: 15 March has a record every
// minute holding the minute of the hour, 16 March records for 00:00..11:59.
std::vector<StampedValue> stationRecords() {
    // Values pass through CheckValue as usable data must, so the 0 at each full hour becomes a
    // measured zero and counts in the means.
    std::vector<StampedValue> out;
    for (const auto& [day, minutes] : {std::pair{15, 1440}, std::pair{16, 720}})
        for (int m = 0; m < minutes; ++m)
            out.push_back({dayNumberOf(2024, 3, day, m), CheckValue(m % 60, kCheckLow, kCheckHigh), true});
    return out;
}

ChannelInfo stationChannel() {
    ChannelInfo i;
    i.chan = 3;
    i.name = QStringLiteral("Staub");
    i.unit = QStringLiteral("mg");
    i.mode = kAggMean;
    return i;
}

TEST(StationStatistics, IntervalMeansAndRecordsOnTheMinuteGrid) {
    FakeChannelSource source(StationConventions());
    source.addRecords(stationChannel(), stationRecords());
    StatisticsRequest r;
    r.chan = 3;
    r.start = kDay15;
    r.end = kDay15 + 2;
    r.interval = 60;
    const ChannelStatistics c = BuildChannelStatistics(source, r, false);
    const PeriodStatistics& s = c.stats;
    EXPECT_EQ(c.name, "Staub");
    EXPECT_EQ(s.intervals, 48);
    EXPECT_EQ(s.days, 2);
    EXPECT_EQ(s.capturePercent, 75) << "2160 of 2880 minutes have a record";
    EXPECT_EQ(s.daysCounted, 1) << "16 March has half its minutes";
    // The 24 measured zeros make the difference: 1770 / 60 = 29.5 per hour, while leaving them out
    // would give 1770 / 59 = 30.
    EXPECT_EQ(s.maxDailyMean, 29.5) << "mean of 0..59, a measured zero counting";
    EXPECT_EQ(s.maxDailyMeanDay, kDay15);

    // The interval values are the station diagram's points, each taken for
    // the interval that ends at its stamp.
    DiagData data;
    const DiagramSeries series =
        BuildDiagram(source, {r.chan, Period{r.start, r.end}, r.interval, false}, {}, data);
    const int64_t count = series.tableFilled ? series.columns : 0;
    // Guards the comparison below, which would prove little on an empty table.
    ASSERT_GT(count, 2);
    double maxValue = -1, maxAt = 0, sum = 0;
    int valued = 0;
    for (int64_t i = 0; i < count; ++i) {
        const double v = data.at(1, static_cast<size_t>(i));
        // The absolute value also skips a negative marker.
        if (std::fabs(v) >= NoValue) continue;
        ++valued;
        sum += v;
        // The strict comparison keeps the first of equal maxima. The hourly means repeat, so the
        // statistics must settle ties the same way for the times to agree.
        if (v > maxValue) {
            maxValue = v;
            // Row 0 holds the stamp at the interval's end; taking off one hour, the interval's
            // length, gives the start that maxTime reports.
            maxAt = data.at(0, static_cast<size_t>(i)) - 1.0 / 24;
        }
    }
    EXPECT_EQ(s.intervalsWithValue, valued);
    EXPECT_EQ(s.sum, sum);
    EXPECT_EQ(s.max, maxValue);
    EXPECT_DOUBLE_EQ(s.maxTime, maxAt);
}

// The station on its day files, the records as above and a second record
// of 01:01 with that minute's value, which is averaged with the first: the day's mean stays 29.5 (added,
// it would be 29.5007). Days without files still count their part intervals.
TEST(StationFileStatistics, RecordsOfOneMinuteAreAveragedAndPartIntervalsCount) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ProgramData pd;
    pd.ConfType = 2;
    pd.ConfFolder = dir.path() + "/";
    pd.ChanCount = 1;
    pd.ChanNo[1] = 4;
    pd.StationConf.Channels[3].Active = 1;
    // The names are padded with NUL characters to a fixed width of 17 and the units to 7.
    pd.StationConf.Channels[3].Name = QStringLiteral("Staub").leftJustified(17, QChar(u'\0'));
    pd.StationConf.Channels[3].Unit = QStringLiteral("mg").leftJustified(7, QChar(u'\0'));
    QByteArray day15, day16;
    for (int m = 0; m < 1440; ++m)
        testing::appendKmhRecord(day15, 2024, 3, 15, m, static_cast<float>(m % 60));
    // The second record of minute 61 comes after 23:59 in the file, so records must be placed by
    // their stamp and not by their position. Its value is 61 % 60 = 1, equal to the first, so
    // averaging changes nothing, while adding would raise the day's sum from 42480 to 42481.
    testing::appendKmhRecord(day15, 2024, 3, 15, 61, 1);
    for (int m = 0; m < 720; ++m) testing::appendKmhRecord(day16, 2024, 3, 16, m, static_cast<float>(m % 60));
    ASSERT_TRUE(testing::writeKmh(dir.filePath("20240315.KMH"), day15));
    ASSERT_TRUE(testing::writeKmh(dir.filePath("20240316.KMH"), day16));
    StatisticsRequest r;
    r.chan = 3;
    r.start = kDay15;
    r.end = kDay15 + 1;
    r.interval = 1;
    EXPECT_EQ(BuildChannelStatistics(pd, r, false).stats.maxDailyMean, 29.5);
    // 25 March has no day file, so the two intervals come from the seven minutes asked for and not
    // from records.
    r.start = kDay15 + 10;
    r.end = r.start + 7 * kOneMinute;
    r.interval = 5;
    EXPECT_EQ(BuildChannelStatistics(pd, r, false).stats.intervals, 2);
}

}  // namespace
}  // namespace lumivex
