#pragma once

#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>
#include <vector>

#include "util/day_number.h"

namespace lumivex {

// One channel of a project ini (an entry of IniChan). Texts are trimmed as
// read; numbers are 0 until a line sets them.
struct ChanDef {
    QString Unit;           // unit of the values (CHAN field 2, VIRT field 3)
    QString ShortName;      // short column title; a channel is listed only when this is not empty
    QString Name;           // channel list entry and diagram headline
    int32_t AggMode = 0;    // 0 sum, 1 mean, 36 wind-direction vector mean; other values aggregate to 0
    int32_t SpeedChan = 0;  // AggMode 36: channel number of the weighting wind speed (CHAN only)
    QString DirIn;          // RICHTUNGREIN label, handed to the diagram as RichtungRein
    QString DirOut;         // RICHTUNGRAUS label, handed to the diagram as RichtungRaus
    double Limit1 = 0;      // KGW limit values: presets of the two limit lines
    double Limit2 = 0;
};

// Size of the WELKAN.CFG record; only these first bytes of the file are read.
constexpr int kStationConfSize = 6545;
// Channel positions of a station configuration (channel index 0..33).
constexpr int kStationChannelCount = 34;

// One channel position of a station configuration (decoded from the record).
struct ConfChannel {
    uint8_t Active = 0;  // 0: no channel in this position
    QString Name;        // the 17 stored characters (Windows-1252), NUL padding kept
    QString Unit;        // the 7 stored characters, NUL padding kept
};

// The station configuration record, kept whole (Raw, always kStationConfSize
// bytes; a shorter file leaves the missing part zero) with the fields this
// program interprets decoded beside it.
struct StationConfRec {
    QByteArray Raw = QByteArray(kStationConfSize, '\0');
    QString StationName;     // StationInfo.StationName, the 33 stored characters
    uint8_t WideValues = 0;  // 0: 4-byte values in daily files, otherwise 12-byte values
    std::array<ConfChannel, kStationChannelCount> Channels{};

    // Bytes per channel value in a daily station file (4 or 12).
    int valueWidth() const { return WideValues == 0 ? 4 : 12; }
};

// The program-wide data: one instance, owned by the application (or a
// command-line run) for the whole run and passed by reference. Each reader
// replaces what it reads and leaves the rest.
//
// Paths are kept in the form they have in files and dialogs (Windows form,
// "\" separators, ConfFolder and DataFolder ending with "\" unless empty) and
// are resolved through util/windows_path.h when a file is opened.
struct ProgramData {
    // Configuration data.
    int32_t ConfType = 0;   // 1 project ini, 2 station configuration, 0 none recognised yet
    QString ConfFolder;     // folder of the opened file, up to (excluding) the recognised name
    QString DataFolder;     // DATAFOLDER of the project ini, or the opened project folder
    QString ProjectFolder;  // the opened project folder (OpenF), whatever DATAFOLDER says
    QString AppFolder;      // the program's own folder
    // Station configuration: number of channel list entries. Project ini:
    // highest channel number of a CHAN, VIRT or KGW line (IniChan.size() - 1).
    int32_t ChanCount = 0;
    std::vector<ChanDef> IniChan =
        std::vector<ChanDef>(1);  // index = channel number; index 0 holds no channel
    // Station configuration: ChanNo[k] (k = 1..ChanCount) = channel index + 1
    // of the k-th channel list entry. ChanNo[0] is unused.
    std::array<int32_t, 256> ChanNo{};
    StationConfRec StationConf;
    QString HeadText;                      // first diagram headline
    QString HeadText2;                     // second diagram headline
    QString ProjName, SiteName, DeviceNo;  // PROJEKTNAME, STANDORT, GERAETNUMMER
    DayNumber TimeFrom = 0;                // ZEITVON
    DayNumber TimeTo = 0;                  // ZEITBIS
    double WindFactor = 0;                 // WINDFAKTOR
    double DustFactor = 0;                 // STAUBFAKTOR

    // Window values.
    int32_t IntervalMinutes = 1;  // averaging interval: 1, 5, 10, 15, 60 or 1440
    double ZoomFactor = 1;
    int32_t FrameColor = 0x800000;     // 0xBBGGRR: navy, frame and title band of the diagram
    int32_t HeadTextColor = 0xFFFFFF;  // 0xBBGGRR: white, title text
    int32_t CorrKind = 0;              // 1 wind, 2 dust (correction dialog)
    double CorrFactor = 0;             // factor in force when the correction dialog opens
};

}  // namespace lumivex
