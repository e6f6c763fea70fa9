// Station configuration WELKAN.CFG: readConf on arbitrary bytes (of any
// length), then the channel list and list view columns it fills.

#include "config/read_cfg.h"
#include "fuzz_support.h"

using namespace lumivex;

// Each input overwrites the same scratch file and is read into a fresh ProgramData and fresh
// recorders, so no result carries over between runs. The checks then compare three views of the
// result with each other: the parsed record, the recorded entries and columns, and the raw input
// bytes.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const QString path = fuzz::scratchFolder() + QStringLiteral("WELKAN.CFG");
    fuzz::writeFile(path, data, size);

    ProgramData pd;
    ChannelListRecorder selChan;
    ListViewColumnsRecorder lView;
    ConfSinks sinks;
    sinks.selChan = &selChan;
    sinks.lView = &lView;
    const Status st = readConf(pd, sinks, path);

    // Unlike the project ini, no content may be refused, not even an empty file.
    LUMIVEX_FUZZ_CHECK(st.ok());
    LUMIVEX_FUZZ_CHECK(pd.ConfType == 2);
    LUMIVEX_FUZZ_CHECK(pd.StationConf.Raw.size() == kStationConfSize);
    LUMIVEX_FUZZ_CHECK(pd.ChanCount >= 0 && pd.ChanCount <= kStationChannelCount);
    LUMIVEX_FUZZ_CHECK(selChan.entries.size() == static_cast<size_t>(pd.ChanCount));
    // One column more than channels: the time column comes first.
    LUMIVEX_FUZZ_CHECK(lView.columns.size() == static_cast<size_t>(pd.ChanCount) + 1);
    // k counts active channels from 1, while itemData is the position in the record from 0. With
    // only positions 2 and 5 active, k = 2 gives itemData 5 and ChanNo[2] = 6.
    for (int k = 1; k <= pd.ChanCount; ++k) {
        const auto& e = selChan.entries[static_cast<size_t>(k - 1)];
        LUMIVEX_FUZZ_CHECK(e.itemData >= 0 && e.itemData < kStationChannelCount);
        LUMIVEX_FUZZ_CHECK(pd.ChanNo[static_cast<size_t>(k)] == e.itemData + 1);
        LUMIVEX_FUZZ_CHECK(pd.StationConf.Channels[static_cast<size_t>(e.itemData)].Active != 0);
        LUMIVEX_FUZZ_CHECK(e.text.size() == 17);
        // The record's bytes are the file's first bytes (zeros beyond its end).
        const size_t at = 2075 + 99 * static_cast<size_t>(e.itemData);
        // Position 2 gives 2075 + 198 = 2273. The size test must come first, as it keeps data[at]
        // inside the input.
        LUMIVEX_FUZZ_CHECK(at < size && data[at] != 0);
    }
    const int w = pd.StationConf.valueWidth();
    LUMIVEX_FUZZ_CHECK(w == 4 || w == 12);
    // The flag is byte 425, so an input of 425 bytes or fewer must give width 4.
    LUMIVEX_FUZZ_CHECK((w == 12) == (size > 128 + 297 && data[128 + 297] != 0));
    LUMIVEX_FUZZ_CHECK(pd.HeadText == CleanName(pd.StationConf.StationName));
    return 0;
}
