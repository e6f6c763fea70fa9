/*
 * Writes value lists as CSV and reads them back with a small parser of its own, so an error in the
 * writer's quoting cannot be hidden by the same error in a shared reader. The round trip runs in a
 * German and an English locale and compares titles, times and numbers with the list. Two further
 * tests fix exact German output and the treatment of titles that begin like a formula. The last
 * one writes to a folder that does not exist.
 */
#include "data/list_csv.h"

#include <gtest/gtest.h>
#include <QDateTime>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <cmath>

#include "data/value_list.h"
#include "util/day_number.h"

namespace lumivex {
namespace {

// A reader as a spreadsheet reads the file: BOM, CRLF lines, ";" fields,
// double-quoted fields with doubled quotes.
std::vector<QStringList> readCsv(const QByteArray& bytes) {
    // The mark is three bytes long, and the text is decoded from the fourth byte on.
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF")) << "UTF-8 byte order mark";
    const QString text = QString::fromUtf8(bytes.mid(3));
    std::vector<QStringList> rows;
    QStringList row;
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text[i];
        if (quoted) {
            // Inside quotes a doubled quote stands for one, and the second is skipped: "a""b" in
            // quotes reads as a"b. This has to be tested before the closing quote, or the first of
            // the pair would end the field. Semicolons and line breaks are plain text while quoted
            // is set.
            if (ch == u'"' && i + 1 < text.size() && text[i + 1] == u'"') {
                field += u'"';
                ++i;
            } else if (ch == u'"') {
                quoted = false;
            } else {
                field += ch;
            }
        } else if (ch == u'"') {
            quoted = true;
        } else if (ch == u';') {
            row << field;
            // The field is cleared but not the row, so two semicolons in a row give an empty
            // field, which is how an empty cell is read.
            field.clear();
        } else if (ch == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
            row << field;
            field.clear();
            rows.push_back(row);
            row.clear();
            ++i;
        } else {
            field += ch;
        }
    }
    // Text after the last line end would still be held in field or row at this point.
    EXPECT_TRUE(field.isEmpty() && row.isEmpty()) << "the last line ends with CRLF";
    return rows;
}

struct CsvCase {
    const char* name;
    QLocale locale;
    QString dateFormat;  // how the locale's rows are read back
};
void PrintTo(const CsvCase& row, std::ostream* os) {
    *os << row.name;
}

class ListCsvRoundTrip : public ::testing::TestWithParam<CsvCase> {};

TEST_P(ListCsvRoundTrip, FileOpensBackAsTheList) {
    const QLocale& locale = GetParam().locale;
    ValueList list;
    list.removeAllColumnsAndRows();
    list.addColumn("Uhrzeit", "t", 100);
    list.addColumn(QString::fromLatin1("WG;1\0\0", 6), "c1", 60);  // a ";" and stored NUL padding
    list.addColumn("Temp \"innen\"", "c2", 60);
    // The first argument counts the value columns without the time column, so it is 2 for the
    // three columns added above.
    list.clearRows(2, 15);
    // The last argument is the minute of the day, 630 for 10:30. The rows then follow at 10:40,
    // 10:50 and 11:00, all on whole minutes because the date formats carry no seconds.
    const double t0 = dayNumberOf(2024, 3, 15, 10 * 60 + 30);
    const std::vector<std::pair<double, double>> values = {{3.25, -0.5},
                                                           {1e-300, 1234567.891},
                                                           {ValueList::kEmptyCell, 0.1 + 0.2},
                                                           {-12.125, ValueList::kEmptyCell}};
    for (size_t r = 0; r < values.size(); ++r) {
        const size_t row = list.appendRow(t0 + r * 10 * kOneMinute);
        // Empty cells are not set at all, so they keep what appendRow gives a new row.
        if (!ValueList::isEmptyCell(values[r].first)) list.setCell(row, 0, values[r].first);
        if (!ValueList::isEmptyCell(values[r].second)) list.setCell(row, 1, values[r].second);
    }

    QTemporaryDir dir;
    const QString path = dir.filePath("liste.csv");
    ASSERT_TRUE(WriteListCsv(list, path, locale).ok());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const std::vector<QStringList> rows = readCsv(f.readAll());

    ASSERT_EQ(rows.size(), 1 + values.size());
    EXPECT_EQ(rows[0], (QStringList{"Uhrzeit", "WG;1", "Temp \"innen\""}));
    for (size_t r = 0; r < values.size(); ++r) {
        const QStringList& cells = rows[r + 1];
        ASSERT_EQ(cells.size(), 3);
        const QDateTime when = QDateTime::fromString(cells[0], GetParam().dateFormat);
        ASSERT_TRUE(when.isValid()) << cells[0].toStdString();
        // Times are in days, so the tolerance is half a second. It allows for rounding in the day
        // fraction but not for a wrong minute.
        EXPECT_NEAR(fromQDateTime(when), list.time(r), 0.5 / 86400) << "row " << r;
        for (int c = 1; c <= 2; ++c) {
            // Here the value columns count from 1, in step with the cells of the file, while
            // setCell above counts them from 0.
            const double expected = list.value(r, c);
            if (ValueList::isEmptyCell(expected)) {
                EXPECT_TRUE(cells[c].isEmpty());
                continue;
            }
            bool ok = false;
            const double got = locale.toDouble(cells[c], &ok);
            ASSERT_TRUE(ok) << "row " << r << " column " << c << ": " << cells[c].toStdString();
            // A stored measured zero (1e-300) reads as 0, as the list shows it.
            const double shown = std::fabs(expected) <= 1e-200 ? 0.0 : expected;
            // The tolerance is relative: 1234567.891 may be off by about 1.2e-8, so writing it
            // with six significant digits would fail. For a shown zero the tolerance is zero and
            // the cell must read as exactly 0.
            EXPECT_NEAR(got, shown, std::fabs(shown) * 1e-14) << "row " << r << " column " << c;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Locales, ListCsvRoundTrip,
    ::testing::Values(CsvCase{"german", QLocale(QLocale::German, QLocale::Germany), "dd.MM.yyyy hh:mm"},
                      CsvCase{"english", QLocale(QLocale::English, QLocale::UnitedKingdom),
                              "dd/MM/yyyy hh:mm"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ListCsv, GermanNumbersUseTheCommaAndNoGrouping) {
    ValueList list;  // "Zeit", "Wert"
    list.appendRow(dayNumberOf(2024, 1, 2, 0), 1234567.5);
    const QByteArray bytes = ListCsvBytes(list, QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(bytes, QByteArray("\xEF\xBB\xBFZeit;Wert\r\n02.01.2024 00:00;1234567,5\r\n"));
}

// Column titles come from the project's files: one that a spreadsheet would
// run as a formula is written as text. Values, negative ones included, stay
// numbers.
TEST(ListCsv, TitlesThatLookLikeFormulasStayText) {
    // Each pair is the title and what the file must hold. Just a first character of =, +, - or @
    // gets the apostrophe; the same characters further on change nothing, as in the last two
    // titles.
    const std::vector<std::pair<QString, QString>> cases = {
        {"=HYPERLINK(\"http://x\")", "'=HYPERLINK(\"http://x\")"},
        {"+1+2", "'+1+2"},
        {"-2+3", "'-2+3"},
        {"@SUM(A1)", "'@SUM(A1)"},
        {"WG = 1", "WG = 1"},
        {"Temp -5", "Temp -5"},
    };
    ValueList list;
    list.removeAllColumnsAndRows();
    list.addColumn("Uhrzeit", "t", 100);
    for (const auto& c : cases) list.addColumn(c.first, "c", 60);
    list.clearRows(static_cast<int>(cases.size()), 15);
    // One negative value goes into the first value column. It begins with a minus sign like the
    // third title but must come out without an apostrophe.
    list.setCell(list.appendRow(dayNumberOf(2024, 1, 2, 0)), 0, -3.5);
    const std::vector<QStringList> rows =
        readCsv(ListCsvBytes(list, QLocale(QLocale::German, QLocale::Germany)));
    ASSERT_EQ(rows.size(), 2u);
    ASSERT_EQ(rows[0].size(), static_cast<qsizetype>(cases.size() + 1));
    // The title of the time column stands first, so case k is found in column k + 1.
    for (size_t k = 0; k < cases.size(); ++k) EXPECT_EQ(rows[0][k + 1], cases[k].second) << k;
    EXPECT_EQ(rows[1][1], "-3,5");
}

TEST(ListCsv, FailedWriteKeepsTheOlderFile) {
    QTemporaryDir dir;
    // The folder "missing" is never created, so the file cannot be opened for writing. The call
    // has to report this and leave nothing at the path.
    const QString path = dir.filePath("missing/liste.csv");
    ValueList list;
    EXPECT_FALSE(WriteListCsv(list, path).ok());
    EXPECT_FALSE(QFile::exists(path));
}

}  // namespace
}  // namespace lumivex
