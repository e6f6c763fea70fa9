// "lumivex-cli print" and "lumivex-cli batch" end to end, through the built
// programs and, under scripts/test-services.sh, real print queues.
#include <gtest/gtest.h>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <cstring>

#include "support/program_run.h"

namespace lumivex {
namespace {

using testing::ProgramRun;

// In the German locale, as the users have it; printing may take a while.
ProgramRun runCli(const QStringList& args, const QProcessEnvironment& extra = {}) {
    return testing::runProgram(QStringLiteral("lumivex-cli"), args,
                               testing::RunSettings{QStringLiteral("de_DE.UTF-8"), extra, 120000});
}

// Gives the output of a helper program, or a null string if it cannot start, takes over 30 seconds
// or exits with an error. Callers need no separate check, since the text they look for is then
// simply absent.
QString tool(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(30000) || p.exitCode() != 0) return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Reads the count from the "Pages:" line of pdfinfo. 0 stands for a file that cannot be read as a
// PDF, which the waiting loops take as not finished yet.
int pages(const QString& pdf) {
    for (const QString& line : tool("pdfinfo", {pdf}).split('\n'))
        if (line.startsWith("Pages:")) return line.mid(6).trimmed().toInt();
    return 0;
}

// Searches subfolders as well and returns absolute paths, so that lists taken at different times
// can be compared entry by entry.
QStringList pdfsIn(const QString& dir) {
    QStringList out;
    QDir d(dir);
    for (const QFileInfo& fi : d.entryInfoList(QDir::Files))
        if (fi.suffix() == "pdf") out << fi.absoluteFilePath();
    for (const QFileInfo& sub : d.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot))
        out << pdfsIn(sub.absoluteFilePath());
    return out;
}

// The new PDF a queue delivered, once its pages can be read; with
// mustContain the one holding that text (other tests may print to the same
// queue at the same time).
QString newPdf(const QString& dir, const QStringList& before, const QString& mustContain = {}) {
    // Only the pauses are counted, so the real wait can exceed a minute by the time the helper
    // programs take. The cheap test against the old list comes first, which spares starting
    // pdfinfo for files already known.
    for (int waited = 0; waited < 60000; waited += 200) {
        for (const QString& f : pdfsIn(dir))
            if (!before.contains(f) && pages(f) > 0 &&
                (mustContain.isEmpty() || tool("pdftotext", {f, "-"}).contains(mustContain)))
                return f;
        QThread::msleep(200);
    }
    // A null string means that nothing suitable arrived in time; callers have to check for it
    // before they use the path.
    return QString();
}

bool queuesExpected() {
    // An unset variable reads as 0, so without it the tests that need real queues are skipped.
    return qEnvironmentVariableIntValue("LUMIVEX_PRINT_QUEUES") == 1;
}

// A settings file written byte by byte: rows 0, 3 and 7 checked with the
// automatic scale and "10 Minuten", every other row unchecked.
QByteArray threeRowSettings() {
    // 16 rows of 84 bytes make 1344. Row n starts at 84 * n, so row 7 starts at byte 588; rows
    // left at zero count as unchecked.
    QByteArray b(1344, '\0');
    for (int row : {0, 3, 7}) {
        char* r = b.data() + 84 * row;
        // The variables have the exact widths of the fields, as the copies below take 4, 2 and 8
        // bytes from them.
        const int32_t index = row;
        const int16_t one = 1, interval = 2;
        const double limit = 0;
        std::memcpy(r + 0, &index, 4);
        std::memcpy(r + 4, &one, 2);        // chKanal
        std::memcpy(r + 6, &one, 2);        // chAuto
        std::memcpy(r + 24, &interval, 2);  // selInterval
        std::memcpy(r + 28, &limit, 8);
    }
    return b;
}

// Each test gets its own demo project and its own valid settings file, so a test may overwrite the
// settings without disturbing the others.
class PrintCli : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        QProcess demo;
        demo.start(QStringLiteral(LUMIVEX_BIN_DIR "/lumivex-demo"),
                   {m_dir.filePath("db"), "--today", "2024-03-20"});
        // Both parts are needed: a program that did not finish has no meaningful exit code.
        ASSERT_TRUE(demo.waitForFinished(60000) && demo.exitCode() == 0);
        m_project = m_dir.filePath("db/Data/Nordhafen");
        ASSERT_TRUE(QFileInfo::exists(m_project + "/ZEK.ini"));
        m_settings = m_dir.filePath("Sammeldruck.cfg");
        QFile f(m_settings);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(threeRowSettings());
    }
    // The target is either "--pdf" with a file or "--printer" with a queue. The result always
    // contains --settings, so it cannot be used together with --channels.
    QStringList batchArgs(const QStringList& target) const {
        return QStringList{"batch"} + target + QStringList{"--project",        m_project, "--from",
                                                           "2024-03-15 00:00", "--to",    "2024-03-16 00:00",
                                                           "--settings",       m_settings};
    }
    QTemporaryDir m_dir;
    QString m_project, m_settings;
};

}  // namespace

