// The profile, calendar and capture views on a channel source held in
// memory: the same readings as a project's minutes and as a station's
// records, each view following the source's conventions.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "../support/fake_channel_source.h"
#include "data/source_kinds.h"
#include "series/calendar_view.h"
#include "series/capture_view.h"
#include "series/profile_view.h"

namespace lumivex {
namespace {

using testing::FakeChannelSource;

const double kDay = static_cast<double>(dayNumberOf(2024, 3, 15));

// A mean channel without limits; a test that needs limit classes sets them on its copy.
ChannelInfo dust(int32_t chan) {
    ChannelInfo i;
    i.chan = chan;
    i.name = QStringLiteral("Staub");
    i.mode = kAggMean;
    return i;
}

// Minute m of 15.03. (0..1439): 9 from 10:01 to 11:00, 5 otherwise; on
// 16.03. only the first `nextDay` minutes, 5.
std::vector<double> readings(int nextDay) {
    std::vector<double> v(1440 + static_cast<size_t>(nextDay), 5.0);
    // The sixty 9s start one minute after the full hour, so they fill a station's hour 11 exactly.
    // A project's hour 10 gets 59 of them and one 5, a mean of about 8.93, and its hour 11 only
    // one, about 5.07.
    for (int m = 601; m <= 660; ++m) v[static_cast<size_t>(m)] = 9.0;
    return v;
}

// Record m carries the time and value of minute m, so differences between the two kinds of source
// come from their conventions and not from the data.
std::vector<StampedValue> asRecords(const std::vector<double>& minutes) {
    std::vector<StampedValue> out;
    for (size_t m = 0; m < minutes.size(); ++m)
        out.push_back({kDay + static_cast<double>(m) * kOneMinute, minutes[m], true});
    return out;
}

// Returns the key of the class with the highest mean. A class without values ranks as -1, below
// the readings of 5 and 9; the list must not be empty, because the found element is dereferenced.
int highestClass(const std::vector<ProfileClass>& classes) {
    return std::max_element(classes.begin(), classes.end(),
                            [](const ProfileClass& a, const ProfileClass& b) {
                                return (a.count ? a.mean : -1) < (b.count ? b.mean : -1);
                            })
        ->key;
}

TEST(ViewsOnASource, ProfileClassesFollowTheStampConvention) {
    FakeChannelSource project(ProjectConventions());
    project.addChannel(dust(1), kDay, readings(60));
    FakeChannelSource station(StationConventions());
    station.addRecords(dust(0), asRecords(readings(60)));
    ProfileRequest r;
    r.start = kDay;
    r.end = kDay + 1;
    r.interval = 60;
    // A project's hour 10 holds 10:00-10:59 and its 9s; a station's
    // interval 10:00-11:00 is stamped 11:00, its hour 11.
    r.chan = 1;
    const ProfileView p = BuildProfileView(project, r, false);
    EXPECT_FALSE(p.channel.stampsAtEnd);
    EXPECT_EQ(highestClass(p.classes[0]), 10);
    // Only the channel changes; period and interval stay those of the project's request.
    r.chan = 0;
    const ProfileView s = BuildProfileView(station, r, false);
    EXPECT_TRUE(s.channel.stampsAtEnd);
    EXPECT_EQ(highestClass(s.classes[0]), 11);
    EXPECT_TRUE(s.hasValues());
    // Both see the same Friday.
    EXPECT_GT(p.classes[1][4].count, 0);
    EXPECT_GT(s.classes[1][4].count, 0);
}

TEST(ViewsOnASource, CalendarAndCaptureOfAStationFromItsRecords) {
    FakeChannelSource station(StationConventions());
    // All 1079 readings of 16.03. count for that day, the one stamped 00:00 included. Channel 3
    // has readings on 15.03. only.
    station.addRecords(dust(0), asRecords(readings(1079)));
    station.addRecords(dust(3), asRecords(std::vector<double>(1440, 2.0)));
    CalendarRequest c;
    c.chan = 0;
    c.start = kDay;
    c.end = kDay + 2;
    const CalendarView cal = BuildCalendarView(station, c);
    ASSERT_TRUE(cal.fileFound);
    ASSERT_EQ(cal.calendar.days.size(), 2u);
    EXPECT_TRUE(cal.calendar.days[0].counted);
    // 540 from the 9s plus 6900 from the 5s, over 1440 minutes, is about 5.17.
    EXPECT_DOUBLE_EQ(cal.calendar.days[0].value, (60 * 9.0 + 1380 * 5.0) / 1440);
    // One minute short of the threshold.
    EXPECT_EQ(cal.calendar.days[1].usableMinutes, 1079);
    EXPECT_FALSE(cal.calendar.days[1].counted);

    // The request names no channel: the view covers the source's channels, one row each, with one
    // percentage per day.
    CaptureRequest q;
    q.start = kDay;
    q.end = kDay + 2;
    const CaptureView cap = BuildCaptureView(station, q);
    EXPECT_FALSE(cap.byMonth);
    ASSERT_EQ(cap.chans, (std::vector<int32_t>{0, 3}));
    EXPECT_DOUBLE_EQ(cap.rows[0].percent[0], 100.0);
    EXPECT_DOUBLE_EQ(cap.rows[0].percent[1], 100.0 * 1079 / 1440);
    EXPECT_DOUBLE_EQ(cap.rows[1].percent[1], 0.0);
    // Channel 3 has 1440 of the period's 2880 minutes, so the total is taken over both days.
    EXPECT_DOUBLE_EQ(cap.rows[1].total, 50.0);
}

// Three ways to have no data: a known channel whose read fails, a known channel without minutes,
// and a number the source does not have. Each must give a view that can be queried, not an error
// to the caller.
TEST(ViewsOnASource, AChannelThatCannotBeReadIsAViewOfNoData) {
    FakeChannelSource project(ProjectConventions());
    project.addChannel(dust(1), kDay, readings(0));
    // The channel has a full day of readings, so the missing values below can only come from this
    // failure.
    project.failWith(1, Error(DataFileError::Missing, QStringLiteral("Kanal01_2024.chn")));
    ProfileRequest r;
    r.chan = 1;
    r.start = kDay;
    r.end = kDay + 1;
    const ProfileView p = BuildProfileView(project, r, false);
    EXPECT_FALSE(p.fileFound);
    EXPECT_FALSE(p.hasValues());
    // The 24 hour classes are there even when nothing was read.
    EXPECT_EQ(p.classes[0].size(), 24u);
    // A channel with limits has its classes, but no day with a value.
    ChannelInfo limited = dust(2);
    // Two limits divide the values into three classes, which is the count expected below although
    // no day has a value.
    limited.limits = LimitValues{50, 40};
    project.addChannel(limited, kDay, {});
    CalendarRequest c;
    c.chan = 2;
    c.start = kDay;
    c.end = kDay + 3;
    const CalendarView none = BuildCalendarView(project, c);
    EXPECT_TRUE(none.channel.known);
    EXPECT_EQ(none.calendar.classes.count, 3);
    EXPECT_FALSE(none.hasValues());
    EXPECT_TRUE(CalendarChartOf(none).empty);
    c.chan = 7;  // none of the source's
    c.start = kDay;
    c.end = kDay + 1;
    const CalendarView cal = BuildCalendarView(project, c);
    EXPECT_FALSE(cal.channel.known);
    EXPECT_FALSE(cal.hasValues());
}

}  // namespace
}  // namespace lumivex
