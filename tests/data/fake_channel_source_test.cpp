// The in-memory channel source the computation tests use, against the real
// sources on files: the same small series, read through both, must give the
// same minutes, intervals, table bound and period, so that the fake cannot
// drift from what a project's yearly files or a station's day files give.

#include <gtest/gtest.h>
#include <QTemporaryDir>

#include <map>
#include <memory>
#include <vector>

#include "../support/chn_fixture.h"
#include "../support/fake_channel_source.h"
#include "../support/kmh_fixture.h"
#include "config/program_data.h"
#include "data/channel_source.h"
#include "data/data_values.h"
#include "data/source_kinds.h"

namespace lumivex {
namespace {

using testing::FakeChannelSource;

const double kDay15 = static_cast<double>(dayNumberOf(2024, 3, 15));
const qint64 kFirst = 74 * 1440;  // minute of the year of 15 March 2024 00:00

struct ReadCase {
    const char* name;
    int32_t chan;
    double start;  // minutes from 15 March 2024 00:00
    double end;
    int32_t interval;
    bool acrossYears = false;
};

void PrintTo(const ReadCase& c, std::ostream* os) {
    *os << c.name;
}

void expectSameSeries(const Result<MinuteSeries>& real, const Result<MinuteSeries>& fake) {
    ASSERT_EQ(bool(real), bool(fake));
    if (!real) {
        EXPECT_EQ(real.error().code, fake.error().code);
        return;
    }
    const MinuteSeries& r = real.value();
    const MinuteSeries& f = fake.value();
    EXPECT_EQ(r.start, f.start);
    EXPECT_EQ(r.end, f.end);
    EXPECT_EQ(r.periodMinutes, f.periodMinutes);
    EXPECT_EQ(r.intervals, f.intervals);
    EXPECT_EQ(r.tableBound, f.tableBound);
    EXPECT_EQ(r.minutesFrom, f.minutesFrom);
    EXPECT_EQ(r.minutes, f.minutes);
    EXPECT_EQ(r.speeds, f.speeds);
    ASSERT_EQ(r.records.size(), f.records.size());
    for (size_t i = 0; i < r.records.size(); ++i) {
        EXPECT_EQ(r.records[i].time, f.records[i].time) << "record " << i;
        EXPECT_EQ(r.records[i].value, f.records[i].value) << "record " << i;
        EXPECT_EQ(r.records[i].valid, f.records[i].valid) << "record " << i;
    }
}

// A project: mean channel 1 holds m + 1 in minute m of 15 March for m < 120
// but a gap at 00:30..00:39; wind direction 8 weighted by speed 4, whose
// file ends after 20 minutes of the day; the fake holds the same minutes
// from 15 March on, each channel described as the real source describes it.
class ProjectAgainstFiles : public ::testing::TestWithParam<ReadCase> {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        pd.ConfType = 1;
        pd.DataFolder = m_dir.path() + "/";
        pd.IniChan.resize(9);
        pd.ChanCount = 8;
        pd.IniChan[1] = ChanDef{"µg/m³", "PM", "Staub", 1, 0, {}, {}, 30, 0};
        pd.IniChan[4] = ChanDef{"m/s", "WG", "Windgeschwindigkeit", 1, 0, {}, {}, 0, 0};
        pd.IniChan[8] = ChanDef{"Grad", "WR", "Windrichtung", 36, 4, {}, {}, 0, 0};
        std::vector<double> dust(120), speed(20), direction(60);
        for (size_t m = 0; m < dust.size(); ++m)
            dust[m] = m >= 30 && m < 40 ? 0.0 : static_cast<double>(m + 1);
        for (size_t m = 0; m < speed.size(); ++m) speed[m] = m < 10 ? 2.0 + static_cast<double>(m % 2) : 0.25;
        for (size_t m = 0; m < direction.size(); ++m) direction[m] = m < 30 ? 90.0 : 180.0;
        const auto write = [&](int chan, const std::vector<double>& values) {
            ASSERT_TRUE(testing::writeChnWith(
                m_dir.filePath(QStringLiteral("Kanal%1_2024.chn").arg(chan, 2, 10, QChar(u'0'))),
                kFirst + static_cast<qint64>(values.size()),
                [&](qint64 m) { return m >= kFirst ? values[static_cast<size_t>(m - kFirst)] : 0.0; }));
        };
        write(1, dust);
        write(4, speed);
        write(8, direction);
        real = OpenChannelSource(pd);
        ASSERT_EQ(real->conventions().recordIntervals, false);
        for (int32_t chan : {1, 4})
            fake.addChannel(real->info(chan).value(), kDay15, chan == 1 ? dust : speed);
        fake.addChannel(real->info(8).value(), kDay15, direction, speed);
    }

