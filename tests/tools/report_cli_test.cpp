// "lumivex-cli report" end to end on the demo database: the report's figures
// are those of `stats`, its calendar days those of `series --interval 1440`,
// and every page names the project and its place in the document.
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cmath>
#include <map>

#include "support/print_support.h"
#include "support/program_run.h"

namespace lumivex {
namespace {

using testing::ProgramRun;

// The expected page texts and number formats below are German, so the programs run in this locale.
const QString kGerman = QStringLiteral("de_DE.UTF-8");

// The demo database with the whole of 2025, written once for the suite.
class ReportCli : public ::testing::Test {
protected:
    // Static, because GoogleTest calls it once before the first test of the suite. The demo's day
    // lies just after New Year, so 2025 is a complete year and the station test still has the
    // first two days of 2026.
    static void SetUpTestSuite() {
        s_dir = new QTemporaryDir;
        const ProgramRun demo =
            testing::runProgram(QStringLiteral("lumivex-demo"),
                                {s_dir->path(), QStringLiteral("--today"), QStringLiteral("2026-01-03")});
        ASSERT_EQ(demo.exitCode, 0) << demo.err.toStdString();
    }
    // Deleting the QTemporaryDir removes the folder from disk. The pointer is cleared so that
    // nothing can use the old folder afterwards.
    static void TearDownTestSuite() {
        delete s_dir;
        s_dir = nullptr;
    }
    static QString project() { return s_dir->filePath(QStringLiteral("Data/Nordhafen")); }
    ProgramRun cli(const QStringList& args) const {
        return testing::runProgram(QStringLiteral("lumivex-cli"), args, kGerman);
    }
    // The order of the list matters to callers: the command stands first and the interval's value
    // last, where the day-by-day check replaces it. The end date is exclusive in effect: 365 days
    // of 24 hours make 8760 intervals.
    QStringList yearOfHours(const QString& command) const {
        return {command,
                QStringLiteral("--project"),
                project(),
                QStringLiteral("--chan"),
                QStringLiteral("7"),
                QStringLiteral("--from"),
                QStringLiteral("2025-01-01"),
                QStringLiteral("--to"),
                QStringLiteral("2026-01-01"),
                QStringLiteral("--interval"),
                QStringLiteral("60")};
    }
    // Belongs to the single test, unlike the database, so the files one test writes are not seen
    // by another.
    QTemporaryDir m_out;
    static QTemporaryDir* s_dir;
};
QTemporaryDir* ReportCli::s_dir = nullptr;

std::map<QString, double> machineLines(const QString& out) {
    std::map<QString, double> m;
    for (const QString& line : out.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        m[line.section(QLatin1Char('\t'), 0, 0)] = line.section(QLatin1Char('\t'), 1).toDouble();
    return m;
}

// Writes a number as the report does: decimal comma, fixed decimals and no thousands separator, so
// 1234.56 with one decimal becomes "1234,6". The separator must be off, or sums above 999 would
// not compare equal.
QString rounded(double v, int decimals) {
    QLocale de(QLocale::German, QLocale::Germany);
    de.setNumberOptions(QLocale::OmitGroupSeparator);
    return de.toString(v, 'f', decimals);
}

// The words of a page with their boxes (pdftotext -bbox).
struct Word {
    // In points from the top left corner of the page, with y growing downwards. The right edge is
    // kept because the columns are matched by it.
    double xMin, yMin, xMax;
    QString text;
};
// Asks for a single page by giving it as both first and last, with the result on standard output.
// The words come in the order pdftotext writes them, which need not be row by row.
std::vector<Word> pageWords(const QString& pdf, int page) {
    const QString html = testing::runTool(
        QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-f"), QString::number(page),
                                      QStringLiteral("-l"), QString::number(page), pdf, QStringLiteral("-")});
    // The captures are xMin, yMin, xMax and the text; yMax is matched but not kept. The text is
    // taken as it stands in the HTML, so an entity such as &amp; would stay undecoded.
    static const QRegularExpression word(QStringLiteral(
        "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"[0-9.]+\">([^<]*)</word>"));
    std::vector<Word> out;
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        out.push_back(
            {m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(), m.captured(4)});
    }
    return out;
}

// Checks the report against two other commands run over the same channel and period, so no figure
// of the demo is written down here. The statistics are read as text from page 1; the calendar on
// page 2 is rebuilt from the positions of its words.
TEST_F(ReportCli, FiguresAndCalendarDaysAreThoseOfStatsAndSeries) {
    const QString pdf = m_out.filePath(QStringLiteral("r.pdf"));
    const ProgramRun r = cli(QStringList{QStringLiteral("report"), QStringLiteral("--pdf"), pdf} +
                             yearOfHours(QStringLiteral("--force")).mid(1));
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const int pages = testing::pdfPages(pdf);
    ASSERT_EQ(r.out, QStringLiteral("pages\t%1\n").arg(pages));
    // Page 2 is read further down, so a document of one page must stop the test here.
    ASSERT_GE(pages, 2);
    for (int p = 1; p <= pages; ++p) {
        // Each page is read by itself; in the text of the whole document one page's heading could
        // stand in for another's.
        const QString text = testing::pdfText(pdf, p, p);
        EXPECT_TRUE(text.contains(QStringLiteral("Seite %1 von %2").arg(p).arg(pages))) << p;
        EXPECT_TRUE(text.contains(QStringLiteral("Luftmessung Nordhafen"))) << p;
        EXPECT_TRUE(text.contains(QStringLiteral("Zeitraum: 01.01.2025 00:00 – 01.01.2026 00:00"))) << p;
    }

    // Page 1: the statistics, rounded to the decimals the page names.
    const ProgramRun stats = cli(yearOfHours(QStringLiteral("stats")));
    ASSERT_EQ(stats.exitCode, 0) << stats.err.toStdString();
    const auto s = machineLines(stats.out);
    // (the statistics stand below the diagram, whose headline says "Mittelwert" too)
    const QString first = testing::pdfText(pdf, 1, 1).section(QStringLiteral("Statistik"), 1);
    // The page states its own rounding, and the figures are compared at that precision. -1 means
    // the sentence was not found, which the next line turns into a failure.
    const int decimals = first.contains(QStringLiteral("auf 1 Nachkommastelle;")) ? 1 : -1;
    ASSERT_EQ(decimals, 1) << "dust of the demo reads with one decimal";
    // Pairs of the label on the page and the key in the output of stats.
    const std::pair<const char*, const char*> figures[] = {
        {"Mittelwert", "mean"},   {"Tiefstwert", "min"},
        {"Höchstwert", "max"},    {"Median", "median"},
        {"90. Perzentil", "p90"}, {"98. Perzentil", "p98"},
        {"Summe", "sum"},         {"Höchster Tagesmittelwert", "max_daily_mean"},
    };
    for (const auto& [label, key] : figures) {
        // The label is escaped because "90. Perzentil" holds a point, which a pattern would take
        // for any character. The capture ends at the next blank, so a unit after the number is
        // left out. The match is case-sensitive, so "Mittelwert" does not hit the end of
        // "Tagesmittelwert".
        const QRegularExpression line(
            QStringLiteral("%1\\s+(\\S+)").arg(QRegularExpression::escape(QString::fromUtf8(label))));
        const auto m = line.match(first);
        ASSERT_TRUE(m.hasMatch()) << label;
        // at() throws when stats has no such key, so a renamed key fails the test instead of
        // comparing with 0.
        EXPECT_EQ(m.captured(1), rounded(s.at(QString::fromLatin1(key)), decimals)) << label;
    }
    // These are counts, so the page must show plain digits. The map holds doubles, hence the
    // rounding to a whole number before the comparison.
    for (const auto& [label, key] :
         {std::pair<const char*, const char*>{"Tage über Grenzwert 1", "days_over_limit1"},
          {"Intervalle über Grenzwert 2", "intervals_over_limit2"},
          {"Tage mit Datenerfassung ab 75,0 %", "days_counted"}}) {
        const QRegularExpression line(
            QStringLiteral("%1\\s+(\\d+)").arg(QRegularExpression::escape(QString::fromUtf8(label))));
        const auto m = line.match(first);
        ASSERT_TRUE(m.hasMatch()) << label;
        EXPECT_EQ(m.captured(1).toLongLong(), std::llround(s.at(QString::fromLatin1(key)))) << label;
    }

    // Page 2: the calendar days of 2025, each cell where its day row and
    // month column cross; the values of `series` at 1440 minutes.
    QStringList seriesArgs = yearOfHours(QStringLiteral("series"));
    // The last element is the interval's value: 60 becomes 1440, one value for each calendar day.
    seriesArgs.last() = QStringLiteral("1440");
    const ProgramRun series = cli(seriesArgs);
    ASSERT_EQ(series.exitCode, 0);
    std::map<QString, double> daily;  // "2025-03-07" -> value
    for (const QString& line : series.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        daily[line.section(QLatin1Char('\t'), 1, 1).left(10)] =
            line.section(QLatin1Char('\t'), 2, 2).toDouble();
    // Each counted day must have a value to compare with. The series may hold more days than that,
    // since a day with too few data is not counted.
    ASSERT_GE(daily.size(), size_t(std::llround(s.at(QStringLiteral("days_counted")))));
    const std::vector<Word> words = pageWords(pdf, 2);
    // The position in the list is the month's number less one; the loops below rely on that.
    static const QStringList months = {"Jan", "Feb", "Mär", "Apr", "Mai", "Jun",
                                       "Jul", "Aug", "Sep", "Okt", "Nov", "Dez"};
    // The right edge of each month's heading, with -1 for not found yet.
    std::vector<double> monthRight(12, -1);
    double tagX = -1, headerY = -1;
    // First pass: find the table's header. The first hit wins for "Tag" and for each month, so the
    // same word further on cannot move a column that is already placed.
    for (const Word& w : words) {
        if (w.text == QStringLiteral("Tag") && tagX < 0) {
            tagX = w.xMax;
            headerY = w.yMin;
        }
        const qsizetype m = months.indexOf(w.text);
        if (m >= 0 && monthRight[size_t(m)] < 0) monthRight[size_t(m)] = w.xMax;
    }
    ASSERT_GT(tagX, 0);
    // Second pass, which needs the header's position from the first.
    std::map<int, double> dayY;  // day -> y of its label in the "Tag" column
    for (const Word& w : words) {
        bool ok = false;
        const int d = w.text.toInt(&ok);
        // A day label is a whole number from 1 to 31 below the header and at least 25 points left
        // of January's right edge, which keeps out numbers in the month columns. If January was
        // not found, its -1 lets nothing through and the size check below fails.
        if (ok && d >= 1 && d <= 31 && w.xMax < monthRight[0] - 25 && w.yMin > headerY && !dayY.count(d))
            dayY[d] = w.yMin;
    }
    // Row 31 is also the lower edge of the table in the next loop, so its label must have been
    // found.
    ASSERT_EQ(dayY.size(), 31u);
    int cells = 0;
    for (const Word& w : words) {
        // Third pass: with one decimal each value holds a comma, which sets the cells apart from
        // day labels. Words above the header or more than 2 points below row 31 belong to other
        // parts of the page.
        if (!w.text.contains(QLatin1Char(',')) || w.yMin <= headerY || w.yMin > dayY.at(31) + 2) continue;
        // 0 and -1 stand for no row and no column found; the assertion after the loops refuses
        // both.
        int day = 0, month = -1;
        // A cell shares its row's y to within 2 points and, as numbers are set flush right, its
        // heading's right edge to within 3.
        for (const auto& [d, y] : dayY)
            if (std::fabs(y - w.yMin) < 2) day = d;
        for (int m = 0; m < 12; ++m)
            if (std::fabs(monthRight[size_t(m)] - w.xMax) < 3) month = m;
        ASSERT_TRUE(day > 0 && month >= 0) << w.text.toStdString();
        // Pads month and day to two digits: day 7 under the third heading (index 2) gives
        // "2025-03-07", the form of the keys in daily.
        const QString key = QStringLiteral("2025-%1-%2")
                                .arg(month + 1, 2, 10, QLatin1Char('0'))
                                .arg(day, 2, 10, QLatin1Char('0'));
        ASSERT_TRUE(daily.count(key)) << key.toStdString();
        EXPECT_EQ(w.text, rounded(daily.at(key), decimals)) << key.toStdString();
        ++cells;
    }
    // The loop can judge only cells that were printed; the total shows whether a counted day is
    // missing or an uncounted one was filled in.
    EXPECT_EQ(cells, std::llround(s.at(QStringLiteral("days_counted")))) << "one cell per counted day";
}

// A station's channel has its report as a project's has: the same source
// gives the figures of `stats`.
TEST_F(ReportCli, StationChannelHasItsReportToo) {
    const QString pdf = m_out.filePath(QStringLiteral("station.pdf"));
    // Shared by both commands, so report and stats are bound to the same channel, period and
    // interval.
    const QStringList where = {
        QStringLiteral("--config"),   s_dir->filePath(QStringLiteral("Station/WELKAN.CFG")),
        QStringLiteral("--chan"),     QStringLiteral("0"),
        QStringLiteral("--from"),     QStringLiteral("2026-01-01"),
        QStringLiteral("--to"),       QStringLiteral("2026-01-03"),
        QStringLiteral("--interval"), QStringLiteral("60")};
    const ProgramRun r = cli(QStringList{QStringLiteral("report"), QStringLiteral("--pdf"), pdf} + where);
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const ProgramRun stats = cli(QStringList{QStringLiteral("stats")} + where);
    ASSERT_EQ(stats.exitCode, 0) << stats.err.toStdString();
    const QString first = testing::pdfText(pdf, 1, 1).section(QStringLiteral("Statistik"), 1);
    // The number of decimals is not fixed here but read from the page, then used to round the mean
    // of stats. The pattern also fits the plural "Nachkommastellen".
    const QRegularExpression decimals(QStringLiteral("gerundet auf (\\d) Nachkommastelle"));
    const auto d = decimals.match(first);
    ASSERT_TRUE(d.hasMatch()) << first.toStdString();
    const QRegularExpression mean(QStringLiteral("Mittelwert\\s+(\\S+)"));
    const auto m = mean.match(first);
    ASSERT_TRUE(m.hasMatch());
    EXPECT_EQ(m.captured(1),
              rounded(machineLines(stats.out).at(QStringLiteral("mean")), d.captured(1).toInt()));
    // The total in "Seite 1 von" must be the number of pages the PDF really has.
    EXPECT_TRUE(testing::pdfText(pdf).contains(QStringLiteral("Seite 1 von %1").arg(testing::pdfPages(pdf))));
}

// A period without values is not an error: the status is 0 and a single page is still written,
// carrying a notice in place of figures.
TEST_F(ReportCli, NoDataPrintsTheHeadAndSaysSo) {
    const QString pdf = m_out.filePath(QStringLiteral("leer.pdf"));
    const ProgramRun r =
        cli({QStringLiteral("report"), QStringLiteral("--pdf"), pdf, QStringLiteral("--project"), project(),
             QStringLiteral("--chan"), QStringLiteral("7"), QStringLiteral("--from"),
             QStringLiteral("2019-05-01"), QStringLiteral("--to"), QStringLiteral("2019-05-02")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QString text = testing::pdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("Keine Daten im Zeitraum")));
    EXPECT_TRUE(text.contains(QStringLiteral("Seite 1 von 1")));
}

TEST_F(ReportCli, RefusalsAndFailuresLeaveNoFile) {
    struct Case {
        const char* name;
        QString pdf;
        // Options as pairs of name and value; an odd last entry would be ignored.
        QStringList more;
        int exitCode;
    };
    // This folder exists and starts empty, so whatever lies in it after a run was left behind by
    // that run. The folder "fehlt" of the second case is never created.
    const QString folder = m_out.filePath(QStringLiteral("sub"));
    QDir().mkpath(folder);
    // In the first case a year of minutes means 365 * 1440 = 525600 values. Status 1 is for a
    // report that cannot be made, 2 for a period that makes no sense.
    const Case cases[] = {
        // A year of minutes in value pairs runs to thousands of pages.
        {"too_many_pages_without_force",
         folder + QStringLiteral("/gross.pdf"),
         {QStringLiteral("--interval"), QStringLiteral("1"), QStringLiteral("--values"),
          QStringLiteral("on")},
         1},
        {"folder_missing", m_out.filePath(QStringLiteral("fehlt/r.pdf")), {}, 1},
        {"reversed_period",
         folder + QStringLiteral("/r.pdf"),
         {QStringLiteral("--from"), QStringLiteral("2025-02-01")},
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList args = {QStringLiteral("report"),
                            QStringLiteral("--pdf"),
                            c.pdf,
                            QStringLiteral("--project"),
                            project(),
                            QStringLiteral("--chan"),
                            QStringLiteral("7"),
                            QStringLiteral("--from"),
                            QStringLiteral("2025-01-01"),
                            QStringLiteral("--to"),
                            QStringLiteral("2026-01-01")};
        // Overrides or extends the valid command line above. An option already there gets the new
        // value in place, as with --from; --interval and --values are not in the list and are
        // appended.
        for (qsizetype i = 0; i + 1 < c.more.size(); i += 2) {
            const qsizetype at = args.indexOf(c.more[i]);
            if (at >= 0)
                args[at + 1] = c.more[i + 1];
            else
                args << c.more[i] << c.more[i + 1];
        }
        // --from is already 1 February, and moving --to back to 1 January makes the period run
        // backwards. With the end left at 2026 it would be a valid one.
        if (QString(c.name) == QLatin1String("reversed_period"))
            args[args.indexOf(QStringLiteral("--to")) + 1] = QStringLiteral("2025-01-01");
        const ProgramRun r = cli(args);
        EXPECT_EQ(r.exitCode, c.exitCode) << r.err.toStdString();
        EXPECT_EQ(r.err.count(QLatin1Char('\n')), 1) << "one line on stderr: " << r.err.toStdString();
        EXPECT_FALSE(QFile::exists(c.pdf));
        // Hidden files are listed too, so a temporary file with a leading dot would also be
        // noticed.
        EXPECT_TRUE(QDir(folder).entryList(QDir::Files | QDir::Hidden).isEmpty()) << "no partial file";
    }
}

}  // namespace
}  // namespace lumivex
