#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <utility>
#include <vector>

#include "util/result.h"

namespace lumivex {

class DrawingSurface;
struct ProgramData;

// Layout of the printed value list, in millimetres on the printer.
constexpr double kListLeftMm = 20;  // left margin of title and table
constexpr double kListTopMm = 10;   // top of the title; continuation pages start here too
inline constexpr const char* kListFontName = "Arial";
constexpr double kListTitlePoints = 12;  // bold
constexpr double kListTablePoints = 10;  // regular

// A column spec is a width in printer units (here millimetres), optionally
// preceded by one alignment character: ">" right-aligned, "^" centred, none
// left-aligned. A list of specs is joined with "|", as is a row's texts.

// Width of a column spec: the number after the alignment character, rounded
// half to even; 0 when it holds no number.
int SpecWidth(const QString& spec);

// The text to print in a cell of that spec on the surface's current font:
// cut at its end until it fits the width, right-aligned or centred text padded
// with blanks up to the width, trailing blanks removed. So right-aligned text
// ends at the column's right edge or up to one blank's width beyond it, and
// an empty right-aligned cell prints as nothing.
QString FitCell(const DrawingSurface& s, const QString& text, const QString& spec);

// Prints one row starting at x0 millimetres on the surface's current text
// line, one cell for each column (missing texts are empty), then moves to the next
// line. A row that does not fit below the current line goes to the top of a
// new page (kListTopMm). The surface's unit is restored afterwards.
void PrintRow(DrawingSurface& s, int x0, const QString& specs, const QString& texts);

// The value list as it stands in the main window: the column headings after
// "Uhrzeit" and, per row, the time text and the value cells.
class ListRows {
public:
    virtual ~ListRows() = default;
    virtual int rowCount() const = 0;
    // Column 0 is the row's time text, columns 1.. its sub-items (empty when
    // the row has fewer).
    virtual QString cell(int row, int column) const = 0;
};

// What PrintList needs of the window: the title, the number of entries of the
// channel list (one value column spec each), the headings of the value columns
// to print and their number.
struct ListPrintJob {
    QString title;               // HeadText
    int channelListEntries = 0;  // entries of selChan: the number of value column specs
    QStringList valueHeadings;   // "name [unit]" of each printed value column
};

// The headings of the printed value columns, as the configuration's channel
// source gives them (ChannelSource::listValueHeadings): a station lists
// every channel list entry, a project only the selected channel, nothing
// loaded none.
QStringList ListValueHeadings(const ProgramData& d, int channelListEntries, int selectedChannel);

// The column specs: the time column as wide as "31.12.2005  17:17" plus 1 mm,
// then one right-aligned column per channel list entry as wide as
// "12345678901234 [ert]" plus 1 mm, measured at the surface's current font.
QString ListColumnSpecs(const DrawingSurface& s, int channelListEntries);

// Total width of a "|"-joined list of column specs.
double SpecsWidth(const QString& specs);

// The value columns (1-based, first..last) that fit beside the time column
// within `available` millimetres, in groups from left to right; each group
// holds at least one column. One group {1, valueColumns} when all fit, and
// {1, 0} when there is no value column.
std::vector<std::pair<int, int>> ListColumnGroups(const QString& specs, int valueColumns, double available);

// Prints the value list on the surface (a printer page in millimetres): the
// title in Arial 12 pt bold and an empty line, the header row once, then the
// rows in Arial 10 pt; pages continue without a header. A table wider than a
// portrait page is printed on landscape pages; one wider than that (a station
// with many channels) prints its value columns in groups that fit, each group
// from a new page with the title, its header and the time column. Ends the
// document. The surface is left in millimetres with Arial 10 pt.
// `progress`, when set, is called every few hundred rows and once more before
// the document is ended, with the rows printed so far and the total (rows
// times column groups); the counts increase and the last call has
// done == total, also for an empty list (0, 0).
using ListPrintProgress = std::function<void(int done, int total)>;
void PrintList(DrawingSurface& s, const ListPrintJob& job, const ListRows& rows,
               const ListPrintProgress& progress = {});

}  // namespace lumivex
