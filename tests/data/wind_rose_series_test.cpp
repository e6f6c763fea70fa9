/*
 * Checks the wind rose from its readings to the filled diagram: pairing speed and direction per
 * interval, refusing unsuitable channels, the head line, the footnote and the hand-over to
 * PolarSys. The same twenty minutes of wind exist twice, as year files in a temporary folder for
 * the tests that start from a configuration, and in memory for the test of the pairing itself.
 * With ten-minute intervals they give two pairs, and a third interval without values.
 */
#include "data/wind_rose_series.h"
#include "series/wind_rose_fill.h"

#include <gtest/gtest.h>
#include <QLocale>
#include <QTemporaryDir>

#include "../support/chn_fixture.h"
#include "../support/fake_channel_source.h"
#include "config/program_data.h"
#include "data/channel_file.h"
#include "data/series_builders.h"
#include "data/source_kinds.h"
#include "diagram/polar_sys.h"
#include "series/series_appliers.h"
#include "util/diag_data.h"

namespace lumivex {
namespace {

using testing::FakeChannelSource;

constexpr int kDir = 8;
constexpr int kSpeed = 4;

// A project with a direction channel 8 weighted by speed channel 4, whose
// own mode is a sum (the wind rose must average it anyway).
struct Project {
    // Owns the folder that pd points into; the files vanish with the Project object.
    QTemporaryDir dir;
    ProgramData pd;

