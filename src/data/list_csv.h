#pragma once

#include <QByteArray>
#include <QLocale>
#include <QString>
#include <span>

#include "util/result.h"

namespace lumivex {

class ValueList;

// The value list as a CSV file that a spreadsheet with German regional
// settings opens as it is: UTF-8 with a byte order mark, ";" between fields,
// CRLF line ends, a header line with the column titles, then one line per
// row with the texts the list shows (time text, values in the locale's
// notation with its decimal separator, empty cells empty). A field holding
// ";", a double quote or a line break is quoted, its quotes doubled. A
// column title starting with = + - @ gets a leading apostrophe, so that a
// spreadsheet shows it as text instead of running it as a formula.
// decimals: each value column rounded as ValueList::displayText does; empty
// keeps all digits of the list ("volle Genauigkeit").
QByteArray ListCsvBytes(const ValueList& list, const QLocale& locale = QLocale(),
                        std::span<const int> decimals = {});

// One field as the list export writes it: quoted (quotes doubled) when it
// holds ";", a double quote or a line break. asTitle: a text from the
// project's files that starts with = + - @ gets a leading apostrophe first.
QString CsvField(const QString& text, bool asTitle = false);

enum class ListCsvError { Write = 1 };
constexpr ErrorDomain errorDomainOf(ListCsvError) {
    return ErrorDomain::ListCsv;
}

// Writes ListCsvBytes to `path` as a whole: the file is replaced only once
// everything is written, so a failed export leaves an older file intact.
Status WriteListCsv(const ValueList& list, const QString& path, const QLocale& locale = QLocale(),
                    std::span<const int> decimals = {});

}  // namespace lumivex