TEST_F(PrintCli, BatchOfThreeRowsIsOneDocumentOfThreePages) {
    const QString pdf = m_dir.filePath("batch.pdf");
    const ProgramRun r = runCli(batchArgs({"--pdf", pdf}));
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // Compared whole, so any further output of the command would fail here.
    EXPECT_EQ(r.out, "pages\t3\n");
    ASSERT_EQ(pages(pdf), 3);
    // Pages in row order: channels 1, 12 and 10 of the project.
    const QString p1 = tool("pdftotext", {"-f", "1", "-l", "1", pdf, "-"});
    const QString p2 = tool("pdftotext", {"-f", "2", "-l", "2", pdf, "-"});
    const QString p3 = tool("pdftotext", {"-f", "3", "-l", "3", pdf, "-"});
    // Each text was taken from a single page, so these checks prove the order of the pages and not
    // just that the headlines occur somewhere.
    EXPECT_TRUE(p1.contains("Luftmessung Nordhafen - Lufttemperatur"));
    EXPECT_TRUE(p2.contains("Schallpegel [dB(A)]"));
    EXPECT_TRUE(p3.contains("Globalstrahlung"));
    EXPECT_TRUE(p1.contains("10 Minuten Mittelwert"));
}

TEST_F(PrintCli, BadInputStopsWithAMessage) {
    struct Case {
        const char* name;
        QByteArray settings;  // written to the settings file when not null
        QStringList period;
        int exitCode;
        const char* err;
    };
    QByteArray badInterval = threeRowSettings();
    // Changes the first byte of the interval of row 3 from 2 to 7; the file keeps its correct
    // length, so only the value can be refused.
    badInterval[84 * 3 + 24] = 7;
    // 1343 bytes is one short of a whole file. The null settings of the last case leave the file
    // of the case before in place, so the empty period has to be reported although the interval on
    // disk is still bad.
    const Case cases[] = {
        {"settings file too short", QByteArray(1343, '\0'), {}, 1, "Fehler beim Laden der Einstellungen."},
        {"interval index out of range", badInterval, {}, 1, "Fehler beim Laden der Einstellungen."},
        {"empty period",
         QByteArray(),
         {"--from", "2024-03-15 00:00", "--to", "2024-03-15 00:00"},
         2,
         "Bitte überprüfen Sie die Angabe des Zeitraums!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.settings.isNull()) {
            QFile f(m_settings);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(c.settings);
        }
        QStringList args = batchArgs({"--pdf", m_dir.filePath("bad.pdf")});
        if (!c.period.isEmpty()) {
            // The period list has the same shape as the command line, so elements 1 and 3 are the
            // values; each replaces the argument that follows its option.
            args.replace(args.indexOf("--from") + 1, c.period[1]);
            args.replace(args.indexOf("--to") + 1, c.period[3]);
        }
        const ProgramRun r = runCli(args);
        EXPECT_EQ(r.exitCode, c.exitCode);
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.err))) << r.err.toStdString();
        // All cases share this name, so a PDF left by one would also fail those after it.
        EXPECT_FALSE(QFileInfo::exists(m_dir.filePath("bad.pdf")));
    }
}

TEST_F(PrintCli, BatchOfChosenChannelsTouchesNoSettingsFile) {
    const QString pdf = m_dir.filePath("chosen.pdf");
    const QString workDir = m_dir.filePath("work");
    // An empty folder of its own as working directory, so that anything the command writes there
    // can be noticed.
    ASSERT_TRUE(QDir().mkpath(workDir));
    // Spelled out because batchArgs would add a settings file.
    const QStringList args{"batch",
                           "--pdf",
                           pdf,
                           "--project",
                           m_project,
                           "--from",
                           "2024-03-15 00:00",
                           "--to",
                           "2024-03-16 00:00",
                           "--channels",
                           "7,4,3"};
    testing::RunSettings settings{QStringLiteral("de_DE.UTF-8"), {}, 120000};
    // The working directory is the reason for calling runProgram directly; runCli has no way to
    // pass it.
    settings.workDir = workDir;
    const ProgramRun r = testing::runProgram(QStringLiteral("lumivex-cli"), args, settings);
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, "pages\t3\n");
    ASSERT_EQ(pages(pdf), 3);
    const QString p1 = tool("pdftotext", {"-f", "1", "-l", "1", pdf, "-"});
    const QString p2 = tool("pdftotext", {"-f", "2", "-l", "2", pdf, "-"});
    const QString p3 = tool("pdftotext", {"-f", "3", "-l", "3", pdf, "-"});
    // The pages follow the list as given, 7, 4, 3, and are not sorted by channel number.
    EXPECT_TRUE(p1.contains("Luftmessung Nordhafen - Staub PM10")) << p1.toStdString();
    EXPECT_TRUE(p2.contains("Luftmessung Nordhafen - Windgeschwindigkeit [m/s]"));
    EXPECT_TRUE(p3.contains("Luftmessung Nordhafen - Luftdruck [hPa]"));
    // Without a settings file each page is expected to show one-minute means, not the 10 minutes
    // stored in the file from SetUp.
    for (const QString& p : {p1, p2, p3}) EXPECT_TRUE(p.contains("1 Minute Mittelwert"));
    EXPECT_TRUE(QDir(workDir).isEmpty()) << "no Sammeldruck.cfg or anything else written";
    EXPECT_EQ(QFile(m_settings).size(), 1344);
}

