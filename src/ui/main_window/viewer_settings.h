#pragma once

#include <QString>
#include <QVariant>
#include <optional>
#include <utility>
#include <vector>

namespace lumivex {

// What the viewer keeps between runs, in its ini file in the user's
// configuration folder (viewerSettingsFile: Lumivex/lumivex.ini): the
// choices of the "Ansicht" menu, the last folder of each kind of file
// dialog, the last database and the remembered session.
QString viewerSettingsFile();

// One value; fallback when it was never stored.
QVariant storedSetting(const QString& key, const QVariant& fallback = {});
// Stores the values together. A file that cannot be written is said (a box
// the first time in a run, then stderr); false then.
bool storeSettings(const std::vector<std::pair<QString, QVariant>>& values);

bool storedReadAcrossYears();
void storeReadAcrossYears(bool on);

// The "Nachkommastellen" choice of a channel of a project (or station
// configuration) folder: 0 .. 6, or kAutomaticDecimals when none is stored.
int storedDecimals(const QString& configFolder, int chan);
void storeDecimals(const QString& configFolder, int chan, int decimals);

// kind names the dialog's kind of file ("pdf", "bild", "csv", "oeffnen");
// empty when none was used yet.
QString storedLastFolder(const QString& kind);
void storeLastFolder(const QString& kind, const QString& folder);

// The database ini the user opened last with "Datei" -> "Öffnen"; "" when none.
QString storedLastDatabase();
void storeLastDatabase(const QString& iniFile);

// The width the user dragged the main window's control column to; nullopt
// while the column follows the channel names.
std::optional<int> storedChannelColumnWidth();
void storeChannelColumnWidth(int width);

}  // namespace lumivex
