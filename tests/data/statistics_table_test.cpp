/*
 * Checks how the statistics of a channel become table rows, labelled German lines, clipboard text
 * and CSV bytes. dust() supplies a filled channel that the tests adapt, and byLabel() serves where
 * only the value under a label matters. The table kStatisticsFigures sets the expected order of
 * rows and lines. Heading lines and figure lines share one type, so both pass through the same two
 * exports.
 */
#include "data/statistics_table.h"

#include <gtest/gtest.h>
#include <QLocale>
#include <map>

#include "data/period_statistics.h"

namespace lumivex {
namespace {

const double kDay15 = static_cast<double>(dayNumberOf(2024, 3, 15));
const QLocale kGerman(QLocale::German, QLocale::Germany);

ChannelStatistics dust() {
    // Figures not set here, such as limit 2, have no value and appear as a dash. Day numbers count
    // in days, so kDay15 + 1 is midnight at the start of the 16th.
    ChannelStatistics c;
    c.name = "Staub PM10";
    c.unit = "µg/m³";
    PeriodStatistics& s = c.stats;
    s.intervals = 8016;
    s.intervalsWithValue = 7944;
    s.capturePercent = 99.0203;
    s.mean = 29.123680437;
    s.min = -1.5;
    s.minTime = kDay15 + 45 * kOneMinute;
    s.max = 1234567.25;
    s.maxTime = kDay15 + 1;
    s.median = 1e-300;  // a measured zero
    s.days = 3;
    s.daysCounted = 2;
    s.maxDailyMean = 52.5;
    s.maxDailyMeanDay = kDay15 + 2;
    s.limit1 = 50;
    s.intervalsOverLimit1 = 911;
    s.daysOverLimit1 = 0;
    return c;
}

// The order of the lines is lost and a repeated label keeps its last value, so checks of the order
// use the vector.
std::map<QString, QString> byLabel(const std::vector<StatisticsLine>& lines) {
    std::map<QString, QString> m;
    for (const auto& l : lines) m[l.label] = l.value;
    return m;
}

// The window's lines and the command line's rows are the figure table's
// rows in its order: a wind-direction channel leaves out what angles do not
// have and shows the calm share after the time of the maximum.
TEST(StatisticsTable, LinesAndRowsFollowTheFigureTable) {
    ChannelStatistics c = dust();
    const auto rows = StatisticsRows(c.stats);
    ASSERT_EQ(rows.size(), kStatisticsFigures.size());
    const auto lines = StatisticsLines(c, 75, kGerman);
    ASSERT_EQ(lines.size(), kStatisticsFigures.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_STREQ(rows[i].key, kStatisticsFigures[i].key);
        EXPECT_TRUE(lines[i].label.startsWith(QString::fromUtf8(kStatisticsFigures[i].caption))) << i;
    }
    c.windDirection = true;
    c.calmPercent = 12.5;
    const auto wind = StatisticsLines(c, 75, kGerman);
    std::vector<QString> want;
    for (const StatisticsFigure& f : kStatisticsFigures) {
        if (!f.forWindDirection) continue;
        want.push_back(QString::fromUtf8(f.caption));
        if (f.calmShareFollows) want.push_back(QStringLiteral("Windstille"));
    }
    ASSERT_EQ(wind.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) EXPECT_TRUE(wind[i].label.startsWith(want[i])) << i;
    EXPECT_EQ(byLabel(wind).at(QStringLiteral("Windstille")), QStringLiteral("12,5 %"));
}

TEST(StatisticsTable, GermanTextsOfTheFigures) {
    const auto lines = StatisticsLines(dust(), 75, kGerman);
    ASSERT_EQ(lines.size(), kStatisticsFigures.size());
    EXPECT_EQ(lines.front().label, "Intervalle");
    EXPECT_EQ(lines.back().label, "Tage über Grenzwert 2");
    const auto m = byLabel(lines);
    // Numbers are rounded to seven significant digits: 29.123680437 becomes 29,12368 and
    // 1234567.25 becomes 1234567. The tiny median is written as 0, without an exponent. The 75
    // passed in ends up in a label, whose value is daysCounted, 2, not days, 3.
    const std::map<QString, QString> want = {
        {"Intervalle", "8016"},  // no digit grouping: a spreadsheet reads it as a number
        {"Datenerfassung", "99,0 %"},
        {"Mittelwert", "29,12368"},
        {"Tiefstwert", "-1,5"},
        {"Zeitpunkt des Tiefstwerts", "15.03.2024 00:45"},
        {"Höchstwert", "1234567"},
        {"Zeitpunkt des Höchstwerts", "16.03.2024 00:00"},
        {"Median", "0"},
        {"90. Perzentil", "–"},
        {"Tage mit Datenerfassung ab 75,0 %", "2"},
        {"Höchster Tagesmittelwert", "52,5"},
        {"Tag des höchsten Tagesmittelwerts", "17.03.2024"},
        {"Grenzwert 1", "50"},
        {"Grenzwert 2", "–"},
        {"Intervalle über Grenzwert 1", "911"},
        {"Tage über Grenzwert 1", "0"},
        {"Tage über Grenzwert 2", "–"},
    };
    for (const auto& [label, value] : want) {
        ASSERT_TRUE(m.count(label)) << label.toStdString();
        EXPECT_EQ(m.at(label), value) << label.toStdString();
    }
}

TEST(StatisticsTable, SumAndWindDirectionChannels) {
    ChannelStatistics sum = dust();
    sum.mode = kAggSum;
    EXPECT_TRUE(byLabel(StatisticsLines(sum, 75, kGerman)).count("Höchste Tagessumme"));
    // Large figures keep their whole digits instead of turning into an exponent.
    sum.stats.sum = 29849372.25;
    EXPECT_EQ(byLabel(StatisticsLines(sum, 75, kGerman)).at("Summe"), "29849372");
    // Six whole digits leave room for one decimal, so 253333.14 gives 253333,1; the eight-digit
    // sum above loses its fraction but no whole digit.
    sum.stats.sum = 253333.14;
    EXPECT_EQ(byLabel(StatisticsLines(sum, 75, kGerman)).at("Summe"), "253333,1");

    ChannelStatistics wind = dust();
    wind.mode = kAggWindDirection;
    wind.windDirection = true;
    wind.calmPercent = 12.345;
    const auto m = byLabel(StatisticsLines(wind, 75, kGerman));
    EXPECT_EQ(m.at("Windstille"), "12,3 %");
    // dust() sets the median, limit 1 and the highest daily mean, so these lines are absent
    // because of the channel type, not for want of a value.
    EXPECT_FALSE(m.count("Median"));
    EXPECT_FALSE(m.count("Grenzwert 1"));
    EXPECT_FALSE(m.count("Höchster Tagesmittelwert"));
    EXPECT_EQ(m.at("Tage im Zeitraum"), "3");
    wind.calmPercent.reset();
    EXPECT_EQ(byLabel(StatisticsLines(wind, 75, kGerman)).at("Windstille"), "–");
}

TEST(StatisticsTable, HeadingClipboardAndCsv) {
    ChannelStatistics c = dust();
    c.name = "=Staub; \"fein\"";
    auto lines = StatisticsHeading(c, kDay15, kDay15 + 1, "1 Stunde", kGerman);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1].value, "15.03.2024 00:00 - 16.03.2024 00:00");
    lines.push_back({"Tiefstwert", "-1,5"});
    lines.push_back({"Mit\tTab", "a\nb"});
    // Tab and line break separate cells and rows here, so those inside a text become blanks; the
    // name keeps its = and its quotes unchanged.
    EXPECT_EQ(StatisticsClipboardText(lines),
              "Kanal\t=Staub; \"fein\" [µg/m³]\nZeitraum\t15.03.2024 00:00 - 16.03.2024 00:00\nIntervall\t1 "
              "Stunde\n"
              "Tiefstwert\t-1,5\nMit Tab\ta b\n");
    // The semicolon separates fields, so this name is quoted and its quotes are doubled, while a
    // decimal comma needs no quoting. The leading = gets an apostrophe, which makes a spreadsheet
    // take it as text; -1,5 stays a plain number. A line break survives inside quotes. mid(3)
    // skips the UTF-8 byte order mark.
    const QByteArray csv = StatisticsCsvBytes(lines);
    EXPECT_TRUE(csv.startsWith("\xEF\xBB\xBF"));
    EXPECT_EQ(QString::fromUtf8(csv.mid(3)),
              "Kanal;\"'=Staub; \"\"fein\"\" [µg/m³]\"\r\n"
              "Zeitraum;15.03.2024 00:00 - 16.03.2024 00:00\r\n"
              "Intervall;1 Stunde\r\n"
              "Tiefstwert;-1,5\r\n"
              "Mit\tTab;\"a\nb\"\r\n");
}

// A channel without unit is headed by its name alone, in the window, on the
// clipboard and in the export, never "Staub []".
TEST(StatisticsTable, ChannelWithoutUnitIsHeadedByItsName) {
    ChannelStatistics c = dust();
    c.unit.clear();
    const auto lines = StatisticsHeading(c, kDay15, kDay15 + 1, "1 Stunde", kGerman);
    ASSERT_FALSE(lines.empty());
    // The exact match rules out a trailing blank as well; in both exports the line end straight
    // after the name does the same.
    EXPECT_EQ(lines[0].value, c.name);
    EXPECT_TRUE(StatisticsClipboardText(lines).startsWith("Kanal\t" + c.name + "\n"));
    EXPECT_TRUE(QString::fromUtf8(StatisticsCsvBytes(lines).mid(3)).startsWith("Kanal;" + c.name + "\r\n"));
}

}  // namespace
}  // namespace lumivex
