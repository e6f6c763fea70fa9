/*
 * Tests the printing of value lists, from single cells up to whole documents, on a surface that
 * records calls and measures text. Column specs tie the parts together: an optional alignment sign
 * and a width, joined by bars, which the cell, row and column-group functions all read. PrintList
 * lays the rows out over pages and, when the columns are too wide, repeats all rows in a further
 * pass for each group of value columns. The tests follow this through the log, where the heading
 * "Uhrzeit" marks the start of a pass and "NewPage" the start of a page.
 */
#include "printing/list_printer.h"

#include <gtest/gtest.h>
#include <QLocale>

#include <string>

#include "config/program_data.h"
#include "drawing/recording_surface.h"

using namespace lumivex;

namespace {

// A printer page in millimetres with the list font in force.
RecordingSurface listPage(double heightMm = 287) {
    RecordingSurface s = RecordingSurface::printerPage(190, heightMm);
    // Unit and font come first because the text widths that FitCell and ListColumnSpecs work with
    // are measured in whatever is in force.
    s.SetUnitsMillimetres();
    s.SetFontName("Arial");
    s.SetFontSize(10);
    return s;
}

struct Rows : ListRows {
    std::vector<QStringList> rows;
    int rowCount() const override { return int(rows.size()); }
    QString cell(int r, int c) const override {
        // A row may hold fewer cells than the list has columns; the rest read as empty. The row
        // index itself is not checked and must be below rowCount.
        return c < rows[size_t(r)].size() ? rows[size_t(r)][c] : QString();
    }
};

}  // namespace

namespace {
// A spec starting with > aligns right, with ^ centres, and without a sign aligns left; the number
// is the column width in the surface's unit.
struct FitCase {
    const char* name;
    QString text;
    QString spec;
};
void PrintTo(const FitCase& row, std::ostream* os) {
    *os << row.name;
}
}  // namespace

class FitCellRows : public ::testing::TestWithParam<FitCase> {};

TEST_P(FitCellRows, CutsAndAligns) {
    const FitCase& c = GetParam();
    RecordingSurface s = listPage();
    const double blank = s.TextWidth(" ");
    const QString out = FitCell(s, c.text, c.spec);
    const double w = SpecWidth(c.spec);
    // Padding goes in front of the text only, so no alignment leaves blanks at the end.
    EXPECT_FALSE(out.endsWith(' '));
    EXPECT_LE(s.TextWidth(out.trimmed()), w);
    if (c.spec.startsWith('>')) {
        // Ends at the column's right edge or up to one blank beyond it.
        EXPECT_TRUE(out.endsWith(c.text.trimmed().left(out.trimmed().size())));
        // Right alignment is made of whole blanks, so the padded text reaches the column edge and
        // passes it by less than one blank.
        EXPECT_GE(s.TextWidth(out), w);
        EXPECT_LT(s.TextWidth(out) - blank, w);
    } else if (c.spec.startsWith('^')) {
        // The text in front of the cell's own text is the padding. This needs the whole text to be
        // found in the result, so a centred case must fit its column uncut.
        const double lead = s.TextWidth(out.left(out.indexOf(c.text)));
        EXPECT_NEAR(lead, (w - s.TextWidth(c.text)) / 2, blank);
    } else {
        // As many leading characters as fit, not one more.
        EXPECT_TRUE(c.text.startsWith(out));
        // One more character would pass the width. This holds only for a text wider than its
        // column, so a left-aligned case with a short text would fail here.
        EXPECT_GT(s.TextWidth(c.text.left(out.size() + 1)), w);
    }
}

