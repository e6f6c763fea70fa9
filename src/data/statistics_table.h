#pragma once

#include <QByteArray>
#include <QLocale>
#include <QString>
#include <optional>
#include <vector>

#include "data/channel_statistics.h"

namespace lumivex {

// One line of the "Statistik" window: a caption and its value as the user
// reads them.
struct StatisticsLine {
    QString label;
    QString value;
};

// The heading lines of the statistics: "Kanal" (name and unit), "Zeitraum"
// (start and end as the list shows times) and "Intervall" (the interval
// entry's text, e.g. "10 Minuten").
std::vector<StatisticsLine> StatisticsHeading(const ChannelStatistics& c, DayNumber start, DayNumber end,
                                              const QString& intervalText, const QLocale& locale = QLocale());

// The figures in the order of the command line, with German captions and
// values in the locale's notation: numbers with up to 7 significant digits
// as the value list shows them, shares in percent with one decimal, times as
// list rows show them, days as the short date with a four-digit year, "–"
// for a figure without value. A wind-direction channel shows the wind rose's
// calm share in place of the percentile, daily and limit lines. With
// decimals, every value figure (not counts, shares or times) is rounded to
// that many decimals (DisplayNumberText).
std::vector<StatisticsLine> StatisticsLines(const ChannelStatistics& c, double capturePercent,
                                            const QLocale& locale = QLocale(),
                                            std::optional<int> decimals = std::nullopt);

// The decimals the statistics read with: choice 0 .. 6 as it stands, else
// the automatic rule over the lowest and highest interval value.
int StatisticsDecimals(const ChannelStatistics& c, int choice);

// Lines as text for the clipboard: caption, tab, value, one line each
// ("\n"), as a spreadsheet pastes them into two columns.
QString StatisticsClipboardText(const std::vector<StatisticsLine>& lines);

// Lines as the list export writes a CSV file: UTF-8 with a byte order mark,
// ";" between caption and value, CRLF, fields quoted where needed.
QByteArray StatisticsCsvBytes(const std::vector<StatisticsLine>& lines);

}  // namespace lumivex
