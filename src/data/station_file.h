#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

#include "config/program_data.h"
#include "util/day_number.h"
#include "util/result.h"

namespace lumivex {

// Daily station files <yyyymmdd>[...].KMH beside WELKAN.CFG: records from
// byte 0, no header. A record: int16 year, uint8 month, uint8 day, int16
// minute of the day, then one value per active channel (w = 4 or 12 bytes,
// the first 4 a little-endian float), then 3 bytes not interpreted. Record
// length 9 + n w.
struct KmhRecord {
    // Time stamp: day number of year-month-day plus minute/1440. A record
    // whose date is impossible (year outside 1..9999, month outside 1..12,
    // day outside its month, minute outside 0..1439) gets time 0 (30 Dec
    // 1899, before every period) and valid = false: builders comparing with
    // their period skip it, and reading goes on with the next record.
    DayNumber time = 0;
    bool valid = false;
    int year = 0, month = 0, day = 0, minuteOfDay = 0;  // as stored
    std::vector<double> values;  // n values, in channel list order; missing bytes read as 0
    int64_t next = 1;            // one-based place of the next record: pos + 9 + n w
};

// Bytes of one record for n channels of width w.
constexpr int64_t KmhRecordLength(int n, int w) {
    return 9 + static_cast<int64_t>(n) * w;
}

// Reads the record at one-based place pos of a file's content (the whole
// file, as read with readKmhFile). A record that the content ends inside
// reads its missing bytes as 0. pos beyond the content gives an all-zero,
// invalid record; callers stop when pos > content.size().
KmhRecord ReadKmhRecord(const QByteArray& content, int64_t pos, int n, int w);
// The same with n = ChanCount and w from StationConf.WideValues.
KmhRecord ReadKmhRecord(const ProgramData& pd, const QByteArray& content, int64_t pos);

// The whole content of a daily station file (Windows-form path, resolved
// here); DataFileError::Unreadable when it cannot be read (content empty or
// what was read).
Status readKmhFile(const QString& file, QByteArray& content);

// The file the diagram builder opens for a day: ConfFolder + yyyymmdd.KMH.
QString DayFilePath(const ProgramData& pd, DayNumber day);

// The daily station files of a day for the list builder: full paths of the
// files in ConfFolder whose names begin with the day's eight digits and end
// with ".KMH" (any case), ascending by name ignoring case; of two or more,
// the first two are swapped when the first's first record has the greater
// minute of the day (int16 at byte 4; a file too short for it reads 0).
// Local paths (resolved). A missing folder gives none.
QStringList DayFiles(const ProgramData& pd, DayNumber day);

// The station folder (ConfFolder) listed once, for builders that walk a
// period day by day: a period of centuries then costs one listing plus the
// days that have files, not one folder listing per day. Files added or
// removed after construction are not seen.
class StationFolder {
public:
    explicit StationFolder(const ProgramData& pd);

    // DayFiles(pd, day), from the listing.
    QStringList dayFiles(DayNumber day) const;
    // The local path DayFilePath(pd, day) resolves to (resolvePath rules:
    // the name as written, else the first entry equal ignoring case) when
    // an entry of that name exists, file or not; empty otherwise.
    QString dayFile(DayNumber day) const;

private:
    struct Entry {
        QString name;
        bool isFile = false;
    };
    QString m_folder;          // resolved folder; empty when it does not exist
    std::vector<Entry> m_kmh;  // entries ending with ".KMH" (any case), by name ignoring case
    QHash<QString, std::vector<size_t>> m_byPrefix;  // first 8 characters -> places in m_kmh
};

}  // namespace lumivex
