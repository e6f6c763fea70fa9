#pragma once

#include <QString>
#include <cstdint>
#include <vector>

#include "config/program_data.h"
#include "util/day_number.h"
#include "util/result.h"

namespace lumivex {

// Failures of the data file readers (channel and station files); the
// Error's file names the file.
enum class DataFileError {
    Missing = 1,         // no file under the path
    Unreadable = 2,      // the file cannot be opened or read
    ShortRead = 3,       // fewer bytes of the span than the file's length promises
    UnknownChannel = 4,  // the channel is none of the configuration's (data/channel_source.h)
    NothingRead = 5,     // the period lies beyond the data (data/channel_source.h)
    NotAFile = 6,        // a folder, a pipe, a device or a link to nothing (data/data_file_check.h)
    HeaderCut = 7,       // shorter than the file's header
    PartialValue = 8,    // the file ends inside a value
};
constexpr ErrorDomain errorDomainOf(DataFileError) {
    return ErrorDomain::DataFile;
}

// Yearly channel files Kanal<nn>_<yyyy>.chn: a 1024-byte header, then one
// little-endian 64-bit float per minute of the year (minute 0 = 1 January
// 00:00). Places beyond the end of a file read as 0 (no measurement).
//
// Places are one-based byte positions (byte offset + 1), the unit in which
// the builders count: the value of minute m lies at place 1025 + 8 m.
constexpr int64_t kChannelHeaderSize = 1024;
constexpr int64_t kFirstValuePlace = kChannelHeaderSize + 1;

// Minute of the year of t, rounded half-even: 1 January 00:00 gives 0,
// 31 December 23:59 of a leap year 527039.
int32_t MinuteOfYear(DayNumber t);

// Place of t in its year's file: 1025 + 8 MinuteOfYear(t).
int64_t ChannelPlace(DayNumber t);

// True when the file system reports an existing file or folder for the path.
// A single letter "a".."z" stands for that drive ("a:\"), "a:" for "a:\".
// The path may use "\" or "/"; a name that does not exist as written is
// looked up ignoring case. Empty path or failed query: false.
bool FileExists(const QString& path);

// The file name of channel chan for a year: "Kanal" + chan with at least two
// digits + "_" + four-digit year + ".chn" (Kanal04_2024.chn, Kanal123_2024.chn).
QString ChannelFileName(int32_t chan, int year);

// The folder holding the yearly files: DataFolder when it is absolute
// (begins with "\\", "//" or "/", or holds ":"), else ConfFolder + DataFolder.
// Windows form, as the parts are stored.
QString ChannelFolder(const ProgramData& pd);

// Full path of the yearly file of channel chan for the year of t.
QString ChannelFilePath(const ProgramData& pd, int32_t chan, DayNumber t);

// A channel's yearly file as one load uses it, looked up once: the path as
// configured, the local path it resolves to (ignoring case where needed), its
// year and its length.
struct ChannelFileRef {
    QString path;       // Windows form, as configured (ChannelFilePath)
    QString localPath;  // resolved
    int year = 0;
    int64_t length = -1;  // bytes; -1 when nothing exists under the path
    bool exists() const { return length >= 0; }
};
ChannelFileRef ResolveChannelFile(const ProgramData& pd, int32_t chan, int year);

// The places of a period start..end, both in the start year's file.
// last is the place of end taken in that file; toFileEnd is true when that
// place is not after first (the end lies in a later year, or is not later in
// its year): reading then runs to the end of the file.
struct PeriodPlaces {
    int year = 0;  // the year whose file is read
    int64_t first = kFirstValuePlace;
    int64_t last = kFirstValuePlace;
    bool toFileEnd = false;
};
PeriodPlaces PeriodToPlaces(DayNumber start, DayNumber end);

// Reads n consecutive values starting at one-based place pos of the file
// (Windows-form path, resolved here) into out[0..n-1], with one read of the
// whole span. Values beyond the end of the file, or before the first value
// place, are 0. Stored NaN and infinities are returned as stored (CheckValue
// turns them into NoValue). DataFileError::Unreadable when the file cannot be
// opened (out is then all 0). n <= 0 reads nothing (DataFileError::Missing
// when there is no file).
Status ReadMinutes(const QString& file, int64_t pos, double* out, int64_t n);
// The same on a file already resolved.
Status ReadMinutes(const ChannelFileRef& file, int64_t pos, double* out, int64_t n);
// The same, returning the values.
std::vector<double> ReadMinutes(const QString& file, int64_t pos, int64_t n);
// As ReadMinutes, but also DataFileError::ShortRead when the file yields fewer bytes of the span
// than its length promises (a read error, or a file cut short meanwhile):
// for writers, which must not take a failed read for minutes without values.
Status ReadMinutesWhole(const QString& file, int64_t pos, double* out, int64_t n);

// Length of a file in bytes (Windows-form path), -1 when it does not exist.
int64_t FileLength(const QString& file);

}  // namespace lumivex
