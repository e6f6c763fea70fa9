/*
 * Checks reading and writing of numbers in the notation of a given locale. Reading accepts
 * grouping and surrounding blanks but gives no value for malformed or infinite input; writing
 * leaves grouping out, and its text can be read back.
 */
#include "util/locale_number.h"

#include <gtest/gtest.h>
#include <QLocale>

namespace lumivex {
namespace {

TEST(FieldNumbers, ParseInTheUsersNotation) {
    const QLocale de(QLocale::German, QLocale::Germany);
    const QLocale en(QLocale::English, QLocale::UnitedStates);
    const struct {
        const char* name;
        // A reference, so the locales above must outlive the table.
        const QLocale& locale;
        const char* text;
        std::optional<double> value;
    } rows[] = {
        {"german decimal comma", de, "3,5", 3.5},
        {"blanks around", de, "  -5 ", -5.0},
        {"german grouping", de, "1.234,5", 1234.5},
        {"exponent", en, "1e3", 1000.0},
        {"dot is no decimal point in german", de, "3.5", std::nullopt},
        {"empty", de, "", std::nullopt},
        {"lone minus", de, "-", std::nullopt},
        {"letters", en, "abc", std::nullopt},
        {"infinity is no field value", en, "inf", std::nullopt},
    };
    for (const auto& r : rows)
        EXPECT_EQ(localeNumber(QString::fromUtf8(r.text), r.locale), r.value) << r.name;
}

TEST(FieldNumbers, WrittenBackWithoutGrouping) {
    const QLocale de(QLocale::German, QLocale::Germany);
    EXPECT_EQ(localeNumberText(1234567.5, de), QStringLiteral("1234567,5"));
    EXPECT_EQ(localeNumberText(0, de), QStringLiteral("0"));
    EXPECT_EQ(localeNumberText(-5, de), QStringLiteral("-5"));
    // The sum is 0.30000000000000004 as a double. The text drops that noise, so reading it back
    // gives exactly 0.3.
    EXPECT_EQ(localeNumber(localeNumberText(0.1 + 0.2, de), de), 0.3);
}

}  // namespace
}  // namespace lumivex
