#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

namespace lumivex {

// A view's table as the user reads it (the "Tabelle" of the profile,
// calendar and capture windows): column titles and rows of texts in the
// locale's notation.
struct ViewTable {
    QStringList header;
    std::vector<QStringList> rows;
};

// Title line and rows, tab between fields, "\n" after each line: what a
// spreadsheet pastes into columns. Tabs and line breaks inside a field become
// blanks.
QString ViewTableClipboardText(const ViewTable& table);

// The table as the list export writes a CSV file: UTF-8 with a byte order
// mark, ";" between fields, CRLF, fields quoted where needed, texts that a
// spreadsheet would take for a formula kept as text.
QByteArray ViewTableCsvBytes(const ViewTable& table);

}  // namespace lumivex
