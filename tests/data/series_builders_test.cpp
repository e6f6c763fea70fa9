/*
 * Writes small measurement files, runs the loaders on them and checks what reaches the diagram
 * component or a value list. Project files hold one value per minute of a year, so the position
 * gives the time and a stored 0 means no value; station files hold stamped records, in which 0 is
 * a value. A diagram load takes its settings from a recording window or from its arguments, fills
 * the table shared with the component and leaves the component visible. The files have to be
 * written before the load that is to read them.
 */
#include "data/series_builders.h"
#include "series/series_appliers.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

#include <chrono>
#include <cstring>
#include <functional>
#include <vector>

#include "config/program_data.h"
#include "data/data_values.h"
#include "data/value_list.h"
#include "diagram/polar_sys.h"
#include "support/chn_fixture.h"
#include "util/day_number.h"
#include "util/diag_data.h"

namespace lumivex {
namespace {

constexpr double kMinute = 1.0 / 1440.0;

// The main window's settings, recorded.
class RecordingWindow : public DiagramSettingsSource {
public:
    explicit RecordingWindow(const PolarSys& ks) : m_ks(ks) {}
    QString intervalText = QStringLiteral("10 Minuten");
    bool autoScale = true;
    bool meanLine = true;
    ValueRange manual{0, 100};
    std::vector<std::pair<double, double>> limitTexts;
    bool hiddenWhileAsked = true;  // KS was hidden whenever the builder asked

    QString selectedIntervalText() const override { return note(), intervalText; }
    bool autoScaleSelected() const override { return note(), autoScale; }
    bool meanLineChecked() const override { return note(), meanLine; }
    ValueRange manualRange() const override { return note(), manual; }
    void setLimitTexts(double l1, double l2) override {
        note();
        limitTexts.push_back({l1, l2});
    }

private:
    // Looks at the component at the moment of the question, because after the load it is visible
    // again and the order can no longer be seen. The flag is never set back to true, so one
    // question asked too early is enough to fail. The getters are const, hence the cast; the
    // fixture's recorder is not a const object, so the write is allowed.
    void note() const {
        if (m_ks.Visible()) const_cast<RecordingWindow*>(this)->hiddenWhileAsked = false;
    }
    const PolarSys& m_ks;
};

struct Column {
    double minutes;  // after the period start
    double y1;
};

// A folder of its own and the builders' environment: the program data, the
// component over its own data, and the window recording what is asked.
class SeriesFixture : public ::testing::Test {
protected:
    QTemporaryDir m_dir;
    ProgramData pd;
    DiagData data;
    // The order of these members matters: KS is built over data, window refers to KS, and env
    // takes pd, KS and the address of window. Each has to be declared after what it uses.
    PolarSys KS{data};
    RecordingWindow window{KS};
    SeriesEnv env{pd, KS, &window};
};

// A project with channels 1 (mean), 2 (sum), 3 (mode 2), 4 (speed) and
// 8 (wind direction weighted by 4) in a data folder relative to the ini.
class ProjectSeries : public SeriesFixture {
protected:
    // Channels 5 to 7 lie within ChanCount but keep empty definitions, and entry 0 is unused.
    // HeadText2 contains " - " itself, the same text that joins the parts of the second head line,
    // so it has to come through whole.
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        pd.ConfType = 1;
        pd.ConfFolder = m_dir.path() + QStringLiteral("/");
        pd.DataFolder = QStringLiteral("Daten\\");
        pd.HeadText = QStringLiteral("Nordhafen");
        pd.HeadText2 = QStringLiteral("Kai 3 - 17");
        pd.IniChan.resize(9);
        pd.ChanCount = 8;
        auto set = [&](int n, const char* name, const char* unit, int mode) {
            ChanDef& c = pd.IniChan[n];
            c.Name = QString::fromUtf8(name);
            c.Unit = QString::fromUtf8(unit);
            c.ShortName = c.Name.left(4);
            c.AggMode = mode;
        };
        set(1, "Temperatur", "°C", 1);
        set(2, "Niederschlag", "mm", 0);
        set(3, "Zustand", "-", 2);
        set(4, "Windgeschwindigkeit", "m/s", 1);
        set(8, "Windrichtung", "Grad", 36);
        pd.IniChan[8].SpeedChan = 4;
        pd.IniChan[8].DirIn = QStringLiteral("Seeseite");
        pd.IniChan[8].DirOut = QStringLiteral("Landseite");
        pd.IniChan[1].Limit1 = 10;
        pd.IniChan[1].Limit2 = 20;
    }

