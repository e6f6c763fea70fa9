#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

namespace lumivex::demo {

// Writes the demo project database into folder (created if missing):
//   ZEK.ini                    the database ini (no channels)
//   faktoren.cfg               enables the correction menu
//   Data/Nordhafen/ZEK.ini     project, channels 1..15, DATAFOLDER relative to
//                              the database folder: Data\Nordhafen\Messwerte
//   Data/Nordhafen/Messwerte/  Kanal01..15 of the previous and the current year
//   Data/Suedpark/ZEK.ini      project (Windows-1252 text), no DATAFOLDER: its
//                              yearly files lie in the project folder
//   Data/Archiv/               a folder without ini
//   Data/Vorlage/ZEK.ini       an ini without PROJEKTNAME
//   Station/WELKAN.CFG         station configuration (4-byte values)
//   Station/yyyymmdd.KMH       the 30 days up to today; one day split in two
//                              files whose first records are out of name order
// The current year's files end after today. The values of a minute depend
// only on the channel, the project and the minute (a fixed seed), so the
// same day always gets the same values.
// Returns an empty string, or a message naming the file that failed.
QString writeDemoDatabase(const QString& folder, const QDate& today);

// True when folder holds a complete demo database for today, written after
// writerTime (the writer program's modification time): the build then keeps
// it, and writes it anew on a later day or after the writer changed, so that
// today has data whenever the viewer is built and started.
bool demoDatabaseIsCurrent(const QString& folder, const QDate& today, const QDateTime& writerTime);

}  // namespace lumivex::demo
