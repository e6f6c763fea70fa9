/*
 * Checks the number text meant for machines, which must look the same whatever locale the user has
 * set. Writing is held against fixed texts and against printf with 17 significant digits; reading
 * is strict in machineNumber, which wants the whole text to be a finite number, and lenient in
 * leadingNumber, which takes the number at the start. The parameterized tests put a user locale in
 * place before converting, so a decimal comma from the C library would show up as a failure.
 */
#include "util/machine_number.h"

#include <gtest/gtest.h>
#include <QString>
#include <cmath>
#include <cstdio>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "support/user_locale.h"
#include "util/leading_number.h"

namespace lumivex {
namespace {

using lumivex::testing::kUserLocales;
using lumivex::testing::UserLocale;

constexpr double kInf = std::numeric_limits<double>::infinity();

// Every row is checked under each locale of kUserLocales: the C library's
// LC_NUMERIC (a comma under German) must not show in any of them.
class MachineNumbers : public ::testing::TestWithParam<const char*> {};

// Seventeen significant digits identify a double exactly, which is why 0.85 is written as
// 0.84999999999999998. From 1e17 on, whole numbers have more digits than that and switch to
// exponent form.
TEST_P(MachineNumbers, WrittenAsPrintfWritesThemInTheCLocale) {
    const struct {
        const char* name;
        double value;
        const char* text;
    } rows[] = {
        {"whole", 99999900, "99999900"},
        {"negative whole", -42, "-42"},
        {"largest whole below 1e17", 99999999999999984.0, "99999999999999984"},
        {"whole beyond 2^53", 9007199254740994.0, "9007199254740994"},
        {"1e17 in exponent form", 1e17, "1e+17"},
        {"fraction", 0.85, "0.84999999999999998"},
        {"day number with a time", 45366.5, "45366.5"},
        {"negative", -1.5, "-1.5"},
        {"large exponent", 1.5e300, "1.5000000000000001e+300"},
        {"small exponent", 1e-5, "1.0000000000000001e-05"},
        {"smallest normal", 2.2250738585072014e-308, "2.2250738585072014e-308"},
        {"negative zero", -0.0, "-0"},
        {"infinity", -kInf, "-inf"},
    };
    const UserLocale locale(GetParam());
    for (const auto& r : rows) {
        EXPECT_EQ(machineNumberText(r.value), QString::fromLatin1(r.text)) << r.name;
        // The text already in the buffer shows that the function appends and does not overwrite.
        std::string s = "x";
        appendMachineNumber(s, r.value);
        EXPECT_EQ(s, std::string("x") + r.text) << r.name;
        QByteArray b = "y";
        appendMachineNumber(b, r.value);
        EXPECT_EQ(b, QByteArray("y") + r.text) << r.name;
        // Infinity is written but not accepted when read, so it is left out of the way back.
        if (std::isfinite(r.value)) EXPECT_EQ(machineNumber(QString::fromLatin1(r.text)), r.value) << r.name;
    }
}

// The C library's own "%.17g" in the "C" locale is the reference: whole
// numbers, day numbers with a time, values with decimals, tiny and huge ones.
TEST(MachineNumbers, SameTextAsPrintfInTheCLocale) {
    // snprintf takes its decimal sign from the current locale; the reference texts need the point.
    const UserLocale locale("C.UTF-8");
    // The fixed seed repeats the sequence in later runs, so a failing value can be met again.
    std::mt19937_64 random(20240315);
    std::vector<double> values = {0.5,    1.0 / 3, 45366.5 + 1.0 / 1440, 4.09458160400390625,
                                  1e-300, 1e300,   123456789012345680.0};
    std::uniform_real_distribution<double> spread(-1e6, 1e6);
    // 2^56 is about 7.2e16, below 1e17, so these stay in plain digits. Beyond 2^53 the conversion
    // to double may round, which does no harm as both sides get the same double.
    std::uniform_int_distribution<long long> wholes(-(1LL << 56), 1LL << 56);
    for (int i = 0; i < 2000; ++i) {
        values.push_back(spread(random));
        values.push_back(static_cast<double>(wholes(random)));
        // Scales by 2^-200 to 2^199. The remainder is unsigned and is cast before 200 is
        // subtracted; otherwise small values would wrap around.
        values.push_back(std::ldexp(spread(random), static_cast<int>(random() % 400) - 200));
    }
    for (double v : values) {
        char want[64];
        std::snprintf(want, sizeof want, "%.17g", v);
        ASSERT_EQ(machineNumberText(v), QString::fromLatin1(want)) << want;
    }
}

// Empty is a result of its own here: comparing optionals keeps a refused text apart from one read
// as 0.
TEST_P(MachineNumbers, ReadOnlyWhenTheWholeTextIsAFiniteNumber) {
    const struct {
        const char* name;
        const char* text;
        std::optional<double> value;
    } rows[] = {
        {"point decimal", "0.85", 0.85},
        {"plus sign", "+2.5", 2.5},
        {"exponent", "-1.5E3", -1500.0},
        {"point first", ".5", 0.5},
        {"comma decimal", "0,85", std::nullopt},
        {"empty", "", std::nullopt},
        {"lone sign", "-", std::nullopt},
        {"two signs", "+-1", std::nullopt},
        {"blank before", " 1", std::nullopt},
        {"letter after", "1x", std::nullopt},
        {"infinity", "inf", std::nullopt},
        {"not a number", "nan", std::nullopt},
        {"overflow", "1e999", std::nullopt},
        {"hexadecimal", "0x10", std::nullopt},
        {"arabic-indic digit", "\xd9\xa1", std::nullopt},
    };
    const UserLocale locale(GetParam());
    for (const auto& r : rows) EXPECT_EQ(machineNumber(QString::fromUtf8(r.text)), r.value) << r.name;
}

// Reads as far as the text forms a number and ignores the rest: "1,05" gives 1, "3e" gives 3, and
// no digits give 0. Overflow is judged by the value, not by the exponent alone: 123456789e305 is
// about 1.2e313, above the largest double, although 1e305 would fit. Likewise 0.000001e-320 is
// 1e-326, below the smallest subnormal, and becomes 0.
TEST_P(MachineNumbers, LeadingNumberReadsThePointUnderEveryLocale) {
    const struct {
        const char* name;
        const char* text;
        double value;
    } rows[] = {
        {"factor", "0.85", 0.85},
        {"limit after blanks", " \t50.5|40.5", 50.5},
        {"comma ends the number", "1,05", 1.0},
        {"plus sign", "+1.05", 1.05},
        {"exponent", "2.5e-1xyz", 0.25},
        {"exponent without digits ignored", "3e", 3.0},
        {"no digits", "-.e5", 0.0},
        {"text", "abc", 0.0},
        {"overflow gives infinity", "1e400", kInf},
        {"long mantissa overflows", "123456789e305", kInf},
        {"negative overflow", "-0.01e312", -kInf},
        {"underflow gives zero", "1e-400", 0.0},
        {"many leading zeros underflow", "0.000001e-320", 0.0},
        {"subnormal kept", "4.9406564584124654e-324", 4.9406564584124654e-324},
    };
    const UserLocale locale(GetParam());
    for (const auto& r : rows) EXPECT_EQ(leadingNumber(QString::fromUtf8(r.text)), r.value) << r.name;
}

INSTANTIATE_TEST_SUITE_P(Locales, MachineNumbers, ::testing::ValuesIn(kUserLocales), [](const auto& info) {
    // Test names may hold only letters, digits and underscores, so the part from the dot on is
    // cut: "C.UTF-8" becomes "C". Two locales differing only after the dot would get the same
    // name, which GoogleTest rejects.
    return QString::fromLatin1(info.param).section(u'.', 0, 0).toStdString();
});

}  // namespace
}  // namespace lumivex
