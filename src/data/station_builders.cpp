#include "data/series_builders.h"

#include <QByteArray>
#include <algorithm>
#include <cmath>
#include <vector>

#include "config/program_data.h"
#include "config/read_cfg.h"
#include "data/aggregate.h"
#include "data/channel_file.h"
#include "data/data_values.h"
#include "data/station_file.h"
#include "data/value_list.h"
#include "util/diag_data.h"

namespace lumivex {

namespace {

// The list position k (1-based) of channel index chanIndex: ChanNo(k) =
// chanIndex + 1; 0 when the channel is not in the list.
int listPositionOf(const ProgramData& pd, int32_t chanIndex) {
    for (int k = 1; k <= pd.ChanCount && k < static_cast<int>(pd.ChanNo.size()); ++k)
        if (pd.ChanNo[static_cast<size_t>(k)] == chanIndex + 1) return k;
    return 0;
}

// Whole seconds of a day number: the station builder compares record
// stamps with its interval bounds in these, so that a record stamped exactly
// on a bound lies on it (bounds summed from doubles drift off by an ulp).
int64_t toSeconds(double t) {
    return std::llround(t * 86400.0);
}

}  // namespace

DiagramSeries BuildStationDiagram(const ProgramData& pd, int32_t chanIndex, Period period, int32_t interval,
                                  const DisplaySettings& settings, DiagData& table) {
    DiagramSeries out;
    table.reset();
    out.headLine = pd.HeadText;
    out.intervalText = settings.intervalText;
    if (pd.ChanCount < 1 || chanIndex < 0 || chanIndex >= kStationChannelCount) return out;

    const ConfChannel& channel = pd.StationConf.Channels[static_cast<size_t>(chanIndex)];
    const QString name = CleanName(channel.Name);
    const QString unit = CleanName(channel.Unit);
    out.channelKnown = true;
    out.headLine2 = name + QStringLiteral(" [") + unit + QStringLiteral("]") + QStringLiteral(" - ") +
                    settings.intervalText + QStringLiteral(" Mittelwert");
    out.unit = unit;
    out.range = settings.autoScale ? ValueRange{kAutoYRange, kAutoYRange} : settings.manualRange;
    out.yMinLow = 0.2;

    const DayNumber start = period.start;
    const DayNumber end = period.end;
    int64_t c = 0;
    size_t n = 0;  // columns written
    const int k = listPositionOf(pd, chanIndex);
    // An interval of no length would never leave its bucket.
    if (k > 0 && interval > 0) {
        // Interval j ends at bEnd(j) = start + j d and begins where j - 1
        // ends; the first one (j = 0) ends at start.
        const double d = static_cast<double>(interval) / 1440.0;
        auto bEnd = [&](int64_t j) { return start + static_cast<double>(j) * d; };
        auto addColumn = [&](double t, double y1) {
            if (n >= table.columns()) table.resize(std::max<size_t>(n + 1, table.columns() * 2));
            table.at(0, n) = t;
            table.at(1, n) = y1;
            table.at(2, n) = NoValue;
            ++n;
        };
        int64_t j = 0;
        std::vector<double> buffer;
        buffer.reserve(static_cast<size_t>(interval) * 2 + 16);
        double lastT = start;
        double day = start - d;
        QByteArray content;
        const StationFolder folder(pd);
        // The day's file is read while the day begins before end. (Comparing
        // day itself, which carries the time of start - d, would skip the
        // last day of every period that ends earlier in the day than that
        // time: a period of one day from 00:00 would read no file at all.)
        while (lastT < end && std::floor(day) < end) {
            const QString file = folder.dayFile(day);
            if (!file.isEmpty() && readKmhFile(file, content)) {
                int64_t pos = 1;
                while (pos <= content.size()) {
                    const KmhRecord rec = ReadKmhRecord(pd, content, pos);
                    pos = rec.next;
                    const double t = rec.time;
                    const int64_t ts = toSeconds(t);
                    const double x = rec.values[static_cast<size_t>(k - 1)];
                    if (ts > toSeconds(bEnd(j))) {
                        // A later record closes the interval.
                        const float m =
                            static_cast<float>(Aggregate(buffer, kAggMean, buffer, kCheckLow, kCheckHigh));
                        addColumn(bEnd(j), m);
                        // On to the interval that holds t (computed, not walked:
                        // a damaged stamp far ahead must not take forever).
                        int64_t next = static_cast<int64_t>(std::ceil((t - start) / d));
                        if (next <= j) next = j + 1;
                        while (next > j + 1 && toSeconds(bEnd(next - 1)) >= ts) --next;
                        while (toSeconds(bEnd(next)) < ts) ++next;
                        j = next;
                        buffer.clear();
                        if (m != 0 && std::fabs(m) < NoValue) ++c;
                    }
                    if (toSeconds(bEnd(j - 1)) <= ts && ts <= toSeconds(bEnd(j))) {
                        buffer.push_back(CheckValue(x, kCheckLow, kCheckHigh));
                        lastT = t;
                    }
                    if (lastT >= end) break;
                }
            }
            day = day + 1;
        }
    }
    // The table keeps exactly the columns written; none leaves it as it was.
    if (n > 0) table.resize(n);
    out.tableFilled = true;
    out.columns = static_cast<int64_t>(n);
    out.valued = c;
    if (c < 2) out.range = ValueRange{-5, 5};
    return out;
}

void FillListTrop(const ProgramData& pd, ValueListSink& sink, DayNumber start, DayNumber end,
                  int32_t interval) {
    (void)interval;
    if (pd.ChanCount < 1) return;
    sink.beginRows();
    ValueList& lView = sink.valueList();
    const int n = pd.ChanCount;
    lView.clearRows(n, 7);
    double lastT = start;
    QByteArray content;
    // Every day whose files can hold records of the period is read: up to
    // the day of end itself, so that a period ending later in the day than
    // start's time of day, or exactly at midnight, still lists the records of
    // its last day (comparing day itself would skip that day).
    // The files of all days are found first and the rows they can hold
    // reserved at once: a table of a year of records grown by doubling would
    // for a moment be held twice (pages reserved beyond the rows written are
    // never touched).
    std::vector<QStringList> days;
    int64_t records = 0;
    const int64_t recordLength = KmhRecordLength(n, pd.StationConf.valueWidth());
    const StationFolder folder(pd);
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
                const KmhRecord rec = ReadKmhRecord(pd, content, pos);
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

}  // namespace lumivex
