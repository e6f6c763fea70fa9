#pragma once

#include <QLocale>
#include <QString>

namespace lumivex {

// The presets of the limit lines "Grenzwert 1" and "Grenzwert 2" that a
// channel load puts into the fields. A line value of 0 draws nothing; a
// number typed into a field goes through the builders' value check, so that
// a typed 0 becomes the measured zero and draws a line at 0, while a
// channel's preset of 0 means that the channel has no limit.

// A channel's KGW preset as its field shows it: empty for 0 (no limit set
// for the channel) or a value that is no number, else the number in the
// locale's notation.
QString limitPresetText(double preset, const QLocale& locale = QLocale());

// The line a channel's preset draws: 0 (none) where limitPresetText is
// empty, else the checked value.
double limitPresetLine(double preset);

}  // namespace lumivex
