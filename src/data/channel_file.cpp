/*
 * Finds a channel's yearly file and reads runs of minute values from it. A time becomes a minute
 * of its year and then a byte place, while configuration and year give the path, which is resolved
 * to a local one before the disk is asked. The reading functions share one reader that fills gaps
 * with 0, and only ReadMinutesWhole reports a short read. No file stays open between calls.
 */
#include "data/channel_file.h"

#include <QFile>
#include <QFileInfo>
#include <QtEndian>
#include <algorithm>
#include <cmath>

#include "util/rounding.h"
#include "util/windows_path.h"

namespace lumivex {

namespace {

// MinuteOfYear of t whose calendar date d is known.
int32_t minuteOfYearOn(DayNumber t, const CivilDate& d) {
    const double whole = std::floor(t);
    const double fraction = t - whole;
    const int dayOfYear = static_cast<int>(static_cast<int64_t>(whole) - dayNumberOf(d.year, 1, 1)) + 1;
    // Rounding absorbs the binary error of the day fraction. It can also carry: the last half
    // minute of 31 December gives one past the year's last minute, 527040 in a leap year.
    return static_cast<int32_t>(roundHalfEven(((dayOfYear - 1) + fraction) * kMinutesPerDay));
}

}  // namespace

int32_t MinuteOfYear(DayNumber t) {
    return minuteOfYearOn(t, civilDateOf(t));
}

int64_t ChannelPlace(DayNumber t) {
    return kFirstValuePlace + 8 * static_cast<int64_t>(MinuteOfYear(t));
}

bool FileExists(const QString& path) {
    if (path.isEmpty()) return false;
    QString p = path;
    auto isLetter = [](QChar c) { return c.unicode() < 128 && c.isLetter(); };
    // A lone letter is taken for a drive, even if a file of that name lies in the working folder.
    if (p.size() == 1 && isLetter(p[0])) {
        p += QStringLiteral(":\\");
    } else if (p.size() == 2 && isLetter(p[0]) && p[1] == QLatin1Char(':')) {
        p += QLatin1Char('\\');
    }
    // The names came from a case-insensitive file system: the lookup ignores
    // case where the name does not exist as written.
    return QFileInfo::exists(resolvePath(p));
}

QString ChannelFileName(int32_t chan, int year) {
    return QStringLiteral("Kanal%1_%2.chn")
        .arg(chan, 2, 10, QLatin1Char('0'))
        .arg(year, 4, 10, QLatin1Char('0'));
}

QString ChannelFolder(const ProgramData& pd) {
    const QString& d = pd.DataFolder;
    const bool absolute =
        d.startsWith(QLatin1String("\\\\")) || d.startsWith(QLatin1Char('/')) || d.contains(QLatin1Char(':'));
    // No separator is added here or before the file name, so the stored folders must end with
    // their own.
    return absolute ? d : pd.ConfFolder + d;
}

QString ChannelFilePath(const ProgramData& pd, int32_t chan, DayNumber t) {
    return ChannelFolder(pd) + ChannelFileName(chan, civilDateOf(t).year);
}

ChannelFileRef ResolveChannelFile(const ProgramData& pd, int32_t chan, int year) {
    ChannelFileRef f;
    f.path = ChannelFolder(pd) + ChannelFileName(chan, year);
    f.localPath = resolvePath(f.path);
    f.year = year;
    const QFileInfo info(f.localPath);
    if (!f.path.isEmpty() && info.exists()) f.length = info.size();
    return f;
}

PeriodPlaces PeriodToPlaces(DayNumber start, DayNumber end) {
    PeriodPlaces p;
    const CivilDate from = civilDateOf(start);
    p.year = from.year;
    p.first = kFirstValuePlace + 8 * static_cast<int64_t>(minuteOfYearOn(start, from));
    p.last = ChannelPlace(end);
    // From 31 December 2023 23:00 to 1 January 01:00, first is the place of minute 525540 and last
    // that of minute 60, so reading runs to the file's end.
    p.toFileEnd = p.last <= p.first;
    return p;
}

namespace {

// ReadMinutes; *whole tells whether every byte of the span that the file's
// length promised was read.
// `file` is the path as given, for the error.
Status readMinutes(const QString& file, const QString& localPath, int64_t pos, double* out, int64_t n,
                   bool* whole) {
    *whole = true;
    if (n <= 0) {
        if (QFileInfo::exists(localPath)) return {};
        return Error(DataFileError::Missing, QStringLiteral("%1: no such file").arg(file), file);
    }
    // The zeros go in first, so that every return below leaves out fully defined, with 0 for what
    // was not read.
    std::fill(out, out + n, 0.0);
    QFile f(localPath);
    // With n > 0 a missing file ends here as Unreadable; Missing comes only from the branch above.
    if (!f.open(QIODevice::ReadOnly))
        return Error(DataFileError::Unreadable, QStringLiteral("%1: %2").arg(file, f.errorString()), file);
    const int64_t size = f.size();
    // Values lie at places 1025 + 8 m; the i-th wanted value starts at byte
    // offset pos - 1 + 8 i. Only whole values inside the file are read.
    int64_t skip = 0;  // leading values before the first value place
    // Rounded up to whole values: pos 1009 lies 16 bytes early and skips 2, pos 1020 lies 5 bytes
    // early and skips 1.
    if (pos < kFirstValuePlace) skip = std::min<int64_t>(n, (kFirstValuePlace - pos + 7) / 8);
    const int64_t offset = pos - 1 + 8 * skip;
    if (offset >= size) return {};
    // A value cut off by the file's end is dropped: 20 bytes after offset hold 2 values.
    const int64_t available = std::min<int64_t>(n - skip, (size - offset) / 8);
    if (available <= 0) return {};
    if (!f.seek(offset)) {
        *whole = false;
        return {};
    }
    char* dst = reinterpret_cast<char*>(out + skip);
    const qint64 got = f.read(dst, available * 8);
    if (got < available * 8) {
        // The division also clears a half-read value: 20 of 32 bytes keep 2 values and zero the
        // other 2. A read error (-1) zeroes them all.
        std::fill(out + skip + std::max<int64_t>(0, got) / 8, out + skip + available, 0.0);
        *whole = false;
    }
    static_assert(sizeof(double) == sizeof(quint64));
    qFromLittleEndian<quint64>(dst, available, dst);  // in place; nothing to do on little-endian hosts
    return {};
}

}  // namespace

Status ReadMinutes(const QString& file, int64_t pos, double* out, int64_t n) {
    bool whole = true;
    return readMinutes(file, resolvePath(file), pos, out, n, &whole);
}

Status ReadMinutes(const ChannelFileRef& file, int64_t pos, double* out, int64_t n) {
    bool whole = true;
    return readMinutes(file.path, file.localPath, pos, out, n, &whole);
}

Status ReadMinutesWhole(const QString& file, int64_t pos, double* out, int64_t n) {
    bool whole = true;
    if (Status s = readMinutes(file, resolvePath(file), pos, out, n, &whole); !s) return s;
    // A span reaching past the file's end is no short read, since whole is judged only against the
    // bytes the file's length covers.
    if (!whole)
        return Error(DataFileError::ShortRead, QStringLiteral("%1: read short of its length").arg(file),
                     file);
    return {};
}

std::vector<double> ReadMinutes(const QString& file, int64_t pos, int64_t n) {
    std::vector<double> values(static_cast<size_t>(std::max<int64_t>(0, n)), 0.0);
    // The status is dropped, so an unreadable file looks like minutes without measurement.
    if (n > 0) ReadMinutes(file, pos, values.data(), n);
    return values;
}

int64_t FileLength(const QString& file) {
    const QFileInfo info(resolvePath(file));
    return info.exists() ? info.size() : -1;
}

}  // namespace lumivex
