#include "data/rose_intervals.h"

#include <gtest/gtest.h>
#include <QTemporaryDir>

#include "../support/chn_fixture.h"
#include "config/program_data.h"
#include "data/data_values.h"
#include "util/day_number.h"

namespace lumivex {
namespace {

ChanDef channel(const char* name, const char* unit, int mode, int speedChan = 0) {
    return ChanDef{QString::fromUtf8(unit), QString::fromUtf8(name).left(2), QString::fromUtf8(name), mode,
                   speedChan, {}, {}, 0, 0};
}

struct DefaultCase {
    const char* name;
    std::vector<ChanDef> channels;  // channel 1, 2, ...
    std::optional<int32_t> expected;
};

class RoseValueChannel : public ::testing::TestWithParam<DefaultCase> {};

TEST_P(RoseValueChannel, DefaultIsTheFirstDustChannelElseTheFirstMeanChannel) {
    ProgramData pd;
    pd.ConfType = 1;
    pd.IniChan.resize(1);
    for (const ChanDef& c : GetParam().channels) pd.IniChan.push_back(c);
    EXPECT_EQ(DefaultRoseValueChannel(pd), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Projects, RoseValueChannel,
    ::testing::Values(DefaultCase{"dust_after_other_means",
                                {channel("Temperatur", "°C", 1), channel("Staub", "µg/m³", 1)},
                                2},
                    DefaultCase{"dust_as_a_sum_is_no_mean",
                                {channel("Staub", "µg/m³", 0), channel("Feuchte", "%", 1)},
                                2},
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
    pd.IniChan = {ChanDef{}, channel("Windrichtung", "Grad", 36, 2), channel("Windgeschwindigkeit", "m/s", 0),
                  channel("Staub", "µg/m³", 1)};
    const qint64 first = (dayNumberOf(2024, 3, 15) - dayNumberOf(2024, 1, 1)) * 1440;
    const auto hourly = [first](std::array<double, 4> v) {
        return [first, v](qint64 m) { return m < first || m >= first + 240 ? 0.0 : v[(m - first) / 60]; };
    };
    ASSERT_TRUE(testing::writeChnWith(dir.filePath("Kanal01_2024.chn"), first + 1440, hourly({90, 0, 180, 270})));
    ASSERT_TRUE(testing::writeChnWith(dir.filePath("Kanal02_2024.chn"), first + 1440, hourly({2, 3, 0, 4})));
    ASSERT_TRUE(testing::writeChnWith(dir.filePath("Kanal03_2024.chn"), first + 1440, hourly({10, 20, 30, 0})));
    const DayNumber start = dayNumberOf(2024, 3, 15);
    const auto in = BuildRoseInput(pd, 1, 3, start, start + 4.0 / 24, 60);
    ASSERT_TRUE(in);
    ASSERT_EQ(in->intervals.direction.size(), 4u);
    EXPECT_EQ(in->intervals.direction[1], NoValue);
    EXPECT_EQ(in->intervals.direction[2], NoValue) << "a direction is weighted by the speed of its minutes";
    EXPECT_NEAR(in->intervals.direction[3], 270, 1e-9);
    EXPECT_EQ(in->intervals.speed, (std::vector<double>{2, 3, NoValue, 4})) << "a sum channel averaged";
    EXPECT_EQ(in->intervals.value, (std::vector<double>{10, 20, 30, NoValue}));
    EXPECT_EQ(in->valueTitle, "Staub [µg/m³]");
    EXPECT_EQ(in->valueUnit, "µg/m³");
    // Hour 0 alone has all three.
    const ConcentrationTable t = BuildConcentrationTable(in->intervals, 12);
    EXPECT_EQ(t.total, 1u);
    EXPECT_EQ(t.sector[3].count, 1u);
    EXPECT_EQ(BuildFrequencyTable(in->intervals, 12).total, 2u) << "hours 0 and 3 have direction and speed";

    EXPECT_FALSE(BuildRoseInput(pd, 2, std::nullopt, start, start + 1, 60)) << "a speed channel is no direction";
    EXPECT_EQ(FirstWindDirectionChannel(pd), 1);
}

}  // namespace
}  // namespace lumivex
