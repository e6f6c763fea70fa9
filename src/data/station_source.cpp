// The daily record files of a station behind the channel source
// (data/station_file.h): the records of the chosen channel as the files hold
// them, and their minutes on the 1-minute grid of the period.

#include <QByteArray>
#include <QDir>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "config/program_data.h"
#include "config/read_cfg.h"
#include "data/channel_file.h"
#include "data/channel_source.h"
#include "data/data_values.h"
#include "data/source_kinds.h"
#include "data/station_file.h"
#include "data/value_list.h"
#include "util/windows_path.h"

namespace lumivex {

namespace {

// The list position k (1-based) of channel index chanIndex: ChanNo(k) =
// chanIndex + 1; 0 when the channel is not in the list.
int listPositionOf(const ProgramData& pd, int32_t chanIndex) {
    for (int k = 1; k <= pd.ChanCount && k < static_cast<int>(pd.ChanNo.size()); ++k)
        if (pd.ChanNo[static_cast<size_t>(k)] == chanIndex + 1) return k;
    return 0;
}

// The usable records of the period [start, end) on its minute grid: several
// in one minute give their mean, a minute without one is 0.
void minuteGrid(const std::vector<StampedValue>& records, DayNumber start, DayNumber end, MinuteSeries& out) {
    std::vector<std::pair<int64_t, double>> inPeriod;
    for (const StampedValue& rec : records) {
        if (!rec.valid || rec.time < start || rec.time >= end) continue;
        inPeriod.emplace_back(std::llround((rec.time - start) * kMinutesPerDay), rec.value);
    }
    if (inPeriod.empty()) return;
    const auto [lo, hi] = std::minmax_element(inPeriod.begin(), inPeriod.end());
    out.minutesFrom = lo->first;
    const size_t n = static_cast<size_t>(hi->first - lo->first + 1);
    std::vector<double> sums(n, 0.0);
    std::vector<int> counts(n, 0);
    for (const auto& [m, v] : inPeriod) {
        if (!isUsableValue(v)) continue;
        const size_t i = static_cast<size_t>(m - out.minutesFrom);
        sums[i] += v;
        ++counts[i];
    }
    out.minutes.assign(n, 0.0);
    for (size_t i = 0; i < n; ++i)
        if (counts[i] > 0) out.minutes[i] = sums[i] / counts[i];
}

class StationSource final : public ChannelSource {
public:
    explicit StationSource(const ProgramData& pd) : m_pd(pd) {
        m_conventions = StationConventions();
        m_conventions.headLineWithoutChannel = pd.HeadText;
    }

    const ChannelConventions& conventions() const override { return m_conventions; }

    std::vector<int32_t> channels() const override {
        std::vector<int32_t> out;
        for (int k = 1; k <= m_pd.ChanCount && k < static_cast<int>(m_pd.ChanNo.size()); ++k)
            out.push_back(m_pd.ChanNo[static_cast<size_t>(k)] - 1);
        return out;
    }

    Result<ChannelInfo> info(int32_t chan) const override {
        if (m_pd.ChanCount < 1 || chan < 0 || chan >= kStationChannelCount)
            return Error(DataFileError::UnknownChannel, QStringLiteral("no channel %1").arg(chan));
        const ConfChannel& channel = m_pd.StationConf.Channels[static_cast<size_t>(chan)];
        ChannelInfo i;
        i.chan = chan;
        i.name = CleanName(channel.Name);
        i.unit = CleanName(channel.Unit);
        i.mode = kAggMean;
        i.headLine = m_pd.HeadText;
        i.headLine2Lead = i.name + QStringLiteral(" [") + i.unit + QStringLiteral("]");
        i.conventions = m_conventions;
        return i;
    }

    // The day loop begins one interval before start (the first interval
    // ends at start) and reads each day that begins before end: comparing
    // the running time itself, which carries start's time of day, would skip
    // the last day of a period that ends earlier in the day.
    Result<MinuteSeries> minutes(int32_t chan, Period period, const ReadOptions& options) const override {
        MinuteSeries out;
        if (options.reuse) out.records = std::move(options.reuse->records);
        out.records.clear();
        out.start = period.start;
        out.end = period.end;
        out.periodMinutes = periodMinutes(period);
        const int32_t interval = options.interval;
        out.intervals = interval > 0 ? (out.periodMinutes + interval - 1) / interval : 0;
        const int k = chan >= 0 && chan < kStationChannelCount ? listPositionOf(m_pd, chan) : 0;
        if (k == 0)
            return Error(DataFileError::UnknownChannel, QStringLiteral("channel %1 not listed").arg(chan));
        if (interval <= 0) return Error(DataFileError::NothingRead, QStringLiteral("no interval"));
        const double d = static_cast<double>(interval) / 1440.0;
        QByteArray content;
        const StationFolder folder(m_pd);
        for (double day = period.start - d; std::floor(day) < period.end; day = day + 1) {
            const QString file = folder.dayFile(day);
            if (file.isEmpty() || !readKmhFile(file, content)) continue;
            int64_t pos = 1;
            while (pos <= content.size()) {
                const KmhRecord rec = ReadKmhRecord(m_pd, content, pos);
                pos = rec.next;
                out.records.push_back(
                    {rec.time, CheckValue(rec.values[static_cast<size_t>(k - 1)], kCheckLow, kCheckHigh),
                     rec.valid});
            }
        }
        minuteGrid(out.records, period.start, period.end, out);
        return out;
    }

    int64_t periodMinutes(Period period) const override {
        return std::max<int64_t>(0, std::llround((period.end - period.start) * kMinutesPerDay));
    }

