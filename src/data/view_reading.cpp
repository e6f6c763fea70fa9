#include "data/view_reading.h"

#include <algorithm>
#include <cmath>

#include "config/program_data.h"
#include "config/read_cfg.h"
#include "data/series_builders.h"
#include "data/year_spanning_read.h"
#include "util/diag_data.h"

namespace lumivex {

ViewChannel ViewChannelOf(const ProgramData& pd, int32_t chan) {
    ViewChannel c;
    if (pd.ConfType == 2) {
        if (chan < 0 || chan >= kStationChannelCount) return c;
        const ConfChannel& ch = pd.StationConf.Channels[static_cast<size_t>(chan)];
        c.known = ch.Active != 0;
        c.name = CleanName(ch.Name);
        c.unit = CleanName(ch.Unit);
        c.stampsAtEnd = true;
        return c;
    }
    if (chan <= 0 || static_cast<size_t>(chan) >= pd.IniChan.size()) return c;
    const ChanDef& ch = pd.IniChan[static_cast<size_t>(chan)];
    c.known = true;
    c.name = ch.Name;
    c.unit = ch.Unit;
    c.mode = ch.AggMode;
    c.limit1 = ch.Limit1;
    c.limit2 = ch.Limit2;
    return c;
}

std::vector<int32_t> ViewChannelList(const ProgramData& pd) {
    std::vector<int32_t> list;
    if (pd.ConfType == 2) {
        for (int k = 1; k <= pd.ChanCount && k < static_cast<int>(pd.ChanNo.size()); ++k)
            list.push_back(pd.ChanNo[static_cast<size_t>(k)] - 1);
        return list;
    }
    for (int32_t n = 1; n <= pd.ChanCount && static_cast<size_t>(n) < pd.IniChan.size(); ++n) {
        const ChanDef& c = pd.IniChan[static_cast<size_t>(n)];
        if (!c.ShortName.isEmpty() && !c.Name.isEmpty()) list.push_back(n);
    }
    return list;
}

ViewDays ViewDaysOf(DayNumber start, DayNumber end) {
    ViewDays d;
    d.firstDay = static_cast<int64_t>(std::floor(start));
    if (end > start) d.days = static_cast<int64_t>(std::ceil(end - 1e-9)) - d.firstDay;
    return d;
}

bool LongerThanTenYears(DayNumber start, DayNumber end) {
    const CivilDateTime from = civilDateTimeOf(start);
    const int year = from.date.year + 10;
    const int day = std::min(from.date.day, daysInMonth(year, from.date.month));
    return end > dayNumberOf(year, from.date.month, day, from.hour * 60 + from.minute);
}

bool ReadDayMinutes(const ProgramData& pd, int32_t chan, int64_t firstDay, int64_t days,
                    std::vector<double>& out) {
    out.assign(static_cast<size_t>(std::max<int64_t>(0, days) * 1440), 0.0);
    if (out.empty() || pd.ConfType == 2) return false;
    return ReadMinutesAcrossYears(pd, chan, static_cast<double>(firstDay), out.data(),
                                  static_cast<int64_t>(out.size()));
}

bool ReadViewIntervals(const ProgramData& pd, int32_t chan, DayNumber start, DayNumber end, int32_t interval,
                       ViewIntervals& out) {
    out.values.clear();
    out.starts.clear();
    if (pd.ConfType == 2) {
        // Station points are stamped with their interval's end.
        DiagData data;
        const DiagramSeries series = BuildStationDiagram(pd, chan, Period{start, end}, interval, {}, data);
        if (!series.tableFilled) return false;
        const size_t points = static_cast<size_t>(std::max<int64_t>(0, series.columns));
        const double d = static_cast<double>(interval) / kMinutesPerDay;
        out.values.resize(points);
        out.starts.resize(points);
        for (size_t i = 0; i < points; ++i) {
            out.starts[i] = data.at(0, i) - d;
            out.values[i] = data.at(1, i);
        }
        return true;
    }
    static thread_local ChannelIntervals read;
    if (!ReadChannelIntervals(pd, chan, start, end, interval, read)) return false;
    out.values = read.values;
    return true;
}

}  // namespace lumivex
