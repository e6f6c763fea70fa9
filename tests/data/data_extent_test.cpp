#include "data/data_extent.h"

#include <gtest/gtest.h>
#include <QTemporaryDir>

#include "../support/chn_fixture.h"
#include "config/program_data.h"
#include "data/second_list_column.h"
#include "data/value_list.h"
#include "support/file_fixture.h"
#include "util/day_number.h"

namespace lumivex {
namespace {

double minuteOf(int year, int64_t minute) {
    return static_cast<double>(dayNumberOf(year, 1, 1)) + static_cast<double>(minute) / 1440.0;
}

// A project folder with yearly files of channel 4: the extent runs from the
// oldest file's first usable value to the newest file's last one; stored 0
// (no measurement) and NoValue do not count, nor do other channels' files.
TEST(ProjectChannelExtent, FirstValueOfTheOldestFileToLastOfTheNewest) {
    QTemporaryDir dir;
    ProgramData pd;
    pd.ConfType = 1;
    pd.ConfFolder = dir.path() + QStringLiteral("/");
    pd.DataFolder = QString();
    const QString folder = dir.path() + QStringLiteral("/");
    // 2023: values from minute 100 to 199; 2024 (name in other case): a
    // value at minute 50, then NoValue and zeros to minute 3000; 2025: no
    // usable value at all.
    ASSERT_TRUE(testing::writeChnWith(folder + "Kanal04_2023.chn", 300,
                                      [](qint64 m) { return m >= 100 && m < 200 ? 5.0 : 0.0; }));
    ASSERT_TRUE(testing::writeChnWith(folder + "KANAL04_2024.CHN", 3000, [](qint64 m) {
        return m == 50 ? 1e-300 : m > 60 ? 99999900.0 : 0.0;
    }));
    ASSERT_TRUE(testing::writeChnWith(folder + "Kanal04_2025.chn", 10, [](qint64) { return 0.0; }));
    ASSERT_TRUE(testing::writeChnWith(folder + "Kanal14_2026.chn", 10, [](qint64) { return 1.0; }));

    const std::optional<DataExtent> e = ProjectChannelExtent(pd, 4);
    ASSERT_TRUE(e.has_value());
    EXPECT_EQ(e->first, minuteOf(2023, 100));
    EXPECT_EQ(e->last, minuteOf(2024, 50)) << "a measured zero is a value";
    EXPECT_FALSE(ProjectChannelExtent(pd, 5).has_value()) << "no file";
}

// Two channels' lists side by side: rows matched by time, a time of one list
// alone gets an empty cell in the other column.
TEST(AddSecondListColumn, MatchesRowsByTimeAndFillsGapsWithEmptyCells) {
    const double t0 = static_cast<double>(dayNumberOf(2024, 3, 15));
    const double step = 10.0 / 1440;
    ValueList first;
    first.columns = {{"Zeit", "", 100}, {"Staub [µg/m³]", "", 80}};
    first.clearRows(1, 15);
    first.appendRow(t0, 1);
    first.appendRow(t0 + 2 * step, 3);
    ValueList second;
    second.clearRows(1, 15);
    second.appendRow(t0 + step, 20);
    second.appendRow(t0 + 2 * step + 1e-9, 30);  // the same time to the second
    second.appendRow(t0 + 3 * step, 40);

    AddSecondListColumn(first, second, QStringLiteral("Wind [m/s]"));
    ASSERT_EQ(first.columns.size(), 3u);
    EXPECT_EQ(first.columns[2].text, QStringLiteral("Wind [m/s]"));
    EXPECT_EQ(first.columns[2].width, 80);
    ASSERT_EQ(first.rowCount(), 4u);
    const QLocale c = QLocale::c();
    const std::vector<std::vector<QString>> expected = {{"1", ""}, {"", "20"}, {"3", "30"}, {"", "40"}};
    for (size_t r = 0; r < expected.size(); ++r) {
        EXPECT_EQ(first.text(r, 1, c), expected[r][0]) << "row " << r;
        EXPECT_EQ(first.text(r, 2, c), expected[r][1]) << "row " << r;
    }
    EXPECT_EQ(first.time(1), t0 + step);
}

}  // namespace
}  // namespace lumivex
