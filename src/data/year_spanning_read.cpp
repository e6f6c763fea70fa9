/*
 * Maps a period onto yearly files of 8-byte minute values and walks it year by year. Both walks
 * cut it alike: the first year begins at the minute of start, later ones at their first minute.
 * The running count advances over absent files too, so later years keep their position. One walk
 * measures how far the files reach and reports damaged ones, the other fetches the values.
 */
#include "data/year_spanning_read.h"

#include <algorithm>

#include "data/channel_file.h"
#include "data/data_file_check.h"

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
    // Real day counts bring leap days in: from 2023 to 2025 it is 731 days, 1052640 minutes;
    // within one year it is 0.
    const int64_t yearsBefore =
        static_cast<int64_t>(dayNumberOf(endYear, 1, 1) - dayNumberOf(startYear, 1, 1)) * 1440;
    return kFirstValuePlace + 8 * (yearsBefore + MinuteOfYear(end));
}

Result<HeldMinutes> MinutesHeldAcrossYears(const ProgramData& pd, int32_t chan, DayNumber start, int64_t n) {
    HeldMinutes held;
    int year = civilDateOf(start).year;
    int64_t fromMinute = MinuteOfYear(start);
    for (int64_t done = 0; done < n; ++year) {
        const int64_t yearMinutes = static_cast<int64_t>(daysInYear(year)) * 1440;
        // With n = 3000 from 31 December 00:00, this year gives 1440 minutes and the next 1560.
        const int64_t count = std::min(n - done, yearMinutes - fromMinute);
        if (count > 0) {
            const ChannelFileRef file = ResolveChannelFile(pd, chan, year);
            const Status sound = CheckDataFile(file.localPath, file.path, kChannelHeaderSize, 8);
            if (!sound && !sound.error().is(DataFileError::Missing)) return sound.error();
            if (sound) {
                // Negative when the file ends before the starting minute; the clamp then makes it
                // 0.
                const int64_t inFile = (file.length - kChannelHeaderSize) / 8 - fromMinute;
                held.anyFile = true;
                // Plain assignment suffices: done already covers all earlier years, so a later
                // file never lowers the result, and gaps before it count as held.
                held.minutes = done + std::clamp<int64_t>(inFile, 0, count);
            }
        }
        done += std::max<int64_t>(count, 0);
        fromMinute = 0;
    }
    return held;
}

Status ReadMinutesAcrossYears(const ProgramData& pd, int32_t chan, DayNumber start, double* out, int64_t n) {
    const auto nothingRead = [&] {
        const QString startFile = ChannelFilePath(pd, chan, start);
        return Error(DataFileError::NothingRead, QStringLiteral("no data file from %1 on").arg(startFile),
                     startFile);
    };
    if (n <= 0) return nothingRead();
    // Filled before any read, so years skipped below remain 0.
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
            // Set by existence, not by the outcome of the read.
            any = true;
            ReadMinutes(file, place, out + done, count);
        }
        // A count of zero or less must not move done backwards; the loop then goes on with the
        // next year.
        done += std::max<int64_t>(count, 0);
        ++year;
        place = kFirstValuePlace;
    }
    if (!any) return nothingRead();
    return {};
}

}  // namespace lumivex
