// The station configuration reader: the WELKAN.CFG record and its channels.
#include <QFile>
#include <QFileInfo>

#include "config/read_cfg.h"
#include "config/read_cfg_detail.h"
#include "util/cp1252.h"
#include "util/windows_path.h"

namespace lumivex {

// Reads fixed offsets of the record. The last channel starts at 2075 + 33 * 99 = 5342 and its unit
// ends before 5433, so every access lies within the padded 6545 bytes.
StationConfRec decodeStationConf(const QByteArray& bytes) {
    StationConfRec rec;
    rec.Raw = bytes.left(kStationConfSize);
    if (rec.Raw.size() < kStationConfSize)
        rec.Raw.append(QByteArray(kStationConfSize - rec.Raw.size(), '\0'));
    // Taken only after the padding, because append may move the buffer and leave an older pointer
    // dangling.
    const char* raw = rec.Raw.constData();
    // The explicit width keeps NULs as characters; a plain C string would stop at the first one.
    auto text = [raw](int offset, int width) { return decodeCp1252(std::string_view(raw + offset, width)); };
    constexpr int kStationInfo = 128;
    constexpr int kChannels = 2075;
    constexpr int kChannelSize = 99;
    rec.StationName = text(kStationInfo + 10, 33);
    rec.WideValues = static_cast<uint8_t>(raw[kStationInfo + 297]);
    for (int i = 0; i < kStationChannelCount; ++i) {
        const int base = kChannels + i * kChannelSize;
        ConfChannel& c = rec.Channels[static_cast<size_t>(i)];
        c.Active = static_cast<uint8_t>(raw[base]);
        c.Name = text(base + 67, 17);
        c.Unit = text(base + 84, 7);
    }
    return rec;
}

namespace conf_detail {

Status ReadStationConf(ProgramData& pd, const ConfSinks& sinks, const QString& ConfFile, qsizetype at) {
    // A station configuration that cannot be read changes nothing, not even
    // the kind: the loaded data would otherwise be taken for the other kind.
    QFile file(resolvePath(ConfFile));
    // The isFile test turns away folders before opening is tried.
    if (!QFileInfo(file.fileName()).isFile() || !file.open(QIODevice::ReadOnly))
        return makeError(ConfError::Unreadable, QStringLiteral("%1: cannot be read").arg(ConfFile), ConfFile);
    const QByteArray bytes = file.read(kStationConfSize);
    if (file.error() != QFileDevice::NoError)
        return makeError(ConfError::Unreadable, QStringLiteral("%1: cannot be read").arg(ConfFile), ConfFile);
    file.close();

    pd.ConfType = 2;
    pd.ConfFolder = ConfFile.left(at);
    pd.StationConf = decodeStationConf(bytes);
    pd.ChanCount = 0;
    // Clears entries of an earlier station that had more active channels.
    pd.ChanNo.fill(0);
    if (sinks.selChan) sinks.selChan->clear();
    if (sinks.lView) {
        sinks.lView->removeAllColumnsAndRows();
        sinks.lView->addColumn(kListTimeColumnTitle, kListTimeColumnKey, kListTimeColumnWidth);
    }
    for (int i = 0; i < kStationChannelCount; ++i) {
        const ConfChannel& c = pd.StationConf.Channels[static_cast<size_t>(i)];
        if (c.Active == 0) continue;
        ++pd.ChanCount;
        // ChanCount was raised first, so entries start at 1. With positions 0 and 3 active,
        // ChanNo[1] is 1 and ChanNo[2] is 4.
        pd.ChanNo[static_cast<size_t>(pd.ChanCount)] = i + 1;
        // The entry carries the zero-based channel index here, whereas ReadIni passes the channel
        // number.
        if (sinks.selChan) sinks.selChan->addEntry(c.Name, i);
        if (sinks.lView) sinks.lView->addColumn(CleanName(c.Name), QStringLiteral("s%1").arg(i), 0);
    }
    pd.HeadText = CleanName(pd.StationConf.StationName);
    // Removes the site and device line that an opened project may have left.
    pd.HeadText2.clear();
    if (pd.ChanCount > 0 && sinks.selChan) sinks.selChan->select(0);
    return {};
}
}  // namespace conf_detail

}  // namespace lumivex