    // Every day whose files can hold records of the period is read: up to
    // the day of end itself, so that a period ending later in the day than
    // start's time of day, or exactly at midnight, still lists the records of
    // its last day. The files of all days are found first and the rows they
    // can hold reserved at once: a table of a year of records grown by
    // doubling would for a moment be held twice (pages reserved beyond the
    // rows written are never touched).
    void listRecords(Period period, ValueListSink& sink) const override {
        if (m_pd.ChanCount < 1) return;
        const DayNumber start = period.start;
        const DayNumber end = period.end;
        sink.beginRows();
        ValueList& lView = sink.valueList();
        const int n = m_pd.ChanCount;
        lView.clearRows(n, 7);
        double lastT = start;
        QByteArray content;
        std::vector<QStringList> days;
        int64_t records = 0;
        const int64_t recordLength = KmhRecordLength(n, m_pd.StationConf.valueWidth());
        const StationFolder folder(m_pd);
        for (double day = start; lastT < end && std::floor(day) <= end; day = day + 1) {
            days.push_back(folder.dayFiles(day));
            for (const QString& file : days.back())
                records += std::max<int64_t>(0, FileLength(file)) / recordLength + 1;
        }
        lView.reserveRows(static_cast<size_t>(records));
        for (size_t d = 0; lastT < end && d < days.size(); ++d) {
            for (const QString& file : days[d]) {
                if (!FileExists(file) || !readKmhFile(file, content)) continue;
                int64_t pos = 1;
                while (pos <= content.size()) {
                    const KmhRecord rec = ReadKmhRecord(m_pd, content, pos);
                    pos = rec.next;
                    const double t = rec.time;
                    if (start <= t && t <= end) {
                        const size_t row = lView.appendRow(t);
                        lastT = t;
                        for (int j = 0; j < n; ++j) {
                            const double x = rec.values[static_cast<size_t>(j)];
                            if (std::fabs(x) < NoValue) lView.setCell(row, j, x);
                        }
                    }
                    if (lastT >= end) break;
                }
            }
        }
        sink.endRows();
    }

    // The channels share their records: the valid records of the day files
    // in ConfFolder (<yyyymmdd>*.KMH), the oldest day's first record and the
    // newest day's last, whichever channel is asked.
    Result<DataExtent> extent(int32_t chan) const override {
        (void)chan;
        const QString folderPath =
            m_pd.ConfFolder.isEmpty() ? QStringLiteral(".") : resolvePath(m_pd.ConfFolder);
        const QDir folder(folderPath);
        static const QRegularExpression dayName(QStringLiteral("^(\\d{4})(\\d{2})(\\d{2}).*\\.kmh$"),
                                                QRegularExpression::CaseInsensitiveOption);
        std::vector<DayNumber> days;
        for (const QString& entry : folder.entryList(QDir::Files)) {
            const QRegularExpressionMatch m = dayName.match(entry);
            if (!m.hasMatch()) continue;
            const int y = m.captured(1).toInt(), mo = m.captured(2).toInt(), d = m.captured(3).toInt();
            if (mo < 1 || mo > 12 || d < 1 || d > 31) continue;
            days.push_back(static_cast<DayNumber>(dayNumberOf(y, mo, d)));
        }
        std::sort(days.begin(), days.end());
        days.erase(std::unique(days.begin(), days.end()), days.end());
        const int64_t recordLength = KmhRecordLength(m_pd.ChanCount, m_pd.StationConf.valueWidth());
        // The valid record times of one day's files.
        auto recordTimes = [&](DayNumber day) {
            std::vector<DayNumber> times;
            for (const QString& file : DayFiles(m_pd, day)) {
                QByteArray content;
                if (!readKmhFile(file, content)) continue;
                for (int64_t pos = 1; pos + recordLength - 1 <= content.size(); pos += recordLength) {
                    const KmhRecord r = ReadKmhRecord(m_pd, content, pos);
                    if (r.valid) times.push_back(r.time);
                }
            }
            return times;
        };
        std::optional<DayNumber> first, last;
        for (DayNumber day : days) {
            const std::vector<DayNumber> t = recordTimes(day);
            if (!t.empty()) {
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
        if (!first || !last)
            return Error(DataFileError::NothingRead, QStringLiteral("no record in %1").arg(folderPath),
                         folderPath);
        return DataExtent{*first, *last};
    }

    // The day file the period ends in (a period ending at midnight ends in
    // the day before), and the next day's, where new records go after
    // midnight.
    QStringList watchedFiles(int32_t chan, Period period) const override {
        (void)chan;
        const double day = std::floor(period.end - 1.0 / 86400);
        return {resolvePath(DayFilePath(m_pd, day)), resolvePath(DayFilePath(m_pd, day + 1))};
    }

    // One column per channel list entry, through ChanNo.
    QStringList listValueHeadings(int listEntries, int32_t selectedChannel) const override {
        (void)selectedChannel;
        QStringList out;
        for (int k = 1; k <= listEntries && k < static_cast<int>(m_pd.ChanNo.size()); ++k) {
            const int idx = m_pd.ChanNo[static_cast<size_t>(k)] - 1;
            if (idx < 0 || idx >= kStationChannelCount) {
                out << QString();
                continue;
            }
            const ConfChannel& c = m_pd.StationConf.Channels[static_cast<size_t>(idx)];
            out << CleanName(c.Name) + QStringLiteral(" [") + CleanName(c.Unit) + u']';
        }
        return out;
    }

private:
    const ProgramData& m_pd;
    ChannelConventions m_conventions;
};

}  // namespace

std::unique_ptr<ChannelSource> OpenStationSource(const ProgramData& pd) {
    return std::make_unique<StationSource>(pd);
}

}  // namespace lumivex
