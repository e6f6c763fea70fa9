// The one diagram load over a channel source (LoadDiagram), for both kinds
// of source: a load that builds nothing, and one of a configuration without
// channels, do what the source's conventions name; a built load clears KS
// and applies what BuildDiagram gives.

#include <gtest/gtest.h>

#include <optional>
#include <utility>
#include <vector>

#include "../support/fake_channel_source.h"
#include "config/program_data.h"
#include "data/series_builders.h"
#include "data/source_kinds.h"
#include "diagram/polar_sys.h"
#include "series/series_appliers.h"
#include "util/diag_data.h"

namespace lumivex {
namespace {

using testing::FakeChannelSource;

const double kStart = static_cast<double>(dayNumberOf(2024, 3, 15)) + 600 * kOneMinute;
const Period kPeriod{kStart, kStart + 60 * kOneMinute};
const QString kKept = QStringLiteral("vorher");
const QString kStationName = QStringLiteral("Station Süd");

// The window's settings; the limit presets it was handed.
class Window : public DiagramSettingsSource {
public:
    std::vector<std::pair<double, double>> limitTexts;
    QString selectedIntervalText() const override { return QStringLiteral("10 Minuten"); }
    bool autoScaleSelected() const override { return true; }
    bool meanLineChecked() const override { return true; }
    ValueRange manualRange() const override { return {0, 100}; }
    void setLimitTexts(double l1, double l2) override { limitTexts.push_back({l1, l2}); }
};

// Counts how often the component was hidden.
class HideCountingHost : public PolarSysHost {
public:
    int hides = 0;
    bool visible = true;
    DrawingSurface* Picture() override { return nullptr; }
    void RequestRepaint() override {}
    void PictureChanged() override {}
    void SetBackgroundColor(int) override {}
    void PropertyChanged(const char*) override {}
    bool IsEnabled() const override { return true; }
    void SetEnabled(bool) override {}
    bool IsVisible() const override { return visible; }
    void SetVisible(bool v) override {
        hides += !v;
        visible = v;
    }
};

ChannelConventions conventionsOf(bool station) {
    if (!station) return ProjectConventions();
    ChannelConventions c = StationConventions();
    c.headLineWithoutChannel = kStationName;
    return c;
}

// Channel 1 with a value a minute over the period and beyond it, as the
// kind's files hold them; limit presets 50 and 40 for a project's.
void addChannel(FakeChannelSource& source, bool station) {
    ChannelInfo info;
    info.chan = 1;
    info.name = QStringLiteral("Staub");
    info.unit = QStringLiteral("ug/m3");
    info.headLine = station ? kStationName : QStringLiteral("Nordhafen - Staub [ug/m3]");
    info.headLine2Lead = QStringLiteral("Kai 3");
    if (!station) {
        info.limits = LimitValues{50, 40};
        info.hasDirections = true;
        source.addChannel(info, kStart, std::vector<double>(120, 2.0));
        return;
    }
    std::vector<StampedValue> records;
    for (int m = -20; m <= 80; ++m) records.push_back({kStart + m * kOneMinute, 2.0, true});
    source.addRecords(info, std::move(records));
}

// What a load leaves in KS: its three columns as they were, no column, or
// what BuildDiagram gives for the request.
enum class Outcome { Kept, Cleared, Built };

struct LoadCase {
    const char* name;
    bool station;
    bool withChannels;  // the source has channel 1 (else none at all)
    bool withWindow;
    bool givenSettings;
    int32_t chan;
    // Expected: the table, the headline after the load, KS hidden during
    // the load, the limit presets handed to the window.
    Outcome outcome;
    QString headLine;
    bool hidden;
    size_t limitTexts;
};
void PrintTo(const LoadCase& row, std::ostream* os) {
    *os << row.name;
}

class DiagramLoad : public ::testing::TestWithParam<LoadCase> {};

TEST_P(DiagramLoad, FollowsTheSourcesConventions) {
    const LoadCase& c = GetParam();
    FakeChannelSource source(conventionsOf(c.station));
    if (c.withChannels) addChannel(source, c.station);
    DiagData data;
    HideCountingHost host;
    PolarSys KS(data, &host);
    data.resize(3);
    for (size_t i = 0; i < 3; ++i) data.at(1, i) = 5.0;
    KS.SetArray(3);
    KS.setHeadLine(kKept);
    Window window;
    ProgramData pd;
    SeriesEnv env{pd, KS, c.withWindow ? &window : nullptr};
    std::optional<DisplaySettings> given;
    if (c.givenSettings) given = DisplaySettings{.intervalText = QStringLiteral("1 Stunde")};
    const ChannelRequest request{c.chan, kPeriod, 10, false};

    const DiagramSeries r = LoadDiagram(env, source, request, given);

    EXPECT_EQ(KS.HeadLine(), c.headLine);
    EXPECT_EQ(host.hides, c.hidden ? 1 : 0);
    EXPECT_TRUE(KS.Visible());
    EXPECT_EQ(window.limitTexts.size(), c.limitTexts);
    switch (c.outcome) {
        case Outcome::Kept:
            EXPECT_EQ(KS.mDataCount(), 3);
            ASSERT_EQ(data.columns(), 3u);
            EXPECT_EQ(data.at(1, 2), 5.0);
            break;
        case Outcome::Cleared:
            // Clear leaves the table's one zero column.
            EXPECT_EQ(KS.mDataCount(), 0);
            ASSERT_EQ(data.columns(), 1u);
            EXPECT_EQ(data.at(1, 0), 0.0);
            break;
        case Outcome::Built: {
            DiagData built;
            const DiagramSeries expected =
                BuildDiagram(source, request, given.value_or(WindowDisplaySettings(window)), built);
            if (c.withChannels && c.chan == 1) EXPECT_GT(expected.columns, 0) << "the fixture's values";
            EXPECT_EQ(r.columns, expected.columns);
            EXPECT_EQ(KS.mDataCount(), expected.tableFilled ? expected.columns : 0);
            ASSERT_EQ(data.columns(), built.columns());
            for (size_t i = 0; i < built.columns(); ++i) EXPECT_EQ(data.at(1, i), built.at(1, i)) << i;
            if (expected.axis) EXPECT_EQ(KS.XLow(), expected.axis->start);
            break;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, DiagramLoad,
    ::testing::Values(
        // The window's load of a channel with values: both clear and build.
        LoadCase{"project_window_load", false, true, true, false, 1, Outcome::Built,
                 QStringLiteral("Nordhafen - Staub [ug/m3]"), true, 1},
        LoadCase{"station_window_load", true, true, true, false, 1, Outcome::Built, kStationName, true, 0},
        // No settings at all: a project's diagram stays, a station's shows
        // its headline alone.
        LoadCase{"project_without_settings", false, true, false, false, 1, Outcome::Kept, kKept, true, 0},
        LoadCase{"station_without_settings", true, true, false, false, 1, Outcome::Cleared, kStationName,
                 true, 0},
        // The window's load of a channel the source does not know.
        LoadCase{"project_unknown_channel", false, true, true, false, 7, Outcome::Kept, kKept, true, 0},
        LoadCase{"station_unknown_channel", true, true, true, false, 7, Outcome::Cleared, kStationName, true,
                 0},
        // Given settings build even an unknown channel's display part.
        LoadCase{"project_given_settings_unknown_channel", false, true, false, true, 7, Outcome::Built, kKept,
                 true, 0},
        // A configuration without channels: a project's load goes on (and
        // builds nothing), a station's does not even hide the diagram.
        LoadCase{"project_without_channels", false, false, true, false, 1, Outcome::Kept, kKept, true, 0},
        LoadCase{"station_without_channels", true, false, true, false, 1, Outcome::Kept, kKept, false, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The thin forms load as LoadDiagram does over their kind of source: the
// station's without a window still clears and shows the headline alone.
TEST(DiagramLoadForms, StationWithoutWindowShowsTheHeadlineAlone) {
    ProgramData pd;
    pd.ConfType = 2;
    pd.HeadText = kStationName;
    pd.ChanCount = 1;
    pd.ChanNo[1] = 1;
    DiagData data;
    PolarSys KS(data);
    data.resize(3);
    KS.SetArray(3);
    KS.setHeadLine(kKept);
    SeriesEnv env{pd, KS, nullptr};
    LoadStationDiagram(env, kPeriod.start, kPeriod.end, 0, 10);
    EXPECT_EQ(KS.HeadLine(), kStationName);
    EXPECT_EQ(KS.mDataCount(), 0);
    EXPECT_TRUE(KS.Visible());
}

}  // namespace
}  // namespace lumivex