    // Writes channel `chan`'s file of `year` with value(minute of the year)
    // up to the end of 16 March (or the whole year).
    void writeChannel(int chan, int year, const std::function<double(qint64)>& value,
                      bool wholeYear = false) {
        // In a leap year 76 days reach to the end of 16 March; in 2023 they would reach one day
        // further. Tests around New Year ask for the whole year instead. The file name pads the
        // channel to two digits, as in Kanal01_2024.chn.
        const qint64 minutes = wholeYear ? daysInYear(year) * 1440LL : 76LL * 1440;
        const QString path =
            m_dir.path() +
            QStringLiteral("/Daten/Kanal%1_%2.chn").arg(chan, 2, 10, QLatin1Char('0')).arg(year);
        ASSERT_TRUE(testing::writeChnWith(path, minutes, value));
    }

    // 15 March 2024 00:00 plus minutes, and the minute of the year of it.
    static double at(double minutes) {
        return static_cast<double>(dayNumberOf(2024, 3, 15)) + minutes * kMinute;
    }
    // Subtracts the 74 days before 15 March of a leap year. Earlier minutes come out negative, and
    // a value function is called for these too, since the file starts on 1 January.
    static qint64 minuteOfMarch15(qint64 minuteOfYear) { return minuteOfYear - 74 * 1440; }

    // The empty settings make the builder ask the recording window, so a test changes window
    // before this call to change the outcome.
    void load(int chan, double fromMinutes, double toMinutes, int interval) {
        intervalTextOut =
            LoadChanDiagram(env, ChanDiagramArgs{chan, at(fromMinutes), at(toMinutes), interval, {}})
                .intervalText;
    }

    std::vector<Column> columns() const {
        std::vector<Column> out;
        for (int i = 0; i < KS.mDataCount(); ++i)
            out.push_back({(data.at(0, i) - at(0)) * 1440.0, data.at(1, i)});
        return out;
    }

    // Times are fractions of a day, so they are compared within a millionth of a minute, and
    // values relative to their size once that exceeds 1. The sizes are asserted first because the
    // loop indexes both lists. Row 2 belongs to a second channel and has to be NoValue throughout
    // for a diagram of one.
    void expectColumns(const std::vector<Column>& expected) const {
        const std::vector<Column> got = columns();
        ASSERT_EQ(got.size(), expected.size());
        EXPECT_EQ(data.columns(), expected.size()) << "table shrunk to the count";
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_NEAR(got[i].minutes, expected[i].minutes, 1e-6) << "column " << i;
            EXPECT_NEAR(got[i].y1, expected[i].y1, 1e-9 * std::max(1.0, std::fabs(expected[i].y1)))
                << "column " << i;
            EXPECT_EQ(data.at(2, i), NoValue) << "column " << i;
        }
    }

    QString intervalTextOut;
};

std::vector<Column> every(int count, int step, double y1) {
    std::vector<Column> out;
    for (int i = 0; i < count; ++i) out.push_back({static_cast<double>(i * step), y1});
    return out;
}

struct EqualValuesCase {
    const char* name;
    int chan;
    int interval;
    std::vector<Column> expected;
};
void PrintTo(const EqualValuesCase& row, std::ostream* os) {
    *os << row.name;
}

class ProjectSeriesEqualValues : public ProjectSeries,
                                 public ::testing::WithParamInterface<EqualValuesCase> {};

TEST_P(ProjectSeriesEqualValues, GiveOneColumnPerInterval) {
    const EqualValuesCase& r = GetParam();
    // Each row of the table gets the same three files and picks its aggregation by channel number
    // alone. The day's 1440 minutes make 144 columns at interval 10; ten minutes of 2 add up to
    // 20, an hour to 120.
    writeChannel(1, 2024, [](qint64) { return 2.0; });
    writeChannel(2, 2024, [](qint64) { return 2.0; });
    writeChannel(3, 2024, [](qint64) { return 2.0; });
    load(r.chan, 0, 1440, r.interval);
    expectColumns(r.expected);
    // Fewer than two values under the automatic scale: the range -5..5.
    EXPECT_EQ(KS.Y1Low(), r.expected.size() < 2 ? -5.0 : kAutoYRange);
    EXPECT_TRUE(KS.Visible());
}

INSTANTIATE_TEST_SUITE_P(Intervals, ProjectSeriesEqualValues,
                         ::testing::Values(EqualValuesCase{"mean_interval_10", 1, 10, every(144, 10, 2.0)},
                                           EqualValuesCase{"sum_interval_10", 2, 10, every(144, 10, 20.0)},
                                           EqualValuesCase{"sum_interval_60", 2, 60, every(24, 60, 120.0)},
                                           EqualValuesCase{"mode_2_is_zero_everywhere", 3, 15,
                                                           every(96, 15, 0.0)},
                                           EqualValuesCase{"mean_one_day", 1, 1440, every(1, 1440, 2.0)}),
                         [](const auto& info) { return std::string(info.param.name); });

// Under the automatic scale a series of fewer than two values takes the
// range -5..5; from two values on the diagram finds its own range.
struct FallbackCase {
    const char* name;
    double to;
    int columns;
    double low, high;
};
void PrintTo(const FallbackCase& row, std::ostream* os) {
    *os << row.name;
}