// In the last case the width 20.5 becomes 20, and the right edge is then checked against 20.
INSTANTIATE_TEST_SUITE_P(Cells, FitCellRows,
                         ::testing::Values(FitCase{"short_number_right_aligned", "12,5", ">20"},
                                           FitCase{"text_far_wider_than_the_column",
                                                   "Windgeschwindigkeit in zehn Metern Höhe", "20"},
                                           FitCase{"wide_text_right_aligned",
                                                   "Windgeschwindigkeit in zehn Metern Höhe", ">20"},
                                           FitCase{"centred", "ab", "^20"},
                                           FitCase{"fractional_width_rounds_to_even", "12,5", ">20.5"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ListPrinter, SpecWidthsAndEmptyCells) {
    RecordingSurface s = listPage();
    // Halves go to the even neighbour: 20.5 becomes 20 and 21.5 becomes 22. Plain rounding up
    // would give 21 in the first case.
    EXPECT_EQ(SpecWidth(">20.5"), 20);
    EXPECT_EQ(SpecWidth("^21.5"), 22);
    EXPECT_EQ(FitCell(s, "", ">10"), "") << "blanks only print as nothing";
    EXPECT_EQ(FitCell(s, "x", "abc"), "") << "a spec without a number is 0 wide";
}

TEST(ListPrinter, PrintRowPlacesCellsAtTheSpecWidths) {
    RecordingSurface s = listPage();
    s.SetUserScale(0, 0, 190, 287);  // a unit other than millimetres, restored afterwards
    s.SetUnitsMillimetres();
    s.SetUnits(SurfaceUnits::User);
    s.SetTextPosition(20, 40);
    // Drops the set-up calls, so the first position found below is the first cell's and not the
    // SetTextPosition above.
    s.clearLog();
    // The first cell starts at 20 and each next one after the width before it: 20 + 31 = 51, then
    // 51 + 36 = 87. There are three specs but only two texts.
    PrintRow(s, 20, "31|>36|>36", "15.03.2024 10:30|12,5");
    std::vector<double> xs;
    std::vector<QString> texts;
    for (const RecordedCall& c : s.calls()) {
        if (c.name == "SetTextPosition") xs.push_back(c.args[0]);
        if (c.name == "PrintTextInline") texts.push_back(*c.text);
    }
    // Further positioning after the cells is allowed, so only the first three positions are
    // compared.
    ASSERT_GE(xs.size(), 3u);
    EXPECT_EQ(std::vector<double>(xs.begin(), xs.begin() + 3), (std::vector<double>{20, 51, 87}));
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0], "15.03.2024 10:30");
    EXPECT_EQ(texts[1].trimmed(), "12,5");
    EXPECT_EQ(texts[2], "") << "a missing text is an empty cell";
    EXPECT_EQ(s.Units(), SurfaceUnits::User);
}

TEST(ListPrinter, ListContinuesOnNewPagesWithoutHeader) {
    // A page only 80 mm high makes 45 rows run over several pages.
    RecordingSurface s = RecordingSurface::printerPage(190, 80);
    Rows rows;
    // The minutes are the row number, 10:00 to 10:44, so that a printed time tells which row it
    // came from.
    for (int i = 0; i < 45; ++i)
        rows.rows.push_back({QStringLiteral("15.03.2024 10:%1").arg(i, 2, 10, QChar('0')), "1,5"});
    ListPrintJob job{QStringLiteral("Station Nord"), 2, {QStringLiteral("WG [m/s]")}};
    PrintList(s, job, rows);

    int pages = 1;
    int headers = 0, titles = 0;
    // Page numbers start at 1, so a row left at 0 was never printed.
    std::vector<int> rowPage(45, 0);
    double lastY = 0;
    std::vector<double> firstYOnPage;
    bool newPageSeen = true;
    for (const RecordedCall& c : s.calls()) {
        if (c.name == "NewPage") {
            ++pages;
            newPageSeen = true;
        }
        if (c.name == "SetTextPosition") lastY = c.args[1];
        if (c.name == "PrintTextInline" && c.text == "Uhrzeit") ++headers;
        if (c.name == "PrintText" && c.text == "Station Nord") ++titles;
        if (c.name == "PrintTextInline" && c.text->startsWith("15.03.2024")) {
            rowPage[size_t(c.text->right(2).toInt())] = pages;
            // Notes the height of the first row on each page after the first; page 1 is left out
            // because its rows come below the title and the header.
            if (newPageSeen && pages > 1) firstYOnPage.push_back(lastY);
            newPageSeen = false;
            // The whole line of text has to fit on the page, not just its starting point.
            EXPECT_LE(lastY + s.TextHeight("Ag"), s.SurfaceHeight())
                << c.text->toStdString() << " runs off the page";
        }
    }
    EXPECT_GE(pages, 3);
    // Title and column header appear once in the whole list; the following pages start straight
    // with rows at kListTopMm.
    EXPECT_EQ(headers, 1);
    EXPECT_EQ(titles, 1);
    for (int i = 0; i < 45; ++i) EXPECT_GT(rowPage[size_t(i)], 0) << "row " << i << " not printed";
    for (int i = 1; i < 45; ++i) EXPECT_GE(rowPage[size_t(i)], rowPage[size_t(i - 1)]);
    for (double y : firstYOnPage) EXPECT_EQ(y, kListTopMm);
    EXPECT_EQ(s.calls().back().name, "EndDocument");
    // After the list the surface must be left with Arial 10 and no bold, whatever was used for the
    // title.
    EXPECT_EQ(s.FontName(), "Arial");
    EXPECT_EQ(s.FontSize(), 10);
    EXPECT_FALSE(s.FontBold());
}

