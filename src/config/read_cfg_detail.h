#pragma once

// What the two configuration readers (read_ini.cpp, read_station_conf.cpp)
// and readConf share; not for use outside config/.

#include <QString>

#include "config/read_cfg.h"

namespace lumivex::conf_detail {

// Removes blanks (not other white space) at both ends.
inline QString trimBlanks(const QString& text) {
    qsizetype b = 0, e = text.size();
    while (b < e && text[b] == QLatin1Char(' ')) ++b;
    while (e > b && text[e - 1] == QLatin1Char(' ')) --e;
    return text.mid(b, e - b);
}

inline Error makeError(ConfError code, const QString& message, const QString& file, int64_t line = 0) {
    return Error(code, message, file, line);
}

// The station half of readConf: reads the WELKAN.CFG at ConfFile (the name
// found at `at`), sets the station's kind, folder, record, channel list and
// list view columns. Unreadable changes nothing.
Status ReadStationConf(ProgramData& pd, const ConfSinks& sinks, const QString& ConfFile, qsizetype at);

}  // namespace lumivex::conf_detail