TEST_F(PrintCli, BatchFollowsTheChannelsOfTheSettingsFile) {
    // Rows 0 and 3 as before; row 0 now shows channel 7, the added row 12
    // channel 4, the added row 13 a channel the project does not have.
    QByteArray b = threeRowSettings();
    b[84 * 7 + 4] = 0;  // row 7 unchecked
    // Pairs of row and channel. The channel is a 4-byte number at offset 46 of the row. Row 3
    // keeps 0 there and is expected to print the same channel as before.
    for (auto [row, chan] : {std::pair{0, 7}, std::pair{12, 4}, std::pair{13, 77}}) {
        const int32_t c = chan;
        std::memcpy(b.data() + 84 * row + 46, &c, 4);
        // Rows 12 and 13 were unchecked until now; for row 0 this changes nothing.
        b[84 * row + 4] = 1;
        b[84 * row + 6] = 1;
    }
    {
        QFile f(m_settings);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(b);
    }
    const QString pdf = m_dir.filePath("stored.pdf");
    const ProgramRun r = runCli(batchArgs({"--pdf", pdf}));
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // Four rows are checked, 0, 3, 12 and 13, but the one with channel 77 yields a message and no
    // page, and the run still succeeds.
    EXPECT_EQ(r.out, "pages\t3\n");
    EXPECT_TRUE(r.err.contains(
        QString::fromUtf8("Kanal 77 ist in diesem Projekt nicht vorhanden; die Zeile wird nicht angezeigt.")))
        << r.err.toStdString();
    ASSERT_EQ(pages(pdf), 3);
    // Row order decides the pages: row 0 with channel 7, row 3 with its own channel, row 12 with
    // channel 4.
    EXPECT_TRUE(tool("pdftotext", {"-f", "1", "-l", "1", pdf, "-"}).contains("Staub PM10"));
    EXPECT_TRUE(tool("pdftotext", {"-f", "2", "-l", "2", pdf, "-"}).contains("Schallpegel"));
    EXPECT_TRUE(tool("pdftotext", {"-f", "3", "-l", "3", pdf, "-"}).contains("Windgeschwindigkeit [m/s]"));
}

TEST_F(PrintCli, BadChannelListsAreRefused) {
    struct Case {
        const char* name;
        QStringList extra;
        int exitCode;
        const char* err;
    };
    // Lists that are malformed, too long or combined with --settings expect exit code 2. "7,99" is
    // well formed and fails only against the project, hence 1; its valid channel 7 must not lead
    // to a partial document.
    const Case cases[] = {
        {"not a number", {"--channels", "7,x"}, 2, "--channels needs 1 to 16 channel numbers"},
        {"channel 0", {"--channels", "0"}, 2, "--channels needs"},
        {"seventeen rows", {"--channels", "1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1"}, 2, "--channels needs"},
        {"with a settings file", {"--channels", "7", "--settings", "x.cfg"}, 2, "exclude each other"},
        {"not in the project", {"--channels", "7,99"}, 1, "Kanal 99 ist in diesem Projekt nicht vorhanden."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString pdf = m_dir.filePath("refused.pdf");
        const ProgramRun r = runCli(QStringList{"batch", "--pdf", pdf, "--project", m_project, "--from",
                                                "2024-03-15 00:00", "--to", "2024-03-16 00:00"} +
                                    c.extra);
        EXPECT_EQ(r.exitCode, c.exitCode);
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.err))) << r.err.toStdString();
        EXPECT_FALSE(QFileInfo::exists(pdf));
    }
}

