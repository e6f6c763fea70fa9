/*
 * Lays a second channel over a diagram that already shows one, takes it off again, and checks what
 * each step leaves behind. A temporary project with short minute files feeds the loaders. The
 * first load fills the time row and one value row of a shared table; the second adds its own value
 * row, a right axis and a new second head line on the same component. The second load builds on
 * the state left by the first, so the helpers run them in that order. Results are read from the
 * table, the axis and the recorded paint calls.
 */
#include "series/second_channel.h"

#include <gtest/gtest.h>
#include <QTemporaryDir>

#include <vector>

#include "../support/chn_fixture.h"
#include "config/program_data.h"
#include "data/channel_file.h"
#include "data/series_builders.h"
#include "diagram/polar_sys.h"
#include "drawing/recording_surface.h"
#include "series/series_appliers.h"
#include "util/diag_data.h"

namespace lumivex {
namespace {

const double kDay15 = static_cast<double>(dayNumberOf(2024, 3, 15));
// January, a February of 29 days and 14 days of March make 31 + 29 + 14 = 74 whole days before
// this minute. In a year without a leap day the same offset would be 16 March.
const qint64 kFirst = 74 * 1440;  // 15 March 2024 00:00
constexpr double kNo = 99999900;

// Channel 1 (dust) holds m + 1 at minute m = 0..59 of 15 March, channel 2
// (wind) 100 + m at m = 30..89; channel 3 is listed without a file.
class SecondChannel : public ::testing::Test {
protected:
    // Channels are addressed from 1, so the list has one entry more than there are channels and
    // entry 0 stays unused. Both files end at 02:00. A stored 0.0 marks a minute without a value,
    // so the dust values have to begin at 1.
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        pd.ConfType = 1;
        pd.DataFolder = m_dir.path() + "/";
        pd.HeadText = "Hafen";
        pd.HeadText2 = "Messstelle";
        pd.IniChan.resize(4);
        pd.ChanCount = 3;
        pd.IniChan[1] = ChanDef{"µg/m³", "PM", "Staub", 1, 0, {}, {}, 0, 0};
        pd.IniChan[2] = ChanDef{"m/s", "WG", "Wind", 1, 0, {}, {}, 0, 0};
        pd.IniChan[3] = ChanDef{"%", "F", "Feuchte", 1, 0, {}, {}, 0, 0};
        ASSERT_TRUE(testing::writeChnWith(m_dir.filePath("Kanal01_2024.chn"), kFirst + 120, [](qint64 m) {
            return m >= kFirst && m < kFirst + 60 ? static_cast<double>(m - kFirst + 1) : 0.0;
        }));
        ASSERT_TRUE(testing::writeChnWith(m_dir.filePath("Kanal02_2024.chn"), kFirst + 120, [](qint64 m) {
            return m >= kFirst + 30 && m < kFirst + 90 ? 100.0 + static_cast<double>(m - kFirst) : 0.0;
        }));
    }
    // The first channel's diagram as the viewer loads it, then the second.
    void loadFirst(int minutes, int interval) {
        SeriesEnv env{pd, KS, nullptr};
        DisplaySettings settings;
        settings.intervalText = "15 Minuten";
        settings.givenLimits = LimitValues{};
        LoadChanDiagram(env, ChanDiagramArgs{1, kDay15, kDay15 + minutes * kOneMinute, interval, settings});
    }
    // Loads the first channel before the second, over the same period and interval, because the
    // second is laid on the columns already in the table. autoScale and manualRange reach the
    // second load only; loadFirst uses settings of its own.
    SecondChannelOutcome loadBoth(int32_t chan2, int minutes, int interval, bool autoScale = true) {
        loadFirst(minutes, interval);
        return LoadSecondChannel(pd, KS, 1, chan2, kDay15, kDay15 + minutes * kOneMinute, interval, false,
                                 settings("15 Minuten", autoScale));
    }
    // The first channel's display settings as the window hands them on.
    DisplaySettings settings(const QString& intervalText, bool autoScale) const {
        DisplaySettings s;
        s.intervalText = intervalText;
        s.autoScale = autoScale;
        s.manualRange = manualRange;
        return s;
    }
    // The rows are time, first channel and second channel. The count is taken from the component
    // and not from the table, so the result covers the columns the component works with.
    std::vector<std::vector<double>> columns() const {
        std::vector<std::vector<double>> out(3);
        for (int i = 0; i < KS.mDataCount(); ++i)
            for (int r = 0; r < 3; ++r)
                out[static_cast<size_t>(r)].push_back(data.at(r, static_cast<size_t>(i)));
        return out;
    }
    std::vector<QString> drawn() {
        RecordingSurface pb(800, 500);
        KS.Paint(pb);
        std::vector<QString> lines;
        for (const RecordedCall& c : pb.calls()) lines.push_back(c.line());
        return lines;
    }

