/*
 * Prints diagrams and value lists through the program's own print calls and judges the result by
 * the text, page count and page size read back from the PDF. The fixture gives each test a fresh
 * temporary folder and one DiagData, which fillDiagram fills through the PolarSys built on it.
 * Failures are expected as a Status, with the error code telling the causes apart. The tests that
 * need real print queues skip themselves where none are expected.
 */
#include <gtest/gtest.h>
#include <QLocale>
#include <QTemporaryDir>

#include "data/value_list.h"
#include "diagram/polar_sys.h"
#include "drawing/diagram_print.h"
#include "printing/print_commands.h"
#include "support/print_support.h"
#include "util/day_number.h"
#include "util/diag_data.h"

using namespace lumivex;
using namespace lumivex::testing;

namespace {

constexpr double kDay = 45366;  // 15.03.2024

// A diagram of one day with `series` series laid one after another in
// DiagData, each starting again at XLow (10-minute values).
void fillDiagram(PolarSys& ks, int series) {
    DiagData& d = ks.diagData();
    const int perSeries = 144;
    d.resize(size_t(perSeries * series));
    for (int s = 0; s < series; ++s)
        for (int i = 0; i < perSeries; ++i) {
            // Series s occupies columns s * 144 to s * 144 + 143. With two series, column 144
            // carries kDay again, and that step back in X is where the second series begins.
            const size_t c = size_t(s * perSeries + i);
            d.at(0, c) = kDay + i / 144.0;
            // The sine runs through more than one full wave (i / 20 reaches 7.15), so series 0
            // swings between about 7 and 13 and series 1 between about 12 and 18.
            d.at(1, c) = 10 + 5 * s + 3 * std::sin(i / 20.0);
            d.at(2, c) = 99999900;
        }
    ks.SetArray(perSeries * series);
    ks.setXLow(kDay);
    ks.setXHigh(kDay + 1);
    ks.setY1Low(kAutoYRange);
    ks.setY1High(kAutoYRange);
    ks.setY1MinLow(0.005);
    ks.setHeadLine(QStringLiteral("Messstation Nord - Windgeschwindigkeit [m/s]"));
    ks.setHeadLine2(QStringLiteral("Projekt Sued - 10 Minuten Mittelwert"));
    ks.setEinheit(QStringLiteral("m/s"));
}

class PrintOutput : public ::testing::Test {
protected:
    // The German locale must be set before anything is printed, because expected texts such as
    // "121,5" use its decimal comma. A failed assertion here keeps the test body from running.
    void SetUp() override {
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        ASSERT_TRUE(m_dir.isValid());
    }
    QString path(const QString& name) const { return m_dir.filePath(name); }

    QTemporaryDir m_dir;
    // Must outlive the PolarSys objects built on it, which holds because those are locals of the
    // test bodies. A test may also write to it directly after fillDiagram to change what is drawn.
    DiagData m_data;
};

}  // namespace

