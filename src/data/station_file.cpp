/*
 * Finds a station's daily files and decodes their fixed-length records. A reader loads a whole
 * file with readKmhFile, then passes each record's next back to ReadKmhRecord as pos until it lies
 * beyond the content. StationFolder lists the folder once in its constructor and indexes the names
 * by their first eight characters; dayFile and dayFiles then search only the bucket of the day
 * asked for. DayFiles builds a new StationFolder on each call.
 */
#include "data/station_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileInfoList>
#include <QtEndian>
#include <algorithm>
#include <cstring>

#include "data/channel_file.h"
#include "util/windows_path.h"

namespace lumivex {

namespace {

// Reads bytes [offset, offset + len) of content into dst, zero where the
// content ends before.
void copyPadded(const QByteArray& content, int64_t offset, unsigned char* dst, int64_t len) {
    // Zeroing first is what makes missing bytes read as 0: with 6 bytes asked for and 2 left, 2
    // are copied and 4 stay 0.
    std::memset(dst, 0, static_cast<size_t>(len));
    if (offset < 0 || offset >= content.size()) return;
    const int64_t have = std::min<int64_t>(len, content.size() - offset);
    std::memcpy(dst, content.constData() + offset, static_cast<size_t>(have));
}

// Pads with zeros, so 5 March 2024 gives "20240305". The widths are minimums: a year above 9999
// gives more than eight digits.
QString dayDigits(DayNumber day) {
    const CivilDate d = civilDateOf(day);
    return QStringLiteral("%1%2%3")
        .arg(d.year, 4, 10, QLatin1Char('0'))
        .arg(d.month, 2, 10, QLatin1Char('0'))
        .arg(d.day, 2, 10, QLatin1Char('0'));
}

// Reads just the 6 bytes up to the minute field; a file that cannot be opened counts as minute 0.
int16_t firstRecordMinute(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return 0;
    const QByteArray head = f.read(6);
    unsigned char b[2];
    copyPadded(head, 4, b, 2);
    return qFromLittleEndian<qint16>(b);
}

}  // namespace

KmhRecord ReadKmhRecord(const QByteArray& content, int64_t pos, int n, int w) {
    KmhRecord r;
    n = std::max(0, n);
    const int64_t length = KmhRecordLength(n, w);
    r.next = pos + length;
    // With n = 3 and w = 4, pos 1 gives offset 0, the last value at byte 14 and next = 22.
    const int64_t offset = pos - 1;
    unsigned char stamp[6];
    copyPadded(content, offset, stamp, 6);
    r.year = qFromLittleEndian<qint16>(stamp);
    r.month = stamp[2];
    r.day = stamp[3];
    r.minuteOfDay = qFromLittleEndian<qint16>(stamp + 4);
    // The month is checked before daysInMonth is called with it.
    r.valid = r.year >= 1 && r.year <= 9999 && r.month >= 1 && r.month <= 12 && r.day >= 1 &&
              r.day <= daysInMonth(r.year, r.month) && r.minuteOfDay >= 0 && r.minuteOfDay < 1440;
    r.time = r.valid ? dayNumberOf(r.year, r.month, r.day, r.minuteOfDay) : 0.0;
    r.values.resize(static_cast<size_t>(n));
    for (int k = 0; k < n; ++k) {
        unsigned char v[4];
        // w is only the distance between values; 4 bytes are decoded even when it is 12.
        copyPadded(content, offset + 6 + static_cast<int64_t>(k) * w, v, 4);
        r.values[static_cast<size_t>(k)] = static_cast<double>(qFromLittleEndian<float>(v));
    }
    return r;
}

KmhRecord ReadKmhRecord(const ProgramData& pd, const QByteArray& content, int64_t pos) {
    return ReadKmhRecord(content, pos, pd.ChanCount, pd.StationConf.valueWidth());
}

Status readKmhFile(const QString& file, QByteArray& content) {
    content.clear();
    QFile f(resolvePath(file));
    const auto unreadable = [&] {
        return Error(DataFileError::Unreadable, QStringLiteral("%1: cannot be read").arg(file), file);
    };
    if (!QFileInfo(f.fileName()).isFile() || !f.open(QIODevice::ReadOnly)) return unreadable();
    content = f.readAll();
    // readAll returns what it got without signalling failure, so the error state has to be asked
    // for.
    if (f.error() != QFileDevice::NoError) return unreadable();
    return {};
}

QString DayFilePath(const ProgramData& pd, DayNumber day) {
    return pd.ConfFolder + dayDigits(day) + QStringLiteral(".KMH");
}

QStringList DayFiles(const ProgramData& pd, DayNumber day) {
    return StationFolder(pd).dayFiles(day);
}

// An empty ConfFolder means the current directory. When the folder does not exist, m_folder stays
// empty and both lookups return nothing.
StationFolder::StationFolder(const ProgramData& pd) {
    const QString folder = pd.ConfFolder.isEmpty() ? QStringLiteral(".") : resolvePath(pd.ConfFolder);
    const QDir dir(folder);
    if (!dir.exists()) return;
    m_folder = dir.path();
    // In the order the path lookup walks a folder (by name ignoring case),
    // so that dayFile takes the same first match; dayFiles sorts its own.
    const QFileInfoList entries = dir.entryInfoList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& info : entries) {
        const QString name = info.fileName();
        if (name.size() < 4 || name.right(4).compare(QLatin1String(".KMH"), Qt::CaseInsensitive) != 0)
            continue;
        // The place is taken before the entry is appended, so it is the new entry's own index;
        // swapping these two lines would shift each place by one.
        m_byPrefix[name.left(8)].push_back(m_kmh.size());
        m_kmh.push_back({name, info.isFile()});
    }
}

