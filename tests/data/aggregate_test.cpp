/*
 * Pins down how a series is reduced to one value per interval and how wind directions are averaged
 * as vectors. Tables fix the rules for gaps, calms, bounds and quadrants; random data then
 * compares the fast summed-vector path with the running form, the trigonometry with the standard
 * library, and the array forms with their one-by-one counterparts. A stored 0 is a gap throughout,
 * which is why a measured zero is written as a tiny number and north comes out as 360.
 */
#include "data/aggregate.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "data/data_values.h"
#include "data/wind_vectors.h"

namespace lumivex {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// Nonzero, so it is told apart from a stored 0, yet too small to move an ordinary sum: 3 + 1e-300
// is 3 in double.
constexpr double kCalm = 1e-300;  // a measured zero

struct AggCase {
    const char* name;
    std::vector<double> values;
    int32_t mode;
    // Weights for kAggWindDirection, paired with values by index; the other modes pass none.
    std::vector<double> speeds;
    double expected;
    double within = 0;  // an absolute tolerance where rounding decides the last bits
};
void PrintTo(const AggCase& row, std::ostream* os) {
    *os << row.name;
}

class AggregateModes : public ::testing::TestWithParam<AggCase> {};

TEST_P(AggregateModes, GivesTheRuleResult) {
    const AggCase& c = GetParam();
    const double got = Aggregate(c.values, c.mode, c.speeds, kCheckLow, kCheckHigh);
    // The explicit tolerance has to be tested first: resultant_a_hair_east_of_north expects 0 and
    // would otherwise be compared exactly. NoValue, 0 and kCalm are markers and need equality;
    // other results get a relative tolerance, 2e-8 for an expected 20.
    if (c.within > 0)
        EXPECT_NEAR(got, c.expected, c.within);
    else if (c.expected == NoValue || c.expected == 0 || c.expected == kCalm)
        EXPECT_EQ(got, c.expected);
    else
        EXPECT_NEAR(got, c.expected, 1e-9 * std::fabs(c.expected));
}

// Gaps leave the divisor as well as the sum: {0, 4, 0, 6} gives 10 / 2 = 5, not 10 / 4. A sum that
// cancels, 5 and -5, becomes kCalm so that it does not read as a gap. Directions 45 and 135 at
// speed 2 cancel northward and add up eastward, giving 90. Speed -2 at 90 points the vector to
// 270. An unknown mode gives 0, even without values.
INSTANTIATE_TEST_SUITE_P(
    Table, AggregateModes,
    ::testing::Values(
        AggCase{"mean_of_equal_values", std::vector<double>(10, 2.0), kAggMean, {}, 2.0},
        AggCase{"sum_of_equal_values", std::vector<double>(10, 2.0), kAggSum, {}, 20.0},
        AggCase{"stored_zero_is_no_measurement", {0, 4, 0, 6}, kAggMean, {}, 5.0},
        AggCase{"all_zero_mean", {0, 0, 0}, kAggMean, {}, NoValue},
        AggCase{"all_zero_sum", {0, 0, 0}, kAggSum, {}, NoValue},
        AggCase{"empty_mean", {}, kAggMean, {}, NoValue},
        AggCase{"invalid_magnitudes_skipped", {99999900, -99999900, 3, 1e300}, kAggMean, {}, 3.0},
        AggCase{"just_below_invalid_counts", {99999899.0}, kAggMean, {}, 99999899.0},
        AggCase{"nan_skipped", {kNaN, 4}, kAggMean, {}, 4.0},
        AggCase{"measured_zero_counts", {kCalm, kCalm}, kAggMean, {}, kCalm},
        AggCase{"sum_cancelling_to_zero_is_measured_zero", {5, -5}, kAggSum, {}, kCalm},
        AggCase{"sum_above_check_range", {6e7, 6e7}, kAggSum, {}, NoValue},
        AggCase{"mode_2_gives_zero", {1, 2, 3}, 2, {}, 0.0},
        AggCase{"mode_2_without_values_gives_zero", {}, 2, {}, 0.0},
        AggCase{"negative_mode_gives_zero", {1}, -1, {}, 0.0},
        AggCase{"direction_45_and_135", {45, 135}, kAggWindDirection, {2, 2}, 90.0},
        AggCase{"single_direction_270", {270}, kAggWindDirection, {3}, 270.0},
        AggCase{"quadrant_1", {30}, kAggWindDirection, {1}, 30.0},
        AggCase{"quadrant_2_mirrored", {135}, kAggWindDirection, {1}, 135.0},
        AggCase{"quadrant_3_mirrored", {200}, kAggWindDirection, {1}, 200.0},
        AggCase{"quadrant_4_turned_positive", {300}, kAggWindDirection, {1}, 300.0},
        AggCase{"negative_direction", {-90}, kAggWindDirection, {1}, 270.0},
        AggCase{"direction_beyond_full_turn", {450}, kAggWindDirection, {1}, 90.0},
        AggCase{"negative_speed_turns_vector", {90}, kAggWindDirection, {-2}, 270.0},
        AggCase{"stored_zero_direction_unusable", {0, 100}, kAggWindDirection, {9, 1}, 100.0},
        AggCase{"zero_speed_unusable", {10, 100}, kAggWindDirection, {0, 1}, 100.0},
        AggCase{"speed_zero_everywhere", {10, 20, 30}, kAggWindDirection, {0, 0, 0}, NoValue},
        AggCase{"calm_only_gives_360", {123}, kAggWindDirection, {kCalm}, 360.0},
        AggCase{"resultant_exactly_north_gives_360", {10, -10}, kAggWindDirection, {1, 1}, 360.0},
        // The sines of 350 and 10 leave a resultant some 1e-14 degrees east
        // of north: a direction, not north itself, and not a gap.
        AggCase{"resultant_a_hair_east_of_north", {350, 10}, kAggWindDirection, {1, 1}, 0, 1e-12},
        AggCase{"speed_shorter_than_directions", {10, 200}, kAggWindDirection, {1}, 10.0},
        AggCase{"no_speeds", {10, 200}, kAggWindDirection, {}, NoValue}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AggregateChecksResult, WindDirectionOutsideTheBoundsIsNoValue) {
    const std::vector<double> dir = {270}, spd = {3};
    EXPECT_EQ(Aggregate(dir, kAggWindDirection, spd, 0, 100), NoValue);
    EXPECT_EQ(WindDirectionMeanRunning(dir, spd, 0, 100), NoValue);
    const std::vector<double> v = {50, 70};
    // The bounds judge the result, not the inputs: the mean of 50 and 70 is 60, so an upper bound
    // of 55 rejects it although 50 lies below. A lower bound of 60 keeps it, as the limit itself
    // is allowed and the 50 is not dropped.
    EXPECT_EQ(Aggregate(v, kAggMean, {}, 0, 55), NoValue);
    EXPECT_EQ(Aggregate(v, kAggMean, {}, 60, 100), 60);
}

TEST(AggregateWindDirection, EastTakesTheNinetyTimesQRule) {
    // R equals |Y| to the last bit here, so q is exactly 1.
    const std::vector<double> dir = {90}, spd = {4};
    // The running form must hit 90 to the last bit; Aggregate takes another route and may round.
    EXPECT_EQ(WindDirectionMeanRunning(dir, spd, kCheckLow, kCheckHigh), 90.0);
    EXPECT_NEAR(Aggregate(dir, kAggWindDirection, spd, kCheckLow, kCheckHigh), 90.0, 1e-12);
}

// Where the resultant cancels or underflows, the summed vector and the
// running resultant disagree beyond rounding; the running form decides.
struct RunningCase {
    const char* name;
    std::vector<double> dir, spd;
};
void PrintTo(const RunningCase& row, std::ostream* os) {
    *os << row.name;
}

class WindDirectionFallsBack : public ::testing::TestWithParam<RunningCase> {};

TEST_P(WindDirectionFallsBack, ToTheRunningForm) {
    const RunningCase& c = GetParam();
    const double running = WindDirectionMeanRunning(c.dir, c.spd, kCheckLow, kCheckHigh);
    // Equality, not closeness: here the direction is mostly rounding residue, so two independent
    // computations could differ by many degrees.
    EXPECT_EQ(Aggregate(c.dir, kAggWindDirection, c.spd, kCheckLow, kCheckHigh), running);
}

// In cancel_then_nothing the last direction is a stored 0, so its speed of 7 adds nothing and the
// interval ends on the cancelled pair. In tiny_speeds the squares, about 1e-320, are subnormal and
// lose digits; the square of kCalm underflows to 0.
INSTANTIATE_TEST_SUITE_P(Table, WindDirectionFallsBack,
                         ::testing::Values(RunningCase{"opposite_pair_90_270", {90, 270}, {1, 1}},
                                           RunningCase{"opposite_pair_10_190", {10, 190}, {2.5, 2.5}},
                                           RunningCase{"cancel_then_nothing", {45, 225, 0}, {1, 1, 7}},
                                           RunningCase{
                                               "three_way_cancel", {0.0001 + 120, 240, 360}, {1, 1, 1}},
                                           RunningCase{"calms_only", {10, 200, 300}, {kCalm, kCalm, kCalm}},
                                           RunningCase{"tiny_speeds", {10, 200}, {1e-160, 3e-160}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Angular distance in degrees, 0..180.
double angularDistance(double a, double b) {
    // Takes the short way round: 359.9 and 0.1 differ by 359.8, which becomes 0.2. A plain
    // difference would report a large error across north.
    const double d = std::fmod(std::fabs(a - b), 360.0);
    return std::min(d, 360.0 - d);
}

TEST(AggregateWindDirection, SummedVectorMatchesRunningResultantOnRandomIntervals) {
    // The fixed seed repeats the same intervals from run to run with a given standard library.
    std::mt19937_64 rng(20240315);
    // Reaches below 0 and beyond 360, so unnormalised directions are covered too.
    std::uniform_real_distribution<double> angle(-400.0, 760.0);
    std::uniform_real_distribution<double> speed(0.05, 25.0);
    std::uniform_int_distribution<int> length(1, 60);
    std::uniform_int_distribution<int> kind(0, 99);
    double worst = 0;
    int compared = 0, noValues = 0;
    for (int interval = 0; interval < 40000; ++interval) {
        const int n = length(rng);
        std::vector<double> dir(n), spd(n);
        for (int i = 0; i < n; ++i) {
            // One draw decides both rounding and gaps: 0 to 4 drop the direction, 5 to 9 the
            // speed, 10 to 14 make a calm, 15 and 16 an invalid speed, 17 and 18 a NaN direction.
            // The rest keep a plain pair.
            const int k = kind(rng);
            dir[i] = k < 20 ? std::round(angle(rng)) : angle(rng);  // whole degrees are common
            spd[i] = speed(rng);
            if (k < 5)
                dir[i] = 0;  // no direction measured
            else if (k < 10)
                spd[i] = 0;  // no speed measured
            else if (k < 15)
                spd[i] = kCalm;
            else if (k < 17)
                spd[i] = NoValue;
            else if (k < 19)
                dir[i] = kNaN;
        }
        // Every fourth interval ends with pairs that cancel what came before
        // or each other.
        if (interval % 4 == 0 && n >= 2) {
            // With equal speeds the opposite direction cancels its neighbour. For n = 2 that
            // leaves next to no resultant; for longer intervals the earlier values still decide.
            dir[n - 1] = dir[n - 2] + 180;
            spd[n - 1] = spd[n - 2];
        }
        const double fast = Aggregate(dir, kAggWindDirection, spd, kCheckLow, kCheckHigh);
        const double running = WindDirectionMeanRunning(dir, spd, kCheckLow, kCheckHigh);
        // A gap must be a gap in both forms. It is no angle, so it must not reach angularDistance.
        if (running == NoValue) {
            ++noValues;
            EXPECT_EQ(fast, NoValue) << "interval " << interval;
            continue;
        }
        // North is 360, so a result of 0 is an error here even though it is the same angle.
        ASSERT_GT(fast, 0.0) << "interval " << interval;
        ASSERT_LE(fast, 360.0) << "interval " << interval;
        worst = std::max(worst, angularDistance(fast, running));
        ++compared;
    }
    // Guards the test itself: were most intervals gaps, or none, the comparison would pass without
    // proving much.
    EXPECT_GT(compared, 30000);
    EXPECT_GT(noValues, 0);
    // Wider than elsewhere because a nearly cancelled resultant magnifies rounding in its angle.
    EXPECT_LT(worst, 1e-6) << "largest difference in degrees";
}

// Units in the last place between two doubles of the same sign.
int64_t ulpDistance(double a, double b) {
    int64_t ia, ib;
    std::memcpy(&ia, &a, 8);
    std::memcpy(&ib, &b, 8);
    // The bits of a positive double rise with its value, those of a negative one fall. Subtracting
    // from the minimum mirrors the negative side, so neighbours differ by 1 there too and -0.0
    // maps to 0.
    if (ia < 0) ia = std::numeric_limits<int64_t>::min() - ia;
    if (ib < 0) ib = std::numeric_limits<int64_t>::min() - ib;
    return ia > ib ? ia - ib : ib - ia;
}

TEST(FastTrigonometry, AgreesWithTheLibrary) {
    std::mt19937_64 rng(7);
    std::uniform_real_distribution<double> deg(-1000.0, 1000.0);
    std::uniform_real_distribution<double> wide(-3.0, 3.0);
    int64_t worstSin = 0, worstCos = 0, worstAtan = 0;
    double worstAbs = 0;
    for (int i = 0; i < 200000; ++i) {
        // Up to about 17.5 radians either way, nearly three turns, so the reduction to one turn is
        // exercised.
        const double x = deg(rng) * kDirDegToRad;
        double s, c;
        sinCosRadians(x, s, c);
        const double es = std::sin(x), ec = std::cos(x);
        worstAbs = std::max({worstAbs, std::fabs(s - es), std::fabs(c - ec)});
        // Near a zero crossing one unit in the last place shrinks toward nothing, and a harmless
        // absolute error would count as a huge distance. Small results are therefore held by
        // worstAbs alone.
        if (std::fabs(es) > 1e-3) worstSin = std::max(worstSin, ulpDistance(s, es));
        if (std::fabs(ec) > 1e-3) worstCos = std::max(worstCos, ulpDistance(c, ec));
        // Lengths from 0.001 to 1000. The signs follow i modulo 2 and 3, so the four quadrants
        // turn up within any six steps: i = 1 is plus/plus, i = 2 minus/plus.
        const double vx = std::pow(10.0, wide(rng)) * (i % 2 ? 1 : -1);
        const double vy = std::pow(10.0, wide(rng)) * (i % 3 ? 1 : -1);
        worstAtan =
            std::max(worstAtan, ulpDistance(directionDegrees(vx, vy), std::atan2(vy, vx) * kDirRadToDeg));
    }
    EXPECT_LE(worstSin, 2);
    EXPECT_LE(worstCos, 2);
    EXPECT_LE(worstAtan, 2);
    EXPECT_LT(worstAbs, 3e-16);

    // Zeros, quarter turns and arguments far out. At 1e300 neighbouring doubles lie many turns
    // apart, so agreement needs a reduction that takes x as exact.
    for (const double x : {0.0, -0.0, 90 * kDirDegToRad, 180 * kDirDegToRad, 270 * kDirDegToRad,
                           360 * kDirDegToRad, 1e5, 2e5, -3e7, 1e300}) {
        double s, c;
        sinCosRadians(x, s, c);
        EXPECT_NEAR(s, std::sin(x), 1e-15) << x;
        EXPECT_NEAR(c, std::cos(x), 1e-15) << x;
    }
    double s, c;
    sinCosRadians(kNaN, s, c);
    EXPECT_TRUE(std::isnan(s) && std::isnan(c));
    struct Axis {
        double x, y;
    };
    // For {1e-300, 1e300} the quotient y / x overflows, yet the angle is 90. A negative zero in y
    // selects the side: {-2, -0.0} is -180 while {-1, 0} is +180.
    for (const Axis v : {Axis{1, 0}, Axis{-1, 0}, Axis{0, 1}, Axis{0, -1}, Axis{1e-300, 1e300}, Axis{-3, -3},
                         Axis{2, -0.0}, Axis{-2, -0.0}})
        EXPECT_NEAR(directionDegrees(v.x, v.y), std::atan2(v.y, v.x) * kDirRadToDeg, 1e-13)
            << v.x << " " << v.y;
    EXPECT_EQ(directionDegrees(0, 0), 0);
    EXPECT_TRUE(std::isnan(directionDegrees(kNaN, 1)));
}

TEST(FastTrigonometry, ManyAtOnceEqualOneByOne) {
    // Lengths that leave remainders for every vector width; a far direction
    // and unusable pairs inside the vector groups.
    std::mt19937_64 rng(11);
    std::uniform_real_distribution<double> u(-720.0, 720.0);
    // Length 0 must touch no memory. 7 leaves three over in a four-wide loop, 1001 leaves one.
    for (const size_t n : {0u, 1u, 3u, 4u, 7u, 64u, 1001u}) {
        std::vector<double> dir(n), spd(n), cx(n), sy(n), aw(n), dirs(n);
        for (size_t i = 0; i < n; ++i) {
            dir[i] = u(rng);
            // Zero speeds make unusable pairs; the second case gives speeds of either sign up to
            // 720, the last one 0 to 24.
            spd[i] = (i % 7 == 3) ? 0.0 : (i % 11 == 5) ? -u(rng) : std::fabs(u(rng)) / 30;
        }
        // Set after the loop so the random values do not overwrite them. At n = 7 both sit in the
        // remainder of a four-wide loop, at 64 inside a full group.
        if (n > 5) dir[5] = 3e7;
        if (n > 6) dir[6] = NoValue;
        weightedDirectionVectors(dir.data(), spd.data(), n, cx.data(), sy.data(), aw.data());
        directionDegrees(cx.data(), sy.data(), n, dirs.data());
        for (size_t i = 0; i < n; ++i) {
            const bool usable = isUsableValue(dir[i]) && isUsableValue(spd[i]);
            double s = 0, c = 0;
            if (usable) sinCosRadians(dir[i] * kDirDegToRad, s, c);
            // Fused multiply-adds in the wide form may change the last bits.
            const double tol = 4e-16 * std::fabs(spd[i]);
            // The tolerance scales with the speed, so a speed of 0 demands an exact 0.
            EXPECT_NEAR(cx[i], usable ? spd[i] * c : 0.0, tol) << n << " " << i;
            EXPECT_NEAR(sy[i], usable ? spd[i] * s : 0.0, tol) << n << " " << i;
            EXPECT_EQ(aw[i], usable ? std::fabs(spd[i]) : 0.0) << n << " " << i;
            // A pair that is unusable through its direction still has a nonzero tolerance above,
            // so its exact zeros are checked here.
            if (!usable) EXPECT_TRUE(cx[i] == 0 && sy[i] == 0);
            // Starts from the same cx and sy, so differences in the vectors do not enter this
            // comparison.
            EXPECT_NEAR(dirs[i], directionDegrees(cx[i], sy[i]), 1e-12) << n << " " << i;
        }
    }
}

TEST(AggregateWindDirection, AllIntervalsAtOnceEqualOneByOne) {
    std::mt19937_64 rng(5);
    std::uniform_real_distribution<double> u(0.0, 360.0);
    // Ten speeds fewer than directions: the last ten directions have no partner and must not
    // count.
    std::vector<double> dir(1000), spd(990);
    for (size_t i = 0; i < dir.size(); ++i) dir[i] = i % 13 == 0 ? 0.0 : u(rng);
    for (size_t i = 0; i < spd.size(); ++i) spd[i] = i % 17 == 0 ? 1e-300 : u(rng) / 36;
    // Has to follow the fill above, which would replace the zeros. At interval 10 they make up
    // block 10 entirely; at 15 they are split between blocks 6 and 7.
    for (size_t i = 100; i < 110; ++i) spd[i] = 0;  // an interval without speeds
    for (const int64_t interval : {1, 10, 15, 60}) {
        // Rounds up to take in a partial last block: for 15, 1014 / 15 = 67, plus 2 gives 69.
        const int64_t blocks = (1000 + interval - 1) / interval + 2;  // two beyond the data
        std::vector<double> out(blocks);
        WindDirectionMeans(dir, spd, interval, blocks, kCheckLow, kCheckHigh, out.data());
        for (int64_t b = 0; b < blocks; ++b) {
            const size_t from = static_cast<size_t>(b * interval);
            // Cuts the block out of a series and clips it at the end; subspan past the end would
            // be undefined, hence the empty span. At interval 60, block 16 starts at 960 and gets
            // 40 directions but 30 speeds.
            auto part = [&](const std::vector<double>& v) {
                return from >= v.size() ? std::span<const double>()
                                        : std::span<const double>(v).subspan(
                                              from, std::min<size_t>(interval, v.size() - from));
            };
            const double one = Aggregate(part(dir), kAggWindDirection, part(spd), kCheckLow, kCheckHigh);
            if (one == NoValue)
                EXPECT_EQ(out[b], NoValue) << interval << " " << b;
            else
                EXPECT_LT(angularDistance(out[b], one), 1e-9) << interval << " " << b;
        }
        // out starts as zeros, so this also shows that blocks beyond the data are written and not
        // just left alone.
        EXPECT_EQ(out[blocks - 1], NoValue);
    }
}

}  // namespace
}  // namespace lumivex