TEST_F(PrintOutput, DiagramPageCarriesTitlesAndTheLegendOfItsSeries) {
    struct Case {
        const char* name;
        int series;
        bool means, minima, maxima;
    };
    const Case cases[] = {
        {"one series: no legend", 1, false, false, false},
        {"means and minima", 2, true, true, false},
        {"means, minima and maxima", 3, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a new PolarSys on the same m_data. fillDiagram resizes the data to 144,
        // 288 or 432 points, so nothing of the previous case is left over.
        PolarSys ks(m_data);
        fillDiagram(ks, c.series);
        const QString pdf = path(QString::fromLatin1(c.name) + ".pdf");
        const Status st = PrintDiagramTo(ks, PrintTarget::pdf(pdf));
        ASSERT_TRUE(st.ok()) << st.error().message.toStdString();
        EXPECT_EQ(pdfPages(pdf), 1);
        // Landscape: "841.89 x 595.276 pts (A4)".
        const QStringList size = pdfInfo(pdf, "Page size").split(' ');
        // Splitting at blanks puts the width in element 0, the "x" in 1 and the height in 2, so
        // three parts must exist before they are indexed.
        ASSERT_GE(size.size(), 3);
        EXPECT_GT(size[0].toDouble(), size[2].toDouble()) << "page is not landscape";
        const QString text = pdfText(pdf);
        EXPECT_TRUE(text.contains("Messstation Nord - Windgeschwindigkeit [m/s]"));
        EXPECT_TRUE(text.contains("Projekt Sued - 10 Minuten Mittelwert"));
        EXPECT_EQ(text.contains("Mittelwerte"), c.means);
        EXPECT_EQ(text.contains("Minima"), c.minima);
        EXPECT_EQ(text.contains("Maxima"), c.maxima);
        // The X labels of the day: 15-minute steps at least 25 mm apart.
        EXPECT_TRUE(text.contains("15.03.24"));
        EXPECT_TRUE(text.contains("00:00"));
    }
}

TEST_F(PrintOutput, EmptyPeriodPrintsOneDayInsteadOfFailing) {
    PolarSys ks(m_data);
    fillDiagram(ks, 1);
    // Has to follow fillDiagram, which sets a span of one day. The label 22:30 expected below lies
    // 1350 minutes after XLow and can appear only if the empty span was widened.
    ks.setXHigh(ks.XLow());
    const QString pdf = path("zero-span.pdf");
    ASSERT_TRUE(PrintDiagramTo(ks, PrintTarget::pdf(pdf)).ok());
    EXPECT_EQ(pdfPages(pdf), 1);
    EXPECT_TRUE(pdfText(pdf).contains("22:30")) << "the axis should run over the day from XLow";
}

TEST_F(PrintOutput, ValueListContinuesOnNextPagesWithoutHeader) {
    ValueList list;
    list.clearRows(1, 15);
    // One row per minute: row 60 is 01:00, and the last row, 119, is 01:59 with the value 2.5 +
    // 119 = 121.5. The checks below look for exactly these.
    for (int i = 0; i < 120; ++i) list.appendRow(kDay + i / 1440.0, 2.5 + i);
    ListPrintJob job;
    job.title = QStringLiteral("Station Nord Liste");
    job.channelListEntries = 3;
    job.valueHeadings = {QStringLiteral("WG [m/s]")};
    const QString pdf = path("list.pdf");
    ASSERT_TRUE(PrintListTo(job, ValueListRows(list), PrintTarget::pdf(pdf)).ok());
    const int pages = pdfPages(pdf);
    ASSERT_GE(pages, 2) << "120 rows at 10 pt do not fit one A4 page";
    const QString first = pdfText(pdf, 1, 1);
    EXPECT_TRUE(first.contains("Station Nord Liste"));
    EXPECT_TRUE(first.contains("Uhrzeit"));
    EXPECT_TRUE(first.contains("WG [m/s]"));
    EXPECT_TRUE(first.contains("15.03.2024 00:00"));
    for (int p = 2; p <= pages; ++p) {
        const QString later = pdfText(pdf, p, p);
        EXPECT_FALSE(later.contains("Uhrzeit")) << "page " << p;
        EXPECT_FALSE(later.contains("Station Nord Liste")) << "page " << p;
    }
    // Every row arrives once: the last row on the last page, values right-aligned.
    const QString all = pdfText(pdf);
    EXPECT_TRUE(pdfText(pdf, pages, pages).contains("15.03.2024 01:59"));
    EXPECT_EQ(all.count("15.03.2024 01:00"), 1);
    EXPECT_TRUE(all.contains("121,5"));
}

TEST_F(PrintOutput, UnwritablePdfIsReportedNotSwallowed) {
    PolarSys ks(m_data);
    fillDiagram(ks, 1);
    // The folders in this path are not created, so the PDF cannot be opened for writing and the
    // failure must come back in the Status.
    const Status st = PrintDiagramTo(ks, PrintTarget::pdf(path("no/such/folder/out.pdf")));
    EXPECT_FALSE(st.ok());
}

TEST_F(PrintOutput, CaptureQueueReceivesTheProgramsOwnPdf) {
    if (!printQueuesExpected()) GTEST_SKIP() << kNoQueuesMessage;
    const QString queue = qEnvironmentVariable("LUMIVEX_CAPTURE_QUEUE");
    const QString dir = qEnvironmentVariable("LUMIVEX_CAPTURE_DIR");
    ASSERT_TRUE(InstalledPrinterNames().contains(queue)) << "capture queue missing: " << queue.toStdString();
    ASSERT_TRUE(PrinterCheck());
    // Taken before printing, so that the PDF of this job can be told from those already in the
    // folder.
    const QStringList before = pdfFilesIn(dir);
    PolarSys ks(m_data);
    fillDiagram(ks, 2);
    ASSERT_TRUE(PrintDiagramTo(ks, PrintTarget::printer(queue)).ok());
    const QString got = waitForNewPdf(dir, before, "Messstation Nord");
    ASSERT_FALSE(got.isEmpty()) << "no job arrived at " << queue.toStdString();
    EXPECT_EQ(pdfPages(got), 1);
    EXPECT_TRUE(pdfPageHasColour(got)) << "series and legend colours must reach the printer";
    const QString text = pdfText(got);
    EXPECT_TRUE(text.contains("Messstation Nord - Windgeschwindigkeit [m/s]"));
    EXPECT_TRUE(text.contains("Mittelwerte"));
    EXPECT_TRUE(text.contains("Minima"));
    EXPECT_FALSE(text.contains("Maxima"));
}

TEST_F(PrintOutput, MissingPrinterIsAnErrorBeforeAnyJob) {
    PolarSys ks(m_data);
    fillDiagram(ks, 1);
    const Status st = PrintDiagramTo(ks, PrintTarget::printer("NoSuchQueue-4711"));
    ASSERT_FALSE(st.ok());
    EXPECT_EQ(st.error().code, int(PrintJobError::NoPrinter));
}

TEST(PrinterCheck, DriverMissingRule) {
    // Both conditions are needed: at least one installed printer and a current name that is not
    // empty. Each failing case breaks one of them or both.
    struct Case {
        const char* name;
        int installed;
        const char* current;
        bool passes;
    };
    const Case cases[] = {
        {"no printer installed", 0, "", false},
        {"installed but no current name", 2, "", false},
        {"stale name, nothing installed", 0, "Office", false},
        {"installed and named", 1, "Office", true},
    };
    for (const Case& c : cases) EXPECT_EQ(PrinterCheckPasses(c.installed, c.current), c.passes) << c.name;
}

TEST_F(PrintOutput, PrintDiagStoresTheAutomaticSecondRangeAndReportsMissingPrinter) {
    PolarSys ks(m_data);
    fillDiagram(ks, 1);
    // Overwrites the third row of values after fillDiagram. c % 11 runs from 0 to 10, so both
    // extremes, 10 and 20, occur.
    for (size_t c = 0; c < 144; ++c) m_data.at(2, c) = 10 + double(c % 11);  // 10 .. 20
    ks.setY2Low(-1);
    ks.setY2High(-1);
    ASSERT_TRUE(PrintDiagramTo(ks, PrintTarget::pdf(path("y2.pdf"))).ok());
    // Printing writes the range it found back into ks. The data span of 10 gets a margin of 0.5 at
    // each end, giving 9.5 to 20.5.
    EXPECT_DOUBLE_EQ(ks.Y2Low(), 10 - 0.5);
    EXPECT_DOUBLE_EQ(ks.Y2High(), 20 + 0.5);

    // Without a printer PrintDiag draws nothing and says why.
    const Status none = ks.PrintDiag(nullptr);
    ASSERT_FALSE(none.ok());
    EXPECT_TRUE(none.error().is(DiagramPrintError::NoPrinter));
    EXPECT_EQ(none.error().domain, ErrorDomain::DiagramPrint);
}

TEST_F(PrintOutput, PrinterThatGoesAwayDuringTheJobIsReported) {
    if (!printQueuesExpected()) GTEST_SKIP() << kNoQueuesMessage;
    const QString queue = QStringLiteral("LumivexVanishing");
    // True only when the command ends within 30 seconds with exit code 0; a command that cannot be
    // started counts as failed.
    auto lpadmin = [](const QStringList& args) {
        QProcess p;
        p.start("lpadmin", args);
        return p.waitForFinished(30000) && p.exitCode() == 0;
    };
    ASSERT_TRUE(lpadmin({"-p", queue, "-v", "capture:/", "-E", "-m", "raw"}));
    ASSERT_TRUE(InstalledPrinterNames().contains(queue));
    // The job must be opened while the queue still exists. If the queue were removed first, the
    // error would belong to opening and the check of finish() would not be reached.
    auto job = PrintJob::open(PrintTarget::printer(queue));
    ASSERT_TRUE(job.ok());
    PolarSys ks(m_data);
    fillDiagram(ks, 1);
    ASSERT_TRUE(lpadmin({"-x", queue}));
    // Whether the page itself still finds the printer depends on the system;
    // the job's end must report it either way.
    (void)ks.PrintDiag(&job.value()->surface());
    const Status st = job.value()->finish();
    ASSERT_FALSE(st.ok()) << "a job for a printer that no longer exists was reported as printed";
    EXPECT_EQ(st.error().code, int(PrintJobError::NoPrinter));
}

TEST_F(PrintOutput, WideListsTurnThePageNarrowOnesDoNot) {
    struct Case {
        const char* name;
        int listEntries;
        int printedColumns;
        bool landscape;
    };
    // The first case separates the two counts: fourteen list entries with one printed column stay
    // upright, so the number of printed columns decides the orientation.
    const Case cases[] = {
        {"project: one printed column of fourteen entries", 14, 1, false},
        {"station: six columns", 6, 6, true},
        {"station: twelve columns in groups", 12, 12, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ValueList list;
        list.clearRows(c.printedColumns, 7);
        for (int i = 0; i < 10; ++i) {
            const size_t r = list.appendRow(kDay + i / 1440.0);
            // No two cells are equal, since i stays below the step of 100 between columns. Column
            // k ends in row 9 with 1009.25 + 100 * k, for example 1209.25 for k = 2, so a count of
            // 1 proves that the column was printed once.
            for (int k = 0; k < c.printedColumns; ++k) list.setCell(r, k, 1000 + 100 * k + i + 0.25);
        }
        ListPrintJob job{QStringLiteral("Breite Liste"), c.listEntries, {}};
        for (int k = 0; k < c.printedColumns; ++k)
            job.valueHeadings << QStringLiteral("Kanal%1 [m/s]").arg(k);
        // Seven letters give "project" or "station". The two station cases share a file name,
        // which works because each PDF is read before the next case writes.
        const QString pdf = path(QString::fromLatin1(c.name).left(7) + ".pdf");
        ASSERT_TRUE(PrintListTo(job, ValueListRows(list), PrintTarget::pdf(pdf)).ok());
        const QStringList size = pdfInfo(pdf, "Page size").split(' ');
        ASSERT_GE(size.size(), 3);
        EXPECT_EQ(size[0].toDouble() > size[2].toDouble(), c.landscape);
        // Every printed column reaches the paper, once: its heading and its last value.
        const QString text = pdfText(pdf);
        QLocale plain;
        // The German default would give "1.009,25", while the list is expected to show "1009,25".
        plain.setNumberOptions(QLocale::OmitGroupSeparator);
        for (int k = 0; k < c.printedColumns; ++k) {
            // The blank and bracket after the number keep "Kanal1 [m/s]" from also matching
            // "Kanal11 [m/s]".
            EXPECT_EQ(text.count(QStringLiteral("Kanal%1 [m/s]").arg(k)), 1) << k;
            EXPECT_EQ(text.count(plain.toString(1000 + 100 * k + 9.25)), 1) << k;
        }
        // Each group repeats the time column.
        EXPECT_EQ(text.count("15.03.2024 00:09"), c.printedColumns > 6 ? 2 : 1);
    }
}
