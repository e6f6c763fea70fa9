/*
 * Sorts a period's interval values into classes by hour, weekday or month and summarises each
 * class. ComputeProfile turns each value's stamp into a minute, Classifier maps that to a class
 * index, and a second loop builds the mean and percentiles, or a mean direction for wind. The
 * per-class vectors are kept per thread between calls and cleared at the start of each.
 */
#include "data/profile.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "data/aggregate.h"
#include "data/period_statistics.h"
#include "data/wind_vectors.h"
#include "util/day_seconds.h"

namespace lumivex {

namespace {

// The month classes of the period: months from the start's to the last
// minute's, at most all twelve.
std::array<bool, 13> periodMonths(DayNumber start, DayNumber end) {
    std::array<bool, 13> in{};
    if (!(end > start)) return in;
    const CivilDate first = civilDateOf(start);
    // The end is exclusive: half a minute back, a period ending on 1 March at 00:00 has its last
    // month in February.
    const CivilDate last = civilDateOf(end - kOneMinute / 2);
    int y = first.year, m = first.month;
    // Twelve steps reach every month, so longer periods stop there. November to February marks 11,
    // 12, 1 and 2.
    for (int k = 0; k < 12 && (y < last.year || (y == last.year && m <= last.month)); ++k) {
        in[static_cast<size_t>(m)] = true;
        if (++m > 12) {
            m = 1;
            ++y;
        }
    }
    return in;
}

struct Classifier {
    ProfileBy by;
    int64_t cachedDay = INT64_MIN;
    int cachedMonth = 1;

    int classOf(int64_t minute) {
        // Rounds down, so that minutes before day 0 still give an hour from 0 to 23.
        const int64_t day = floorDiv(minute, 1440);
        switch (by) {
            case ProfileBy::Hour:
                return static_cast<int>((minute - day * 1440) / 60);
            case ProfileBy::Weekday:
                return WeekdayOf(day);
            case ProfileBy::Month:
                // Successive values mostly share a day, so the calendar conversion runs only when
                // the day changes.
                if (day != cachedDay) {
                    cachedDay = day;
                    cachedMonth = civilDateOf(static_cast<double>(day)).month;
                }
                return cachedMonth;
        }
        return 0;
    }
};

}  // namespace

int WeekdayOf(int64_t day) {
    // The second + 7 lifts the negative remainder C++ gives for negative days: day -6 gives -1,
    // then 6.
    return static_cast<int>(((day + 5) % 7 + 7) % 7);
}

std::vector<ProfileClass> ComputeProfile(const ProfileInput& in, ProfileBy by) {
    // Months use their own numbers 1 to 12 as index, so slot 0 stays empty.
    const size_t slots = by == ProfileBy::Hour ? 24 : by == ProfileBy::Weekday ? 7 : 13;
    // Values per class, kept between calls so that a year of minutes is
    // sorted into memory already there.
    static thread_local std::vector<std::vector<double>> perClass;
    perClass.resize(slots);
    for (auto& v : perClass) v.clear();
    std::array<double, 24> sx{}, sy{};

    Classifier classifier{by};
    const int64_t startMinute = std::llround(in.start * kMinutesPerDay);
    // Values are classed by their stamp: with end stamps, the hour from 23:00 to 24:00 falls into
    // hour 0 of the next day.
    const int64_t stampOffset = in.stampsAtEnd ? in.interval : 0;
    std::array<bool, 13> seenMonth{};
    for (size_t i = 0; i < in.values.size(); ++i) {
        const int64_t minute = in.starts.empty()
                                   ? startMinute + static_cast<int64_t>(i) * in.interval + stampOffset
                                   : std::llround(in.starts[i] * kMinutesPerDay) + stampOffset;
        const double v = in.values[i];
        if (!(std::fabs(v) < NoValue)) continue;
        const size_t k = static_cast<size_t>(classifier.classOf(minute));
        // An end stamp can lie in the month after the period, which periodMonths leaves out; this
        // keeps that value's class in the result.
        if (by == ProfileBy::Month) seenMonth[k] = true;
        if (in.windDirection) {
            double s, c;
            sinCosRadians(v * kDirDegToRad, s, c);
            // Each direction adds a unit vector, so all values weigh the same whatever the wind
            // speed.
            sx[k] += c;
            sy[k] += s;
        }
        perClass[k].push_back(v);
    }

    std::vector<ProfileClass> out;
    const std::array<bool, 13> months = periodMonths(in.start, in.end);
    for (size_t k = by == ProfileBy::Month ? 1 : 0; k < slots; ++k) {
        // Months inside the period appear even without values, with count 0; hours and weekdays
        // always appear in full.
        if (by == ProfileBy::Month && !months[k] && !seenMonth[k]) continue;
        ProfileClass c;
        c.key = static_cast<int>(k);
        std::vector<double>& v = perClass[k];
        c.count = static_cast<int64_t>(v.size());
        if (!v.empty()) {
            if (in.windDirection) {
                // Opposite directions cancel up to rounding: no direction.
                if (std::hypot(sx[k], sy[k]) > 1e-9 * static_cast<double>(c.count)) {
                    const double a = directionDegrees(sx[k], sy[k]);
                    // Brings the angle above 0 and up to 360: 0 becomes 360 and -90 becomes 270.
                    c.mean = a <= 0 ? a + 360 : a;
                }
            } else {
                double sum = 0;
                for (const double x : v) sum += x;
                c.mean = sum / static_cast<double>(v.size());
                // Ascending ranks select in one shrinking range: after rank
                // k is in place, every value behind it is at least as large.
                const int64_t n = c.count;
                auto from = v.begin();
                for (auto [p, field] :
                     {std::pair{5, &ProfileClass::p5}, std::pair{25, &ProfileClass::p25},
                      std::pair{75, &ProfileClass::p75}, std::pair{95, &ProfileClass::p95}}) {
                    // For 10 values the ranks are 1, 3, 8 and 10.
                    const auto nth = v.begin() + (NearestRank(p, n) - 1);
                    std::nth_element(from, nth, v.end());
                    from = nth;
                    c.*field = *nth;
                }
            }
        }
        out.push_back(c);
    }
    // A long period's values do not stay behind (more than two years of
    // minutes).
    if (in.values.size() > 2 * 366 * 1440) perClass = {};
    return out;
}

}  // namespace lumivex