// Each pass prints its header row once: "Uhrzeit" and the headings of the
// value columns it prints. Together the passes head every column once, in
// order, whether the columns fit one pass or go in groups.
struct HeaderCase {
    const char* name;
    int valueHeadings;
    bool groups;  // more columns than one pass takes
};
void PrintTo(const HeaderCase& row, std::ostream* os) {
    *os << row.name;
}

class ListPrinterHeaderRows : public ::testing::TestWithParam<HeaderCase> {};

TEST_P(ListPrinterHeaderRows, HeadEveryPrintedColumnOnce) {
    const HeaderCase& c = GetParam();
    RecordingSurface s = RecordingSurface::printerPage(190, 287);
    ListPrintJob job{QStringLiteral("Station Nord"), c.valueHeadings, {}};
    for (int k = 0; k < c.valueHeadings; ++k) job.valueHeadings << QStringLiteral("K%1 [m/s]").arg(k);
    Rows rows;
    // One row holding just a time is enough: it marks the end of the header in each pass.
    rows.rows.push_back({QStringLiteral("15.03.2024 10:00")});
    PrintList(s, job, rows);

    QStringList headed;
    int passes = 0;
    // A small state machine: "Uhrzeit" opens a header, the first row's time closes it, and the
    // inline texts between are headings. Without the closing step, cells of the row would be
    // counted as headings.
    bool inHeader = false;
    for (const RecordedCall& call : s.calls()) {
        if (call.name != "PrintTextInline") continue;
        if (call.text == "Uhrzeit") {
            ++passes;
            inHeader = true;
        } else if (call.text->startsWith("15.03.2024")) {
            inHeader = false;
        } else if (inHeader) {
            headed << call.text->trimmed();  // right-aligned cells come padded
        }
    }
    if (c.groups)
        EXPECT_GT(passes, 1);
    else
        EXPECT_EQ(passes, 1);
    // Comparing the joined lists catches a heading that is missing, repeated or out of order, also
    // across column groups.
    EXPECT_EQ(headed.join(u'|').toStdString(), job.valueHeadings.join(u'|').toStdString());
}

