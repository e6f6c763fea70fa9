#pragma once

#include <QLocale>
#include <QString>
#include <cmath>
#include <cstddef>
#include <limits>
#include <span>
#include <vector>

#include "util/day_number.h"

namespace lumivex {

struct ChanDef;

// One column of the value list lView: its title, key and width in the main
// window's units (pixels). Column 0 is the time column ("Zeit" or "Uhrzeit").
struct ValueListColumn {
    QString text;
    QString key;
    int width = 0;
};

// The rows of the value list lView, kept as numbers and turned into text only
// when asked (listRowTimeText / listValueText), so that a year of minute rows
// (525,600) is filled in a few milliseconds and a view model formats just the
// rows on screen in data(). The main window's list model, the list printer and
// the CSV export all read this one table.
//
// A row is a time (day number) and valuesPerRow() value cells; cell c of a row
// is list column c + 1. An empty cell (nothing written into that column) holds
// kEmptyCell. Columns beyond valuesPerRow() are empty in every row.
class ValueList {
public:
    // Marks a cell into which the builder wrote nothing (shown as empty text).
    static constexpr double kEmptyCell = std::numeric_limits<double>::quiet_NaN();
    static bool isEmptyCell(double v) { return std::isnan(v); }

    // Columns as the list view shows them. The design columns are "Zeit" and
    // "Wert"; a station configuration read replaces them (readConf).
    std::vector<ValueListColumn> columns = defaultColumns();
    static std::vector<ValueListColumn> defaultColumns();

    // The column operations readConf performs on lView (config/conf_sinks.h
    // ListViewColumnsSink speaks the same two calls).
    void removeAllColumnsAndRows() {
        columns.clear();
        clearRows();
    }
    void addColumn(const QString& text, const QString& key, int width) {
        columns.push_back({text, key, width});
    }

    // Removes all rows and sets the layout of the rows to come: values per row
    // (1 for a project channel, ChanCount for a station) and the significant
    // digits of their text (15 for interval values, 7 for station records).
    // Keeps the allocated memory, so that the next load of the same size
    // allocates nothing.
    void clearRows(int valuesPerRow = 1, int significantDigits = 15) {
        m_times.clear();
        m_cells.clear();
        m_valuesPerRow = valuesPerRow < 0 ? 0 : valuesPerRow;
        m_digits = significantDigits;
    }
    // Room for n rows without reallocation.
    void reserveRows(size_t n) {
        m_times.reserve(n);
        m_cells.reserve(n * static_cast<size_t>(m_valuesPerRow));
    }

    // Appends a row with time t and every cell empty; returns its index.
    size_t appendRow(double t) {
        m_times.push_back(t);
        m_cells.insert(m_cells.end(), static_cast<size_t>(m_valuesPerRow), kEmptyCell);
        return m_times.size() - 1;
    }
    // Appends a row with time t and v in its first cell (the "Wert" column).
    void appendRow(double t, double v) {
        if (m_valuesPerRow == 1) {
            m_times.push_back(t);
            m_cells.push_back(v);
            return;
        }
        const size_t r = appendRow(t);
        if (m_valuesPerRow > 0) m_cells[r * static_cast<size_t>(m_valuesPerRow)] = v;
    }
    // Writes cell `cell` (0-based, list column cell + 1) of row `row`; both
    // must exist.
    void setCell(size_t row, int cell, double v) {
        m_cells[row * static_cast<size_t>(m_valuesPerRow) + cell] = v;
    }

    size_t rowCount() const { return m_times.size(); }
    int valuesPerRow() const { return m_valuesPerRow; }
    int significantDigits() const { return m_digits; }
    double time(size_t row) const { return m_times[row]; }
    // Value of list column `column` (1-based; column 0 is the time) in `row`;
    // kEmptyCell when nothing was written there or the row has no such cell.
    double value(size_t row, int column) const {
        if (column < 1 || column > m_valuesPerRow) return kEmptyCell;
        return m_cells[row * static_cast<size_t>(m_valuesPerRow) + (column - 1)];
    }

    // Texts as the list view shows them, in the given locale (the user's,
    // QLocale() by default). Column 0 is the time text.
    QString text(size_t row, int column, const QLocale& locale = QLocale()) const;
    // The same with value column c (1-based) rounded to decimals[c - 1]
    // (DisplayNumberText) where decimals has an entry for it: the texts
    // people read on screen and in the export. Empty decimals: text().
    QString displayText(size_t row, int column, std::span<const int> decimals,
                        const QLocale& locale = QLocale()) const;
    // The automatic decimals (display_precision.h) of each value column,
    // over its values in all rows.
    std::vector<int> automaticDecimals() const;

private:
    std::vector<double> m_times;
    std::vector<double> m_cells;  // row-major, m_valuesPerRow cells per row
    int m_valuesPerRow = 1;
    int m_digits = 15;
};

// Receives the rows of one list build. The builders call beginRows() before
// they remove the old rows and endRows() after their last row (also when they
// end early), so a view model resets once per build and all rows appear at
// once. The table stays owned by the sink's host.
class ValueListSink {
public:
    virtual ~ValueListSink() = default;
    virtual ValueList& valueList() = 0;
    virtual void beginRows() {}
    virtual void endRows() {}
};

// A sink that only holds the table (command line, tests, batch work).
class PlainValueListSink : public ValueListSink {
public:
    ValueList list;
    ValueList& valueList() override { return list; }
};

// The columns of a project channel's list: the time column and one value
// column titled with the channel's name and unit ("Windrichtung [Grad]";
// the name alone without a unit). Without a channel (nullptr) the value
// column is "Wert".
std::vector<ValueListColumn> projectListColumns(const ChanDef* channel);

// The time text of a list row: the locale's short date with the year widened
// to four digits, a blank, and hh:mm (24 hours), e.g. "15.03.2024 10:30" in
// German. t is rounded to the nearest second first, so a time that sums up to
// 10:29:59.9999 shows as 10:30.
QString listRowTimeText(double t, const QLocale& locale = QLocale());

// listRowTimeText for many rows: the locale's date pattern is looked up once,
// and the date text of a day is kept while the rows stay on that day. The
// texts are those of listRowTimeText.
class ListTimeTexts {
public:
    explicit ListTimeTexts(const QLocale& locale = QLocale());
    QString text(double t);

private:
    QLocale m_locale;
    QString m_dateFormat;
    CivilDate m_day{0, 0, 0};
    QString m_dateText;
};

// The locale's short date pattern with a two-digit year ("yy") widened to
// "yyyy"; a pattern with a four-digit year stays as it is.
QString fourDigitYearShortDateFormat(const QLocale& locale);

// A list value as text: "0" when |v| <= 1e-200 (a stored zero, coded 1e-300),
// else v with up to `significantDigits` significant digits in the locale's
// notation, without group separators. kEmptyCell gives an empty text.
QString listValueText(double v, int significantDigits, const QLocale& locale = QLocale());

// listValueText with at least as many significant digits as v has whole
// digits: a sum of two years of minutes reads 29849372, not 2,984937E+07.
QString listValueTextKeepingWholeDigits(double v, int significantDigits, const QLocale& locale = QLocale());

}  // namespace lumivex
