#include "data/year_spanning_read.h"

#include "config/program_data.h"
#include "data/channel_file.h"
#include "data/channel_source.h"
#include "data/channel_statistics.h"
#include "data/data_values.h"
#include "data/series_builders.h"
#include "data/source_kinds.h"
#include "data/value_list.h"
#include "support/chn_fixture.h"
#include "util/diag_data.h"

#include <gtest/gtest.h>
#include <malloc.h>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <string>

namespace lumivex {
namespace {

double day(int y, int m, int d) {
    return static_cast<double>(dayNumberOf(y, m, d));
}
double at(int y, int mo, int d, int h, int mi) {
    return day(y, mo, d) + (h * 60 + mi) / 1440.0;
}

// Minute m counted from 1 January 2024: a daily cycle, a value missing now
// and then, a stored invalid value and a long run without values.
double valueAt(qint64 m) {
    if (m % 997 == 0) return 0;
    if (m % 1201 == 0) return 1e300;
    if (m >= 526900 && m < 527000) return 0;  // late on 31 December 2024 (a leap year)
    return 10 + static_cast<double>(m % 1440) / 100.0 + static_cast<double>(m) / 1e6;
}
// "Über Jahresgrenzen lesen": on for the year files of "years", off for the
// one long file (and where a test asks for the start year alone).
constexpr bool kAcrossYears = true;
constexpr bool kStartYearOnly = false;

double speedAt(qint64 m) {
    return m % 5 == 0 ? 0 : 2 + static_cast<double>(m % 7);
}
double directionAt(qint64 m) {
    return static_cast<double>((m * 7) % 360);
}

// Two projects over the same minutes: "years" with a file per year (2024,
// 2025 and the start of 2026), "long" with everything from 1 January of the
// period's start year in that year's file, one year after the other, cut at
// the period's end.
class YearSpanning : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        for (ProgramData* pd : {&years, &oneFile}) {
            pd->ConfType = 1;
            pd->DataFolder = QStringLiteral("Daten\\");
            pd->IniChan.resize(9);
            pd->ChanCount = 8;
            pd->IniChan[1].AggMode = 1;  // mean
            pd->IniChan[2].AggMode = 0;  // sum
            pd->IniChan[4].AggMode = 1;
            pd->IniChan[8].AggMode = 36;
            pd->IniChan[8].SpeedChan = 4;
        }
        years.ConfFolder = dir.path() + QStringLiteral("/years/");
        oneFile.ConfFolder = dir.path() + QStringLiteral("/long/");
    }

    QString file(const ProgramData& pd, int chan, int year) const {
        return pd.ConfFolder + QStringLiteral("Daten/") + ChannelFileName(chan, year);
    }

    // The year files of every channel, leaving out `missingYear`, and the one
    // long file of the start year up to `end`.
    void write(double start, double end, int missingYear = 0) {
        const qint64 firstOf2025 = 366 * 1440, firstOf2026 = firstOf2025 + 365 * 1440;
        const int longYear = civilDateOf(start).year;
        const qint64 longFrom = std::llround((day(longYear, 1, 1) - day(2024, 1, 1)) * 1440);
        const qint64 longMinutes = std::llround((end - day(longYear, 1, 1)) * 1440);
        const std::pair<int, double (*)(qint64)> channels[] = {
            {1, valueAt}, {2, valueAt}, {4, speedAt}, {8, directionAt}};
        for (const auto& [chan, f] : channels) {
            const auto value = [f, missingYear, firstOf2025, firstOf2026, longFrom](qint64 m) {
                m += longFrom;
                const int year = m < firstOf2025 ? 2024 : m < firstOf2026 ? 2025 : 2026;
                return year == missingYear ? 0.0 : f(m);
            };
            ASSERT_TRUE(testing::writeChnWith(file(oneFile, chan, longYear), longMinutes, value));
            if (missingYear != 2024)
                ASSERT_TRUE(testing::writeChnWith(file(years, chan, 2024), firstOf2025, f));
            if (missingYear != 2025)
                ASSERT_TRUE(testing::writeChnWith(file(years, chan, 2025), 365 * 1440,
                                                  [f, firstOf2025](qint64 m) { return f(m + firstOf2025); }));
            ASSERT_TRUE(testing::writeChnWith(file(years, chan, 2026), 20 * 1440,
                                              [f, firstOf2026](qint64 m) { return f(m + firstOf2026); }));
        }
    }

