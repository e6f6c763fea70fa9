// The diagram builders by value: what BuildDiagram, BuildChanDiagram and
// BuildStationDiagram return for the display settings they are given,
// without a diagram component; and that ApplyDiagramSeries puts exactly that
// on KS.
#include <gtest/gtest.h>
#include <QTemporaryDir>

#include <algorithm>
#include <optional>
#include <ostream>
#include <vector>

#include "config/program_data.h"
#include "data/channel_file.h"
#include "data/data_values.h"
#include "data/series_builders.h"
#include "data/source_kinds.h"
#include "diagram/polar_sys.h"
#include "series/series_appliers.h"
#include "support/chn_fixture.h"
#include "support/fake_channel_source.h"
#include "util/day_number.h"
#include "util/diag_data.h"

namespace lumivex {
namespace {

// Both ends of a range carry this number when the diagram is to find its range itself. It is
// compared for equality, so it has to be exactly what the builders return.
constexpr double kAuto = 100000005.0;

// The first n hours of 15 March 2024.
Period hours(int n) {
    const double start = static_cast<double>(dayNumberOf(2024, 3, 15));
    return {start, start + n / 24.0};
}

// A project whose channel 1 (mean, limits 10 and 20) holds `valued` minutes
// of value 3 from 15 March 2024 00:00, every other minute missing.
class ChanBuild : public ::testing::Test {
protected:
    // DataFolder is relative to ConfFolder and ends in a backslash, while writeValued creates the
    // file under a Daten folder with plain slashes. A read succeeds only if the two spellings lead
    // to the same place. Channels start at entry 1 of IniChan, hence two entries for one channel.
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        pd.ConfType = 1;
        pd.ConfFolder = m_dir.path() + QStringLiteral("/");
        pd.DataFolder = QStringLiteral("Daten\\");
        pd.HeadText = QStringLiteral("Nordhafen");
        pd.HeadText2 = QStringLiteral("Kai 3");
        pd.IniChan.resize(2);
        pd.ChanCount = 1;
        ChanDef& c = pd.IniChan[1];
        c.Name = QStringLiteral("Temperatur");
        c.Unit = QStringLiteral("°C");
        c.ShortName = QStringLiteral("T");
        c.AggMode = 1;
        c.Limit1 = 10;
        c.Limit2 = 20;
    }

    // The file runs to the end of 16 March, so the requested hours lie inside it and a missing
    // minute is a stored 0.0, not the end of the file. With valued = 90 the minutes 00:00 to 01:29
    // hold 3.
    void writeValued(int valued) {
        const qint64 first = 74 * 1440;  // 15 March of a leap year
        const QString path = m_dir.path() + QStringLiteral("/Daten/Kanal01_2024.chn");
        ASSERT_TRUE(testing::writeChnWith(
            path, 76 * 1440, [&](qint64 m) { return m >= first && m < first + valued ? 3.0 : 0.0; }));
    }

    QTemporaryDir m_dir;
    ProgramData pd;
    DiagData table;
};

// The same channel held in memory, for what is computed from its minutes:
// `valued` minutes of value 3 from 15 March 2024 00:00, every other minute
// of the two days missing.
class ChanValues : public ::testing::Test {
protected:
    static ChannelInfo temperature() {
        ChannelInfo i;
        i.chan = 1;
        i.name = QStringLiteral("Temperatur");
        i.unit = QStringLiteral("°C");
        i.mode = kAggMean;
        i.limits = LimitValues{10, 20};
        i.hasDirections = true;
        i.headLine = QStringLiteral("Nordhafen - Temperatur [°C]");
        i.headLine2Lead = QStringLiteral("Kai 3");
        return i;
    }

    void holdValued(int valued) {
        std::vector<double> minutes(2 * 1440, 0.0);
        std::fill_n(minutes.begin(), valued, 3.0);
        source.addChannel(temperature(), hours(0).start, minutes);
    }

    DiagramSeries build(Period period, const DisplaySettings& settings, DiagData& into) const {
        return BuildDiagram(source, ChannelRequest{1, period, 60, false}, settings, into);
    }

