/*
 * Checks that a wind direction channel, its speed channel and an optional value channel are joined
 * into interval series of equal length, where a gap in one channel does not blank the others. One
 * test writes minute files to a temporary folder and reads them through BuildRoseInput; another
 * puts timed records into a FakeChannelSource and reads them through RoseInputOf. The joined
 * intervals are compared with known figures or with each channel computed alone. Further cases
 * cover the choice of the default value channel and of the first wind direction channel, and the
 * failures when there is no direction.
 */
#include "data/rose_intervals.h"

#include <gtest/gtest.h>
#include <QTemporaryDir>

#include "../support/chn_fixture.h"
#include "../support/fake_channel_source.h"
#include "config/program_data.h"
#include "data/data_values.h"
#include "data/interval_series.h"
#include "data/source_kinds.h"
#include "util/day_number.h"

namespace lumivex {
namespace {

// The braces fill ChanDef by position, so the order here must follow its fields. The texts go
// through fromUtf8 because units such as °C and µg/m³ are not plain ASCII. A speedChan of 0 is
// passed for channels that name no speed channel.
ChanDef channel(const char* name, const char* unit, int mode, int speedChan = 0) {
    return ChanDef{QString::fromUtf8(unit),
                   QString::fromUtf8(name).left(2),
                   QString::fromUtf8(name),
                   mode,
                   speedChan,
                   {},
                   {},
                   0,
                   0};
}

struct DefaultCase {
    const char* name;
    std::vector<ChanDef> channels;  // channel 1, 2, ...
    // Empty when no channel is averaged, so that there is nothing to offer.
    std::optional<int32_t> expected;
};

class RoseValueChannel : public ::testing::TestWithParam<DefaultCase> {};

TEST_P(RoseValueChannel, DefaultIsTheFirstDustChannelElseTheFirstMeanChannel) {
    ProgramData pd;
    pd.ConfType = 1;
    // Entry 0 is a filler: channel numbers start at 1 and are used as the index.
    pd.IniChan.resize(1);
    for (const ChanDef& c : GetParam().channels) pd.IniChan.push_back(c);
    EXPECT_EQ(DefaultRoseValueChannel(pd), GetParam().expected);
}

// Mode 1 marks a mean and mode 0 a sum. Dust wins over an earlier mean such as the temperature,
// but dust kept as a sum is passed over, and the humidity in channel 2 is taken.
INSTANTIATE_TEST_SUITE_P(
    Projects, RoseValueChannel,
    ::testing::Values(
        DefaultCase{
            "dust_after_other_means", {channel("Temperatur", "°C", 1), channel("Staub", "µg/m³", 1)}, 2},
        DefaultCase{
            "dust_as_a_sum_is_no_mean", {channel("Staub", "µg/m³", 0), channel("Feuchte", "%", 1)}, 2},
        DefaultCase{"no_dust_first_mean", {channel("Regen", "mm", 0), channel("Druck", "hPa", 1)}, 2},
        DefaultCase{"no_mean_at_all", {channel("Regen", "mm", 0)}, std::nullopt}),
    [](const ::testing::TestParamInfo<DefaultCase>& i) { return std::string(i.param.name); });

// Four hours of 15.03.2024 by the hour, each channel with a gap of its own:
// the direction misses hour 1, the speed hour 2, the dust hour 3.
TEST(RoseInput, GapsInOneChannelOnlyStayInThatChannel) {
    QTemporaryDir dir;
    ProgramData pd;
    pd.ConfType = 1;
    pd.DataFolder = dir.path() + "/";
    // The direction channel names channel 2 as its speed channel. The speed has mode 0, a sum, and
    // must still come out averaged in the rose.
    pd.IniChan = {ChanDef{}, channel("Windrichtung", "Grad", 36, 2), channel("Windgeschwindigkeit", "m/s", 0),
                  channel("Staub", "µg/m³", 1)};
    // The files count minutes from 1 January: 31 + 29 + 14 = 74 days, so the first minute of 15
    // March is 106560.
    const qint64 first = (dayNumberOf(2024, 3, 15) - dayNumberOf(2024, 1, 1)) * 1440;
    // Turns four hourly figures into a function of the minute: minutes first + 60 to first + 119
    // give v[1]. A 0 in the list is how a test gap is made, since those hours are expected back as
    // NoValue. Both captures are copies, so the returned function outlives this call.
    const auto hourly = [first](std::array<double, 4> v) {
        return [first, v](qint64 m) { return m < first || m >= first + 240 ? 0.0 : v[(m - first) / 60]; };
    };
    ASSERT_TRUE(
        testing::writeChnWith(dir.filePath("Kanal01_2024.chn"), first + 1440, hourly({90, 0, 180, 270})));
    ASSERT_TRUE(testing::writeChnWith(dir.filePath("Kanal02_2024.chn"), first + 1440, hourly({2, 3, 0, 4})));
    ASSERT_TRUE(
        testing::writeChnWith(dir.filePath("Kanal03_2024.chn"), first + 1440, hourly({10, 20, 30, 0})));
    const DayNumber start = dayNumberOf(2024, 3, 15);
    // Only the direction and value channels are passed; the speed channel follows from the
    // definition of channel 1.
    const Result<RoseInput> read = BuildRoseInput(pd, 1, 3, start, start + 4.0 / 24, 60, false);
    ASSERT_TRUE(read.ok());
    const RoseInput* in = &read.value();
    ASSERT_EQ(in->intervals.direction.size(), 4u);
    EXPECT_EQ(in->intervals.direction[1], NoValue);
    EXPECT_EQ(in->intervals.direction[2], NoValue) << "a direction is weighted by the speed of its minutes";
    // Hour 3 has direction and speed; only its dust is missing, and that must not touch the
    // direction.
    EXPECT_NEAR(in->intervals.direction[3], 270, 1e-9);
    EXPECT_EQ(in->intervals.speed, (std::vector<double>{2, 3, NoValue, 4})) << "a sum channel averaged";
    EXPECT_EQ(in->intervals.value, (std::vector<double>{10, 20, 30, NoValue}));
    EXPECT_EQ(in->valueTitle, "Staub [µg/m³]");
    EXPECT_EQ(in->valueUnit, "µg/m³");
    // Hour 0 alone has all three.
    const ConcentrationTable t = BuildConcentrationTable(in->intervals, 12);
    EXPECT_EQ(t.total, 1u);
    // With 12 sectors of 30 degrees, the 90 degrees of hour 0 fall in sector 3.
    EXPECT_EQ(t.sector[3].count, 1u);
    EXPECT_EQ(BuildFrequencyTable(in->intervals, 12).total, 2u) << "hours 0 and 3 have direction and speed";

    // std::nullopt asks for no value channel, so the failure can only come from the direction.
    const Result<RoseInput> speedAsDirection =
        BuildRoseInput(pd, 2, std::nullopt, start, start + 1, 60, false);
    ASSERT_FALSE(speedAsDirection.ok()) << "a speed channel is no direction";
    EXPECT_TRUE(speedAsDirection.error().is(DataFileError::UnknownChannel));
    EXPECT_EQ(FirstWindDirectionChannel(pd), 1);
}

}  // namespace
}  // namespace lumivex

