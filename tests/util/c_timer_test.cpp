#include "util/c_timer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>

#include <cstdint>
#include <vector>

namespace lumivex {
namespace {

// A scripted counter: each read returns the next count of the script.
std::vector<uint64_t> g_script;
size_t g_next = 0;
uint64_t scriptedCount() {
    return g_script.at(g_next++);
}

struct RunCase {
    const char* name;
    uint64_t frequency;
    std::vector<uint64_t> reads;  // Calibrieren (2 reads), Start, Halt
    double expectedMs;
};
void PrintTo(const RunCase& row, std::ostream* os) {
    *os << row.name;
}

class CTimerScripted : public ::testing::TestWithParam<RunCase> {};

TEST_P(CTimerScripted, RunTimeSubtractsTheCalibrationOffset) {
    const RunCase& c = GetParam();
    g_script = c.reads;
    g_next = 0;
    cTimer t(&scriptedCount, c.frequency);
    t.Calibrieren();
    t.Start();
    t.Halt();
    EXPECT_DOUBLE_EQ(t.RunTime(), c.expectedMs);
    EXPECT_EQ(t.RunTime(), t.RunTime()) << "RunTime may be read any number of times";
}

INSTANTIATE_TEST_SUITE_P(
    Counts, CTimerScripted,
    ::testing::Values(
        // 1000 counts/s: 250 counts are 250 ms, less the 2 ms of calibration.
        RunCase{"plain", 1000, {10, 12, 100, 350}, 248.0},
        // The low 32 bits have their top bit set: 2^32 - 1 must convert as
        // 4294967295 (unsigned), not as -1 through a signed 32-bit value.
        RunCase{"low_word_top_bit", 1000, {0, 0, 0, 4294967295ull}, 4294967295.0},
        // Counts past 2^63 are still positive counts (a difference that doubles
        // hold exactly: their spacing there is 2048).
        RunCase{"past_2_63", 1000000, {0, 0, 9223372036854775808ull, 9223372036856823808ull}, 2048.0},
        // Start and Halt read the same count: the run time is minus the offset.
        RunCase{"same_count", 1000, {5, 8, 40, 40}, -3.0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CTimerSteadyClock, StartHaltRightAfterCalibrationIsCloseToZero) {
    cTimer t;
    EXPECT_EQ(t.frequency(), 1000000000u);
    t.Calibrieren();
    t.Start();
    t.Halt();
    // Two back-to-back reads cost far less than a millisecond; the result may
    // be slightly negative.
    EXPECT_LT(std::abs(t.RunTime()), 1.0);
}

TEST(CTimerSteadyClock, MeasuresATimedWait) {
    cTimer t;
    t.Calibrieren();
    t.Start();
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(20);
    while (std::chrono::steady_clock::now() < until) {
    }
    t.Halt();
    EXPECT_GE(t.RunTime(), 19.9);
}

}  // namespace
}  // namespace lumivex