TEST_F(PrintCli, NoPrinterInstalledSaysDriverMissing) {
    // A CUPS server that is not there: the print support sees no printer.
    QProcessEnvironment env;
    // The path lies in the fresh folder of this test, where no such socket exists, so printers
    // installed on the machine have no influence.
    env.insert("CUPS_SERVER", m_dir.filePath("no-cups.sock"));
    const ProgramRun r = runCli({"print", "--printer", "Office", "--project", m_project, "--chan", "4",
                                 "--from", "2024-03-15 00:00", "--to", "2024-03-16 00:00"},
                                env);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains("Driver missing")) << r.err.toStdString();
}

TEST_F(PrintCli, CupsPdfQueueGetsTheBatchAsOneJob) {
    if (!queuesExpected()) GTEST_SKIP() << "needs the print queues of scripts/test-services.sh";
    const QString queue = qEnvironmentVariable("LUMIVEX_PDF_QUEUE");
    const QString out = qEnvironmentVariable("LUMIVEX_CUPS_PDF_DIR");
    // Once the queues are announced, a missing queue name is a failure and no longer a reason to
    // skip.
    ASSERT_FALSE(queue.isEmpty());
    // cups-pdf names its files after the job number, which starts again with
    // every daemon: what this job wrote is what changed after its start.
    const QDateTime started = QDateTime::currentDateTime().addSecs(-1);
    // Looks again on every call. Files whose pages cannot be read yet are left out, so a PDF still
    // being written does not count as delivered.
    auto written = [&] {
        QStringList out2;
        for (const QString& f : pdfsIn(out))
            if (QFileInfo(f).lastModified() >= started && pages(f) > 0) out2 << f;
        return out2;
    };
    const ProgramRun r = runCli(batchArgs({"--printer", queue}));
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    for (int waited = 0; waited < 60000 && written().isEmpty(); waited += 200) QThread::msleep(200);
    // The loop ends at the first finished PDF. This pause gives a second one time to appear;
    // without it a batch split into several jobs could pass as one.
    QThread::msleep(500);
    const QStringList got = written();
    ASSERT_EQ(got.size(), 1) << "the batch must be a single job under " << out.toStdString();
    EXPECT_EQ(pages(got[0]), 3);
}

TEST_F(PrintCli, CaptureQueueKeepsTheHeadlinesOfTheNativeJob) {
    if (!queuesExpected()) GTEST_SKIP() << "needs the print queues of scripts/test-services.sh";
    const QString queue = qEnvironmentVariable("LUMIVEX_CAPTURE_QUEUE");
    const QString dir = qEnvironmentVariable("LUMIVEX_CAPTURE_DIR");
    // Taken before printing starts, because newPdf recognises the delivered file by its absence
    // from this list.
    const QStringList before = pdfsIn(dir);
    const ProgramRun r = runCli(batchArgs({"--printer", queue}));
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // The text picks this test's batch out of whatever else reaches the queue; it is in the
    // headline of the first page.
    const QString got = newPdf(dir, before, "Lufttemperatur");
    ASSERT_FALSE(got.isEmpty());
    EXPECT_EQ(pages(got), 3);
    const QString text = tool("pdftotext", {got, "-"});
    // Finding the headlines with pdftotext shows that they arrive as text and not as part of an
    // image.
    EXPECT_TRUE(text.contains("Luftmessung Nordhafen - Lufttemperatur"));
    EXPECT_TRUE(text.contains("Hafenstraße 12 - MS-0417 - 10 Minuten Mittelwert"));

    // The value list through the same queue: a day of 10-minute rows runs to
    // three pages, with the header on the first only.
    const QStringList before2 = pdfsIn(dir);
    const ProgramRun l =
        runCli({"print", "--printer", queue, "--list", "--project", m_project, "--chan", "4", "--from",
                "2024-03-15 00:00", "--to", "2024-03-16 00:00", "--interval", "10"});
    ASSERT_EQ(l.exitCode, 0) << l.err.toStdString();
    const QString list = newPdf(dir, before2, "Uhrzeit");
    // Also catches the case where no PDF came: the path is then empty and the page count 0.
    ASSERT_GE(pages(list), 2);
    EXPECT_TRUE(tool("pdftotext", {"-f", "1", "-l", "1", list, "-"}).contains("Uhrzeit"));
    EXPECT_FALSE(tool("pdftotext", {"-f", "2", "-l", "2", list, "-"}).contains("Uhrzeit"));
    // A day of 10-minute rows has 144 entries, and 23:50 starts the last one, so its presence
    // shows that the list was not cut off at a page break.
    EXPECT_TRUE(tool("pdftotext", {list, "-"}).contains("15.03.2024 23:50"));
}

}  // namespace lumivex
