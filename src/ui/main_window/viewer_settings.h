#pragma once

#include <QString>
#include <optional>

namespace lumivex {

// What the viewer keeps between runs, in its ini file in the user's
// configuration folder (Lumivex/lumivex.ini): the choices of the "Ansicht"
// menu and the last folder of each kind of file dialog.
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

// The width the user dragged the main window's control column to; nullopt
// while the column follows the channel names.
std::optional<int> storedChannelColumnWidth();
void storeChannelColumnWidth(int width);

}  // namespace lumivex
