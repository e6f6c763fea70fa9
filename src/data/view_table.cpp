/*
 * Renders a table as one text, tab-separated for the clipboard or semicolon-separated for CSV,
 * passing header and rows alike through one line helper per format that treats each field before
 * joining.
 */
#include "data/view_table.h"

#include "data/list_csv.h"

namespace lumivex {

namespace {

QString clipboardField(QString f) {
    f.replace(QLatin1Char('\t'), QLatin1Char(' '));
    f.replace(QLatin1Char('\n'), QLatin1Char(' '));
    // Removed after the line feeds became blanks, so CRLF inside a field leaves one blank, not
    // two.
    f.remove(QLatin1Char('\r'));
    return f;
}

QString clipboardLine(const QStringList& fields) {
    QStringList out;
    for (const QString& f : fields) out << clipboardField(f);
    return out.join(QLatin1Char('\t')) + QLatin1Char('\n');
}

// A negative number stays a number; any other text starting with = + - @
// is kept from being run as a formula.
QString csvLine(const QStringList& fields) {
    QStringList out;
    for (const QString& f : fields) {
        // "-3,5" passes false to CsvField; "-" alone and "-A1" pass true. The size test guards
        // at(1).
        const bool negativeNumber = f.size() > 1 && f.front() == QLatin1Char('-') && f.at(1).isDigit();
        out << CsvField(f, !negativeNumber);
    }
    return out.join(QLatin1Char(';')) + QStringLiteral("\r\n");
}

}  // namespace

QString ViewTableClipboardText(const ViewTable& table) {
    QString text = clipboardLine(table.header);
    for (const QStringList& row : table.rows) text += clipboardLine(row);
    return text;
}

QByteArray ViewTableCsvBytes(const ViewTable& table) {
    QString text = csvLine(table.header);
    for (const QStringList& row : table.rows) text += csvLine(row);
    return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
}

}  // namespace lumivex