INSTANTIATE_TEST_SUITE_P(Columns, ListPrinterHeaderRows,
                         ::testing::Values(HeaderCase{"one_pass", 3, false},
                                           HeaderCase{"column_groups", 12, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ListPrinter, HeadingsFollowTheConfigurationKind) {
    ProgramData station;
    station.ConfType = 2;
    for (int k = 1; k <= 12; ++k) {
        // Entries and stored channel numbers both count from 1, the channel table from 0. Entry 1
        // holds 12 and so shows index 11, entry 12 holds 1 and shows index 0; the reversed order
        // reveals a mix-up of entry and channel.
        station.ChanNo[size_t(k)] = 13 - k;  // list entry k shows channel index 12 - k
        ConfChannel& c = station.StationConf.Channels[size_t(12 - k)];
        c.Active = 1;
        // The trailing zero characters here and the blank in front of the unit must not reach the
        // heading, which is expected as "Kanal11 [m/s]".
        c.Name = QStringLiteral("Kanal%1").arg(12 - k) + QString(3, QChar(0));
        c.Unit = QStringLiteral(" m/s") + QChar(0);
    }
    const QStringList st = ListValueHeadings(station, 12, 5);
    ASSERT_EQ(st.size(), 12) << "a station lists every entry whatever is selected";
    EXPECT_EQ(st[0], "Kanal11 [m/s]");
    EXPECT_EQ(st[11], "Kanal0 [m/s]");

    ProgramData project;
    project.ConfType = 1;
    project.IniChan.resize(5);
    project.IniChan[4].ShortName = "WG";
    project.IniChan[4].Unit = "m/s";
    // A project gives a single heading, for the selected channel 4, although 12 entries are
    // passed.
    EXPECT_EQ(ListValueHeadings(project, 12, 4), QStringList{"WG [m/s]"});
    EXPECT_TRUE(ListValueHeadings(ProgramData{}, 12, 4).isEmpty()) << "nothing loaded: no value column";

    RecordingSurface s = listPage();
    // Three value columns give four specs, since the time column comes first and has no alignment
    // sign.
    const QStringList specs = ListColumnSpecs(s, 3).split('|');
    ASSERT_EQ(specs.size(), 4);
    // The width is the measured sample text cut to a whole number plus 1, so it is always larger
    // than the text: 31.4 gives 32, and exactly 31 gives 32 too.
    EXPECT_EQ(specs[0].toInt(), int(std::floor(s.TextWidth("31.12.2005  17:17"))) + 1);
    for (int i = 1; i < 4; ++i)
        EXPECT_EQ(specs[i], ">" + QString::number(int(std::floor(s.TextWidth("12345678901234 [ert]"))) + 1));
}

// The edges of the headings: a chosen channel or a list entry that names no
// channel, and a project without channels.
enum class HeadedKind { Project, ProjectWithoutChannels, Station };
struct HeadingCase {
    const char* name;
    HeadedKind kind;
    int listEntries;
    int selected;
    QStringList headings;
};
class ListValueHeadingCases : public ::testing::TestWithParam<HeadingCase> {};

// Builds a small configuration of the given kind. An entry that leads to no channel keeps its
// column with an empty heading, so later headings do not move to the left.
TEST_P(ListValueHeadingCases, NameWhatTheEntriesShow) {
    const HeadingCase& c = GetParam();
    ProgramData pd;
    if (c.kind == HeadedKind::Station) {
        pd.ConfType = 2;
        pd.ChanCount = 3;
        pd.ChanNo[1] = 3;   // channel index 2
        pd.ChanNo[2] = 0;   // no channel
        pd.ChanNo[3] = 35;  // beyond the configuration's channels
        pd.StationConf.Channels[2].Name = QStringLiteral("Druck") + QChar(0);
        pd.StationConf.Channels[2].Unit = QStringLiteral("hPa");
    } else {
        pd.ConfType = 1;
        if (c.kind == HeadedKind::Project) {
            pd.IniChan.resize(3);
            pd.ChanCount = 2;
            // Both names are filled so that the expected "T [°C]" proves that the short one is
            // used.
            pd.IniChan[1].ShortName = QStringLiteral("T");
            pd.IniChan[1].Name = QStringLiteral("Temperatur");
            pd.IniChan[1].Unit = QStringLiteral("°C");
        }
    }
    EXPECT_EQ(ListValueHeadings(pd, c.listEntries, c.selected), c.headings);
}

// The number of headings differs by kind: a station gives as many as the entries passed, even 1
// when its own count is 3, while a project with channels gives one. Index 7 lies past a table of 3
// and yields an empty heading.
INSTANTIATE_TEST_SUITE_P(
    Edges, ListValueHeadingCases,
    ::testing::Values(
        HeadingCase{"project_chosen_channel", HeadedKind::Project, 1, 1, {"T [°C]"}},
        HeadingCase{"project_entry_0_holds_no_channel", HeadedKind::Project, 1, 0, {""}},
        HeadingCase{"project_channel_beyond_its_table", HeadedKind::Project, 1, 7, {""}},
        HeadingCase{"project_without_channels", HeadedKind::ProjectWithoutChannels, 0, 0, {}},
        HeadingCase{"station_entries_naming_no_channel", HeadedKind::Station, 3, 1, {"Druck [hPa]", "", ""}},
        HeadingCase{"station_as_many_as_the_list_shows", HeadedKind::Station, 1, 0, {"Druck [hPa]"}},
        HeadingCase{"station_empty_list", HeadedKind::Station, 0, 2, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ListPrinter, ColumnGroupsFitTheWidth) {
    struct Case {
        const char* name;
        QString specs;
        int valueColumns;
        double available;
        // First and last value column of each pass, counted from 1. The time column is not listed,
        // but its width is taken off in each group.
        std::vector<std::pair<int, int>> groups;
    };
    // With 110 available, 35 + 37 + 37 = 109 still fits and a third column would make 146, so it
    // moves on. On 267, six columns take 257 and a seventh 294. Without value columns the result
    // is one group from 1 to 0, an empty range.
    const Case cases[] = {
        {"all fit", "35|>37|>37", 2, 200, {{1, 2}}},
        {"exactly fits", "35|>37|>37", 2, 109, {{1, 2}}},
        {"one too many", "35|>37|>37|>37", 3, 110, {{1, 2}, {3, 3}}},
        {"twelve on landscape",
         "35|>37|>37|>37|>37|>37|>37|>37|>37|>37|>37|>37|>37",
         12,
         267,
         {{1, 6}, {7, 12}}},
        {"a column wider than the page still gets a group", "35|>300|>37", 2, 100, {{1, 1}, {2, 2}}},
        {"fewer printed than specs", "35|>37|>37|>37|>37", 1, 60, {{1, 1}}},
        {"no value column", "35", 0, 100, {{1, 0}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ListColumnGroups(c.specs, c.valueColumns, c.available), c.groups) << c.name;
}

namespace {
struct ProgressCase {
    const char* name;
    int rows;
    int valueHeadings;  // 12: more than fit the page, so column groups, each a pass over all rows
    int rowsPerPass;
};
void PrintTo(const ProgressCase& row, std::ostream* os) {
    *os << row.name;
}
}  // namespace

class ListPrinterProgress : public ::testing::TestWithParam<ProgressCase> {};

// Progress counts rows over all passes: 600 rows in two column groups would count to 1200. The
// number of passes is read from the log, so the test does not depend on how many columns fit.
TEST_P(ListPrinterProgress, CountsRowsUpToTheTotal) {
    const ProgressCase& c = GetParam();
    RecordingSurface s = RecordingSurface::printerPage(190, 287);
    Rows rows;
    for (int i = 0; i < c.rows; ++i) rows.rows.push_back({QStringLiteral("15.03.2024 10:00"), "1,5"});
    ListPrintJob job{QStringLiteral("Station Nord"), c.valueHeadings, {}};
    for (int k = 0; k < c.valueHeadings; ++k) job.valueHeadings << QStringLiteral("K%1 [m/s]").arg(k);
    std::vector<std::pair<int, int>> calls;
    bool endedBeforeLastCall = false;
    PrintList(s, job, rows, [&](int done, int total) {
        calls.emplace_back(done, total);
        // Looks at the log at the moment of each report; the document may be closed only after the
        // last one.
        endedBeforeLastCall = endedBeforeLastCall || s.calls().back().name == "EndDocument";
    });
    int passes = 0;
    for (const RecordedCall& call : s.calls())
        if (call.name == "PrintTextInline" && call.text == "Uhrzeit") ++passes;
    if (c.valueHeadings > 1) EXPECT_GT(passes, 1);
    const int expectedTotal = c.rowsPerPass * passes;
    // Even an empty list must report once, with 0 of 0; the checks after this also need a last
    // element.
    ASSERT_FALSE(calls.empty());
    // Strictly rising counts mean that the final report may not repeat one already made when the
    // total falls on a reporting step.
    for (size_t i = 1; i < calls.size(); ++i) EXPECT_GT(calls[i].first, calls[i - 1].first) << "call " << i;
    for (const auto& [done, total] : calls) EXPECT_EQ(total, expectedTotal);
    EXPECT_EQ(calls.back().first, expectedTotal);
    // For 1234 rows the whole-number division gives 2, so at least two reports are due; for short
    // lists it gives 0 and asks nothing.
    EXPECT_GE(calls.size(), size_t(expectedTotal / 500)) << "reported every few hundred rows";
    EXPECT_FALSE(endedBeforeLastCall);
    EXPECT_EQ(s.calls().back().name, "EndDocument");
}

INSTANTIATE_TEST_SUITE_P(Lists, ListPrinterProgress,
                         ::testing::Values(ProgressCase{"empty_list", 0, 1, 0},
                                           ProgressCase{"fewer_rows_than_one_report_step", 7, 1, 7},
                                           ProgressCase{"many_report_steps_not_a_multiple_of_one", 1234, 1,
                                                        1234},
                                           ProgressCase{"column_groups", 600, 12, 600}),
                         [](const auto& info) { return std::string(info.param.name); });