QStringList StationFolder::dayFiles(DayNumber day) const {
    if (m_folder.isEmpty()) return {};
    const QString digits = dayDigits(day);
    const auto bucket = m_byPrefix.constFind(digits.left(8));
    if (bucket == m_byPrefix.cend()) return {};
    QStringList names;
    for (size_t i : *bucket) {
        const Entry& e = m_kmh[i];
        // The bucket key holds eight characters, so the full digits are compared again for years
        // with more than four.
        if (e.isFile && e.name.startsWith(digits)) names.push_back(e.name);
    }
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        const int c = a.compare(b, Qt::CaseInsensitive);
        // Names differing only in case are ordered by exact comparison, which keeps the order
        // definite.
        return c != 0 ? c < 0 : a < b;
    });
    const QDir dir(m_folder);
    QStringList paths;
    for (const QString& name : names) paths.push_back(dir.filePath(name));
    // Starting minutes 720 and 0 swap the pair; equal minutes keep the name order.
    if (paths.size() >= 2 && firstRecordMinute(paths[0]) > firstRecordMinute(paths[1]))
        paths.swapItemsAt(0, 1);
    return paths;
}

QString StationFolder::dayFile(DayNumber day) const {
    if (m_folder.isEmpty()) return {};
    const QString name = dayDigits(day) + QStringLiteral(".KMH");
    const auto bucket = m_byPrefix.constFind(name.left(8));
    if (bucket == m_byPrefix.cend()) return {};
    const Entry* match = nullptr;
    for (size_t i : *bucket) {
        const Entry& e = m_kmh[i];
        // An exact name wins wherever it stands in the bucket; otherwise the first match ignoring
        // case is kept. Directories are not filtered out here, but readKmhFile rejects them.
        if (e.name == name) {
            match = &e;
            break;
        }
        if (!match && e.name.compare(name, Qt::CaseInsensitive) == 0) match = &e;
    }
    return match ? QDir(m_folder).filePath(match->name) : QString();
}

}  // namespace lumivex
