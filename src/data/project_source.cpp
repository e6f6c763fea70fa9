// The yearly channel files of a project behind the channel source: one file
// per channel and year (data/channel_file.h), one value per minute.

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QtEndian>
#include <algorithm>
#include <map>
#include <optional>
#include <vector>

#include "config/program_data.h"
#include "data/channel_file.h"
#include "data/channel_source.h"
#include "data/data_file_check.h"
#include "data/data_values.h"
#include "data/source_kinds.h"
#include "data/year_spanning_read.h"
#include "util/rounding.h"
#include "util/windows_path.h"

namespace lumivex {

namespace {

// Reads n values from place p of `file` into buffer with one read, leaving
// out what lies beyond the file's end (places beyond it read as 0, and 0 is
// never a usable value).
void readSpan(const ChannelFileRef& file, int64_t p, int64_t n, std::vector<double>& buffer) {
    const int64_t inFile = file.length < 0 ? 0 : std::max<int64_t>(0, (file.length - (p - 1)) / 8);
    const int64_t count = std::min(n, inFile);
    if (count <= 0) {
        buffer.clear();
        return;
    }
    buffer.resize(static_cast<size_t>(count));
    if (!ReadMinutes(file, p, buffer.data(), count)) buffer.clear();
}

// Minute of the year of the first (fromEnd false) or last usable value of a
// yearly channel file; nullopt when it holds none.
std::optional<int64_t> usableMinute(const QString& path, bool fromEnd) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
    const int64_t values = std::max<int64_t>(0, (f.size() - kChannelHeaderSize) / 8);
    constexpr int64_t kChunk = 8192;  // values per read
    for (int64_t done = 0; done < values; done += kChunk) {
        const int64_t n = std::min(kChunk, values - done);
        const int64_t firstIndex = fromEnd ? values - done - n : done;
        if (!f.seek(kChannelHeaderSize + 8 * firstIndex)) return std::nullopt;
        const QByteArray bytes = f.read(8 * n);
        if (bytes.size() != 8 * n) return std::nullopt;
        for (int64_t k = 0; k < n; ++k) {
            const int64_t i = fromEnd ? n - 1 - k : k;
            if (isUsableValue(qFromLittleEndian<double>(bytes.constData() + 8 * i))) return firstIndex + i;
        }
    }
    return std::nullopt;
}

DayNumber minuteTime(int year, int64_t minute) {
    return static_cast<DayNumber>(dayNumberOf(year, 1, 1)) + static_cast<double>(minute) / 1440.0;
}

class ProjectSource final : public ChannelSource {
public:
    explicit ProjectSource(const ProgramData& pd) : m_pd(pd) {}

    const ChannelConventions& conventions() const override { return ProjectConventions(); }

    std::vector<int32_t> channels() const override {
        std::vector<int32_t> out;
        for (size_t n = 1; n < m_pd.IniChan.size(); ++n) {
            const ChanDef& c = m_pd.IniChan[n];
            if (!c.ShortName.isEmpty() && !c.Name.isEmpty()) out.push_back(static_cast<int32_t>(n));
        }
        return out;
    }

    Result<ChannelInfo> info(int32_t chan) const override {
        if (chan < 0 || static_cast<size_t>(chan) >= m_pd.IniChan.size())
            return Error(DataFileError::UnknownChannel, QStringLiteral("no channel %1").arg(chan));
        const ChanDef& ch = m_pd.IniChan[static_cast<size_t>(chan)];
        ChannelInfo i;
        i.chan = chan;
        i.placeholder = chan == 0;
        i.name = ch.Name;
        i.unit = ch.Unit;
        i.mode = ch.AggMode;
        i.limits = LimitValues{ch.Limit1, ch.Limit2};
        const bool speedKnown = ch.SpeedChan > 0 && static_cast<size_t>(ch.SpeedChan) < m_pd.IniChan.size();
        i.speedChan = ch.AggMode == kAggWindDirection && speedKnown ? ch.SpeedChan : 0;
        i.dirOut = ch.DirOut;
        i.dirIn = ch.DirIn;
        i.hasDirections = true;
        i.headLine = m_pd.HeadText + QStringLiteral(" - ") + ch.Name + QStringLiteral(" [") + ch.Unit +
                     QStringLiteral("]");
        i.headLine2Lead = m_pd.HeadText2;
        i.conventions = conventions();
        return i;
    }