    QTemporaryDir dir;
    ProgramData years, oneFile;
};

std::vector<double> diagramColumns(const ProgramData& pd, bool acrossYears, int chan, Period p, int interval,
                                   DiagramSeries* out) {
    DiagData dd;
    *out = BuildChanDiagram(pd, chan, p, interval, acrossYears, DisplaySettings{}, dd);
    std::vector<double> cells;
    for (size_t i = 0; i < dd.columns(); ++i) {
        cells.push_back(dd.at(0, i));
        cells.push_back(dd.at(1, i));
        cells.push_back(dd.at(2, i));
    }
    return cells;
}

std::vector<QString> listRows(const ProgramData& pd, bool acrossYears, int chan, Period p, int interval) {
    PlainValueListSink sink;
    LoadChanList(pd, sink, chan, p.start, p.end, interval, acrossYears);
    std::vector<QString> rows;
    const QLocale c = QLocale::c();
    for (size_t r = 0; r < sink.list.rowCount(); ++r)
        rows.push_back(sink.list.text(r, 0, c) + "|" + sink.list.text(r, 1, c));
    return rows;
}

struct SpanCase {
    const char* name;
    int chan;
    double start, end;
    int interval;
    int missingYear;
};
class YearSpanningCases : public YearSpanning, public ::testing::WithParamInterface<SpanCase> {};

