#include "data/list_csv.h"

#include <QSaveFile>

#include "data/value_list.h"

namespace lumivex {

namespace {

void appendField(QString& line, const QString& text) {
    if (text.contains(QLatin1Char(';')) || text.contains(QLatin1Char('"')) ||
        text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'))) {
        QString quoted = text;
        quoted.replace(QLatin1String("\""), QLatin1String("\"\""));
        line += QLatin1Char('"') + quoted + QLatin1Char('"');
    } else {
        line += text;
    }
}

// A title that a spreadsheet would take for a formula (it comes from the
// project's files, not from this program) is kept as text with a leading
// apostrophe. Value cells are numbers and times and stay as they are: a
// negative number starts with "-" and must remain a number.
QString titleAsText(const QString& title) {
    // Titles arrive trimmed, so no leading tab or line break is left to guard.
    static const QString formulaStarts = QStringLiteral("=+-@");
    if (!title.isEmpty() && formulaStarts.contains(title.front())) return u'\'' + title;
    return title;
}

}  // namespace

QString CsvField(const QString& text, bool asTitle) {
    QString field;
    appendField(field, asTitle ? titleAsText(text) : text);
    return field;
}

QByteArray ListCsvBytes(const ValueList& list, const QLocale& locale, std::span<const int> decimals) {
    const int columns = static_cast<int>(list.columns.size());
    QByteArray out("\xEF\xBB\xBF");
    QString line;
    for (int c = 0; c < columns; ++c) {
        if (c > 0) line += QLatin1Char(';');
        // Station column titles keep their stored NUL padding; a spreadsheet
        // shows none of it.
        QString title = list.columns[static_cast<size_t>(c)].text;
        title.remove(QChar(u'\0'));
        appendField(line, titleAsText(title.trimmed()));
    }
    line += QLatin1String("\r\n");
    out += line.toUtf8();
    out.reserve(out.size() + static_cast<qsizetype>(list.rowCount()) * (20 + 12 * columns));
    ListTimeTexts times(locale);
    for (size_t r = 0; r < list.rowCount(); ++r) {
        line.clear();
        for (int c = 0; c < columns; ++c) {
            if (c > 0) line += QLatin1Char(';');
            appendField(line, c == 0 ? times.text(list.time(r)) : list.displayText(r, c, decimals, locale));
        }
        line += QLatin1String("\r\n");
        out += line.toUtf8();
    }
    return out;
}

Status WriteListCsv(const ValueList& list, const QString& path, const QLocale& locale,
                    std::span<const int> decimals) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return Error(ListCsvError::Write, file.errorString(), path);
    const QByteArray bytes = ListCsvBytes(list, locale, decimals);
    if (file.write(bytes) != bytes.size() || !file.commit())
        return Error(ListCsvError::Write, file.errorString(), path);
    return {};
}

}  // namespace lumivex
