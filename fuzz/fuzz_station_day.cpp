// Daily station files yyyymmdd*.KMH: arbitrary record bytes read with a
// fuzzed channel count n and value width w, record by record and through
// the list and diagram builders of a station.
//
// Input: byte 0 = n (record reader: 0..255; builders: n mod 35 active
// channels), byte 1 = wide values flag, bytes 2-3 = where the rest is split
// between yyyymmdd.KMH and yyyymmddb.KMH, bytes 4-5 = period start (minutes
// after the day before 00:00), bytes 6-7 = period length in minutes, byte 8 =
// interval, byte 9 = charted channel; the rest = file content.

#include "data/data_values.h"
#include "data/series_builders.h"
#include "data/station_file.h"
#include "data/value_list.h"
#include "diagram/polar_sys.h"
#include "drawing/recording_surface.h"
#include "fuzz_support.h"
#include "series/series_appliers.h"
#include "util/day_number.h"
#include "util/diag_data.h"

#include <cmath>

using namespace lumivex;

namespace {
constexpr int32_t kIntervals[] = {1, 5, 10, 15, 60, 1440, 0, -5, 7};
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::useGermanLocale();
    fuzz::startGuiApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::InputCursor in(data, size);
    const int rawN = in.u8();
    const uint8_t wide = in.u8();
    const uint16_t split = in.u16();
    const int startMinute = in.u16() % (3 * 1440);
    const int lengthMinutes = in.u16() % (3 * 1440) - 60;  // also end before start
    const int32_t interval = kIntervals[in.u8() % std::size(kIntervals)];
    const int chartByte = in.u8();
    const QByteArray content(reinterpret_cast<const char*>(in.rest()), static_cast<qsizetype>(in.restSize()));

    // The record reader alone, with any n and both widths.
    {
        const int w = wide ? 12 : 4;
        const int64_t length = KmhRecordLength(rawN, w);
        int64_t pos = 1;
        int records = 0;
        while (pos <= content.size() && records < 4096) {
            const KmhRecord r = ReadKmhRecord(content, pos, rawN, w);
            LUMIVEX_FUZZ_CHECK(r.next == pos + length);
            LUMIVEX_FUZZ_CHECK(r.values.size() == static_cast<size_t>(rawN));
            LUMIVEX_FUZZ_CHECK(r.valid || r.time == 0);
            LUMIVEX_FUZZ_CHECK(!r.valid || (r.minuteOfDay >= 0 && r.minuteOfDay < 1440));
            pos = r.next;
            ++records;
        }
    }

    // A station with n active channels (positions 0..n-1) whose files of
    // 15 March 2024 hold the two parts and whose 14 March holds the first.
    const int n = rawN % (kStationChannelCount + 1);
    ProgramData pd;
    pd.ConfType = 2;
    pd.ConfFolder = fuzz::scratchFolder();
    pd.StationConf.WideValues = wide;
    pd.ChanCount = n;
    for (int i = 0; i < n; ++i) {
        pd.StationConf.Channels[static_cast<size_t>(i)].Active = 1;
        pd.StationConf.Channels[static_cast<size_t>(i)].Name =
            QStringLiteral("Kanal").leftJustified(17, QChar(0));
        pd.ChanNo[static_cast<size_t>(i + 1)] = i + 1;
    }
    const qsizetype cut = content.isEmpty() ? 0 : split % (content.size() + 1);
    const QByteArray first = content.left(cut), second = content.mid(cut);
    fuzz::writeFile(pd.ConfFolder + QStringLiteral("20240315.KMH"),
                    reinterpret_cast<const uint8_t*>(first.constData()), static_cast<size_t>(first.size()));
    fuzz::writeFile(pd.ConfFolder + QStringLiteral("20240315b.KMH"),
                    reinterpret_cast<const uint8_t*>(second.constData()), static_cast<size_t>(second.size()));
    fuzz::writeFile(pd.ConfFolder + QStringLiteral("20240314.KMH"),
                    reinterpret_cast<const uint8_t*>(first.constData()), static_cast<size_t>(first.size()));

    const DayNumber day0 = static_cast<DayNumber>(dayNumberOf(2024, 3, 14));
    const DayNumber start = day0 + startMinute / 1440.0;
    const DayNumber end = start + lengthMinutes / 1440.0;

    PlainValueListSink list;
    FillListTrop(pd, list, start, end, interval);
    const ValueList& rows = list.list;
    LUMIVEX_FUZZ_CHECK(n == 0 || rows.valuesPerRow() == n);
    for (size_t r = 0; r < rows.rowCount(); ++r) {
        LUMIVEX_FUZZ_CHECK(rows.time(r) >= start && rows.time(r) <= end);
        for (int c = 1; c <= n; ++c) {
            const double v = rows.value(r, c);
            LUMIVEX_FUZZ_CHECK(ValueList::isEmptyCell(v) || std::fabs(v) < NoValue);
        }
        rows.text(r, 0);
    }

    if (n > 0) {
        DiagData table;
        PolarSys KS(table);
        fuzz::FixedWindowSettings window;
        SeriesEnv env{pd, KS, &window};
        LoadStationDiagram(env, start, end, chartByte % kStationChannelCount, interval);
        LUMIVEX_FUZZ_CHECK(KS.Visible());
        // The diagram of whatever the file held, as the viewer draws it next.
        RecordingSurface pb(640, 400);
        KS.Paint(pb);
        LUMIVEX_FUZZ_CHECK(KS.mDataCount() >= 0 && static_cast<size_t>(KS.mDataCount()) <= table.columns());
    }
    return 0;
}