TEST_P(YearSpanningCases, GiveWhatOneLongFileGives) {
    const SpanCase& c = GetParam();
    write(c.start, c.end, c.missingYear);
    const Period p{c.start, c.end};
    DiagramSeries fromYears, fromLong;
    const std::vector<double> a = diagramColumns(years, kAcrossYears, c.chan, p, c.interval, &fromYears);
    const std::vector<double> b = diagramColumns(oneFile, kStartYearOnly, c.chan, p, c.interval, &fromLong);
    ASSERT_GT(a.size(), 0u);
    EXPECT_EQ(a, b);
    EXPECT_EQ(fromYears.columns, fromLong.columns);
    EXPECT_EQ(fromYears.valued, fromLong.valued);
    EXPECT_GT(fromYears.valued, 0);
    // The last column lies in the period's last year.
    EXPECT_EQ(civilDateOf(a[a.size() - 3]).year, civilDateOf(c.end - 1e-6).year);

    EXPECT_EQ(listRows(years, kAcrossYears, c.chan, p, c.interval),
              listRows(oneFile, kStartYearOnly, c.chan, p, c.interval));

    ChannelIntervals ia, ib;
    ASSERT_TRUE(ReadChannelIntervals(years, c.chan, c.start, c.end, c.interval, kAcrossYears, ia));
    ASSERT_TRUE(ReadChannelIntervals(oneFile, c.chan, c.start, c.end, c.interval, kStartYearOnly, ib));
    EXPECT_EQ(ia.values, ib.values);
    EXPECT_EQ(ia.periodMinutes, ib.periodMinutes);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, YearSpanningCases,
    ::testing::Values(
        SpanCase{"mean_minutes_over_new_year", 1, at(2024, 12, 31, 20, 0), at(2025, 1, 1, 4, 0), 1, 0},
        SpanCase{"mean_quarter_hours_leap_year_end", 1, at(2024, 12, 30, 0, 0), at(2025, 1, 2, 0, 0), 15, 0},
        SpanCase{"sum_hourly", 2, at(2024, 12, 31, 6, 0), at(2025, 1, 1, 18, 0), 60, 0},
        SpanCase{"sum_daily_three_years", 2, day(2024, 12, 1), day(2026, 1, 5), 1440, 0},
        SpanCase{"wind_direction_weighted_across", 8, at(2025, 12, 31, 12, 0), at(2026, 1, 1, 12, 0), 10, 0},
        SpanCase{"missing_middle_year_is_a_gap", 1, at(2024, 12, 31, 0, 0), at(2026, 1, 2, 0, 0), 60, 2025},
        SpanCase{"missing_start_year_is_a_gap", 1, at(2024, 12, 31, 0, 0), at(2025, 1, 2, 0, 0), 60, 2024}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(YearSpanning, OffReadsTheStartYearsFileAlone) {
    write(day(2024, 12, 31), day(2025, 1, 2));
    DiagramSeries s;
    const std::vector<double> cells =
        diagramColumns(years, kStartYearOnly, 1, {at(2024, 12, 31, 22, 0), day(2025, 1, 2)}, 60, &s);
    ASSERT_EQ(cells.size(), 2u * 3);
    EXPECT_NEAR(cells[3], at(2024, 12, 31, 23, 0), 1e-9);
    EXPECT_NE(cells[4], NoValue);
}

TEST_F(YearSpanning, NoFileInAnyYearGivesNoTable) {
    DiagramSeries s;
    diagramColumns(years, kAcrossYears, 1, {day(2024, 12, 31), day(2025, 1, 2)}, 60, &s);
    EXPECT_TRUE(s.channelKnown);
    EXPECT_FALSE(s.tableFilled);
}

// A century read across years with files for 2024, 2025 and twenty days of
// 2026: the minutes, the diagram table and the interval values take the
// storage of the files (about two years), the counts are the century's.
TEST_F(YearSpanning, ACenturyTakesTheStorageOfItsFiles) {
    write(day(2024, 1, 1), day(2026, 1, 21));
    const Period century{day(2024, 1, 1), day(2124, 1, 1)};
    const int64_t held = (366 + 365 + 20) * 1440;
    const int64_t centuryMinutes = std::llround((century.end - century.start) * 1440);
    ReadOptions read;
    read.acrossYears = true;
    read.interval = 1;
    const Result<MinuteSeries> m = OpenProjectSource(years)->minutes(1, century, read);
    ASSERT_TRUE(m) << m.error().message.toStdString();
    EXPECT_EQ(static_cast<int64_t>(m.value().minutes.size()), held);
    EXPECT_EQ(m.value().intervals, centuryMinutes);

    DiagData dd;
    const DiagramSeries s = BuildChanDiagram(years, 1, century, 1, kAcrossYears, DisplaySettings{}, dd);
    EXPECT_TRUE(s.tableFilled);
    EXPECT_LE(static_cast<int64_t>(dd.capacity()), held + 2);
    EXPECT_EQ(dd.at(1, dd.columns() - 1), NoValue) << "one gap column closes the files' minutes";

    StatisticsRequest stats;
    stats.chan = 1;
    stats.start = century.start;
    stats.end = century.end;
    stats.interval = 1440;
    const ChannelStatistics daily = BuildChannelStatistics(years, stats, kAcrossYears);
    EXPECT_EQ(daily.stats.intervals, centuryMinutes / 1440);
    EXPECT_EQ(daily.stats.intervalsWithValue, 366 + 365 + 20);
}

// The views keep a year's worth of scratch between loads; what a longer load
// took is given back once it is done: after two years of minutes and then a
// day, the heap holds hardly more than after the day alone.
TEST_F(YearSpanning, ALongLoadLeavesNoMemoryBehind) {
    write(day(2024, 1, 1), day(2026, 1, 21));
    const Period aDay{day(2025, 3, 1), day(2025, 3, 2)};
    const Period twoYears{day(2024, 1, 1), day(2026, 1, 21)};
    DiagData dd;
    // Each view on its own: the diagram, the list, the statistics.
    const std::function<void(Period, int)> views[] = {
        [&](Period p, int chan) { BuildChanDiagram(years, chan, p, 1, kAcrossYears, DisplaySettings{}, dd); },
        [&](Period p, int chan) {
            PlainValueListSink sink;
            LoadChanList(years, sink, chan, p.start, p.end, 1, kAcrossYears);
        },
        [&](Period p, int chan) {
            StatisticsRequest stats;
            stats.chan = chan;
            stats.start = p.start;
            stats.end = p.end;
            BuildChannelStatistics(years, stats, kAcrossYears);
        }};
    for (size_t view = 0; view < std::size(views); ++view) {
        for (const int chan : {1, 8}) {
            views[view](aDay, chan);
            const size_t before = mallinfo2().uordblks;
            views[view](twoYears, chan);
            views[view](aDay, chan);
            const size_t after = mallinfo2().uordblks;
            EXPECT_LT(after, before + 4 * 1024 * 1024)
                << "view " << view << ", channel " << chan << ": " << (after - before) / 1024 << " KB kept";
        }
    }
}

// Across years, a year file that is there but damaged is said, not read as
// gaps; a missing year stays a gap.
TEST_F(YearSpanning, DamagedYearFileIsSaid) {
    write(day(2024, 12, 31), day(2026, 1, 2));
    QFile cut(file(years, 1, 2025));
    ASSERT_TRUE(cut.resize(1024 + 8 * 100 + 5));
    DiagData dd;
    const DiagramSeries s = BuildChanDiagram(years, 1, {day(2024, 12, 31), day(2025, 1, 2)}, 60, kAcrossYears,
                                             DisplaySettings{}, dd);
    ASSERT_FALSE(s.read);
    EXPECT_TRUE(s.read.error().is(DataFileError::PartialValue)) << s.read.error().message.toStdString();
    EXPECT_TRUE(s.read.error().message.contains(ChannelFileName(1, 2025)));
    ASSERT_TRUE(QFile::remove(file(years, 1, 2025)));
    const DiagramSeries gap = BuildChanDiagram(years, 1, {day(2024, 12, 31), day(2025, 1, 2)}, 60,
                                               kAcrossYears, DisplaySettings{}, dd);
    EXPECT_TRUE(gap.read) << gap.read.error().message.toStdString();
    EXPECT_TRUE(gap.tableFilled);
}

// Reading across years is told apart by whether any year's file of the
// minutes exists: a missing year, even the start year, is a gap; no file at
// all is nothing read, named by the start year's file.
TEST_F(YearSpanning, ReadingWithoutAnyYearsFileIsNothingRead) {
    write(day(2024, 12, 31), day(2026, 1, 2), 2024);
    const double start = at(2024, 12, 31, 23, 0);
    std::vector<double> minutes(120, -1.0);
    const Status read = ReadMinutesAcrossYears(years, 1, start, minutes.data(), 120);
    ASSERT_TRUE(read) << read.error().message.toStdString();
    EXPECT_EQ(minutes[59], 0.0) << "the missing start year is a gap";
    EXPECT_EQ(minutes[60], valueAt(366 * 1440)) << "1 January 2025 00:00 from the next year's file";

    const Status none = ReadMinutesAcrossYears(years, 3, start, minutes.data(), 120);
    ASSERT_FALSE(none);
    EXPECT_TRUE(none.error().is(DataFileError::NothingRead));
    EXPECT_EQ(none.error().file, ChannelFilePath(years, 3, start));
    EXPECT_EQ(minutes, std::vector<double>(120, 0.0));

    const Status empty = ReadMinutesAcrossYears(years, 1, start, minutes.data(), 0);
    ASSERT_FALSE(empty);
    EXPECT_TRUE(empty.error().is(DataFileError::NothingRead));
}

struct PassCase {
    const char* name;
    double start, end;
    bool passes;
    double lastDay;
};
class PassesStartYear : public ::testing::TestWithParam<PassCase> {};
TEST_P(PassesStartYear, OnlyMinutesAfterTheYearCount) {
    EXPECT_EQ(PeriodPassesStartYear(GetParam().start, GetParam().end), GetParam().passes);
    EXPECT_EQ(StartYearLastDay(GetParam().start), GetParam().lastDay);
}
INSTANTIATE_TEST_SUITE_P(
    Cases, PassesStartYear,
    ::testing::Values(
        PassCase{"inside_the_year", day(2025, 3, 1), day(2025, 12, 31), false, day(2025, 12, 31)},
        PassCase{"to_new_year_midnight", day(2025, 3, 1), day(2026, 1, 1), false, day(2025, 12, 31)},
        PassCase{"one_minute_past", day(2025, 3, 1), at(2026, 1, 1, 0, 1), true, day(2025, 12, 31)},
        PassCase{"two_years", day(2025, 1, 1), day(2027, 1, 1), true, day(2025, 12, 31)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SpanningPlace, CountsTheYearsBeforeTheEndsYear) {
    EXPECT_EQ(SpanningPlace(day(2024, 6, 1), day(2024, 6, 2)), ChannelPlace(day(2024, 6, 2)));
    EXPECT_EQ(SpanningPlace(day(2024, 6, 1), at(2025, 1, 1, 0, 10)),
              kFirstValuePlace + 8 * (366 * 1440 + 10));
}

}  // namespace
}  // namespace lumivex