    Project() {
        pd.ConfType = 1;
        pd.DataFolder = dir.path() + "/";
        pd.HeadText = "Nordhafen";
        // Channels are indexed by their number, so channel 8 needs nine entries.
        pd.IniChan.resize(9);
        pd.ChanCount = 8;
        pd.IniChan[kSpeed] = ChanDef{"m/s", "WG", "Windgeschwindigkeit", 0, 0, {}, {}, 0, 0};
        pd.IniChan[kDir] = ChanDef{"Grad", "WR", "Windrichtung", 36, kSpeed, {}, {}, 0, 0};
        // 1 January 2024: minutes 0..9 wind from the east at 2 and 4 m/s,
        // minutes 10..19 nearly calm from the south, 20..29 nothing.
        std::map<qint64, double> speed, direction;
        for (int m = 0; m < 10; ++m) {
            // Alternating 2 and 4 average to 3, whereas summing by the channel's own mode would
            // give 30.
            speed[m] = m % 2 ? 4 : 2;
            direction[m] = 90;
        }
        for (int m = 10; m < 20; ++m) {
            speed[m] = 0.25;
            direction[m] = 180;
        }
        // EXPECT and not ASSERT, because ASSERT returns from the function and cannot be used in a
        // constructor.
        EXPECT_TRUE(testing::writeChn(dir.filePath("Kanal04_2024.chn"), 60, speed));
        EXPECT_TRUE(testing::writeChn(dir.filePath("Kanal08_2024.chn"), 60, direction));
    }
};

// The last argument counts minutes of the day, so the period runs from 00:00 to 00:30 and holds
// three ten-minute intervals.
const double kStart = dayNumberOf(2024, 1, 1, 0);
const double kEnd = dayNumberOf(2024, 1, 1, 30);

// The same minutes held in memory: the direction channel with its speed
// channel's minutes.
FakeChannelSource heldProject() {
    // Zero stands for a missing minute, so minutes 20 to 59 hold nothing.
    std::vector<double> speed(60, 0.0), direction(60, 0.0);
    for (size_t m = 0; m < 20; ++m) {
        speed[m] = m < 10 ? (m % 2 ? 4 : 2) : 0.25;
        direction[m] = m < 10 ? 90 : 180;
    }
    ChannelInfo dir;
    dir.chan = kDir;
    dir.name = QStringLiteral("Windrichtung");
    dir.unit = QStringLiteral("Grad");
    dir.mode = kAggWindDirection;
    dir.speedChan = kSpeed;
    dir.headLine = QStringLiteral("Nordhafen - Windrichtung [Grad]");
    FakeChannelSource source(ProjectConventions());
    source.addChannel(dir, kStart, direction, speed);
    return source;
}

TEST(WindRoseSeries, OnePairPerIntervalWithADirection) {
    const FakeChannelSource source = heldProject();
    ReadOptions read;
    read.interval = 10;
    const WindRoseSeries series =
        WindRoseOf(source.info(kDir).value(), source.minutes(kDir, Period{kStart, kEnd}, read), 10);
    // The third interval has no direction and adds no pair, neither a zero nor a gap entry.
    EXPECT_EQ(series.speed, (std::vector<double>{3, 0.25})) << "plain means of the speed channel";
    ASSERT_EQ(series.direction.size(), 2u);
    EXPECT_NEAR(series.direction[0], 90, 1e-9);
    EXPECT_NEAR(series.direction[1], 180, 1e-9);
    // The 0.25 m/s interval is counted as calm but also keeps its place in both lists.
    EXPECT_EQ(series.calm, 1u);
}

TEST(WindRoseSeries, HeadLineIsTheLineDiagrams) {
    Project p;
    const auto series = BuildWindRoseSeries(p.pd, kDir, kStart, kEnd, 10, false);
    ASSERT_TRUE(series);
    DiagData data;
    PolarSys line(data);
    SeriesEnv env{p.pd, line, nullptr};
    LoadChanDiagram(env,
                    ChanDiagramArgs{kDir, kStart, kEnd, 10, DisplaySettings{.givenLimits = LimitValues{}}});
    EXPECT_EQ(series.value().headLine, line.HeadLine());
    // Two empty head lines would also be equal, so the comparison alone proves little.
    EXPECT_FALSE(series.value().headLine.isEmpty());
}

TEST(WindRoseSeries, OnlyWindDirectionChannelsOfAProject) {
    Project p;
    // True only for the unknown-channel error; a failure for another reason, such as a missing
    // file, does not pass as a refusal. It captures the project by reference and so sees the later
    // change of ConfType.
    const auto refused = [&](int32_t chan) {
        const Result<WindRoseSeries> series = BuildWindRoseSeries(p.pd, chan, kStart, kEnd, 10, false);
        return !series && series.error().is(DataFileError::UnknownChannel);
    };
    EXPECT_TRUE(refused(kSpeed)) << "a speed channel";
    EXPECT_TRUE(refused(99)) << "no such channel";
    p.pd.ConfType = 2;
    EXPECT_TRUE(refused(kDir)) << "a station configuration";
}

TEST(WindRoseSeries, MissingFilesGiveAnEmptyRose) {
    Project p;
    // The fixture writes files for 2024 only. A valid channel without files is a success with zero
    // pairs, unlike the refused channels above.
    const auto series =
        BuildWindRoseSeries(p.pd, kDir, dayNumberOf(2023, 5, 1, 0), dayNumberOf(2023, 5, 2, 0), 10, false);
    ASSERT_TRUE(series);
    EXPECT_EQ(series.value().count(), 0u);
}

struct FootCase {
    const char* name;
    double end;
    // Calm intervals out of all pairs; the footnote's percentage is their quotient.
    size_t calm, count;
    QString expected;
};
void PrintTo(const FootCase& row, std::ostream* os) {
    *os << row.name;
}

class WindRoseFootnotes : public ::testing::TestWithParam<FootCase> {};

TEST_P(WindRoseFootnotes, PeriodAndCalmShare) {
    const QLocale de(QLocale::German, QLocale::Germany);
    EXPECT_EQ(WindRoseFootnote(kStart, GetParam().end, GetParam().calm, GetParam().count, de),
              GetParam().expected);
}

// One of three gives 33,3 with one decimal. A count of zero must give "keine Werte", since there
// is no share to divide. When both ends fall on midnight the times are dropped, and the end date
// is shown as it is, 08.01.2024.
INSTANTIATE_TEST_SUITE_P(
    Shares, WindRoseFootnotes,
    ::testing::Values(FootCase{"half", kEnd, 1, 2, "01.01.2024 00:00 - 01.01.2024 00:30, Windstille 50,0 %"},
                      FootCase{"third", kEnd, 1, 3, "01.01.2024 00:00 - 01.01.2024 00:30, Windstille 33,3 %"},
                      FootCase{"none", kEnd, 0, 0, "01.01.2024 00:00 - 01.01.2024 00:30, keine Werte"},
                      FootCase{"whole_days", kStart + 7, 0, 4, "01.01.2024 - 08.01.2024, Windstille 0,0 %"}),
    [](const auto& info) { return std::string(info.param.name); });

// 40000 lies beyond 32767, the largest signed 16-bit index, so a narrow counter would lose or
// misplace items.
TEST(WindRoseSeries, FillTakesMoreItemsThanASixteenBitIndex) {
    WindRoseSeries s;
    s.headLine = "Rose";
    for (int i = 0; i < 40000; ++i) {
        s.speed.push_back(i % 10 == 0 ? 0.1 : 3);
        s.direction.push_back(i % 360 + 0.5);
    }
    // Set by hand because the lists are filled directly: every tenth of the 40000 speeds is 0.1,
    // which makes 4000.
    s.calm = 4000;
    DiagData data;
    PolarSys rose(data);
    FillWindRose(rose, s, kStart, kEnd);
    EXPECT_EQ(rose.DiagTyp(), 1);
    EXPECT_EQ(rose.HeadLine(), "Rose");
    // Stops the test here if items are lost, before the high indexes below are read.
    ASSERT_EQ(rose.mListCount(), 40000);
    ASSERT_EQ(rose.mSpeed().size(), 40000u);
    ASSERT_EQ(rose.mDirection().size(), 40000u);
    // Both halves hold the directions in radians, as AddItem stores them.
    EXPECT_NEAR(rose.mDirection()[100], (100 % 360 + 0.5) * PolarSys::kDegToRad, 1e-15);
    // 39999 % 360 is 39, so this item holds 39.5 degrees; item 100 holds 100.5, one on each side
    // of the 16-bit limit.
    EXPECT_NEAR(rose.mDirection()[39999], (39999 % 360 + 0.5) * PolarSys::kDegToRad, 1e-15);
    EXPECT_EQ(rose.mSpeed()[39990], 0.1);
}

}  // namespace
}  // namespace lumivex
