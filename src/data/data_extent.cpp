/*
 * Finds the times of the first and the last usable value that a configuration has on disk. A
 * project's yearly channel files are read as raw numbers, a station's day files record by record.
 * Both ways first put the years or days in ascending order, then search from the oldest for the
 * start and from the newest for the end, each search stopping at its first hit, so the files
 * between the two hits stay unread. ChannelDataExtent chooses the way by ConfType.
 */
#include "data/data_extent.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "config/program_data.h"
#include "data/channel_file.h"
#include "data/data_values.h"
#include "data/station_file.h"
#include "util/windows_path.h"

namespace lumivex {

namespace {

// A measured zero still passes, since it is stored as kMeasuredZero and not as 0.
bool usable(double v) {
    return std::isfinite(v) && v != 0 && std::fabs(v) < NoValue;
}

// Minute of the year of the first (fromEnd false) or last usable value of a
// yearly channel file; nullopt when it holds none.
std::optional<int64_t> usableMinute(const QString& path, bool fromEnd) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
    // A file shorter than its header counts as holding no values, and the division drops a value
    // cut off at the end.
    const int64_t values = std::max<int64_t>(0, (f.size() - kChannelHeaderSize) / 8);
    constexpr int64_t kChunk = 8192;  // values per read
    for (int64_t done = 0; done < values; done += kChunk) {
        const int64_t n = std::min(kChunk, values - done);
        // From the end the chunks move backwards: 20000 values are read from index 11808, then
        // 3616, then 0, the last chunk holding the remaining 3616 values.
        const int64_t firstIndex = fromEnd ? values - done - n : done;
        if (!f.seek(kChannelHeaderSize + 8 * firstIndex)) return std::nullopt;
        const QByteArray bytes = f.read(8 * n);
        // A short read gives up on this file only; the caller goes on with the next year.
        if (bytes.size() != 8 * n) return std::nullopt;
        for (int64_t k = 0; k < n; ++k) {
            const int64_t i = fromEnd ? n - 1 - k : k;
            if (usable(qFromLittleEndian<double>(bytes.constData() + 8 * i))) return firstIndex + i;
        }
    }
    return std::nullopt;
}

// The minute counts from 0 at midnight of 1 January, so minute 2160 adds 1.5 days and gives noon
// of 2 January.
DayNumber minuteTime(int year, int64_t minute) {
    return static_cast<DayNumber>(dayNumberOf(year, 1, 1)) + static_cast<double>(minute) / 1440.0;
}

}  // namespace

std::optional<DataExtent> ProjectChannelExtent(const ProgramData& pd, int32_t chan) {
    const QString folderPath = resolvePath(ChannelFolder(pd));
    const QDir folder(folderPath.isEmpty() ? QStringLiteral(".") : folderPath);
    // The channel's yearly files by year.
    const QRegularExpression name(QStringLiteral("^kanal0*%1_(\\d{4})\\.chn$").arg(chan),
                                  QRegularExpression::CaseInsensitiveOption);
    // The map's order by year is what lets the two loops below meet the oldest and the newest file
    // first.
    std::map<int, QString> years;
    for (const QString& entry : folder.entryList(QDir::Files)) {
        const QRegularExpressionMatch m = name.match(entry);
        // The pattern allows leading zeros, so two names can stand for the same channel and year;
        // emplace keeps the one listed first.
        if (m.hasMatch()) years.emplace(m.captured(1).toInt(), folder.filePath(entry));
    }
    std::optional<DayNumber> first, last;
    for (const auto& [year, path] : years) {
        if (const std::optional<int64_t> m = usableMinute(path, false)) {
            first = minuteTime(year, *m);
            break;
        }
    }
    for (auto it = years.rbegin(); it != years.rend(); ++it) {
        if (const std::optional<int64_t> m = usableMinute(it->second, true)) {
            last = minuteTime(it->first, *m);
            break;
        }
    }
    if (!first || !last) return std::nullopt;
    return DataExtent{*first, *last};
}

std::optional<DataExtent> StationExtent(const ProgramData& pd) {
    const QString folderPath = pd.ConfFolder.isEmpty() ? QStringLiteral(".") : resolvePath(pd.ConfFolder);
    const QDir folder(folderPath);
    static const QRegularExpression dayName(QStringLiteral("^(\\d{4})(\\d{2})(\\d{2}).*\\.kmh$"),
                                            QRegularExpression::CaseInsensitiveOption);
    std::vector<DayNumber> days;
    for (const QString& entry : folder.entryList(QDir::Files)) {
        const QRegularExpressionMatch m = dayName.match(entry);
        if (!m.hasMatch()) continue;
        const int y = m.captured(1).toInt(), mo = m.captured(2).toInt(), d = m.captured(3).toInt();
        // Digits that form no month or day, as in 20241301, are passed over before dayNumberOf
        // gets them.
        if (mo < 1 || mo > 12 || d < 1 || d > 31) continue;
        days.push_back(static_cast<DayNumber>(dayNumberOf(y, mo, d)));
    }
    // Several files may share a date; each day is kept once because recordTimes reads all that
    // DayFiles gives for it.
    std::sort(days.begin(), days.end());
    days.erase(std::unique(days.begin(), days.end()), days.end());
    const int64_t recordLength = KmhRecordLength(pd.ChanCount, pd.StationConf.valueWidth());
    // The valid record times of one day's files.
    auto recordTimes = [&](DayNumber day) {
        std::vector<DayNumber> times;
        for (const QString& file : DayFiles(pd, day)) {
            QByteArray content;
            if (!readKmhFile(file, content)) continue;
            // Positions count from 1, and a record is read only when it is whole: with records of
            // 100 bytes, 250 bytes give those at 1 and 101, while 201 would need 300.
            for (int64_t pos = 1; pos + recordLength - 1 <= content.size(); pos += recordLength) {
                const KmhRecord r = ReadKmhRecord(pd, content, pos);
                if (r.valid) times.push_back(r.time);
            }
        }
        return times;
    };
    std::optional<DayNumber> first, last;
    for (DayNumber day : days) {
        const std::vector<DayNumber> t = recordTimes(day);
        if (!t.empty()) {
            // The times are gathered file after file, so the earliest need not stand first.
            first = *std::min_element(t.begin(), t.end());
            break;
        }
    }
    for (auto it = days.rbegin(); it != days.rend(); ++it) {
        const std::vector<DayNumber> t = recordTimes(*it);
        if (!t.empty()) {
            last = *std::max_element(t.begin(), t.end());
            break;
        }
    }
    if (!first || !last) return std::nullopt;
    return DataExtent{*first, *last};
}

std::optional<DataExtent> ChannelDataExtent(const ProgramData& pd, int32_t chan) {
    if (pd.ConfType == 1) return ProjectChannelExtent(pd, chan);
    if (pd.ConfType == 2) return StationExtent(pd);
    return std::nullopt;
}

}  // namespace lumivex
