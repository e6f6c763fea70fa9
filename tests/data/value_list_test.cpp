/*
 * Checks how readings and day numbers become list texts, from a single ShowValue row through the
 * time text and its date format to the cells of a whole table. The parameterised suites each run
 * one test body over the table below it, and every case carries its own literal expected text.
 * Locales are passed in explicitly, so the results do not depend on the machine's settings.
 */
#include "data/value_list.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "data/series_builders.h"
#include "util/day_number.h"

namespace lumivex {
namespace {

// TimeCase keeps pointers to these two locales, so they have to live as long as the registered
// cases.
const QLocale kGerman(QLocale::German, QLocale::Germany);
const QLocale kUs(QLocale::English, QLocale::UnitedStates);

struct ShowCase {
    const char* name;
    double v;
    const char* text;  // nullptr: no row
};
// GoogleTest finds this overload through the argument's namespace and prints the case name in a
// failure, not the struct's raw bytes.
void PrintTo(const ShowCase& row, std::ostream* os) {
    *os << row.name;
}

class ShowValueRows : public ::testing::TestWithParam<ShowCase> {};

TEST_P(ShowValueRows, AddsARowOnlyForAValue) {
    const ShowCase& c = GetParam();
    ValueList list;
    // 630 minutes of 1440 are 0.4375 of a day, which is the 10:30 expected below.
    const double t = static_cast<double>(dayNumberOf(2024, 3, 15)) + 630.0 / 1440.0;
    ShowValue(list, t, c.v);
    // For these cases the row itself must be absent; a row with an empty text would fail.
    if (!c.text) {
        EXPECT_EQ(list.rowCount(), 0u);
        return;
    }
    ASSERT_EQ(list.rowCount(), 1u);
    EXPECT_EQ(list.text(0, 0, kGerman), QStringLiteral("15.03.2024 10:30"));
    EXPECT_EQ(list.text(0, 1, kGerman), QString::fromUtf8(c.text));
}

// A tiny non-zero number stands for a measured zero: up to and including 1e-200 it shows "0",
// while an exact 0.0 adds no row. The no-value mark works with either sign, and 99999899.5 just
// below it is still a reading. Fifteen significant digits turn 0.1 + 0.2, stored as
// 0.30000000000000004, into "0,3".
INSTANTIATE_TEST_SUITE_P(
    Table, ShowValueRows,
    ::testing::Values(ShowCase{"measured_zero_shows_0", 1e-300, "0"},
                      ShowCase{"at_the_zero_bound", 1e-200, "0"},
                      ShowCase{"just_above_the_zero_bound", 1.5e-200, "1,5E-200"},
                      ShowCase{"zero_adds_nothing", 0.0, nullptr},
                      ShowCase{"novalue_adds_nothing", 99999900.0, nullptr},
                      ShowCase{"negative_novalue_adds_nothing", -99999900.0, nullptr},
                      ShowCase{"nan_adds_nothing", std::numeric_limits<double>::quiet_NaN(), nullptr},
                      ShowCase{"just_below_novalue", 99999899.5, "99999899,5"},
                      ShowCase{"no_group_separator", 1234567.891, "1234567,891"},
                      ShowCase{"fifteen_significant_digits", 0.1 + 0.2, "0,3"},
                      ShowCase{"sixteenth_digit_rounded", 1.0000000000000022, "1"},
                      ShowCase{"fifteen_digits_kept", 12345678.9012345, "12345678,9012345"},
                      ShowCase{"negative", -2.5, "-2,5"}),
    [](const auto& info) { return std::string(info.param.name); });

struct TimeCase {
    const char* name;
    int year, month, day;
    // Fractional, so that a case can lie a fraction of a second before a full minute.
    double minuteOfDay;
    const QLocale* locale;
    const char* text;
};
void PrintTo(const TimeCase& row, std::ostream* os) {
    *os << row.name;
}

class ListTimeText : public ::testing::TestWithParam<TimeCase> {};

TEST_P(ListTimeText, ShortDateWithFourDigitYearAndHoursMinutes) {
    const TimeCase& c = GetParam();
    const double t = static_cast<double>(dayNumberOf(c.year, c.month, c.day)) + c.minuteOfDay / 1440.0;
    EXPECT_EQ(listRowTimeText(t, *c.locale), QString::fromUtf8(c.text));
}

// Times round to the nearest minute before they are split into date and time. 629.99999 is 0.6 ms
// short of 10:30 and shows 10:30; 1439.99999 on 31 December carries through day, month and year to
// 01.01.2025 00:00. 1395 is 23 * 60 + 15 and stays 23:15 even in the US locale.
INSTANTIATE_TEST_SUITE_P(
    Table, ListTimeText,
    ::testing::Values(
        TimeCase{"german", 2024, 3, 15, 630, &kGerman, "15.03.2024 10:30"},
        TimeCase{"us_english", 2024, 3, 15, 630, &kUs, "3/15/2024 10:30"},
        TimeCase{"just_before_the_minute", 2024, 3, 15, 629.99999, &kGerman, "15.03.2024 10:30"},
        TimeCase{"just_before_midnight", 2024, 12, 31, 1439.99999, &kGerman, "01.01.2025 00:00"},
        TimeCase{"afternoon_in_24_hours", 2024, 3, 15, 1395, &kUs, "3/15/2024 23:15"},
        TimeCase{"year_before_2000", 1999, 1, 2, 0, &kGerman, "02.01.1999 00:00"}),
    [](const auto& info) { return std::string(info.param.name); });

// The texts of many rows in a row are those of one row at a time: across
// days, back to an earlier day, and at a time that rounds into the next day.
TEST(ListTimeTexts, SameTextsAsOneRowAtATime) {
    const double day = static_cast<double>(dayNumberOf(2024, 2, 28));
    // The order matters: same day, forward over the leap day, a time 0.1 s before midnight, then a
    // year back and forward again. A date text wrongly kept from the preceding row would show up
    // here.
    const std::vector<double> times = {day,
                                       day + 10.0 / 1440,
                                       day + 1 + 0.5,          // 29 February
                                       day + 2 - 0.1 / 86400,  // rounds to 1 March 00:00
                                       day + 2 + 23.0 / 24 + 59.0 / 1440,
                                       day - 365,  // back a year
                                       day + 10.0 / 1440};
    for (const QLocale& locale : {QLocale(QLocale::German, QLocale::Germany),
                                  QLocale(QLocale::English, QLocale::UnitedStates), QLocale::c()}) {
        // One object serves all the times of a locale; creating it inside the inner loop would no
        // longer test calls that follow each other.
        ListTimeTexts texts(locale);
        for (double t : times)
            EXPECT_EQ(texts.text(t), listRowTimeText(t, locale)) << locale.name().toStdString() << " " << t;
    }
}

TEST(ListTimeTextFormat, WidensOnlyATwoDigitYear) {
    struct Row {
        QLocale locale;
        const char* format;
    };
    // The German and US short formats come with a two-digit year, the British and Swedish ones
    // already with four. Those must pass unchanged: blindly doubling each "yy" would make eight
    // letters of "yyyy".
    const Row rows[] = {{kGerman, "dd.MM.yyyy"},
                        {kUs, "M/d/yyyy"},
                        {QLocale(QLocale::English, QLocale::UnitedKingdom), "dd/MM/yyyy"},
                        {QLocale(QLocale::Swedish, QLocale::Sweden), "yyyy-MM-dd"}};
    for (const Row& r : rows)
        EXPECT_EQ(fourDigitYearShortDateFormat(r.locale), QLatin1String(r.format))
            << qPrintable(r.locale.name());
}

TEST(ValueListTable, CellsAndColumnsAsTheListShowsThem) {
    ValueList list;
    ASSERT_EQ(list.columns.size(), 2u);
    EXPECT_EQ(list.columns[0].text, QStringLiteral("Zeit"));
    EXPECT_EQ(list.columns[1].text, QStringLiteral("Wert"));

    list.removeAllColumnsAndRows();
    list.addColumn(QStringLiteral("Uhrzeit"), QStringLiteral("st"), 140);
    list.addColumn(QStringLiteral("WG"), QStringLiteral("s0"), 100);
    list.addColumn(QStringLiteral("WR"), QStringLiteral("s4"), 100);
    // Rows now have two cells, shown with seven significant digits: 1.23456789 becomes "1,234568".
    list.clearRows(2, 7);
    const size_t r = list.appendRow(45366.5);
    // Column 0 is the row's time, so cell 1 appears in column 2. Cell 0 stays unwritten and must
    // read as empty, not as zero.
    list.setCell(r, 1, 1.23456789);
    EXPECT_EQ(list.text(r, 1, kGerman), QString()) << "nothing written";
    EXPECT_EQ(list.text(r, 2, kGerman), QStringLiteral("1,234568"));
    EXPECT_EQ(list.text(r, 3, kGerman), QString()) << "beyond the row's cells";
    EXPECT_TRUE(ValueList::isEmptyCell(list.value(r, 0)));

    list.clearRows(1, 15);
    EXPECT_EQ(list.rowCount(), 0u);
    EXPECT_EQ(list.columns.size(), 3u) << "rows go, columns stay";
}

}  // namespace
}  // namespace lumivex
