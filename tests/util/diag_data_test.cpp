// The series table gives back what a long load took, and keeps a year's
// worth for the loads that follow.
#include <gtest/gtest.h>

#include "util/diag_data.h"

namespace lumivex {
namespace {

TEST(DiagDataStorage, LongLoadIsGivenBackAYearIsKept) {
    const struct {
        const char* name;
        size_t loaded;    // columns of the load
        size_t after;     // columns it was cut to (0: reset)
        size_t mostKept;  // storage left at most
    } rows[] = {
        {"ten_years_of_minutes_then_reset", 10 * 527040, 0, DiagData::kKeptColumns},
        {"ten_years_of_minutes_cut_to_a_day", 10 * 527040, 1440, DiagData::kKeptColumns},
        {"ten_years_cut_to_six_keep_their_columns", 10 * 527040, 6 * 527040, 10 * 527040},
    };
    for (const auto& row : rows) {
        DiagData d;
        d.resize(row.loaded);
        d.at(1, row.loaded - 1) = 7;
        if (row.after == 0)
            d.reset();
        else
            d.resize(row.after);
        EXPECT_LE(d.capacity(), row.mostKept) << row.name;
        EXPECT_EQ(d.columns(), row.after == 0 ? 1u : row.after) << row.name;
        EXPECT_EQ(d.at(1, 0), 0) << row.name;
    }
    // A year of minutes stays allocated for the next load of a year.
    DiagData year;
    year.resize(527040);
    year.reset();
    EXPECT_GE(year.capacity(), 527040u);
}

}  // namespace
}  // namespace lumivex
