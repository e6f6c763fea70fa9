#pragma once

#include <QString>

#include "cli_options.h"
#include "printing/chart_print.h"
#include "util/day_number.h"

namespace lumivex::cli {

// The option and check that the calendar and capture commands share: a
// period longer than ten years runs only with --force, as the viewer asks
// before it reads that much.
inline const QString kForceFlag = QStringLiteral("force");

// Records a usage error on opts when the period is longer than ten years and
// --force is not given.
void checkLongPeriod(Options& opts, DayNumber start, DayNumber end);

// The option --out FILE of the views that draw: a usage error on opts when
// FILE ends neither in .png nor in .pdf.
inline const QString kOutOption = QStringLiteral("out");
void checkChartFile(Options& opts);

// Draws the chart's pages into FILE: a PDF holds them all, a PNG the first
// (a note on stderr says so when there are more). kExitOk, or kExitFailure
// after a line on stderr naming the file.
int writeChartFile(const QString& file, const ChartPage& draw, int pages);

// ISO 8601 date of a whole day number, "2024-03-15".
QString isoDate(int64_t day);

}  // namespace lumivex::cli