namespace lumivex {
namespace {

using ::lumivex::testing::FakeChannelSource;

ChannelInfo sourceChannel(int32_t chan, const char* name, const char* unit, int32_t mode,
                          int32_t speedChan = 0) {
    ChannelInfo i = testing::describedChannel(chan, name, unit, mode, speedChan);
    // The head line is built from the name already set in the description, so it has to follow
    // that call.
    i.headLine = QStringLiteral("Station - ") + i.name;
    return i;
}

// Records every 10 minutes from 10:00 to 11:00 (value = f(k), k = 0..6),
// without those `missing` names.
std::vector<StampedValue> everyTenMinutes(double (*f)(int), std::vector<int> missing = {}) {
    const double start = static_cast<double>(dayNumberOf(2024, 3, 15)) + 10.0 / 24;
    std::vector<StampedValue> out;
    // Seven records, both ends included: k = 0 is 10:00 and k = 6 is 11:00. A missing k leaves out
    // the record altogether, and the later ones keep their times.
    for (int k = 0; k <= 6; ++k)
        if (std::find(missing.begin(), missing.end(), k) == missing.end())
            out.push_back({start + k * 10 * kOneMinute, f(k), true});
    return out;
}

// A source with a station's rule (intervals stamped at their end, closed by
// a later record): each channel's intervals stand under their own times,
// and a record missing in one channel leaves its interval out there only.
TEST(RoseInput, StationIntervalsAreMatchedByTheirTimes) {
    FakeChannelSource station(StationConventions());
    station.addRecords(sourceChannel(1, "Windrichtung", "Grad", kAggWindDirection, 2),
                       everyTenMinutes([](int k) { return k < 3 ? 90.0 : 180.0; }));
    // The speed has no record at 10:40 and the dust none at 10:20, so the two gaps fall in
    // different intervals and cannot hide each other.
    station.addRecords(sourceChannel(2, "Windgeschwindigkeit", "m/s", kAggMean),
                       everyTenMinutes([](int) { return 3.0; }, {4}));
    // The dust rises with every record, 10 at 10:00 up to 70 at 11:00, so a value matched to the
    // wrong interval shows up as a wrong number.
    station.addRecords(sourceChannel(3, "Staub", "µg/m³", kAggMean),
                       everyTenMinutes([](int k) { return 10.0 * (k + 1); }, {2}));
    const double start = static_cast<double>(dayNumberOf(2024, 3, 15)) + 10.0 / 24;
    const Result<RoseInput> read = RoseInputOf(station, {1, 3, Period{start, start + 1.0 / 24}, 10, false});
    ASSERT_TRUE(read.ok());
    const RoseInput* in = &read.value();
    EXPECT_EQ(in->headLine, "Station - Windrichtung");
    EXPECT_EQ(in->valueTitle, "Staub [µg/m³]");
    const RoseIntervals& r = in->intervals;
    ASSERT_EQ(r.speed.size(), r.direction.size());
    ASSERT_EQ(r.value.size(), r.direction.size());
    // Interval values of each channel on its own, by time.
    const auto alone = [&](int32_t chan) {
        ReadOptions read;
        read.interval = 10;
        const ChannelInfo info = station.info(chan).value();
        return ComputeIntervals(info, station.minutes(chan, Period{start, start + 1.0 / 24}, read).value(),
                                10);
    };
    // Each channel is computed separately as the reference, without the matching that the rose
    // does.
    const IntervalSeries dir = alone(1), speed = alone(2), dust = alone(3);
    // Guards the loop below, which would prove nothing with hardly any intervals.
    ASSERT_GT(dir.size(), 2u);
    // The direction sets the time grid; speed and value are fitted to its intervals.
    EXPECT_EQ(r.direction, dir.values);
    size_t speedGaps = 0, dustGaps = 0;
    for (size_t i = 0; i < dir.size(); ++i) {
        // Looks up by time, not by position, because a series with a missing record may be
        // shorter. The times are compared exactly, so both series must give the same double for
        // the same interval.
        const auto at = [&](const IntervalSeries& s) {
            for (size_t j = 0; j < s.size(); ++j)
                if (s.times[j] == dir.times[i]) return s.values[j];
            return NoValue;
        };
        EXPECT_EQ(r.speed[i], at(speed)) << i;
        EXPECT_EQ(r.value[i], at(dust)) << i;
        speedGaps += r.speed[i] == NoValue;
        dustGaps += r.value[i] == NoValue;
    }
    // Without a gap in the speed, the comparison above would also hold for a plain match by
    // position.
    EXPECT_GE(speedGaps, 1u) << "the missing speed record leaves a gap in the speed alone";
    EXPECT_GE(dustGaps, 1u);
    EXPECT_EQ(FirstWindDirectionChannel(station), 1);
    // Channel 2 is a mean too and comes first, but dust has precedence.
    EXPECT_EQ(DefaultRoseValueChannel(station), 3);
}

// A station configuration read from its file has no wind direction channel:
// the rose says so.
TEST(RoseInput, AStationConfigurationHasNoWindDirection) {
    ProgramData pd;
    pd.ConfType = 2;
    EXPECT_FALSE(FirstWindDirectionChannel(pd));
    // Reading must end in a failed result and not in an empty rose.
    EXPECT_FALSE(BuildRoseInput(pd, 0, std::nullopt, 45366, 45367, 10, false));
}

}  // namespace
}  // namespace lumivex
