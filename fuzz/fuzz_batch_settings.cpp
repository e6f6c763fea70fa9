// Batch print settings file Sammeldruck.cfg: arbitrary bytes read as the
// batch window reads them, for every number of rows the window can show.
// An accepted file must survive a write and a second read unchanged.

#include "config/read_cfg.h"
#include "data/intervals.h"
#include "fuzz_support.h"
#include "printing/batch_settings.h"

#include <cmath>

using namespace lumivex;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const QString path = fuzz::scratchFolder() + QString::fromLatin1(kBatchSettingsFileName);
    fuzz::writeFile(path, data, size);
    // The number of rows shown comes from the bytes too (the last one), so
    // that every row count meets every file.
    const int rowCount = size == 0 ? kBatchRows : data[size - 1] % (kBatchRows + 1);

    const auto read = readBatchSettingsFile(path, rowCount);
    LUMIVEX_FUZZ_CHECK(read.has_value());
    if (!read->ok()) {
        LUMIVEX_FUZZ_CHECK(!read->error().message.isEmpty());
        return 0;
    }
    LUMIVEX_FUZZ_CHECK(size == static_cast<size_t>(kBatchSettingsFileSize));
    const BatchSettings& s = read->value();
    for (int i = 0; i < kBatchRows; ++i) {
        const PrintSetting& r = s[static_cast<size_t>(i)];
        LUMIVEX_FUZZ_CHECK(r.index == i);
        if (i >= rowCount) {
            LUMIVEX_FUZZ_CHECK(r == PrintSetting{i});
            continue;
        }
        for (int16_t st : {r.chKanal, r.chAuto, r.chShowLines, r.chShowMittel})
            LUMIVEX_FUZZ_CHECK(st == 0 || st == 1);
        // The stored code names an entry of the interval table, or none.
        LUMIVEX_FUZZ_CHECK(r.selInterval == kNoIntervalCode ||
                           IntervalByStoredCode(r.selInterval) != nullptr);
        LUMIVEX_FUZZ_CHECK(r.chan >= 0 && r.chan <= kMaxIniChannels);
        for (double v : {r.tMin, r.tMax, r.aMin, r.aMax}) LUMIVEX_FUZZ_CHECK(std::isfinite(v));
    }

    const QByteArray again = encodeBatchSettings(s, rowCount);
    LUMIVEX_FUZZ_CHECK(again.size() == kBatchSettingsFileSize);
    const Result<BatchSettings> back = decodeBatchSettings(again, rowCount);
    LUMIVEX_FUZZ_CHECK(back.ok() && back.value() == s);
    // Bytes the window owns come back as read; the rest is zero.
    for (int i = 0; i < kBatchRows; ++i) {
        const int o = i * kPrintSettingSize;
        for (int b = 0; b < kPrintSettingSize; ++b) {
            if (i < rowCount && b < 4) continue;  // the row index, written as the row's position
            const bool kept = i < rowCount && b < 50;
            LUMIVEX_FUZZ_CHECK(again[o + b] == (kept ? static_cast<char>(data[o + b]) : '\0'));
        }
    }
    return 0;
}
