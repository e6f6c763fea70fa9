#pragma once

#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>

#include "util/result.h"

namespace lumivex {

// The batch print settings file "Sammeldruck.cfg": 16 records of 84 bytes,
// little-endian, record i at offset 84 * i belongs to row i of the batch
// window, whatever channel that row shows.
constexpr int kBatchRows = 16;
constexpr int kPrintSettingSize = 84;
constexpr int kBatchSettingsFileSize = kBatchRows * kPrintSettingSize;  // 1344
inline constexpr const char* kBatchSettingsFileName = "Sammeldruck.cfg";

// One record. Check box states are 0 (unchecked) or 1 (checked); interval is
// the selected item index of the row's interval list (0 .. 5, -1 for none).
// chan is the channel the row shows: 0 for the row's preset channel (so that
// a file of a window whose rows show their presets is the same as before
// rows had a choice of channel), else the channel number, 1 .. 9999. Bytes
// 50 .. 83 of a record are written as zeros and ignored when read.
struct PrintSetting {
    int32_t index = 0;         // offset 0: the row index (written as given, not read back)
    int16_t chKanal = 0;       // offset 4
    int16_t chAuto = 0;        // offset 6
    double tMin = 0;           // offset 8
    double tMax = 0;           // offset 16
    int16_t selInterval = 0;   // offset 24: the interval's stored code (data/intervals.h)
    int16_t chShowLines = 0;   // offset 26
    double aMin = 0;           // offset 28 (limit 1)
    double aMax = 0;           // offset 36 (limit 2)
    int16_t chShowMittel = 0;  // offset 44
    int32_t chan = 0;          // offset 46: the row's channel, 0 = its preset channel

    bool operator==(const PrintSetting&) const = default;
};

using BatchSettings = std::array<PrintSetting, kBatchRows>;

enum class BatchSettingsError {
    WrongSize = 1,  // the file is not exactly 1344 bytes long
    BadState,       // a check box state other than 0 or 1
    BadInterval,    // an interval index outside -1 .. 5
    BadNumber,      // a stored number that is not finite
    BadChannel,     // a channel number outside 0 .. 9999
    Unreadable,     // the file exists but cannot be opened or read
    Unwritable,     // the file cannot be created or fully written
};
constexpr ErrorDomain errorDomainOf(BatchSettingsError) {
    return ErrorDomain::BatchSettings;
}

// The 1344 bytes of the file. Records at and above rowCount (rows that do not
// exist in the window) are written as zeros whatever they hold; a missing row
// below it is passed as an all-zero record.
QByteArray encodeBatchSettings(const BatchSettings& s, int rowCount = kBatchRows);

// Whether record `index`, whose channel field holds `chan`, belongs to a row
// of the window (shown, or kept hidden for a channel the project lacks).
using BatchRecordInUse = std::function<bool(int index, int32_t chan)>;

// Decodes and checks the whole file before anything is applied, so that a
// damaged file leaves every row as it was: wrong length, a channel number
// outside 0 .. 9999 in any record, and in a record in use a state outside
// 0/1, an interval index outside -1 .. 5 or a non-finite number reject the
// file. Records not in use are ignored (all zero), as the window has no row
// for them. The index field is not read
// back: each record's index is its position.
Result<BatchSettings> decodeBatchSettings(const QByteArray& bytes, const BatchRecordInUse& inUse);
// In use: the records below rowCount.
Result<BatchSettings> decodeBatchSettings(const QByteArray& bytes, int rowCount = kBatchRows);

// Reads the file at path; nullopt when it does not exist (nothing to load).
std::optional<Result<BatchSettings>> readBatchSettingsFile(const QString& path,
                                                           const BatchRecordInUse& inUse);
std::optional<Result<BatchSettings>> readBatchSettingsFile(const QString& path, int rowCount = kBatchRows);

// Writes the 1344 bytes to path, replacing its previous content. The folder
// must exist; on failure nothing is left behind and the Error names the file.
Status writeBatchSettingsFile(const QString& path, const BatchSettings& s, int rowCount = kBatchRows);

// Where the file lives: each user saves it into their own configuration
// folder (userFolder, created when the settings are saved); it is read from
// there when it exists, else from the working folder, where an installation
// from before may have put it.
QString batchSettingsReadPath(const QString& userFolder, const QString& workingFolder);
QString batchSettingsWritePath(const QString& userFolder);

}  // namespace lumivex