    QTemporaryDir m_dir;
    ProgramData pd;
    ValueRange manualRange{0, 100};
    DiagData data;
    // Built over the table above, so it has to stay declared below it: members are constructed in
    // the order of their declaration.
    PolarSys KS{data};
};

TEST_F(SecondChannel, ColumnsOfBothChannelsOnTheSameIntervals) {
    // 00:00..02:00 in quarters: the dust has the first four, the wind the
    // third to sixth; one gap column follows, the last quarter folds into it.
    const SecondChannelOutcome out = loadBoth(2, 120, 15);
    EXPECT_TRUE(out.shown);
    EXPECT_EQ(out.values, 4);
    const auto c = columns();
    std::vector<double> times;
    for (int k = 0; k < 7; ++k) times.push_back(kDay15 + k * 15 / 1440.0);
    ASSERT_EQ(c[0].size(), 7u);
    for (size_t k = 0; k < 7; ++k) EXPECT_DOUBLE_EQ(c[0][k], times[k]) << k;
    // Minutes 0..14 hold 1..15, mean 8, and each further quarter adds 15. The wind starts in the
    // quarter from 00:30 with 130..144, mean 137. Where just one channel has values the other gets
    // a gap, so both rows stay as long as the time row.
    EXPECT_EQ(c[1], (std::vector<double>{8, 23, 38, 53, kNo, kNo, kNo}));
    EXPECT_EQ(c[2], (std::vector<double>{kNo, kNo, 137, 152, 167, 182, kNo}));
    EXPECT_EQ(KS.HeadLine2(), "Messstelle - Staub [µg/m³] und Wind [m/s] - 15 Minuten Mittelwert");
    EXPECT_EQ(KS.HeadLine(), "Hafen - Staub [µg/m³]") << "the first line stays the first channel's";
    const PolarSysSecondAxis& axis = KS.SecondAxis();
    EXPECT_TRUE(axis.on);
    EXPECT_EQ(axis.unit, "m/s");
    EXPECT_EQ(axis.firstName, "Staub");
    EXPECT_EQ(axis.secondName, "Wind");
}

TEST_F(SecondChannel, RangeByTheFirstAxisRules) {
    struct Row {
        const char* name;
        int minutes;
        bool autoScale;
        double low, high;
    };
    manualRange = {-10, 250};
    const std::vector<Row> rows = {
        // 137..182 widened by 5 % of 45.
        {"automatic", 120, true, 137 - 2.25, 182 + 2.25},
        {"manual", 120, false, -10, 250},
        // One quarter with a wind value (137): fewer than two values.
        {"one_value", 45, true, -5, 5},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        loadBoth(2, row.minutes, 15, row.autoScale);
        EXPECT_DOUBLE_EQ(KS.Y2Low(), row.low);
        EXPECT_DOUBLE_EQ(KS.Y2High(), row.high);
    }
}

// A second channel that holds one value throughout gets a right axis
// around that value, the first axis' least span wide, not one of no height.
TEST_F(SecondChannel, ConstantChannelGetsAnAxisAroundItsValue) {
    ASSERT_TRUE(testing::writeChnWith(m_dir.filePath("Kanal03_2024.chn"), kFirst + 120,
                                      [](qint64 m) { return m >= kFirst ? 20.0 : 0.0; }));
    const SecondChannelOutcome out = loadBoth(3, 120, 15);
    ASSERT_TRUE(out.shown);
    EXPECT_EQ(out.values, 8);
    EXPECT_LT(KS.Y2Low(), 20);
    EXPECT_GT(KS.Y2High(), 20);
    // Equal values span 0, and widening that by a share of itself would leave it 0, so a least
    // span of 0.005 has to take over. The upper bound catches an axis that falls back to something
    // wide such as -5..5.
    EXPECT_GE(KS.Y2High() - KS.Y2Low(), 0.005);
    EXPECT_LT(KS.Y2High() - KS.Y2Low(), 0.01);
}

TEST_F(SecondChannel, MissingFileDrawsNothingOnTheRightAxis) {
    loadFirst(120, 15);
    const auto single = columns();
    const std::vector<QString> singleCalls = drawn();
    const SecondChannelOutcome out = LoadSecondChannel(pd, KS, 1, 3, kDay15, kDay15 + 120 * kOneMinute, 15,
                                                       false, settings("15 Minuten", true));
    EXPECT_FALSE(out.shown);
    ASSERT_FALSE(out.read);
    EXPECT_TRUE(out.read.error().is(DataFileError::Missing));
    EXPECT_TRUE(out.read.error().file.endsWith("Kanal03_2024.chn")) << out.read.error().file.toStdString();
    EXPECT_FALSE(KS.SecondAxis().on);
    EXPECT_EQ(columns(), single);
    EXPECT_EQ(drawn(), singleCalls);
    // No project channel at all: nothing either.
    EXPECT_FALSE(LoadSecondChannel(pd, KS, 1, 9, kDay15, kDay15 + 1, 15, false, settings("", true)).shown);
}

TEST_F(SecondChannel, DroppedTheDiagramIsTheOneChannelsAgain) {
    loadFirst(120, 15);
    const std::vector<QString> single = drawn();
    loadBoth(2, 120, 15);
    const std::vector<QString> both = drawn();
    EXPECT_NE(both, single);
    EXPECT_NE(KS.Y2Low(), 0);
    // The plain load of one channel, as a plain click gives it.
    loadFirst(120, 15);
    DropSecondChannel(KS);
    EXPECT_FALSE(KS.SecondAxis().on);
    EXPECT_EQ(KS.Y2Low(), 0) << "the range the component had before";
    EXPECT_EQ(KS.Y2High(), 100);
    EXPECT_EQ(drawn(), single);
}

TEST_F(SecondChannel, SecondCurveColourApartFromTheFirst) {
    struct Row {
        const char* name;
        int32_t d1;
        int32_t d2, y2axe;  // while shown
    };
    // The viewer draws its first curve in blue, D2's colour at creation.
    const std::vector<Row> rows = {{"first_curve_red", 0xFF, 0xFF0000, 0xFF0000},
                                   {"first_curve_blue_like_d2", 0xFF0000, 0x0080FF, 0x0080FF}};
    // Colours carry red in the lowest byte: 0xFF is red, 0xFF0000 blue. If the first curve is blue
    // already, the second must change to 0x0080FF, and its axis with it. Both rows run on one
    // component, so the drop has to restore the colours before the next row starts.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        KS.setD1(row.d1);
        loadBoth(2, 120, 15);
        EXPECT_EQ(KS.D2(), row.d2);
        EXPECT_EQ(KS.Y2axe(), row.y2axe);
        DropSecondChannel(KS);
        EXPECT_EQ(KS.D2(), 0xFF0000) << "put back";
        EXPECT_EQ(KS.Y2axe(), 0xFF0000);
    }
}

}  // namespace
}  // namespace lumivex
