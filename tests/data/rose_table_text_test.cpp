/*
 * Builds rose tables from four small intervals and checks their text forms: the German header and
 * rows for display, the CSV bytes and the tab-separated machine lines. The intervals run through a
 * Build function first and then through the matching text function, so the expected strings depend
 * on both. Display text and CSV follow the locale passed in, while the machine lines must keep the
 * decimal point whatever the default locale is.
 */
#include "data/rose_table_text.h"

#include <gtest/gtest.h>
#include <QLocale>

#include "data/data_values.h"

namespace lumivex {
namespace {

const QLocale kDe(QLocale::German, QLocale::Germany);

// Four intervals, 8 sectors: two from the north at 1 and 3 m/s, one from
// the east at 9 m/s, one calm.
RoseIntervals four() {
    RoseIntervals in;
    in.direction = {360, 10, 90, 200};
    // The last speed, 0.1, is calm. Its interval counts in the total, but its value 99 must not
    // show up in a sector's figures.
    in.speed = {1, 3, 9, 0.1};
    in.value = {10, 30, 7, 99};
    return in;
}

TEST(RoseTableText, SpeedTableHasClassColumnsRowSumsAndCalm) {
    // Shares are taken of all four intervals, calm included: one interval is 25,0, so the sectors
    // sum to 75,0 and calm holds the rest.
    const RoseTableText t = SpeedTableText(BuildSpeedTable(four(), 8, kDefaultSpeedBounds), kDe);
    EXPECT_EQ(t.header, (QStringList{"Sektor", "von", "bis", "0,5–2 m/s", "2–4 m/s", "4–6 m/s", "6–8 m/s",
                                     "≥ 8 m/s", "Summe"}));
    ASSERT_EQ(t.rows.size(), 8u + 2u);
    EXPECT_EQ(t.rows[0], (QStringList{"0°", "337,5°", "22,5°", "25,0", "25,0", "0,0", "0,0", "0,0", "50,0"}));
    EXPECT_EQ(t.rows[2], (QStringList{"90°", "67,5°", "112,5°", "0,0", "0,0", "0,0", "0,0", "25,0", "25,0"}));
    EXPECT_EQ(t.rows[8], (QStringList{"Summe", "", "", "25,0", "25,0", "0,0", "0,0", "25,0", "75,0"}));
    EXPECT_EQ(t.rows[9].front(), "Windstille");
    EXPECT_EQ(t.rows[9].back(), "25,0");
}

TEST(RoseTableText, ConcentrationTableShowsADashWhereASectorHasNoFigure) {
    const RoseTableText t = ConcentrationTableText(BuildConcentrationTable(four(), 8), kDe);
    EXPECT_EQ(t.header, (QStringList{"Sektor", "von", "bis", "Anzahl", "Mittelwert", "Median",
                                     "90. Perzentil", "98. Perzentil", "Maximum"}));
    // Percentiles interpolate between 10 and 30: 10 + 0.9 * 20 = 28 and 10 + 0.98 * 20 = 29.6.
    EXPECT_EQ(t.rows[0], (QStringList{"0°", "337,5°", "22,5°", "2", "20", "20", "28", "29,6", "30"}));
    EXPECT_EQ(t.rows[1], (QStringList{"45°", "22,5°", "67,5°", "0", "–", "–", "–", "–", "–"}));
    EXPECT_EQ(t.rows.back(), (QStringList{"Windstille", "", "", "1", "", "", "", "", ""}));
}

TEST(RoseTableText, CsvAsTheListExportWritesIt) {
    const QByteArray csv = RoseTableCsvBytes(FrequencyTableText(BuildFrequencyTable(four(), 8), kDe));
    ASSERT_TRUE(csv.startsWith("\xEF\xBB\xBF"));
    // Skips the three bytes of the byte order mark. Splitting at the line feed leaves the carriage
    // return at the end of each line, hence the \r in the expected texts.
    const QList<QByteArray> lines = csv.mid(3).split('\n');
    EXPECT_EQ(lines[0], "Sektor;von;bis;Anzahl;Anteil %\r");
    EXPECT_EQ(QString::fromUtf8(lines[1]), QStringLiteral("0°;337,5°;22,5°;2;50,0\r"));
    EXPECT_EQ(lines[9], "Windstille;;;1;25,0\r");
    EXPECT_EQ(lines[10], "Summe;;;4;100,0\r");
}

TEST(RoseTableText, MachineLinesAreTheSameUnderEveryLocale) {
    // The default locale is shared by the whole process, so it is set back before the first check.
    QLocale::setDefault(kDe);
    const std::string lines = SpeedTableLines(BuildSpeedTable(four(), 8, {0.5, 2.5}), true);
    QLocale::setDefault(QLocale::c());
    EXPECT_EQ(lines.substr(0, lines.find('\n')), "record\tsector\tcentre\tfrom\tto\tfrom_0.5\tfrom_2.5\tsum");
    // Bounds 0.5 and 2.5 put the 1 m/s in the first class and the 3 m/s in the open last one, 25
    // each and 50 together. The 9 m/s from the east raises the last class to 50 overall.
    EXPECT_NE(lines.find("sector\t0\t0\t337.5\t22.5\t25\t25\t50\n"), std::string::npos) << lines;
    EXPECT_NE(lines.find("classes\t25\t50\t75\n"), std::string::npos) << lines;
    EXPECT_NE(lines.find("calm\t1\t25\ntotal\t4\n"), std::string::npos) << lines;
    const std::string conc = ConcentrationTableLines(BuildConcentrationTable(four(), 8));
    EXPECT_NE(conc.find("sector\t1\t45\t22.5\t67.5\t0\tnan\tnan\tnan\tnan\tnan\n"), std::string::npos)
        << conc;
}

}  // namespace
}  // namespace lumivex
