#pragma once

#include <QString>
#include <set>

#include "cli_options.h"
#include "config/conf_sinks.h"
#include "config/program_data.h"

namespace lumivex::cli {

// The valued options of the configuration loading ("--config", "--project"),
// named as Options takes them (without the dashes); add them to a command's
// own valued options: valued.insert(kConfigOptions.begin(), kConfigOptions.end()).
inline const std::set<QString> kConfigOptions = {QStringLiteral("config"), QStringLiteral("project")};

// The flag of the commands that load a period: read each year's file for the
// part of the period in that year (the viewer's "Über Jahresgrenzen lesen").
// loadConfig sets LoadedConfig::ReadAcrossYears from it.
inline const QString kAcrossYearsFlag = QStringLiteral("across-years");

// A command's flags with kAcrossYearsFlag added.
inline std::set<QString> withAcrossYears(std::set<QString> flags) {
    flags.insert(kAcrossYearsFlag);
    return flags;
}

// What a command works on after loading: the program data, the recorded
// channel list and list view columns (the channel list as the viewer would
// show it; selecting an entry here loads nothing) and whether its loads read
// across years.
struct LoadedConfig {
    ProgramData pd;
    ChannelListRecorder selChan;
    ListViewColumnsRecorder lView;
    // kAcrossYearsFlag: a project period past its start year reads the
    // following years' files too, as the viewer's "Über Jahresgrenzen lesen".
    bool ReadAcrossYears = false;

    ConfSinks sinks() { return ConfSinks{&selChan, &lView, nullptr}; }
};

// Loads the configuration named by the options into out:
// --config PATH: a ZEK.ini or WELKAN.CFG, read as readConf reads it, without
//   the project selection window;
// --project DIR: a project folder of a project database. When the database's
//   ZEK.ini lies two levels up, it is read first and the projects of its data
//   root are scanned as the selection window does; then DIR is opened with
//   OpenF. Without a database ini, ConfType is 1 and ConfFolder is the folder
//   two levels up.
// Exactly one of the two must be given. The channel names of a --config
// file must be text, a station configuration must hold its whole record.
// Returns kExitOk, or, after one line on stderr naming the problem,
// kExitUsage (option missing or both given) or kExitFailure (file missing,
// not a configuration, damaged).
int loadConfig(const Options& opts, LoadedConfig& out);

}  // namespace lumivex::cli
