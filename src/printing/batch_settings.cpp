/*
 * Stores the batch window's rows as a file of fixed size and reads them back. Each row is one
 * record of kPrintSettingSize bytes at a position given by its index, with fields at fixed offsets
 * that the encoder and decoder must share. Reading checks the size first, then each record, and
 * the first bad value rejects the whole file rather than one row. Which records are checked beyond
 * their channel number is decided by a function the caller supplies. Writing goes to the user's
 * folder, while reading can fall back to the working folder.
 */
#include "printing/batch_settings.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <bit>
#include <cmath>
#include <cstring>

#include "config/read_cfg.h"
#include "data/intervals.h"

namespace lumivex {
namespace {

// Writes the lowest byte first whatever the byte order of the machine: the int16_t 258 (0x0102)
// becomes 02 01. T must have 2, 4 or 8 bytes; for another size the bit_cast does not compile.
template <typename T>
void put(QByteArray& out, int offset, T v) {
    using U =
        std::conditional_t<sizeof(T) == 8, uint64_t, std::conditional_t<sizeof(T) == 4, uint32_t, uint16_t>>;
    const U u = std::bit_cast<U>(v);
    for (size_t b = 0; b < sizeof(T); ++b) out[offset + int(b)] = char((u >> (8 * b)) & 0xFF);
}

template <typename T>
T get(const QByteArray& in, int offset) {
    using U =
        std::conditional_t<sizeof(T) == 8, uint64_t, std::conditional_t<sizeof(T) == 4, uint32_t, uint16_t>>;
    U u = 0;
    // The cast to uint8_t matters where char is signed: a byte FF would otherwise widen to -1 and
    // set all the higher bits too.
    for (size_t b = 0; b < sizeof(T); ++b) u |= U(uint8_t(in[offset + int(b)])) << (8 * b);
    return std::bit_cast<T>(u);
}

Error fail(BatchSettingsError e, const QString& what) {
    return Error(e, what);
}

}  // namespace

// Records from rowCount on stay zero bytes, and the file keeps its full size. The fields are
// packed without padding: aMin starts at 28, which is no multiple of 8, and chan fills bytes 46 to
// 49. Copying the struct as a whole would not normally give this layout.
QByteArray encodeBatchSettings(const BatchSettings& s, int rowCount) {
    QByteArray out(kBatchSettingsFileSize, '\0');
    for (int i = 0; i < kBatchRows && i < rowCount; ++i) {
        const PrintSetting& r = s[size_t(i)];
        const int o = i * kPrintSettingSize;
        put<int32_t>(out, o + 0, r.index);
        put<int16_t>(out, o + 4, r.chKanal);
        put<int16_t>(out, o + 6, r.chAuto);
        put<double>(out, o + 8, r.tMin);
        put<double>(out, o + 16, r.tMax);
        put<int16_t>(out, o + 24, r.selInterval);
        put<int16_t>(out, o + 26, r.chShowLines);
        put<double>(out, o + 28, r.aMin);
        put<double>(out, o + 36, r.aMax);
        put<int16_t>(out, o + 44, r.chShowMittel);
        put<int32_t>(out, o + 46, r.chan);
    }
    return out;
}

Result<BatchSettings> decodeBatchSettings(const QByteArray& bytes, const BatchRecordInUse& inUse) {
    if (bytes.size() != kBatchSettingsFileSize)
        return fail(BatchSettingsError::WrongSize, QStringLiteral("settings file has %1 bytes, expected %2")
                                                       .arg(bytes.size())
                                                       .arg(kBatchSettingsFileSize));
    BatchSettings s{};
    for (int i = 0; i < kBatchRows; ++i) {
        PrintSetting& r = s[size_t(i)];
        // The index comes from the record's position; the one stored in bytes 0 to 3 is not read.
        r.index = i;
        const int o = i * kPrintSettingSize;
        // Every record's channel is checked: which records are in use depends on it.
        const int32_t chan = get<int32_t>(bytes, o + 46);
        if (chan < 0 || chan > kMaxIniChannels)
            return fail(BatchSettingsError::BadChannel,
                        QStringLiteral("record %1: channel number %2").arg(i).arg(chan));
        // A skipped record keeps its default values apart from the index, so leftover bytes in an
        // unused row cannot reject the file. An empty inUse means that every record is decoded.
        if (inUse && !inUse(i, chan)) continue;
        r.chan = chan;
        r.chKanal = get<int16_t>(bytes, o + 4);
        r.chAuto = get<int16_t>(bytes, o + 6);
        r.tMin = get<double>(bytes, o + 8);
        r.tMax = get<double>(bytes, o + 16);
        r.selInterval = get<int16_t>(bytes, o + 24);
        r.chShowLines = get<int16_t>(bytes, o + 26);
        r.aMin = get<double>(bytes, o + 28);
        r.aMax = get<double>(bytes, o + 36);
        r.chShowMittel = get<int16_t>(bytes, o + 44);
        for (int16_t st : {r.chKanal, r.chAuto, r.chShowLines, r.chShowMittel})
            if (st != 0 && st != 1)
                return fail(BatchSettingsError::BadState,
                            QStringLiteral("record %1: check box state %2").arg(i).arg(st));
        // kNoIntervalCode is accepted here, so a row saved without an interval can be loaded
        // again; it stops the run only when it is printed.
        if (r.selInterval != kNoIntervalCode && !IntervalByStoredCode(r.selInterval))
            return fail(BatchSettingsError::BadInterval,
                        QStringLiteral("record %1: interval index %2").arg(i).arg(r.selInterval));
        // Any eight bytes form some double, including infinity and NaN, so this has to be tested
        // after reading.
        for (double v : {r.tMin, r.tMax, r.aMin, r.aMax})
            if (!std::isfinite(v))
                return fail(BatchSettingsError::BadNumber,
                            QStringLiteral("record %1: number not finite").arg(i));
    }
    return s;
}

// Here the first rowCount records count as in use, whatever channel they name. The channel range
// is still checked in the records after them.
Result<BatchSettings> decodeBatchSettings(const QByteArray& bytes, int rowCount) {
    return decodeBatchSettings(bytes, [rowCount](int i, int32_t) { return i < rowCount; });
}

// An absent file gives nullopt, so the caller can tell it from a file that exists but cannot be
// read or decoded, which gives an error inside the Result.
std::optional<Result<BatchSettings>> readBatchSettingsFile(const QString& path,
                                                           const BatchRecordInUse& inUse) {
    QFile f(path);
    if (!f.exists()) return std::nullopt;
    if (!f.open(QIODevice::ReadOnly))
        return Result<BatchSettings>(fail(BatchSettingsError::Unreadable, f.errorString()));
    // One byte more than a valid file, so an over-long file is recognised
    // without reading all of it.
    const QByteArray bytes = f.read(kBatchSettingsFileSize + 1);
    // Tested before decoding, as a read that breaks off returns fewer bytes and would otherwise be
    // reported as a wrong size.
    if (f.error() != QFileDevice::NoError)
        return Result<BatchSettings>(fail(BatchSettingsError::Unreadable, f.errorString()));
    return decodeBatchSettings(bytes, inUse);
}

std::optional<Result<BatchSettings>> readBatchSettingsFile(const QString& path, int rowCount) {
    return readBatchSettingsFile(path, [rowCount](int i, int32_t) { return i < rowCount; });
}

Status writeBatchSettingsFile(const QString& path, const BatchSettings& s, int rowCount) {
    const QByteArray bytes = encodeBatchSettings(s, rowCount);
    // Written through a temporary file and renamed, so that a failed write
    // never leaves a truncated settings file behind.
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly)) return Error(BatchSettingsError::Unwritable, f.errorString(), path);
    // If the write falls short, commit is not called, and QSaveFile drops its temporary file when
    // f is destroyed. The previous settings file then stays as it was.
    if (f.write(bytes) != bytes.size() || !f.commit())
        return Error(BatchSettingsError::Unwritable, f.errorString(), path);
    return {};
}

QString batchSettingsWritePath(const QString& userFolder) {
    return QDir(userFolder).filePath(QString::fromLatin1(kBatchSettingsFileName));
}

// The user's own file wins once it exists. The fallback path is returned without a check, and
// readBatchSettingsFile answers nullopt if there is nothing there either.
QString batchSettingsReadPath(const QString& userFolder, const QString& workingFolder) {
    const QString own = batchSettingsWritePath(userFolder);
    if (QFile::exists(own)) return own;
    return QDir(workingFolder).filePath(QString::fromLatin1(kBatchSettingsFileName));
}

}  // namespace lumivex