    // The period's places in the start year's file; across years the
    // following years' files continue it, the end placed as in one long
    // file, and a missing file is a gap.
    Result<MinuteSeries> minutes(int32_t chan, Period period, const ReadOptions& options) const override {
        // The storage of an earlier series is resized, not cleared: a year of
        // minutes read again must not be zeroed first.
        MinuteSeries out;
        if (options.reuse) {
            out.minutes = std::move(options.reuse->minutes);
            out.speeds = std::move(options.reuse->speeds);
        }
        out.start = period.start;
        out.end = period.end;
        const int32_t interval = options.interval;
        const PeriodPlaces places = PeriodToPlaces(period.start, period.end);
        const ChannelFileRef file = ResolveChannelFile(m_pd, chan, places.year);
        const bool acrossYears = options.acrossYears && PeriodPassesStartYear(period.start, period.end);
        if (!acrossYears) {
            // Missing, or there but no yearly file to read: said, not shown as gaps.
            if (const Status sound = CheckDataFile(file.localPath, file.path, kChannelHeaderSize, 8); !sound)
                return sound.error();
        }
        if (interval <= 0) return Error(DataFileError::NothingRead, QStringLiteral("no interval"));
        const int64_t p = places.first;
        int64_t e = acrossYears ? SpanningPlace(period.start, period.end) : places.last;
        if (e <= p) e = file.length + 1;
        const int64_t step = 8 * static_cast<int64_t>(interval);
        const double r = roundHalfEven(static_cast<double>(e - p) / static_cast<double>(step));
        if (r < 0)
            return Error(DataFileError::NothingRead, QStringLiteral("period beyond %1").arg(file.path),
                         file.path);
        out.tableBound = static_cast<int64_t>(r);
        out.intervals = e > p ? (e - p + step - 1) / step : 1;
        out.periodMinutes = std::max<int64_t>(0, (e - p) / 8);
        int64_t minutes = out.intervals * interval;
        if (acrossYears) {
            // Storage for the minutes the files hold, not for the period: the
            // years after the last file are gaps without storage.
            const Result<HeldMinutes> held = MinutesHeldAcrossYears(m_pd, chan, period.start, minutes);
            if (!held) return held.error();
            if (!held.value().anyFile)
                return Error(DataFileError::NothingRead, QStringLiteral("no data file of the period"),
                             file.path);
            minutes = held.value().minutes;
            out.minutes.resize(static_cast<size_t>(minutes));
            // Whether there is data was told by anyFile: the minutes kept may
            // lie in years without files (the file after them holding none),
            // and are gaps then, not an error.
            (void)ReadMinutesAcrossYears(m_pd, chan, period.start, out.minutes.data(), minutes);
        } else {
            readSpan(file, p, minutes, out.minutes);
        }
        const ChanDef* ch = chan >= 0 && static_cast<size_t>(chan) < m_pd.IniChan.size()
                                ? &m_pd.IniChan[static_cast<size_t>(chan)]
                                : nullptr;
        bool speedsRead = false;
        if (options.withSpeeds && ch && ch->AggMode == kAggWindDirection) {
            // A missing speed file means every speed is missing.
            if (acrossYears) {
                out.speeds.resize(static_cast<size_t>(minutes));
                const Status read =
                    ReadMinutesAcrossYears(m_pd, ch->SpeedChan, period.start, out.speeds.data(), minutes);
                speedsRead = read.ok();
            } else {
                const ChannelFileRef speedFile = ResolveChannelFile(m_pd, ch->SpeedChan, places.year);
                speedsRead = speedFile.exists();
                if (speedsRead) readSpan(speedFile, p, minutes, out.speeds);
            }
        }
        if (!speedsRead) out.speeds.clear();
        return out;
    }

    int64_t periodMinutes(Period period) const override {
        const PeriodPlaces places = PeriodToPlaces(period.start, period.end);
        if (!places.toFileEnd) return std::max<int64_t>(0, (places.last - places.first) / 8);
        const int year = civilDateOf(period.start).year;
        return std::max<int64_t>(0,
                                 static_cast<int64_t>(daysInYear(year)) * 1440 - MinuteOfYear(period.start));
    }

    // Every yearly file of the channel in its data folder
    // (Kanal<nn>_<yyyy>.chn, the name ignoring case), the oldest holding a
    // value giving the first, the newest the last. Files are read from their
    // ends, so a full year costs little.
    Result<DataExtent> extent(int32_t chan) const override {
        const QString folderPath = resolvePath(ChannelFolder(m_pd));
        const QDir folder(folderPath.isEmpty() ? QStringLiteral(".") : folderPath);
        const QRegularExpression name(QStringLiteral("^kanal0*%1_(\\d{4})\\.chn$").arg(chan),
                                      QRegularExpression::CaseInsensitiveOption);
        std::map<int, QString> years;
        for (const QString& entry : folder.entryList(QDir::Files)) {
            const QRegularExpressionMatch m = name.match(entry);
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
        if (!first || !last)
            return Error(DataFileError::NothingRead, QStringLiteral("no value of channel %1").arg(chan),
                         folder.path());
        return DataExtent{*first, *last};
    }

    // New minutes go to the file of the year the period ends in.
    QStringList watchedFiles(int32_t chan, Period period) const override {
        return {ResolveChannelFile(m_pd, chan, civilDateOf(period.end).year).localPath};
    }

    QStringList listValueHeadings(int listEntries, int32_t selectedChannel) const override {
        (void)listEntries;
        if (selectedChannel > 0 && static_cast<size_t>(selectedChannel) < m_pd.IniChan.size()) {
            const ChanDef& c = m_pd.IniChan[static_cast<size_t>(selectedChannel)];
            return {c.ShortName + QStringLiteral(" [") + c.Unit + u']'};
        }
        if (channels().empty()) return {};
        return {QString()};
    }

private:
    const ProgramData& m_pd;
};

}  // namespace

std::unique_ptr<ChannelSource> OpenProjectSource(const ProgramData& pd) {
    return std::make_unique<ProjectSource>(pd);
}

}  // namespace lumivex