    QTemporaryDir m_dir;
    ProgramData pd;
    std::unique_ptr<ChannelSource> real;
    FakeChannelSource fake{ProjectConventions()};
};

TEST_P(ProjectAgainstFiles, SameMinutesAsTheYearlyFiles) {
    const ReadCase& c = GetParam();
    const Period period{kDay15 + c.start * kOneMinute, kDay15 + c.end * kOneMinute};
    ReadOptions read;
    read.interval = c.interval;
    read.acrossYears = c.acrossYears;
    expectSameSeries(real->minutes(c.chan, period, read), fake.minutes(c.chan, period, read));
    EXPECT_EQ(real->periodMinutes(period), fake.periodMinutes(period));
    // Read into the storage of a longer series, nothing of it is left.
    MinuteSeries realEarlier, fakeEarlier;
    for (MinuteSeries* earlier : {&realEarlier, &fakeEarlier}) {
        earlier->minutes.assign(5000, 7.0);
        earlier->speeds.assign(5000, 7.0);
    }
    read.reuse = &realEarlier;
    const Result<MinuteSeries> realAgain = real->minutes(c.chan, period, read);
    read.reuse = &fakeEarlier;
    expectSameSeries(realAgain, fake.minutes(c.chan, period, read));
}

constexpr double kYear = 365 * 1440;  // 15 March 2024 to 15 March 2025

INSTANTIATE_TEST_SUITE_P(
    Periods, ProjectAgainstFiles,
    ::testing::Values(ReadCase{"whole_intervals", 1, 0, 60, 15},
                      ReadCase{"part_interval_rounds_the_table_bound_down", 1, 0, 80, 15},
                      ReadCase{"part_interval_past_half_rounds_up", 1, 0, 100, 15},
                      ReadCase{"end_beyond_the_values", 1, 60, 240, 60},
                      ReadCase{"start_before_the_values", 1, -30, 30, 20},
                      ReadCase{"empty_period_reads_to_the_end_of_the_file", 1, 10, 10, 30},
                      ReadCase{"start_beyond_the_end_of_the_file", 1, 200, 200, 30},
                      ReadCase{"no_interval", 1, 0, 60, 0},
                      ReadCase{"end_in_the_next_year_is_placed_in_the_start_year", 1, 0, kYear + 1440, 60},
                      ReadCase{"across_years_the_next_year_is_a_gap", 1, 0, kYear + 1440, 1440, true},
                      ReadCase{"across_years_within_the_year", 1, 0, 90, 60, true},
                      ReadCase{"wind_direction_with_a_shorter_speed_file", 8, 0, 40, 10},
                      ReadCase{"speed_channel_alone_has_no_speeds", 4, 0, 20, 5}),
    [](const auto& info) { return std::string(info.param.name); });

// A station with channel index 3 alone: 14 March has a record every minute
// of its last hour, 15 March one every minute of its first two hours (value
// the minute of the day + 1), a second record of 00:30 holding 90, an
// unusable 01:00 and a record with an impossible date among them. The fake
// is given every record of both days, as read.
class StationAgainstFiles : public ::testing::TestWithParam<ReadCase> {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        pd.ConfType = 2;
        pd.ConfFolder = m_dir.path() + "/";
        pd.ChanCount = 1;
        pd.ChanNo[1] = 4;
        pd.StationConf.Channels[3].Active = 1;
        pd.StationConf.Channels[3].Name = QStringLiteral("Staub").leftJustified(17, QChar(u'\0'));
        pd.StationConf.Channels[3].Unit = QStringLiteral("mg").leftJustified(7, QChar(u'\0'));
        std::vector<StampedValue> records;
        const auto add = [&](QByteArray& file, int day, int minute, float v, int month = 3) {
            testing::appendKmhRecord(file, 2024, month, day, minute, v);
            const bool valid = month >= 1 && month <= 12;
            records.push_back({valid ? dayNumberOf(2024, 3, day, minute) : 0.0,
                               CheckValue(static_cast<double>(v), kCheckLow, kCheckHigh), valid});
        };
        QByteArray day14, day15;
        for (int m = 1380; m < 1440; ++m) add(day14, 14, m, static_cast<float>(m + 1));
        for (int m = 0; m < 120; ++m) {
            add(day15, 15, m, m == 60 ? 99999904.0f : static_cast<float>(m + 1));
            if (m == 30) add(day15, 15, m, 90.0f);
            if (m == 45) add(day15, 15, m, 7.0f, 13);
        }
        ASSERT_TRUE(testing::writeKmh(m_dir.filePath("20240314.KMH"), day14));
        ASSERT_TRUE(testing::writeKmh(m_dir.filePath("20240315.KMH"), day15));
        real = OpenChannelSource(pd);
        ASSERT_EQ(real->conventions().recordIntervals, true);
        fake.addRecords(real->info(3).value(), records);
    }

    QTemporaryDir m_dir;
    ProgramData pd;
    std::unique_ptr<ChannelSource> real;
    FakeChannelSource fake{StationConventions()};
};

TEST_P(StationAgainstFiles, SameRecordsAndMinutesAsTheDayFiles) {
    const ReadCase& c = GetParam();
    const Period period{kDay15 + c.start * kOneMinute, kDay15 + c.end * kOneMinute};
    ReadOptions read;
    read.interval = c.interval;
    expectSameSeries(real->minutes(c.chan, period, read), fake.minutes(c.chan, period, read));
    EXPECT_EQ(real->periodMinutes(period), fake.periodMinutes(period));
    // Read into the storage of an earlier series, none of its records is left.
    MinuteSeries realEarlier, fakeEarlier;
    for (MinuteSeries* earlier : {&realEarlier, &fakeEarlier})
        earlier->records.assign(50, StampedValue{1, 7, true});
    read.reuse = &realEarlier;
    const Result<MinuteSeries> realAgain = real->minutes(c.chan, period, read);
    read.reuse = &fakeEarlier;
    expectSameSeries(realAgain, fake.minutes(c.chan, period, read));
}

INSTANTIATE_TEST_SUITE_P(
    Periods, StationAgainstFiles,
    ::testing::Values(ReadCase{"first_interval_reaches_into_the_day_before", 3, 0, 120, 60},
                      ReadCase{"within_the_day", 3, 50, 80, 10}, ReadCase{"across_midnight", 3, -30, 30, 1},
                      ReadCase{"part_interval", 3, 0, 100, 15}, ReadCase{"empty_period", 3, 20, 20, 60},
                      ReadCase{"no_interval", 3, 0, 60, 0}, ReadCase{"days_without_files", 3, 2880, 3000, 30},
                      ReadCase{"channel_not_listed", 5, 0, 60, 10}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lumivex
