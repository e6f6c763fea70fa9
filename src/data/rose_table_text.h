#pragma once

#include <QByteArray>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <string>
#include <vector>

#include "data/rose_tables.h"

namespace lumivex {

// A rose's table as the user reads it: column titles and rows of texts in
// the user's notation (percentages with one decimal, figures with up to 7
// significant digits, "–" where a sector has no figure). Every table starts
// with the sector ("30°") and its bounds; the last rows hold the calm
// intervals and the sums.
struct RoseTableText {
    QStringList header;
    std::vector<QStringList> rows;
};

// "Sektor", "von", "bis", "Anzahl", "Anteil %".
RoseTableText FrequencyTableText(const FrequencyTable& t, const QLocale& locale = QLocale());
// "Sektor", "von", "bis", one column per speed class, "Summe": percentages
// of all intervals taking part; a row "Summe" of the classes and a row
// "Windstille".
RoseTableText SpeedTableText(const SpeedTable& t, const QLocale& locale = QLocale());
// "Sektor", "von", "bis", "Anzahl", then the figures in the order of
// kRoseStats; a row "Windstille" with its count.
RoseTableText ConcentrationTableText(const ConcentrationTable& t, const QLocale& locale = QLocale());

// Rows as text for the clipboard: the titles and each row, cells separated
// by tabs, one line each ("\n"), as a spreadsheet pastes them.
QString RoseTableClipboardText(const RoseTableText& table);
// The table as the list export writes a CSV file: UTF-8 with a byte order
// mark, ";" between fields, CRLF, fields quoted where needed.
QByteArray RoseTableCsvBytes(const RoseTableText& table);

// The machine lines of the command line, tab-separated, numbers as %.17g
// under every locale, percentages of all intervals taking part:
//   sector  K  centre  from  to  count  percent            (frequency)
//   sector  K  centre  from  to  percent-per-class...  sum  (speed)
//   classes percent-per-class...  sum                       (speed)
//   sector  K  centre  from  to  count  mean median p90 p98 max (concentration; nan: none)
//   calm    count  percent
//   total   count
// With header, a first line names the fields of the sector lines.
std::string FrequencyTableLines(const FrequencyTable& t, bool header = false);
std::string SpeedTableLines(const SpeedTable& t, bool header = false);
std::string ConcentrationTableLines(const ConcentrationTable& t, bool header = false);

}  // namespace lumivex
