#include "data/year_spanning_read.h"

#include <algorithm>

#include "data/channel_file.h"

namespace lumivex {

namespace {
double firstOfYear(int year) {
    return static_cast<double>(dayNumberOf(year, 1, 1));
}
}  // namespace

bool PeriodPassesStartYear(DayNumber start, DayNumber end) {
    return end > firstOfYear(civilDateOf(start).year + 1);
}

DayNumber StartYearLastDay(DayNumber start) {
    return firstOfYear(civilDateOf(start).year + 1) - 1;
}

int64_t SpanningPlace(DayNumber start, DayNumber end) {
    const int startYear = civilDateOf(start).year;
    const int endYear = civilDateOf(end).year;
    const int64_t yearsBefore =
        static_cast<int64_t>(dayNumberOf(endYear, 1, 1) - dayNumberOf(startYear, 1, 1)) * 1440;
    return kFirstValuePlace + 8 * (yearsBefore + MinuteOfYear(end));
}

bool ReadMinutesAcrossYears(const ProgramData& pd, int32_t chan, DayNumber start, double* out, int64_t n) {
    if (n <= 0) return false;
    std::fill(out, out + n, 0.0);
    bool any = false;
    int year = civilDateOf(start).year;
    int64_t place = kFirstValuePlace + 8 * static_cast<int64_t>(MinuteOfYear(start));
    int64_t done = 0;
    while (done < n) {
        const int64_t yearMinutes = static_cast<int64_t>(daysInYear(year)) * 1440;
        const int64_t fromMinute = (place - kFirstValuePlace) / 8;
        const int64_t count = std::min(n - done, yearMinutes - fromMinute);
        const ChannelFileRef file = ResolveChannelFile(pd, chan, year);
        if (file.exists() && count > 0) {
            any = true;
            ReadMinutes(file, place, out + done, count);
        }
        done += std::max<int64_t>(count, 0);
        ++year;
        place = kFirstValuePlace;
    }
    return any;
}

}  // namespace lumivex