class ProjectSeriesFallbackRange : public ProjectSeries,
                                   public ::testing::WithParamInterface<FallbackCase> {};

TEST_P(ProjectSeriesFallbackRange, BelowTwoValues) {
    const FallbackCase& r = GetParam();
    writeChannel(1, 2024, [](qint64) { return 2.0; });
    load(1, 0, r.to, 10);
    EXPECT_EQ(KS.mDataCount(), r.columns);
    EXPECT_EQ(KS.Y1Low(), r.low);
    EXPECT_EQ(KS.Y1High(), r.high);
}

INSTANTIATE_TEST_SUITE_P(Counts, ProjectSeriesFallbackRange,
                         ::testing::Values(FallbackCase{"one_value", 10, 1, -5.0, 5.0},
                                           FallbackCase{"two_values", 20, 2, kAutoYRange, kAutoYRange}),
                         [](const auto& info) { return std::string(info.param.name); });

struct GapRunCase {
    const char* name;
    double from, to;
    std::vector<Column> expected;
};
void PrintTo(const GapRunCase& row, std::ostream* os) {
    *os << row.name;
}

const double kTenMinuteMean = 1.1;  // (2 + 9 x 1) / 10

class ProjectSeriesGapRuns : public ProjectSeries, public ::testing::WithParamInterface<GapRunCase> {};

