#pragma once

#include <QLocale>
#include <QString>
#include <span>

namespace lumivex {

// How many decimals people read a channel's values with: the value list on
// screen, its CSV export, the readout under the diagram, the Statistik
// window and its exports, and the report. Machine output (the command
// line's series, stats and traces) and the printed value list keep their
// own digits.
//
// The automatic rule, from the values shown:
//   - three significant digits of the largest magnitude (54,6 for PM10
//     around 50; 5,12 for a temperature under 10; 1021 for a pressure),
//   - but at least as many decimals as the first digit of the span between
//     the lowest and the highest value needs (a pressure between 1020,2 and
//     1020,9 reads 1020,5, not 1021), so that values that differ read
//     differently,
//   - never more than 3. Without any value: 1.
constexpr int kAutomaticDecimals = -1;
constexpr int kMostDecimals = 6;  // the most the "Nachkommastellen" menu offers
constexpr int kMostAutomaticDecimals = 3;

int AutomaticDecimals(double lowest, double highest);

// The rule over the present values: NaN (an empty list cell), the missing
// marker and anything at or beyond +-999999 are left out; a stored zero
// counts as 0.
int AutomaticDecimals(std::span<const double> values);

// The decimals to show: a chosen count (0 .. kMostDecimals) as it stands,
// kAutomaticDecimals (or anything out of range) by the rule over values.
int DisplayDecimals(int choice, std::span<const double> values);

// A value with exactly `decimals` decimals in the locale's notation, no
// digit grouping; empty for NaN (an empty cell), "–" for a missing value
// (at or beyond +-999999).
QString DisplayNumberText(double v, int decimals, const QLocale& locale = QLocale());

}  // namespace lumivex
