#pragma once

#include "util/leading_number.h"

#include <QByteArray>
#include <QString>

#include "config/conf_sinks.h"
#include "config/program_data.h"
#include "util/result.h"

namespace lumivex {

// Error codes of the configuration readers (Error::code). The message names
// the file and, for a line of a project ini, its line number.
enum class ConfError {
    NotRecognised = 1,  // the path names neither WELKAN.CFG nor ZEK.ini: nothing was done
    Unreadable,         // the file is missing or cannot be read
    TooFewFields,       // a CHAN line with fewer than 13, VIRT fewer than 11, KGW fewer than 3 fields
    InvalidDate,        // a ZEITVON or ZEITBIS value that is no date
    OutOfRange,         // a whole number outside the 32-bit range
    TooManyChannels,    // a channel number above kMaxIniChannels
};
constexpr ErrorDomain errorDomainOf(ConfError) {
    return ErrorDomain::Config;
}

// Highest channel number a project ini may use. A line naming a higher
// channel is a read error (the table would not fit in memory otherwise).
constexpr int32_t kMaxIniChannels = 9999;

// Replaces every NUL by a blank, then removes blanks at both ends.
QString CleanName(const QString& text);
// Removes blanks at both ends, then every double quote.
QString Unquote(const QString& text);

// Loads the configuration that the file name names (searched ignoring case:
// "WELKAN.CFG" first, then "ZEK.ini"). Sets ConfType and ConfFolder (the part
// of the path before the found name), then reads a station configuration
// itself or a project ini through ReadIni. For a project ini it then asks
// sinks.projectSelection to show the projects of the data root (the path with
// the exact text "ZEK.ini" replaced by "Data\", when that has at least 6
// characters) and returns when that has closed.
//
// Result: NotRecognised when neither name occurs (nothing changed);
// Unreadable when a station configuration cannot be opened (the data read
// before stays); for a project ini the status of ReadIni (the project
// selection is shown either way). Callers of the viewer ignore it; the
// command line reports it.
Status readConf(ProgramData& pd, const ConfSinks& sinks, const QString& ConfFile);

// Reads a project ini: replaces IniChan and ChanCount, sets the key values
// the file contains (others keep their values), then refills selChan with the
// channels that have Name and ShortName and selects the first entry.
// Any error ends reading at that line: the table keeps what was read, the
// key values read so far stay and selChan is left untouched.
// The text is UTF-8 when it is valid UTF-8, else Windows-1252.
Status ReadIni(ProgramData& pd, const ConfSinks& sinks, const QString& pfad);

// Decodes a station configuration record from the bytes of a WELKAN.CFG.
// Only the first kStationConfSize bytes count; a shorter input reads as if
// padded with zero bytes.
StationConfRec decodeStationConf(const QByteArray& bytes);

// Parses a ZEITVON/ZEITBIS value into a day number: four-digit forms first
// ("dd.MM.yyyy hh:mm", with seconds or without a time, "yyyy-MM-dd hh:mm",
// ISO 8601), then the default locale's short date (a two-digit year counts
// in 1930..2029; day and month with or without a leading zero) with an
// optional hours:minutes time (a trailing AM or PM makes it a 1..12 clock). False when no form
// matches or the date or time does not exist.
bool parseIniDateTime(const QString& text, DayNumber& out);

}  // namespace lumivex
