/*
 * Holds the interval table to what stored files and the command line rely on. One parameterised
 * test pins the stored codes to their minutes and German texts, going from code to entry to list
 * position and back. The other tests walk kIntervals for duplicates and check that each entry is
 * found by its own keys, then try values that belong to no entry.
 */
#include "data/intervals.h"

#include <gtest/gtest.h>

#include <set>

namespace lumivex {
namespace {

// Sammeldruck.cfg files written by earlier versions keep these codes at
// offset 24 of a row: each must go on meaning the same interval, wherever
// its row stands in the table.
struct FrozenCode {
    // The name serves as the test's name, so it is limited to letters, digits and underscores.
    const char* name;
    int code;
    int32_t minutes;
    const char* text;
};

class FrozenIntervalCode : public ::testing::TestWithParam<FrozenCode> {};

TEST_P(FrozenIntervalCode, ReadsBackAsTheSameInterval) {
    const FrozenCode& f = GetParam();
    const IntervalEntry* e = IntervalByStoredCode(f.code);
    // A code that is not found ends the test here, before the pointer is used.
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->minutes, f.minutes);
    EXPECT_STREQ(e->text, f.text);
    // The windows' lists show it at the place the code leads to.
    const int position = IntervalPositionOfCode(f.code);
    ASSERT_GE(position, 0);
    EXPECT_EQ(kIntervals[static_cast<size_t>(position)].minutes, f.minutes);
    EXPECT_EQ(IntervalCodeAt(position), f.code);
}

INSTANTIATE_TEST_SUITE_P(Sammeldruck, FrozenIntervalCode,
                         ::testing::Values(FrozenCode{"OneMinute", 0, 1, "1 Minute"},
                                           FrozenCode{"FiveMinutes", 1, 5, "5 Minuten"},
                                           FrozenCode{"TenMinutes", 2, 10, "10 Minuten"},
                                           FrozenCode{"FifteenMinutes", 3, 15, "15 Minuten"},
                                           FrozenCode{"OneHour", 4, 60, "1 Stunde"},
                                           FrozenCode{"OneDay", 5, 1440, "1 Tag"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(IntervalTable, CodesMinutesAndCommandLineValuesAreUnique) {
    std::set<int> codes;
    std::set<int32_t> minutes;
    std::set<std::string> cli;
    for (const IntervalEntry& e : kIntervals) {
        EXPECT_GT(e.minutes, 0) << e.text;
        // An entry with this code could not be told apart from a row that has no interval.
        EXPECT_NE(e.storedCode, kNoIntervalCode) << e.text;
        // The insert reports false for a value already in the set, which is how a duplicate shows.
        EXPECT_TRUE(codes.insert(e.storedCode).second) << e.text;
        EXPECT_TRUE(minutes.insert(e.minutes).second) << e.text;
        EXPECT_TRUE(cli.insert(e.cliValue).second) << e.text;
        // The addresses are compared, so the lookup must return the table's own entry and not an
        // equal one.
        EXPECT_EQ(IntervalByMinutes(e.minutes), &e);
        EXPECT_EQ(IntervalByCliValue(QString::fromLatin1(e.cliValue)), &e);
    }
}

TEST(IntervalTable, NoIntervalAndUnknownValuesFindNothing) {
    EXPECT_EQ(IntervalByStoredCode(kNoIntervalCode), nullptr);
    EXPECT_EQ(IntervalPositionOfCode(kNoIntervalCode), -1);
    EXPECT_EQ(IntervalCodeAt(-1), kNoIntervalCode);
    // The size is one past the last position, so both ends of the range are covered together with
    // -1 above.
    EXPECT_EQ(IntervalCodeAt(static_cast<int>(kIntervals.size())), kNoIntervalCode);
    EXPECT_EQ(IntervalByMinutes(7), nullptr);
    EXPECT_TRUE(IntervalText(7).isEmpty());
    // The leading space is not trimmed: "10" is a value of the command line, " 10" is none.
    EXPECT_EQ(IntervalByCliValue(u" 10"), nullptr);
    EXPECT_EQ(IntervalText(60), QStringLiteral("1 Stunde"));
    EXPECT_EQ(IntervalCliValueList(), QStringLiteral("1, 5, 10, 15, 60, 1440"));
}

}  // namespace
}  // namespace lumivex
