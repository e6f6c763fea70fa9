// A period read from a yearly channel file: arbitrary file bytes (header and
// the first values of a year) read through the diagram and list builders of
// a project channel with a fuzzed period, interval and aggregation mode, and
// a wind speed file beside a wind-direction channel.
//
// Input: bytes 0-1 = start minute of the year (0..4095), bytes 2-3 = period
// length in minutes (-128 .. 8063; negative: end before start), byte 4 = year,
// "end in the next year" flag (bits 1-3 all set) and whether periods are read
// across years (bit 4), byte 5 = interval, byte 6 = aggregation
// mode and whether the speed file exists, bytes 7-8 = where the speed file's
// copy of the content starts; the rest = the channel file (a 1024-byte header,
// then one double per minute).

#include "data/channel_file.h"
#include "data/data_values.h"
#include "data/series_builders.h"
#include "data/value_list.h"
#include "data/year_spanning_read.h"
#include "diagram/polar_sys.h"
#include "drawing/recording_surface.h"
#include "fuzz_support.h"
#include "series/series_appliers.h"
#include "util/day_number.h"
#include "util/diag_data.h"

#include <cmath>

using namespace lumivex;

namespace {
constexpr int32_t kIntervals[] = {1, 5, 10, 15, 60, 1440, 0, -10, 7, 100000};
constexpr int32_t kModes[] = {0, 1, 36, 2, -1};
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::useGermanLocale();
    fuzz::startGuiApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::InputCursor in(data, size);
    const int startMinute = in.u16() % 4096;
    const int lengthMinutes = in.u16() % 8192 - 128;
    const uint8_t yearByte = in.u8();
    const int year = (yearByte & 1) ? 2024 : 2023;
    const bool endNextYear = (yearByte & 0x0E) == 0x0E;  // rarer: such periods read many intervals
    const bool acrossYears = (yearByte & 0x10) != 0;
    const int32_t interval = kIntervals[in.u8() % std::size(kIntervals)];
    const uint8_t modeByte = in.u8();
    const int32_t mode = kModes[modeByte % std::size(kModes)];
    const bool speedFile = (modeByte & 0x80) != 0;
    const uint16_t speedShift = in.u16();
    const QByteArray content(reinterpret_cast<const char*>(in.rest()), static_cast<qsizetype>(in.restSize()));

    ProgramData pd;
    pd.ConfType = 1;
    pd.ConfFolder = fuzz::scratchFolder();
    pd.DataFolder = QStringLiteral("Daten\\");
    pd.IniChan.resize(5);
    pd.ChanCount = 4;
    for (int c = 1; c <= 4; ++c) {
        pd.IniChan[static_cast<size_t>(c)].Name = QStringLiteral("Kanal %1").arg(c);
        pd.IniChan[static_cast<size_t>(c)].ShortName = QStringLiteral("K%1").arg(c);
    }
    pd.IniChan[1].AggMode = mode;
    pd.IniChan[1].SpeedChan = 2;

    static bool folderMade = false;
    if (!folderMade) folderMade = QDir().mkpath(pd.ConfFolder + QStringLiteral("Daten"));
    const DayNumber start = static_cast<DayNumber>(dayNumberOf(year, 1, 1)) + startMinute / 1440.0;
    const DayNumber end = endNextYear ? start + 400 : start + lengthMinutes / 1440.0;

    const QString file = ChannelFilePath(pd, 1, start);
    const QString speed = ChannelFilePath(pd, 2, start);
    fuzz::writeFile(QString(file).replace(QLatin1Char('\\'), QLatin1Char('/')),
                    reinterpret_cast<const uint8_t*>(content.constData()),
                    static_cast<size_t>(content.size()));
    const QString speedLocal = QString(speed).replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (speedFile) {
        const QByteArray s = content.mid(content.isEmpty() ? 0 : speedShift % content.size());
        fuzz::writeFile(speedLocal, reinterpret_cast<const uint8_t*>(s.constData()),
                        static_cast<size_t>(s.size()));
    } else {
        QFile::remove(speedLocal);
    }

    DiagData table;
    PolarSys KS(table);
    fuzz::FixedWindowSettings window;
    SeriesEnv env{pd, KS, &window, acrossYears};
    const DiagramSeries series = LoadChanDiagram(
        env, ChanDiagramArgs{
                 1, start, end, interval,
                 DisplaySettings{.showMean = true, .givenLimits = LimitValues{10, 20}, .showLimits = true}});
    LUMIVEX_FUZZ_CHECK(KS.Visible());
    // The damaged-file check: a file cut inside its header or inside a value
    // is refused and named; a sound one is read (beyond its end: gaps). Read
    // across years, the start year's file is one year among others and is
    // not checked as a whole.
    const qsizetype length = content.size();
    const bool sound = length >= kChannelHeaderSize && (length - kChannelHeaderSize) % 8 == 0;
    if (!acrossYears || !PeriodPassesStartYear(start, end)) {
        if (!sound) {
            LUMIVEX_FUZZ_CHECK(!series.read.ok() &&
                               series.read.error().is(length < kChannelHeaderSize
                                                          ? DataFileError::HeaderCut
                                                          : DataFileError::PartialValue));
            LUMIVEX_FUZZ_CHECK(!series.tableFilled);
        } else {
            LUMIVEX_FUZZ_CHECK(series.read.ok());
        }
    }
    // The diagram of whatever the file held, as the viewer draws it next.
    RecordingSurface pb(640, 400);
    KS.Paint(pb);
    const int32_t count = KS.mDataCount();
    LUMIVEX_FUZZ_CHECK(count >= 0 && static_cast<size_t>(count) <= table.columns());
    LUMIVEX_FUZZ_CHECK(table.columns() == (count == 0 ? 1u : static_cast<size_t>(count)));
    bool previousGap = false;
    for (int32_t i = 0; i < count; ++i) {
        const double y1 = table.at(1, static_cast<size_t>(i));
        LUMIVEX_FUZZ_CHECK(table.at(2, static_cast<size_t>(i)) == NoValue);
        LUMIVEX_FUZZ_CHECK(y1 == NoValue || std::fabs(y1) <= kCheckHigh);
        // A run of intervals without value is one gap column.
        LUMIVEX_FUZZ_CHECK(!(previousGap && y1 == NoValue));
        previousGap = y1 == NoValue;
        if (i > 0)
            LUMIVEX_FUZZ_CHECK(table.at(0, static_cast<size_t>(i)) > table.at(0, static_cast<size_t>(i) - 1));
    }

    PlainValueListSink list;
    LoadChanList(pd, list, 1, start, end, interval, acrossYears);
    const ValueList& rows = list.list;
    for (size_t r = 0; r < rows.rowCount(); ++r) {
        const double v = rows.value(r, 1);
        LUMIVEX_FUZZ_CHECK(v != 0 && std::fabs(v) < NoValue);
        if (r > 0) LUMIVEX_FUZZ_CHECK(rows.time(r) > rows.time(r - 1));
    }
    if (rows.rowCount() > 0) rows.text(0, 1);
    return 0;
}
