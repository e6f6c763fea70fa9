/*
 * Pins how many decimals a series of values is shown with and how a single number is then written.
 * AutomaticDecimals picks the count from the values, DisplayDecimals lets a chosen count override
 * it, and DisplayNumberText turns a value and a count into text for a locale.
 */
#include "data/display_precision.h"

#include <gtest/gtest.h>
#include <cmath>
#include <vector>

#include "data/data_values.h"

namespace lumivex {
namespace {

struct DecimalsCase {
    const char* name;
    std::vector<double> values;
    int expected;
};
void PrintTo(const DecimalsCase& c, std::ostream* os) {
    *os << c.name;
}

class AutomaticRule : public ::testing::TestWithParam<DecimalsCase> {};

TEST_P(AutomaticRule, GivesTheDecimalsPeopleRead) {
    const DecimalsCase& c = GetParam();
    EXPECT_EQ(AutomaticDecimals(c.values), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AutomaticRule,
    ::testing::Values(DecimalsCase{"dust_around_fifty", {12.3, 54.574655711063, 71.2}, 1},
                      DecimalsCase{"pressure", {1003.4, 1021.26, 1034.9}, 0},
                      DecimalsCase{"pressure_in_a_narrow_span", {1020.21, 1020.93}, 1},
                      DecimalsCase{"winter_temperature", {-3.4, 5.1234, 8.9}, 2},
                      DecimalsCase{"small_concentration", {0.012, 0.123}, 3},
                      DecimalsCase{"never_more_than_three", {0.0001, 0.0002}, 3},
                      DecimalsCase{"exactly_one_hundred", {100, 100}, 0},
                      DecimalsCase{"missing_and_empty_left_out", {NAN, NoValue, -NoValue, 54.5, 55.2}, 1},
                      DecimalsCase{"stored_zeros_only", {1e-300, 0}, 0},
                      DecimalsCase{"no_value_at_all", {NAN, NoValue}, 1}),
    [](const ::testing::TestParamInfo<DecimalsCase>& i) { return std::string(i.param.name); });

TEST(DisplayDecimals, ChoiceWinsOverTheRule) {
    const std::vector<double> dust{54.574655711063};
    EXPECT_EQ(DisplayDecimals(kAutomaticDecimals, dust), 1);
    // 0 is a real choice, distinct from automatic, which gives 1 for the same value.
    EXPECT_EQ(DisplayDecimals(0, dust), 0);
    EXPECT_EQ(DisplayDecimals(6, dust), 6);
    EXPECT_EQ(DisplayDecimals(7, dust), 1) << "out of the menu's range: automatic";
}

TEST(DisplayNumberText, RoundsInTheLocaleWithoutGrouping) {
    const QLocale de(QLocale::German, QLocale::Germany);
    const QLocale c = QLocale::c();
    EXPECT_EQ(DisplayNumberText(54.574655711063, 1, de), QStringLiteral("54,6"));
    EXPECT_EQ(DisplayNumberText(54.574655711063, 1, c), QStringLiteral("54.6"));
    EXPECT_EQ(DisplayNumberText(1021.26, 0, de), QStringLiteral("1021"));
    EXPECT_EQ(DisplayNumberText(12345.678, 2, de), QStringLiteral("12345,68"));
    EXPECT_EQ(DisplayNumberText(5.1234, 2, de), QStringLiteral("5,12"));
    // A negative value that rounds to zero loses its sign, whereas -0.06 rounds to -0,1 and keeps
    // it.
    EXPECT_EQ(DisplayNumberText(-0.04, 1, de), QStringLiteral("0,0"));
    EXPECT_EQ(DisplayNumberText(-0.06, 1, de), QStringLiteral("-0,1"));
    EXPECT_EQ(DisplayNumberText(1e-300, 1, de), QStringLiteral("0,0"));
    // NAN gives an empty text but NoValue a dash, so the two stay distinguishable on display.
    EXPECT_EQ(DisplayNumberText(NAN, 1, de), QString());
    EXPECT_EQ(DisplayNumberText(NoValue, 1, de), QStringLiteral("–"));
}

}  // namespace
}  // namespace lumivex
