/*
 * Checks the arithmetic behind the rose tables: which sector a direction belongs to, which speed
 * class a speed falls in, and the counts, shares and statistics built from them. The same eight
 * hand-made intervals go through the frequency, speed and concentration tables, so the differing
 * totals show which gaps each kind minds. Smaller inputs cover empty data, unusual bounds and
 * percentiles. The last tests cover reading and writing the list of speed bounds, in German text
 * and in machine form.
 */
#include "data/rose_tables.h"

#include <gtest/gtest.h>
#include <QLocale>
#include <cmath>

#include "data/data_values.h"

namespace lumivex {
namespace {

struct SectorCase {
    const char* name;
    double direction;
    int sectors;
    int expected;
};

class RoseSectorRule : public testing::TestWithParam<SectorCase> {};

// A sector reaches half its width to either side of its centre; a direction exactly on a bound
// belongs to the sector that begins there.
TEST_P(RoseSectorRule, CentredOnNorthLowerBoundInclusive) {
    const SectorCase& c = GetParam();
    EXPECT_EQ(RoseSector(c.direction, c.sectors), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Bounds, RoseSectorRule,
    testing::Values(SectorCase{"north_stored_as_360", 360, 12, 0},
                    SectorCase{"just_east_of_north", 0.001, 12, 0},
                    SectorCase{"upper_bound_of_north_opens_sector_1", 15, 12, 1},
                    SectorCase{"just_below_upper_bound", 14.999, 12, 0},
                    SectorCase{"lower_bound_of_north_is_north", 345, 12, 0},
                    SectorCase{"just_below_lower_bound_of_north", 344.999, 12, 11},
                    SectorCase{"eight_bound_22_5", 22.5, 8, 1}, SectorCase{"eight_below_337_5", 337.4, 8, 7},
                    SectorCase{"sixteen_bound_11_25", 11.25, 16, 1},
                    SectorCase{"sixteen_bound_348_75", 348.75, 16, 0},
                    SectorCase{"thirtysix_bound_5", 5, 36, 1}, SectorCase{"thirtysix_355", 355, 36, 0},
                    SectorCase{"thirtysix_354_9", 354.9, 36, 35}, SectorCase{"south", 180, 16, 8}),
    [](const testing::TestParamInfo<SectorCase>& i) { return std::string(i.param.name); });

TEST(RoseSectorRule, BoundsAndCentres) {
    // The lower bound of north is given as 345 and not as -15, so bounds stay on the compass
    // scale.
    EXPECT_DOUBLE_EQ(RoseSectorFrom(0, 12), 345);
    EXPECT_DOUBLE_EQ(RoseSectorTo(0, 12), 15);
    // Sector 3 of 16 is centred on 3 * 22.5 = 67.5 and begins half a width earlier, at 56.25.
    EXPECT_DOUBLE_EQ(RoseSectorCentre(3, 16), 67.5);
    EXPECT_DOUBLE_EQ(RoseSectorFrom(3, 16), 56.25);
    EXPECT_DOUBLE_EQ(RoseSectorTo(35, 36), 355);
}

// Eight intervals worked through by hand (12 sectors, classes 0,5-2, 2-4,
// 4-6, 6-8, >= 8):
//   0: 15 deg, 1 m/s      -> sector 1, class 0
//   1: 345 deg, 3 m/s     -> sector 0, class 1
//   2: 360 deg, 0.5 m/s   -> not calm: sector 0, class 0
//   3: 90 deg, 0.49 m/s   -> calm
//   4: no direction       -> not taking part
//   5: no speed           -> not taking part
//   6: 200 deg, 8 m/s     -> sector 7 (195..225), class 4
//   7: 14.999 deg, 5 m/s  -> sector 0, class 2
// Six take part, one of them calm.
RoseIntervals handMade() {
    RoseIntervals in;
    in.direction = {15, 345, 360, 90, NoValue, 180, 200, 14.999};
    in.speed = {1, 3, 0.5, 0.49, 2, NoValue, 8, 5};
    // The gap in interval 7 matters only to the concentration table; the other two kinds still
    // count that interval.
    in.value = {10, 20, 30, 40, 50, 60, 70, NoValue};
    return in;
}

TEST(FrequencyTable, HandMadeIntervals) {
    const FrequencyTable t = BuildFrequencyTable(handMade(), 12);
    EXPECT_EQ(t.total, 6u);
    EXPECT_EQ(t.calm, 1u);
    std::vector<size_t> expected(12, 0);
    // Intervals 1, 2 and 7 lie around north, at 345, 360 and 14.999 degrees.
    expected[0] = 3;
    expected[1] = 1;
    expected[7] = 1;
    EXPECT_EQ(t.count, expected);
    EXPECT_DOUBLE_EQ(t.percentOf(t.count[0]), 50.0);
    // Calm is part of the total, so shares are out of 6: three in the north are 50 percent and the
    // one calm a sixth.
    EXPECT_DOUBLE_EQ(t.calmPercent(), 100.0 / 6);
}

TEST(FrequencyTable, GapsInOneChannelOnlyLeaveTheIntervalOut) {
    RoseIntervals in;
    in.direction = {90, NoValue, 90, 90};
    in.speed = {NoValue, 2, 2, 2};
    // A value channel is not asked for by this kind: its gap changes nothing.
    in.value = {1, 1, NoValue, 1};
    const FrequencyTable t = BuildFrequencyTable(in, 8);
    // Interval 0 lacks the speed and interval 1 the direction. The other two are counted, although
    // one has no value.
    EXPECT_EQ(t.total, 2u);
    EXPECT_EQ(t.count[2], 2u);
}

TEST(FrequencyTable, NoIntervalsGiveZeros) {
    const FrequencyTable t = BuildFrequencyTable(RoseIntervals{}, 16);
    EXPECT_EQ(t.total, 0u);
    EXPECT_EQ(t.count, std::vector<size_t>(16, 0));
    // With a total of 0 the share is 0, not the NaN of a division by zero. The counts still have
    // one entry per sector.
    EXPECT_EQ(t.calmPercent(), 0.0);
}

TEST(SpeedTable, HandMadeIntervalsWithSums) {
    const SpeedTable t = BuildSpeedTable(handMade(), 12, kDefaultSpeedBounds);
    EXPECT_EQ(t.total, 6u);
    EXPECT_EQ(t.calm, 1u);
    // The first argument is the sector and the second the speed class.
    EXPECT_EQ(t.at(1, 0), 1u);
    EXPECT_EQ(t.at(0, 1), 1u);
    EXPECT_EQ(t.at(0, 0), 1u) << "0,5 exactly is the first class, not calm";
    EXPECT_EQ(t.at(0, 2), 1u);
    EXPECT_EQ(t.at(7, 4), 1u) << "8 exactly opens the last class";
    EXPECT_EQ(t.sectorSum(0), 3u);
    EXPECT_EQ(t.sectorSum(5), 0u);
    EXPECT_EQ(t.classSum(0), 2u);
    EXPECT_EQ(t.classSum(3), 0u);
    // Each interval taking part is either calm or in exactly one class, so the sums must meet the
    // total: 1 + 2 + 1 + 1 + 0 + 1 = 6.
    size_t all = t.calm;
    for (size_t c = 0; c < t.classCount(); ++c) all += t.classSum(c);
    EXPECT_EQ(all, t.total) << "classes and calm together make all intervals taking part";
}

TEST(SpeedTable, SpeedsBelowTheFirstBoundButNotCalmFallInTheFirstClass) {
    RoseIntervals in;
    in.direction = {90, 90, 90};
    in.speed = {0.7, 1.5, 2.5};
    const SpeedTable t = BuildSpeedTable(in, 8, {1, 2});
    // Calm does not depend on the first bound: 0.7 is below the bound 1 but not calm, and joins
    // 1.5 in class 0 so that it is not lost. 2.5 is above the last bound and goes to class 1.
    EXPECT_EQ(t.at(2, 0), 2u);
    EXPECT_EQ(t.at(2, 1), 1u);
}

TEST(ConcentrationTable, HandMadeIntervals) {
    // Interval 7 has no value now: five take part (interval 3 calm).
    const ConcentrationTable t = BuildConcentrationTable(handMade(), 12);
    EXPECT_EQ(t.total, 5u);
    EXPECT_EQ(t.calm, 1u);
    const ConcentrationSector& north = t.sector[0];
    ASSERT_EQ(north.count, 2u);  // values 20 and 30
    EXPECT_DOUBLE_EQ(north.of(RoseStat::Mean), 25);
    EXPECT_DOUBLE_EQ(north.of(RoseStat::Median), 25);
    // Interpolated between the two values: 20 + 0.9 * 10 = 29, and 29.8 for the 98th percentile.
    EXPECT_DOUBLE_EQ(north.of(RoseStat::P90), 29);
    EXPECT_DOUBLE_EQ(north.of(RoseStat::P98), 29.8);
    EXPECT_DOUBLE_EQ(north.of(RoseStat::Max), 30);
    // A sector with one interval: every figure is its value.
    const ConcentrationSector& one = t.sector[7];
    ASSERT_EQ(one.count, 1u);
    for (const RoseStatEntry& e : kRoseStats) EXPECT_DOUBLE_EQ(one.of(e.stat), 70) << e.code;
    // NaN is not equal even to itself, so the check needs isnan.
    EXPECT_TRUE(std::isnan(t.sector[4].of(RoseStat::Mean))) << "an empty sector has no figure";
    // The largest figure comes from sector 7; the empty sectors with their NaN must not get in the
    // way.
    EXPECT_DOUBLE_EQ(t.largest(RoseStat::Max), 70);
}

TEST(ConcentrationTable, PercentilesOfTenValues) {
    // 1..10 in one sector, shuffled: position p * 9 between ranks.
    RoseIntervals in;
    in.value = {7, 3, 10, 1, 9, 2, 8, 4, 6, 5};
    in.direction.assign(10, 180);
    in.speed.assign(10, 3);
    const ConcentrationSector s = BuildConcentrationTable(in, 8).sector[4];
    EXPECT_DOUBLE_EQ(s.of(RoseStat::Mean), 5.5);
    EXPECT_DOUBLE_EQ(s.of(RoseStat::Median), 5.5);
    // Position 0.9 * 9 = 8.1, counted from 0, lies a tenth of the way from 9 to 10, which gives
    // 9.1. For 98 percent it is 8.82 and so 9.82.
    EXPECT_DOUBLE_EQ(s.of(RoseStat::P90), 9.1);
    EXPECT_NEAR(s.of(RoseStat::P98), 9.82, 1e-12);
    EXPECT_DOUBLE_EQ(s.of(RoseStat::Max), 10);
}

struct BoundsCase {
    const char* name;
    const char* text;
    bool ok;
    // Compared only when the text is expected to parse.
    std::vector<double> bounds;
};

class SpeedBoundsParse : public testing::TestWithParam<BoundsCase> {};

TEST_P(SpeedBoundsParse, GermanWindowText) {
    const BoundsCase& c = GetParam();
    const auto r = ParseSpeedBounds(QString::fromUtf8(c.text), QLocale(QLocale::German, QLocale::Germany));
    // The message is read only on failure, since a good result has no error to ask for.
    ASSERT_EQ(r.ok(), c.ok) << (r.ok() ? "" : r.error().message.toStdString());
    if (c.ok) EXPECT_EQ(r.value(), c.bounds);
    if (!c.ok) EXPECT_FALSE(r.error().message.isEmpty());
}

// Semicolons or blanks separate the numbers, because the comma is the German decimal sign. Bounds
// must rise strictly, so 2; 2; 4 fails just as 4; 2 does. Zero is allowed as a bound, but a
// negative number is not, and neither is a list without a number.
INSTANTIATE_TEST_SUITE_P(
    Lists, SpeedBoundsParse,
    testing::Values(BoundsCase{"default", "0,5; 2; 4; 6; 8", true, {0.5, 2, 4, 6, 8}},
                    BoundsCase{"blanks_only", "1 3  5", true, {1, 3, 5}},
                    BoundsCase{"point_accepted_too", "0.5;1.5", true, {0.5, 1.5}},
                    BoundsCase{"one_bound", "0", true, {0}}, BoundsCase{"empty", " ", false, {}},
                    BoundsCase{"not_increasing", "2; 2; 4", false, {}},
                    BoundsCase{"decreasing", "4; 2", false, {}}, BoundsCase{"negative", "-1; 2", false, {}},
                    BoundsCase{"not_a_number", "0,5; zwei", false, {}}),
    [](const testing::TestParamInfo<BoundsCase>& i) { return std::string(i.param.name); });

TEST(SpeedBounds, MachineFormAndNames) {
    // In the machine form the comma separates and the point is the decimal sign. An empty entry,
    // as in 1,,2, is refused and not skipped.
    const auto r = ParseMachineSpeedBounds(QStringLiteral("0.5,2,4,6,8"));
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.value(), kDefaultSpeedBounds);
    EXPECT_FALSE(ParseMachineSpeedBounds(QStringLiteral("0.5,zwei")).ok());
    EXPECT_FALSE(ParseMachineSpeedBounds(QStringLiteral("1,,2")).ok());
    EXPECT_FALSE(ParseMachineSpeedBounds(QStringLiteral("3,1")).ok());
    const QLocale de(QLocale::German, QLocale::Germany);
    // Five bounds make five classes: each bound opens one, and the last has no upper end.
    EXPECT_EQ(SpeedClassNames(kDefaultSpeedBounds, de), (QStringList{"0,5–2", "2–4", "4–6", "6–8", "≥ 8"}));
    // This is the text that the German parser reads back into the same bounds.
    EXPECT_EQ(SpeedBoundsText(kDefaultSpeedBounds, de), QStringLiteral("0,5; 2; 4; 6; 8"));
}

}  // namespace
}  // namespace lumivex
