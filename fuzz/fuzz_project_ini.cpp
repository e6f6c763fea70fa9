// Project ini ZEK.ini: readConf -> ReadIni on arbitrary bytes, then the
// channel list's hand-over to the yearly-file builders.

#include "config/read_cfg.h"
#include "data/channel_file.h"
#include "data/series_builders.h"
#include "data/value_list.h"
#include "diagram/polar_sys.h"
#include "fuzz_support.h"
#include "series/series_appliers.h"
#include "util/diag_data.h"

using namespace lumivex;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::useGermanLocale();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const QString path = fuzz::scratchFolder() + QStringLiteral("ZEK.ini");
    fuzz::writeFile(path, data, size);

    ProgramData pd;
    ChannelListRecorder selChan;
    ConfSinks sinks;
    sinks.selChan = &selChan;
    const Status st = readConf(pd, sinks, path);

    // A refused line is one of the ini's faults, named with the file; the
    // channel list is then left as it was.
    if (!st.ok()) {
        const Error& e = st.error();
        LUMIVEX_FUZZ_CHECK(e.is(ConfError::TooFewFields) || e.is(ConfError::InvalidDate) ||
                           e.is(ConfError::OutOfRange) || e.is(ConfError::TooManyChannels));
        LUMIVEX_FUZZ_CHECK(e.message.contains(QStringLiteral("ZEK.ini")));
        LUMIVEX_FUZZ_CHECK(selChan.entries.empty());
    }

    LUMIVEX_FUZZ_CHECK(pd.ConfType == 1);
    LUMIVEX_FUZZ_CHECK(pd.ChanCount >= 0 && pd.ChanCount <= kMaxIniChannels);
    LUMIVEX_FUZZ_CHECK(pd.IniChan.size() == static_cast<size_t>(pd.ChanCount) + 1);
    LUMIVEX_FUZZ_CHECK(pd.DataFolder.isEmpty() || pd.DataFolder.endsWith(QLatin1Char('\\')) ||
                       pd.DataFolder.endsWith(QLatin1Char('/')));
    int previous = 0;
    for (const auto& e : selChan.entries) {
        // Ascending channel numbers inside the table, each with a name.
        LUMIVEX_FUZZ_CHECK(e.itemData > previous && e.itemData <= pd.ChanCount);
        LUMIVEX_FUZZ_CHECK(!pd.IniChan[static_cast<size_t>(e.itemData)].Name.isEmpty());
        previous = e.itemData;
    }
    LUMIVEX_FUZZ_CHECK(selChan.selected == (selChan.entries.empty() ? -1 : 0));

    // What a selection does next: load the channel over the project period.
    // The yearly files are missing, so this exercises the names, folders and
    // the speed channel a file can name, not the reading itself.
    DiagData table;
    PolarSys KS(table);
    fuzz::FixedWindowSettings window;
    SeriesEnv env{pd, KS, &window};
    PlainValueListSink list;
    for (size_t i = 0; i < selChan.entries.size() && i < 3; ++i) {
        const int32_t chan = selChan.entries[i].itemData;
        LoadChanDiagram(env, ChanDiagramArgs{chan, pd.TimeFrom, pd.TimeTo, 10, {}});
        LUMIVEX_FUZZ_CHECK(KS.Visible());
        LoadChanList(pd, list, chan, pd.TimeFrom, pd.TimeTo, 60, false);
    }
    return 0;
}