TEST_P(ProjectSeriesGapRuns, BecomeOneGapColumn) {
    const GapRunCase& r = GetParam();
    // Minutes 0..19 and from 70 on hold values, 20..69 nothing (0) or invalid.
    writeChannel(1, 2024, [](qint64 m) {
        // The two kinds of missing minute meet inside the block 40..49, so the blocks from 20 to
        // 60 join into one gap column only if both kinds count as missing. The next column is then
        // 70, with none in between.
        const qint64 d = minuteOfMarch15(m);
        if (d >= 20 && d < 45) return 0.0;
        if (d >= 45 && d < 70) return 99999900.0;
        return 1.0 + static_cast<double>(d % 10 == 0);
    });
    load(1, r.from, r.to, 10);
    // A gap column carries the start of its first empty block. In the last case the period ends at
    // 25, halfway into the block from 20, and that block still gets its column.
    expectColumns(r.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Gaps, ProjectSeriesGapRuns,
    ::testing::Values(
        GapRunCase{"gap_in_the_middle",
                   0,
                   120,
                   {{0, kTenMinuteMean},
                    {10, kTenMinuteMean},
                    {20, NoValue},
                    {70, kTenMinuteMean},
                    {80, kTenMinuteMean},
                    {90, kTenMinuteMean},
                    {100, kTenMinuteMean},
                    {110, kTenMinuteMean}}},
        GapRunCase{"gap_at_the_start", 20, 90, {{20, NoValue}, {70, kTenMinuteMean}, {80, kTenMinuteMean}}},
        GapRunCase{"gap_at_the_end", 0, 60, {{0, kTenMinuteMean}, {10, kTenMinuteMean}, {20, NoValue}}},
        GapRunCase{"last_block_reaches_past_end",
                   0,
                   25,
                   {{0, kTenMinuteMean}, {10, kTenMinuteMean}, {20, NoValue}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProjectSeries, NoValueAnywhereGivesOneGapColumnAndTheFallbackRange) {
    writeChannel(1, 2024, [](qint64) { return 0.0; });
    load(1, 0, 1440, 10);
    expectColumns({{0, NoValue}});
    // The 144 empty intervals fold into one column. That column does not count as a value, so the
    // automatic scale falls back to -5..5 although the component has something in its table.
    EXPECT_EQ(KS.mDataCount(), 1);
    EXPECT_EQ(KS.Y1Low(), -5);
    EXPECT_EQ(KS.Y1High(), 5);

    // Manual scale keeps the manual range even without values.
    window.autoScale = false;
    window.manual = {3, 30};
    load(1, 0, 1440, 10);
    EXPECT_EQ(KS.Y1Low(), 3);
    EXPECT_EQ(KS.Y1High(), 30);
}

TEST_F(ProjectSeries, MissingFileLeavesTheClearedTableWithTitles) {
    // Stands for the leftovers of a larger load. Without a file the table has to shrink to one
    // empty column and the count go to 0, while titles and range are still set. The remaining cell
    // holds 0.0 and not NoValue, so it is no gap column.
    data.resize(5);
    KS.SetArray(5);
    load(1, 0, 1440, 10);
    EXPECT_EQ(KS.mDataCount(), 0);
    ASSERT_EQ(data.columns(), 1u);
    EXPECT_EQ(data.at(1, 0), 0.0);
    EXPECT_EQ(KS.HeadLine(), QStringLiteral("Nordhafen - Temperatur [°C]"));
    EXPECT_EQ(KS.Y1Low(), -5);
    EXPECT_EQ(KS.Y1High(), 5);
    EXPECT_TRUE(KS.Visible());

    // An interval of no length reads nothing either.
    writeChannel(1, 2024, [](qint64) { return 2.0; });
    load(1, 0, 1440, 0);
    EXPECT_EQ(KS.mDataCount(), 0);
}

TEST_F(ProjectSeries, WindDirectionIsWeightedByTheSpeedChannel) {
    // Every ten minutes hold 45 and 135 five times each, at equal speed, so neither side outweighs
    // the other and the direction is 90.
    writeChannel(8, 2024, [](qint64 m) { return m % 2 ? 135.0 : 45.0; });
    writeChannel(4, 2024, [](qint64) { return 3.5; });
    load(8, 0, 60, 10);
    expectColumns(every(6, 10, 90.0));
    EXPECT_EQ(KS.RichtungRein(), QStringLiteral("Seeseite"));
    EXPECT_EQ(KS.RichtungRaus(), QStringLiteral("Landseite"));

    // Without the speed file every speed is missing.
    QFile::remove(m_dir.path() + QStringLiteral("/Daten/Kanal04_2024.chn"));
    // A missing speed gives no weight, so the directions on disk yield no value by themselves and
    // the hour folds into one gap column. The last check makes sure that looking for the missing
    // file does not create it.
    load(8, 0, 60, 10);
    expectColumns({{0, NoValue}});
    EXPECT_FALSE(QFile::exists(m_dir.path() + QStringLiteral("/Daten/Kanal04_2024.chn")));
}

TEST_F(ProjectSeries, OnlyTheStartYearsFileIsRead) {
    // The value is the hour of the day plus 1, which keeps it off 0. The period runs from noon to
    // noon across New Year. The 2023 file has 12 hours of it, giving 13..24, and no gap column
    // stands for the rest. A 500 would show that the 2024 file had been read.
    writeChannel(
        1, 2023, [](qint64 m) { return static_cast<double>(m / 60 % 24) + 1; }, true);
    writeChannel(
        1, 2024, [](qint64) { return 500.0; }, true);
    const double start = static_cast<double>(dayNumberOf(2023, 12, 31)) + 0.5;
    LoadChanDiagram(env, ChanDiagramArgs{1, start, start + 1, 60, {}});
    ASSERT_EQ(KS.mDataCount(), 12);
    for (int i = 0; i < 12; ++i) {
        EXPECT_NEAR(data.at(0, i), start + i / 24.0, 1e-9);
        EXPECT_EQ(data.at(1, i), 13.0 + i);  // hours 12..23 of the last day
    }
}

// The across-years choice of the window or the command line reaches the
// load through the environment: the following year's file gives the rest.
TEST_F(ProjectSeries, AcrossYearsTheFollowingYearsFileGivesTheRest) {
    writeChannel(
        1, 2023, [](qint64 m) { return static_cast<double>(m / 60 % 24) + 1; }, true);
    writeChannel(
        1, 2024, [](qint64) { return 500.0; }, true);
    const double start = static_cast<double>(dayNumberOf(2023, 12, 31)) + 0.5;
    env.acrossYears = true;
    LoadChanDiagram(env, ChanDiagramArgs{1, start, start + 1, 60, {}});
    ASSERT_EQ(KS.mDataCount(), 24);
    for (int i = 0; i < 24; ++i) {
        EXPECT_NEAR(data.at(0, i), start + i / 24.0, 1e-9);
        EXPECT_EQ(data.at(1, i), i < 12 ? 13.0 + i : 500.0) << i;
    }
}

// A period of no length is read to the file's end. Starting past that end,
// the table bound (the minutes from start to end in intervals, rounded half
// to even) decides: less than half an interval past it still gives the one
// gap column of an interval without values; more gives no table at all.
struct PastTheEndCase {
    const char* name;
    double minutesPastTheEnd;
    int columns;
};
void PrintTo(const PastTheEndCase& row, std::ostream* os) {
    *os << row.name;
}

class ProjectSeriesFileEnd : public ProjectSeries, public ::testing::WithParamInterface<PastTheEndCase> {};

TEST_P(ProjectSeriesFileEnd, ReadFromJustPastIt) {
    const PastTheEndCase& r = GetParam();
    writeChannel(1, 2024, [](qint64) { return 2.0; });  // up to 17 March 00:00
    // Minute 2880 after 15 March 00:00 is the file's end. Starting beyond it makes the bound
    // negative: 2 minutes past give -0.2, rounded to 0; 5 give -0.5, which goes to the even 0; 8
    // give -0.8, rounded to -1, which leaves no table.
    const double from = 2 * 1440 + r.minutesPastTheEnd;
    load(1, from, from, 10);
    ASSERT_EQ(KS.mDataCount(), r.columns);
    if (r.columns > 0) EXPECT_EQ(data.at(1, 0), NoValue);
    EXPECT_EQ(KS.Y1Low(), -5.0);
}

INSTANTIATE_TEST_SUITE_P(Offsets, ProjectSeriesFileEnd,
                         ::testing::Values(PastTheEndCase{"a_fifth_of_an_interval_past_the_end", 2, 1},
                                           PastTheEndCase{"half_an_interval_past_the_end", 5, 1},
                                           PastTheEndCase{"four_fifths_of_an_interval_past_the_end", 8, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// One-minute means are read straight into the table's value row: minutes
// past the file's end are one gap column, whatever a longer load before left
// in the row.
TEST_F(ProjectSeries, OneMinuteMeansPastTheFileEndAreOneGap) {
    writeChannel(1, 2024, [](qint64 m) { return static_cast<double>(minuteOfMarch15(m) + 1); });
    // This load fills 2880 cells of the value row. The next one asks for 7 minutes, of which 3 lie
    // in the file. If the other 4 were not marked as missing, values of this load would show where
    // the gap belongs.
    load(1, 0, 2 * 1440, 1);
    ASSERT_EQ(KS.mDataCount(), 2 * 1440);
    load(1, 2 * 1440 - 3, 2 * 1440 + 4, 1);
    expectColumns({{2877, 2878}, {2878, 2879}, {2879, 2880}, {2880, NoValue}});
}

TEST_F(ProjectSeries, SettingsFromTheMainWindow) {
    writeChannel(1, 2024, [](qint64) { return 2.0; });
    window.meanLine = true;
    load(1, 0, 60, 10);
    EXPECT_EQ(intervalTextOut, QStringLiteral("10 Minuten"));
    EXPECT_EQ(KS.HeadLine(), QStringLiteral("Nordhafen - Temperatur [°C]"));
    EXPECT_EQ(KS.HeadLine2(), QStringLiteral("Kai 3 - 17 - 10 Minuten Mittelwert"));
    EXPECT_EQ(KS.Einheit(), QStringLiteral("°C"));
    EXPECT_EQ(KS.Y1MinLow(), 0.005);
    EXPECT_EQ(KS.XLow(), at(0));
    EXPECT_EQ(KS.XHigh(), at(60));
    EXPECT_TRUE(KS.showMittel());
    // These are the limits of channel 1 from the project. A load adds an entry to the list, so the
    // count has to be checked before the second load below.
    ASSERT_EQ(window.limitTexts.size(), 1u);
    EXPECT_EQ(window.limitTexts[0], std::make_pair(10.0, 20.0));
    // Stays true only if the component was hidden at each question the window got. The next line
    // checks that the load has shown it again.
    EXPECT_TRUE(window.hiddenWhileAsked);
    EXPECT_TRUE(KS.Visible());

    window.autoScale = false;
    window.meanLine = false;
    window.manual = {-1, 4};
    load(1, 0, 60, 10);
    EXPECT_EQ(KS.Y1Low(), -1);
    EXPECT_EQ(KS.Y1High(), 4);
    EXPECT_FALSE(KS.showMittel());
}

struct GivenSettingsCase {
    const char* name;
    bool autoScale, showLimits;
    double limit1, limit2;
    double wantLow, wantHigh, wantLine1, wantLine2;
};
void PrintTo(const GivenSettingsCase& row, std::ostream* os) {
    *os << row.name;
}

class ProjectSeriesGivenSettings : public ProjectSeries,
                                   public ::testing::WithParamInterface<GivenSettingsCase> {};

TEST_P(ProjectSeriesGivenSettings, AsTheBatchPrintPassesThem) {
    const GivenSettingsCase& r = GetParam();
    // No minute has a value, so the series is as sparse as it can be and an automatic range would
    // narrow if the window's rule applied. The environment has a null window, so the interval
    // text, scale, mean switch and limits all have to come from the arguments.
    writeChannel(1, 2024, [](qint64) { return 0.0; });
    SeriesEnv noWindow{pd, KS, nullptr};
    const DisplaySettings given{.intervalText = QStringLiteral("1 Stunde"),
                                .autoScale = r.autoScale,
                                .manualRange = {2, 8},
                                .showMean = true,
                                .givenLimits = LimitValues{r.limit1, r.limit2},
                                .showLimits = r.showLimits};
    LoadChanDiagram(noWindow, ChanDiagramArgs{1, at(0), at(120), 60, given});
    EXPECT_EQ(KS.Y1Low(), r.wantLow) << "no fallback range with given settings";
    EXPECT_EQ(KS.Y1High(), r.wantHigh);
    EXPECT_EQ(KS.Hilfslinie1(), r.wantLine1);
    EXPECT_EQ(KS.Hilfslinie2(), r.wantLine2);
    EXPECT_TRUE(KS.showMittel());
    EXPECT_EQ(KS.HeadLine2(), QStringLiteral("Kai 3 - 17 - 1 Stunde Mittelwert"));
    EXPECT_EQ(KS.mDataCount(), 1);
    EXPECT_TRUE(KS.Visible());
}

INSTANTIATE_TEST_SUITE_P(
    Settings, ProjectSeriesGivenSettings,
    ::testing::Values(GivenSettingsCase{"limits_through_check", false, true, 50, 1e9, 2, 8, 50, NoValue},
                      GivenSettingsCase{"zero_limit_is_measured_zero", false, true, 0, -7, 2, 8, 1e-300, -7},
                      GivenSettingsCase{"limits_hidden", true, false, 50, 60, kAutoYRange, kAutoYRange, 0,
                                        0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProjectSeries, ListRowsForIntervalsWithValue) {
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // The first ten minutes hold 1e-300, a measured zero, and give a row that reads 0; the plain
    // 0.0 of the next ten gives no row. That leaves the rows 00:00, 00:20 and 00:30.
    writeChannel(1, 2024, [](qint64 m) {
        const qint64 d = minuteOfMarch15(m);
        return d < 10 ? 1e-300 : d < 20 ? 0.0 : 2.5;
    });
    PlainValueListSink sink;
    sink.list.clearRows();
    sink.list.appendRow(1.0, 99.0);  // an earlier load
    LoadChanList(pd, sink, 1, at(0), at(40), 10, false);
    const ValueList& list = sink.list;
    ASSERT_EQ(list.rowCount(), 3u);
    const QLocale de(QLocale::German, QLocale::Germany);
    EXPECT_EQ(list.text(0, 0, de), QStringLiteral("15.03.2024 00:00"));
    EXPECT_EQ(list.text(0, 1, de), QStringLiteral("0"));
    EXPECT_EQ(list.text(1, 0, de), QStringLiteral("15.03.2024 00:20"));
    EXPECT_EQ(list.text(2, 1, de), QStringLiteral("2,5"));
    QLocale::setDefault(QLocale::c());
}

// A station with active channels 0, 4 and 7 (list positions 1..3).
class StationSeries : public SeriesFixture {
protected:
    struct Rec {
        int year, month, day, minute;
        std::vector<float> values;
    };

    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        pd.ConfType = 2;
        pd.ConfFolder = m_dir.path() + QStringLiteral("/");
        pd.HeadText = QStringLiteral("Station Süd");
        pd.ChanCount = 3;
        const int active[] = {0, 4, 7};
        for (int k = 1; k <= 3; ++k) {
            const int i = active[k - 1];
            // List positions run from 1 and store the channel's index plus 1: position 2 holds 5
            // and leads to index 4.
            pd.ChanNo[k] = i + 1;
            ConfChannel& c = pd.StationConf.Channels[i];
            c.Active = 1;
            // The name is filled up with NUL characters and the unit with spaces, like fields of
            // fixed width. The expected head line "Kanal 0 [m/s]" comes out only if both paddings
            // are cut off.
            c.Name = QStringLiteral("Kanal %1").arg(i).leftJustified(17, QChar(u'\0'));
            c.Unit = QStringLiteral("m/s").leftJustified(7, QLatin1Char(' '));
        }
    }

    // A record is the year in 2 bytes, month and day in 1 each, the minute of the day in 2, then
    // for each channel a 4-byte float filled up to valueWidth(), then 3 closing bytes: 9 +
    // ChanCount * w in all. Numbers go out in the machine's byte order. A channel without a value
    // in the Rec is written as 0, which a station series takes as a measured 0.
    void writeDay(const QString& name, const std::vector<Rec>& recs) {
        const int w = pd.StationConf.valueWidth();
        QByteArray bytes;
        for (const Rec& r : recs) {
            const int16_t y = static_cast<int16_t>(r.year), m = static_cast<int16_t>(r.minute);
            bytes.append(reinterpret_cast<const char*>(&y), 2);
            bytes.append(static_cast<char>(r.month));
            bytes.append(static_cast<char>(r.day));
            bytes.append(reinterpret_cast<const char*>(&m), 2);
            for (int k = 0; k < pd.ChanCount; ++k) {
                const float v = k < static_cast<int>(r.values.size()) ? r.values[k] : 0.0f;
                bytes.append(reinterpret_cast<const char*>(&v), 4);
                bytes.append(QByteArray(w - 4, '\0'));
            }
            bytes.append(QByteArray(3, '\0'));
        }
        QFile f(m_dir.path() + QLatin1Char('/') + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    // Records every minute from..to (minutes of the day) of a day; channel 1
    // holds the minute of the day, channel 2 ten times that, channel 3 -1.
    static std::vector<Rec> minutes(int day, int from, int to) {
        std::vector<Rec> out;
        for (int m = from; m <= to; ++m)
            out.push_back({2024, 3, day, m, {static_cast<float>(m), static_cast<float>(10 * m), -1.0f}});
        return out;
    }

    static double at(int day, int minute) {
        return static_cast<double>(dayNumberOf(2024, 3, day)) + minute * kMinute;
    }

    std::vector<std::pair<double, double>> points() const {
        std::vector<std::pair<double, double>> out;
        for (int i = 0; i < KS.mDataCount(); ++i) out.push_back({data.at(0, i), data.at(1, i)});
        return out;
    }
};

// Mean of the whole minutes a..b.
double meanOf(int a, int b) {
    return (a + b) / 2.0;
}

struct StampCase {
    const char* name;
    int fromMinute, toMinute, interval, chanIndex;
    std::vector<std::pair<int, double>> expected;  // (minute of 15 March, value)
};
void PrintTo(const StampCase& row, std::ostream* os) {
    *os << row.name;
}

class StationSeriesStamps : public StationSeries, public ::testing::WithParamInterface<StampCase> {};

TEST_P(StationSeriesStamps, PointsAreStampedWithTheirIntervalsEnd) {
    const StampCase& r = GetParam();
    // The last hour of 14 March serves the cases whose first interval reaches back before
    // midnight. Without it that interval would hold only the minutes from 00:00 on.
    writeDay(QStringLiteral("20240314.KMH"), minutes(14, 1380, 1439));
    writeDay(QStringLiteral("20240315.KMH"), minutes(15, 0, 1439));
    // The channel is passed by its index and not by its list position. Index 4 is second in each
    // record, so its values are ten times the minute.
    LoadStationDiagram(env, at(15, r.fromMinute), at(15, r.toMinute), r.chanIndex, r.interval);
    const auto got = points();
    ASSERT_EQ(got.size(), r.expected.size());
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_NEAR(got[i].first, at(15, r.expected[i].first), 1e-9) << i;
        EXPECT_NEAR(got[i].second, r.expected[i].second, 1e-3) << i;
        EXPECT_EQ(data.at(2, i), NoValue);
    }
    EXPECT_EQ(KS.HeadLine(), QStringLiteral("Station Süd"));
    EXPECT_EQ(KS.Y1MinLow(), 0.2);
    EXPECT_EQ(KS.Y1Low(), kAutoYRange);
    EXPECT_TRUE(KS.Visible());
    // The second head line names the channel and the window's interval text.
    if (r.chanIndex == 0) EXPECT_EQ(KS.HeadLine2(), QStringLiteral("Kanal 0 [m/s] - 10 Minuten Mittelwert"));
    EXPECT_EQ(KS.Einheit(), QStringLiteral("m/s"));
}

// The first interval includes both its ends, 540..600 with 61 minutes; later ones start a minute
// on, 601..660. No point stands at the end of the period. Starting at 30, the first interval joins
// 30 minutes of 14 March with 31 of 15 March: (1424.5 * 30 + 15 * 31) / 61 = 708.2.
INSTANTIATE_TEST_SUITE_P(
    Intervals, StationSeriesStamps,
    ::testing::Values(StampCase{"first_point_holds_the_interval_before_start",
                                600,
                                840,
                                60,
                                0,
                                {{600, meanOf(540, 600)},
                                 {660, meanOf(601, 660)},
                                 {720, meanOf(661, 720)},
                                 {780, meanOf(721, 780)}}},
                      StampCase{"second_list_position",
                                600,
                                720,
                                60,
                                4,
                                {{600, 10 * meanOf(540, 600)}, {660, 10 * meanOf(601, 660)}}},
                      StampCase{
                          "previous_days_file_in_the_first_interval",
                          30,
                          150,
                          60,
                          0,
                          {{30, (meanOf(1410, 1439) * 30 + meanOf(0, 30) * 31) / 61}, {90, meanOf(31, 90)}}},
                      StampCase{"period_of_hours_from_midnight",
                                0,
                                360,
                                60,
                                0,
                                {{0, (meanOf(1380, 1439) * 60 + 0) / 61},
                                 {60, meanOf(1, 60)},
                                 {120, meanOf(61, 120)},
                                 {180, meanOf(121, 180)},
                                 {240, meanOf(181, 240)},
                                 {300, meanOf(241, 300)}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StationSeries, EmptyIntervalsGiveNoPointsAndZeroCountsAsValue) {
    // Records at 10:00, 10:30 (stored 0), 13:30 (invalid) and 13:45.
    writeDay(QStringLiteral("20240315.KMH"), {{2024, 3, 15, 600, {4.0f}},
                                              {2024, 3, 15, 630, {0.0f}},
                                              {2024, 3, 15, 810, {1e9f}},
                                              {2024, 3, 15, 825, {6.0f}},
                                              {2024, 3, 15, 900, {6.0f}}});
    // The period runs to 16:40, yet three points are expected: 10:00 from the first record, 11:00
    // from the stored 0 and 14:00 from the record at 13:45. The hours between have no records and,
    // unlike in a project series, leave no gap column. The record at 15:00 yields no point.
    LoadStationDiagram(env, at(15, 600), at(15, 1000), 0, 60);
    const auto got = points();
    ASSERT_EQ(got.size(), 3u);
    EXPECT_NEAR(got[0].first, at(15, 600), 1e-9);
    EXPECT_EQ(got[0].second, 4.0);
    EXPECT_NEAR(got[1].first, at(15, 660), 1e-9);
    EXPECT_EQ(got[1].second, 0.0) << "stored 0 is the value 0";
    EXPECT_NEAR(got[2].first, at(15, 840), 1e-9);
    EXPECT_EQ(got[2].second, 6.0) << "the invalid record is no value";
    // Only one point with a value other than 0: the fallback range.
    LoadStationDiagram(env, at(15, 600), at(15, 700), 0, 60);
    EXPECT_EQ(KS.Y1Low(), -5);
    EXPECT_EQ(KS.Y1High(), 5);
}

TEST_F(StationSeries, DamagedStampFarAheadEndsTheBuildQuickly) {
    std::vector<Rec> recs = minutes(15, 0, 120);
    // This stamp lies some four billion minutes ahead, so a build that stepped through the
    // one-minute intervals up to it would not finish within the time allowed. The minutes 0 to 120
    // give the 121 points.
    recs.push_back({9999, 12, 31, 1439, {1.0f}});
    writeDay(QStringLiteral("20240315.KMH"), recs);
    const auto t0 = std::chrono::steady_clock::now();
    LoadStationDiagram(env, at(15, 0), at(16, 0), 0, 1);
    EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(5));
    EXPECT_EQ(KS.mDataCount(), 121);
    EXPECT_TRUE(KS.Visible());
}

TEST_F(StationSeries, NothingWithoutChannels) {
    pd.ChanCount = 0;
    // This text and the list row below are marks to be found again: without channels both loaders
    // have to return before they set a title or clear the list.
    KS.setHeadLine(QStringLiteral("vorher"));
    LoadStationDiagram(env, at(15, 0), at(16, 0), 0, 60);
    EXPECT_EQ(KS.HeadLine(), QStringLiteral("vorher"));
    PlainValueListSink sink;
    sink.list.clearRows();
    sink.list.appendRow(1.0, 2.0);
    FillListTrop(pd, sink, at(15, 0), at(16, 0), 60);
    EXPECT_EQ(sink.list.rowCount(), 1u);
}

TEST_F(StationSeries, ListHoldsEveryRecordOfThePeriodInDayFileOrder) {
    // Two files belong to the same day, and the one whose name comes first holds the later
    // records. The order therefore has to come from the first record and not from the name. The
    // lower-case extension has to be accepted as well.
    writeDay(QStringLiteral("20240315.KMH"), {{2024, 3, 15, 720, {1234.56789f, 1e9f, 0.0f}},
                                              {2024, 3, 15, 721, {2.0f, -0.000123456789f, 7.0f}}});
    writeDay(QStringLiteral("20240315b.kmh"),
             {{2024, 3, 15, 0, {5.0f, 5.0f, 5.0f}}, {2024, 3, 15, 10, {6.0f, 6.0f, 6.0f}}});
    writeDay(QStringLiteral("20240316.KMH"), {{2024, 3, 16, 0, {8.0f, 8.0f, 8.0f}}});
    PlainValueListSink sink;
    // The interval of 60 does not merge anything here, for the list shows single records. From
    // 00:05 to 12:00 that is 00:10 and, with the end included, 12:00, but not 12:01.
    FillListTrop(pd, sink, at(15, 5), at(15, 720), 60);
    const ValueList& list = sink.list;
    const QLocale de(QLocale::German, QLocale::Germany);
    ASSERT_EQ(list.rowCount(), 2u) << "records up to exactly end, nothing after";
    EXPECT_EQ(list.text(0, 0, de), QStringLiteral("15.03.2024 00:10"));
    EXPECT_EQ(list.text(1, 0, de), QStringLiteral("15.03.2024 12:00"));
    // Values are shown with seven significant digits and no exponent: 1234.56789 becomes 1234,568,
    // and further down -0.000123456789 becomes -0,0001234568.
    EXPECT_EQ(list.text(1, 1, de), QStringLiteral("1234,568"));
    EXPECT_EQ(list.text(1, 2, de), QString()) << "invalid value leaves the cell empty";
    EXPECT_EQ(list.text(1, 3, de), QStringLiteral("0"));

    FillListTrop(pd, sink, at(15, 0), at(16, 0), 60);
    // The second fill replaces the two rows of the first. Since list refers to the sink's own
    // list, it now shows two rows of the b file, two of the other and the first record of 16
    // March, which lies exactly on the end.
    ASSERT_EQ(list.rowCount(), 5u);
    EXPECT_EQ(list.text(0, 0, de), QStringLiteral("15.03.2024 00:00"))
        << "the file whose first record is earlier first";
    EXPECT_EQ(list.text(3, 2, de), QStringLiteral("-0,0001234568"));
    EXPECT_EQ(list.text(4, 0, de), QStringLiteral("16.03.2024 00:00"));
}

}  // namespace
}  // namespace lumivex