    testing::FakeChannelSource source{ProjectConventions()};
    DiagData table;
};

struct RangeCase {
    const char* name;
    int valuedMinutes;  // of the first hours, interval 60: one interval per started hour
    DisplaySettings settings;
    ValueRange want;
};

void PrintTo(const RangeCase& c, std::ostream* os) {
    *os << c.name;
}

// The window's case: no limits are given, so the channel's own come back as presets, and a sparse
// series narrows the automatic range. The manual range -1..4 differs from the narrowed -5..5, so a
// result shows which rule decided.
DisplaySettings windowSettings(bool autoScale) {
    return DisplaySettings{.intervalText = QStringLiteral("1 Stunde"),
                           .autoScale = autoScale,
                           .manualRange = {-1, 4},
                           .narrowWhenSparse = true};
}

// The case of settings handed in complete: givenLimits is set, which keeps the channel's presets
// out of the result, and narrowWhenSparse is left at its default, under which an automatic range
// stays automatic even without a value.
DisplaySettings givenSettings(bool autoScale) {
    return DisplaySettings{.intervalText = QStringLiteral("1 Stunde"),
                           .autoScale = autoScale,
                           .manualRange = {2, 8},
                           .givenLimits = LimitValues{},
                           .showLimits = false};
}

class ChanRange : public ChanValues, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(ChanRange, DecidesTheRangeFromTheScaleOptionAndTheCount) {
    const RangeCase& c = GetParam();
    holdValued(c.valuedMinutes);
    const DiagramSeries r = build(hours(4), c.settings, table);
    ASSERT_TRUE(r.range.has_value());
    EXPECT_EQ(r.range->low, c.want.low);
    EXPECT_EQ(r.range->high, c.want.high);
    // Rounds up to started hours: 0 minutes give 0, 30 give (30 + 59) / 60 = 1 and 90 give 149 /
    // 60 = 2. This count of intervals with a value, not the count of minutes, decides whether a
    // series is sparse.
    EXPECT_EQ(r.valued, (c.valuedMinutes + 59) / 60);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ChanRange,
    ::testing::Values(
        RangeCase{"window_automatic_one_value_narrows", 30, windowSettings(true), {-5, 5}},
        RangeCase{"window_automatic_no_value_narrows", 0, windowSettings(true), {-5, 5}},
        RangeCase{"window_automatic_two_values_stays_automatic", 90, windowSettings(true), {kAuto, kAuto}},
        RangeCase{"window_manual_keeps_its_range_when_sparse", 30, windowSettings(false), {-1, 4}},
        RangeCase{"given_automatic_never_narrows", 0, givenSettings(true), {kAuto, kAuto}},
        RangeCase{"given_manual", 30, givenSettings(false), {2, 8}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ChanValues, LimitsArePresetsForTheWindowOrGivenLines) {
    holdValued(240);
    struct Row {
        const char* name;
        std::optional<LimitValues> given;
        bool showLimits;
        std::optional<LimitValues> wantPresets, wantLines;
    };
    // Given limits pass through a check: 1e9 is out of range and becomes NoValue, and 0 becomes
    // 1e-300, which keeps a line at zero apart from the plain 0 that hidden lines get. Each row
    // expects either presets or lines, not both, so a result that fills the wrong one of the two
    // fails.
    const Row rows[] = {
        {"window_gets_the_channels_presets", std::nullopt, false, LimitValues{10, 20}, std::nullopt},
        {"given_lines_are_checked", LimitValues{50, 1e9}, true, std::nullopt, LimitValues{50, NoValue}},
        {"given_zero_is_a_measured_zero", LimitValues{0, -7}, true, std::nullopt, LimitValues{1e-300, -7}},
        {"hidden_lines_are_zero", LimitValues{50, 60}, false, std::nullopt, LimitValues{0, 0}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        DisplaySettings s = windowSettings(true);
        s.givenLimits = row.given;
        s.showLimits = row.showLimits;
        const DiagramSeries r = build(hours(4), s, table);
        ASSERT_EQ(r.channelLimits.has_value(), row.wantPresets.has_value());
        if (row.wantPresets) {
            EXPECT_EQ(r.channelLimits->limit1, row.wantPresets->limit1);
            EXPECT_EQ(r.channelLimits->limit2, row.wantPresets->limit2);
        }
        ASSERT_EQ(r.limitLines.has_value(), row.wantLines.has_value());
        if (row.wantLines) {
            EXPECT_EQ(r.limitLines->limit1, row.wantLines->limit1);
            EXPECT_EQ(r.limitLines->limit2, row.wantLines->limit2);
        }
    }
}

TEST_F(ChanBuild, ResultDescribesTheTableItFilled) {
    // Values in the first 90 minutes, then a gap to the end of four hours.
    writeValued(90);
    DisplaySettings s = windowSettings(true);
    s.showMean = true;
    const DiagramSeries r = BuildChanDiagram(pd, 1, hours(4), 60, false, s, table);
    EXPECT_TRUE(r.channelKnown);
    EXPECT_EQ(r.headLine.value_or(QString()), QStringLiteral("Nordhafen - Temperatur [°C]"));
    EXPECT_EQ(r.headLine2, QStringLiteral("Kai 3 - 1 Stunde Mittelwert"));
    EXPECT_EQ(r.intervalText, QStringLiteral("1 Stunde"));
    EXPECT_EQ(r.unit, QStringLiteral("°C"));
    EXPECT_TRUE(r.hasDirections);
    EXPECT_EQ(r.yMinLow, 0.005);
    ASSERT_TRUE(r.axis.has_value());
    EXPECT_EQ(r.axis->start, hours(4).start);
    EXPECT_EQ(r.axis->end, hours(4).end);
    EXPECT_EQ(r.showMean, std::optional<bool>(true));
    ASSERT_TRUE(r.tableFilled);
    EXPECT_EQ(r.valued, 2);
    // Two value columns and one gap column for the two hours without.
    ASSERT_EQ(r.columns, 3);
    EXPECT_EQ(table.columns(), 3u);
    EXPECT_EQ(table.at(1, 0), 3.0);
    // The second hour holds 30 valued and 30 missing minutes and its mean is still 3: missing
    // minutes are left out, not averaged in as 0, which would give 1.5. The two empty hours after
    // it share a single gap column.
    EXPECT_EQ(table.at(1, 1), 3.0);
    EXPECT_EQ(table.at(1, 2), NoValue);
}

TEST_F(ChanBuild, MissingFileAndUnknownChannel) {
    // No file: the table is reset to its one empty column and not filled.
    table.resize(50);
    const DiagramSeries missing = BuildChanDiagram(pd, 1, hours(4), 60, false, windowSettings(true), table);
    EXPECT_TRUE(missing.channelKnown);
    EXPECT_FALSE(missing.tableFilled);
    EXPECT_EQ(missing.valued, 0);
    EXPECT_EQ(table.columns(), 1u);
    ASSERT_TRUE(missing.range.has_value());
    EXPECT_EQ(missing.range->low, -5) << "the window narrows an empty diagram";

    // Channel 7 lies beyond ChanCount, which is 1. The axis comes from the requested period and
    // the lines from the given settings, so both are returned without a channel definition. The
    // empty optional for the head line says that there is nothing to replace the old one with.
    const DiagramSeries unknown = BuildChanDiagram(pd, 7, hours(4), 60, false, givenSettings(true), table);
    EXPECT_FALSE(unknown.channelKnown);
    EXPECT_FALSE(unknown.headLine.has_value()) << "the head lines stay as they were";
    EXPECT_FALSE(unknown.tableFilled);
    EXPECT_TRUE(unknown.axis.has_value());
    EXPECT_TRUE(unknown.limitLines.has_value());
}

TEST_F(ChanValues, ApplyPutsTheResultOnTheComponent) {
    holdValued(90);
    PolarSys KS(table);
    KS.Clear();
    DisplaySettings s = givenSettings(false);
    s.givenLimits = LimitValues{12, 14};
    s.showLimits = true;
    // The series is built into the component's own table, so applying it has only titles, ranges,
    // lines and the column count left to carry over. Built into another table, the count would not
    // describe the columns the component draws.
    const DiagramSeries r = build(hours(4), s, KS.diagData());
    ApplyDiagramSeries(KS, r);
    EXPECT_EQ(KS.HeadLine(), *r.headLine);
    EXPECT_EQ(KS.HeadLine2(), r.headLine2);
    EXPECT_EQ(KS.Einheit(), r.unit);
    EXPECT_EQ(KS.Y1Low(), 2);
    EXPECT_EQ(KS.Y1High(), 8);
    EXPECT_EQ(KS.Hilfslinie1(), 12);
    EXPECT_EQ(KS.Hilfslinie2(), 14);
    EXPECT_EQ(KS.XLow(), r.axis->start);
    EXPECT_EQ(KS.XHigh(), r.axis->end);
    EXPECT_EQ(KS.Y1MinLow(), 0.005);
    EXPECT_EQ(KS.mDataCount(), r.columns);
}

TEST_F(ChanBuild, ChannelFileIsResolvedOnceIgnoringCase) {
    const QString path = m_dir.path() + QStringLiteral("/daten/KANAL01_2024.CHN");
    // Folder and file name differ in case from the configured Daten\Kanal01_2024.chn. In the
    // result, path keeps the configured spelling and localPath names the file found on disk. The
    // length is 1024 bytes plus 8 for each of the 100 minutes, 1824 in all.
    ASSERT_TRUE(testing::writeChn(path, 100, {{5, 2.5}}));
    const ChannelFileRef f = ResolveChannelFile(pd, 1, 2024);
    EXPECT_TRUE(f.exists());
    EXPECT_EQ(f.year, 2024);
    EXPECT_EQ(f.length, 1024 + 8 * 100);
    EXPECT_EQ(f.localPath, path);
    EXPECT_EQ(f.path, pd.ConfFolder + QStringLiteral("Daten\\Kanal01_2024.chn"));
    double v[2] = {-1, -1};
    // Minute 5 lies 8 * 5 bytes after the first value. Both cells start at -1, so the 0.0 for
    // minute 6 proves that the second value was read as well.
    ASSERT_TRUE(ReadMinutes(f, kFirstValuePlace + 8 * 5, v, 2));
    EXPECT_EQ(v[0], 2.5);
    EXPECT_EQ(v[1], 0.0);

    const ChannelFileRef none = ResolveChannelFile(pd, 1, 2023);
    EXPECT_FALSE(none.exists());
    EXPECT_EQ(none.length, -1);
}

TEST(StationBuild, UnknownChannelKeepsTheHeadLineAndSparseNarrowsAlways) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ProgramData pd;
    pd.ConfType = 2;
    pd.ConfFolder = dir.path() + QStringLiteral("/");
    pd.HeadText = QStringLiteral("Station Süd");
    pd.ChanCount = 1;
    // ChanNo is filled from position 1 and holds the channel's index plus 1, while Channels is
    // indexed from 0. The builder below takes the index, so the first channel is 0 there.
    pd.ChanNo[1] = 1;
    pd.StationConf.Channels[0].Active = 1;
    pd.StationConf.Channels[0].Name = QStringLiteral("Wind");
    pd.StationConf.Channels[0].Unit = QStringLiteral("m/s");
    DiagData table;
    const double day = static_cast<double>(dayNumberOf(2024, 3, 15));

    // No channel is set up at index 34. The station builder still returns its head line here,
    // which the project builder does not do for an unknown channel, but it gives no range.
    const DiagramSeries unknown =
        BuildStationDiagram(pd, 34, {day, day + 1}, 60, windowSettings(true), table);
    EXPECT_FALSE(unknown.channelKnown);
    EXPECT_EQ(unknown.headLine.value_or(QString()), QStringLiteral("Station Süd"));
    EXPECT_FALSE(unknown.range.has_value());

    // No daily files: no point, and -5..5 also under the manual scale.
    const DiagramSeries empty = BuildStationDiagram(pd, 0, {day, day + 1}, 60, windowSettings(false), table);
    EXPECT_TRUE(empty.channelKnown);
    EXPECT_EQ(empty.headLine2, QStringLiteral("Wind [m/s] - 1 Stunde Mittelwert"));
    // A station series without records has no column at all, where a project file without values
    // still gives one gap column. The manual range -1..4 gives way to -5..5 here, although the
    // project builder keeps a manual range when the series is sparse.
    EXPECT_EQ(empty.columns, 0);
    ASSERT_TRUE(empty.range.has_value());
    EXPECT_EQ(empty.range->low, -5);
    EXPECT_EQ(empty.range->high, 5);
    EXPECT_FALSE(empty.showMean.has_value()) << "the station diagram keeps the mean switch";
}

}  // namespace
}  // namespace lumivex
