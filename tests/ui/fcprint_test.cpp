/*
 * Tests the batch print window fCPrint through its Qt widgets, the bytes of its settings file and
 * the PDF pages it produces. projectWith or dustProject builds a project, a Host wraps it, and the
 * window is opened on that host with the fixture's period and settings path, while Messages
 * collects the texts the window would show. Tests of saving open a second window on the same path
 * and compare. The settings file they expect is 16 records of 84 bytes, one per row position, 1344
 * bytes in all. Printing tests first write minute data for the channels they need, then read the
 * finished pages back as text.
 */
#include "ui/batch_print/fcprint.h"

#include <gtest/gtest.h>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QLineEdit>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <cstring>

#include "../support/interval_choice.h"
#include "batch_test_host.h"
#include "config/program_data.h"
#include "data/intervals.h"
#include "diagram/polar_sys.h"
#include "support/chn_fixture.h"
#include "support/print_support.h"
#include "ui/main_window/extras_dialogs.h"
#include "util/diag_data.h"

#include <QDir>

using namespace lumivex;

namespace {

// A project with every preset channel (1, 2, 6, 8, 9, 10, 12, 13, 14, 15)
// unless some are left out.
ProgramData projectWith(std::initializer_list<int> missing = {}) {
    ProgramData pd;
    pd.ConfType = 1;
    // Sixteen entries let a channel number serve directly as its index; 15 is the highest number
    // used, and entry 0 stays at its defaults.
    pd.IniChan.resize(16);
    for (int n : {1, 2, 6, 8, 9, 10, 12, 13, 14, 15}) {
        // A channel left out still has its entry in the table, but with an empty name. Tests use
        // this for a channel the project does not have.
        if (std::find(missing.begin(), missing.end(), n) != missing.end()) continue;
        ChanDef& c = pd.IniChan[size_t(n)];
        c.Name = QStringLiteral("Kanal %1").arg(n);
        c.ShortName = QStringLiteral("K%1").arg(n);
        c.Unit = QStringLiteral("mg/m3");
        // The lower limit differs per channel (41.5 for channel 1, 52.5 for channel 12), so a test
        // can tell from a row's limit field whose values were filled in.
        c.Limit1 = 40.5 + n;
        c.Limit2 = 100;
    }
    return pd;
}

using Host = lumivex::testing::BatchTestHost;

// Stands in for the message boxes: the window calls the handler, and the test inspects the
// collected texts. An empty vector therefore means the user was told nothing.
struct Messages {
    std::vector<QString> texts;
    fCPrint::MessageHandler handler() {
        // The lambda keeps a pointer to this object, so a Messages must outlive the window that
        // holds its handler. The tests declare it before the window for that reason. The second
        // argument is ignored; only the first text is compared.
        return [this](const QString& t, const QString&) { texts.push_back(t); };
    }
};

// Each test gets a new fixture object and with it a new temporary folder, so no settings file
// carries over from one test to the next.
class BatchWindow : public ::testing::Test {
protected:
    void SetUp() override {
        // Number fields are read and written with the default locale, so the expected texts use a
        // decimal comma, as in "-1,5". It has to be set before a window is built, because the
        // constructor already fills the fields.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        ASSERT_TRUE(dir.isValid());
        // Only the path is set here. A window opened while no file exists there keeps its presets
        // and reports nothing.
        cfg = dir.filePath("Sammeldruck.cfg");
    }
    // Day numbers with a fraction of a day beside each: 45366 is 15 March 2024 and 45367 is 16
    // March 2024, both at midnight.
    BatchPeriod period{45366, 0, 45367, 0};
    QTemporaryDir dir;
    QString cfg;
};

}  // namespace

TEST_F(BatchWindow, RowsStandAtTheirDesignPositionsWithPresets) {
    Host host(projectWith());
    fCPrint w(host, period, nullptr, cfg);
    EXPECT_EQ(w.windowTitle(), "Sammeldruck");
    EXPECT_EQ(w.size(), QSize(603, 389));
    EXPECT_EQ(w.highestRow(), 9);
    // The preset order of the rows is not the numeric order: row 1 shows channel 6 and row 2
    // channel 2. Later tests rely on this mapping when they check rows by index and expect pages
    // of certain channels.
    const int chans[] = {1, 6, 2, 12, 13, 8, 9, 10, 14, 15};
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        const auto& r = w.row(i);
        ASSERT_TRUE(r.exists());
        EXPECT_EQ(r.selKanal->currentText(), QStringLiteral("Kanal %1").arg(chans[i]));
        EXPECT_EQ(r.selKanal->currentData().toInt(), chans[i]);
        // Positions are given in twips, 15 to a pixel. Row 0 starts at 1410 / 15 = 94 and each row
        // is 360 / 15 = 24 pixels lower, so row 9 stands at 310.
        EXPECT_EQ(r.chKanal->geometry().topLeft(), QPoint(12, (1410 + i * 360) / 15));
        EXPECT_EQ(r.tMax->geometry().left(), 3840 / 15);
        EXPECT_EQ(r.aMax->geometry().left(), 7530 / 15);
        EXPECT_TRUE(r.chKanal->isChecked());
        EXPECT_FALSE(r.tMin->isEnabled());
        EXPECT_TRUE(r.aMin->isEnabled());
        // For channel 1 this is 40.5 + 1, shown as "41,5". Formatting through the same default
        // locale keeps the comparison independent of the decimal sign.
        EXPECT_EQ(r.aMin->text(), QLocale().toString(40.5 + chans[i], 'g', 15));
        EXPECT_EQ(r.selInterval->currentText(), "1 Minute");
        EXPECT_EQ(r.selInterval->count(), static_cast<int>(kIntervals.size()));
        // An item's data is its interval in minutes, so the last choice is a whole day.
        // selectInterval is given the same minute values.
        EXPECT_EQ(r.selInterval->itemData(r.selInterval->count() - 1).toInt(), 1440);
    }
    // Asking for a position without a row is allowed up to index 15; exists() tells whether its
    // widgets are there.
    for (int i = 10; i < 16; ++i) EXPECT_FALSE(w.row(i).exists()) << i;
}

TEST_F(BatchWindow, EnablingRulesFollowTheBoxes) {
    Host host(projectWith());
    fCPrint w(host, period, nullptr, cfg);
    // Printing needs at least one checked row. All ten start checked, so they are cleared first,
    // and then a single one is enough to bring the button back.
    for (int i = 0; i <= w.highestRow(); ++i) w.row(i).chKanal->setChecked(false);
    EXPECT_FALSE(w.OKButton()->isEnabled());
    EXPECT_FALSE(w.PdfButton()->isEnabled());
    w.row(4).chKanal->setChecked(true);
    EXPECT_TRUE(w.OKButton()->isEnabled());

    // The scale fields are open only while automatic scaling is off, and the limit fields only
    // while the limit lines are on. The two rules are independent of each other within a row.
    w.row(2).chAuto->setChecked(false);
    EXPECT_TRUE(w.row(2).tMin->isEnabled());
    EXPECT_TRUE(w.row(2).tMax->isEnabled());
    w.row(2).chShowLines->setChecked(false);
    EXPECT_FALSE(w.row(2).aMin->isEnabled());
    EXPECT_FALSE(w.row(2).aMax->isEnabled());
}

TEST_F(BatchWindow, SaveAndReopenRestoresRowsByPosition) {
    Host host(projectWith());
    {
        Messages m;
        fCPrint w(host, period, nullptr, cfg, m.handler());
        // Automatic scaling goes off first, since that is what opens tMin and tMax to a user. The
        // test then changes a different kind of setting in rows 2, 3, 7 and 9, so a record read
        // into the wrong row would show.
        w.row(2).chAuto->setChecked(false);
        w.row(2).tMin->setText("-1,5");
        w.row(2).tMax->setText("250");
        lumivex::testing::selectInterval(w.row(3).selInterval, 60);
        w.row(7).chShowMittel->setChecked(true);
        w.row(9).chKanal->setChecked(false);
        w.SaveSettings();
        ASSERT_EQ(m.texts, std::vector<QString>{"Die Einstellungen wurden gespeichert."});
    }
    QFile f(cfg);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray b = f.readAll();
    // The size is fixed at 16 records of 84 bytes, although only ten rows exist here.
    ASSERT_EQ(b.size(), 1344);
    int32_t idx3 = 0;
    // The first four bytes of a record hold the row's position. They are copied out rather than
    // read through a cast pointer, because the byte array promises no alignment for an int32_t.
    std::memcpy(&idx3, b.constData() + 84 * 3, 4);
    EXPECT_EQ(idx3, 3);
    // Row 12 does not exist, so its record is all zero and lacks even the position number.
    EXPECT_EQ(b.mid(84 * 12, 84), QByteArray(84, '\0'));

    fCPrint again(host, period, nullptr, cfg);
    EXPECT_FALSE(again.row(2).chAuto->isChecked());
    // Loading must also apply the enabling rule: with automatic scaling restored as off, the
    // fields have to be open again.
    EXPECT_TRUE(again.row(2).tMin->isEnabled());
    EXPECT_EQ(again.row(2).tMin->text(), "-1,5");
    EXPECT_EQ(again.row(2).tMax->text(), "250");
    EXPECT_EQ(again.row(3).selInterval->currentText(), "1 Stunde");
    EXPECT_TRUE(again.row(7).chShowMittel->isChecked());
    EXPECT_FALSE(again.row(9).chKanal->isChecked());
    EXPECT_TRUE(again.row(8).chKanal->isChecked());
}

TEST_F(BatchWindow, BadInputNeverCorruptsTheFileOrTheWindow) {
    Host host(projectWith());
    // Letters in a field: no message, file untouched.
    {
        QFile f(cfg);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The inner block destroys the QFile, which flushes and closes it before the window reads
        // the same path.
        f.write(QByteArray(1344, '\0'));
    }
    const QByteArray before(1344, '\0');
    {
        Messages m;
        fCPrint w(host, period, nullptr, cfg, m.handler());
        // An all-zero record: four unchecked boxes, numbers 0, first interval.
        EXPECT_FALSE(w.row(0).chKanal->isChecked());
        EXPECT_FALSE(w.row(0).chAuto->isChecked());
        EXPECT_FALSE(w.row(0).chShowLines->isChecked());
        EXPECT_EQ(w.row(0).tMax->text(), "0");
        EXPECT_EQ(w.row(0).selInterval->currentIndex(), 0);
        // Automatic scaling is off in row 0 after the zero record, so this text has to be parsed
        // as a number on saving. The failure must abandon the whole save, not just this row.
        w.row(0).tMax->setText("abc");
        w.SaveSettings();
        EXPECT_TRUE(m.texts.empty());
    }
    QFile f(cfg);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // A save that went through would differ from these zeros, because each existing row writes its
    // position; record 1 would begin with a 1. Equality therefore shows that nothing was written.
    EXPECT_EQ(f.readAll(), before);
    f.close();

    // Damaged files: the message, and every row keeps its presets.
    struct Case {
        const char* name;
        QByteArray bytes;
    };
    QByteArray badInterval(1344, '\0');
    // Byte 24 of a record holds the interval index. Only record 4 is damaged, so the records
    // before it would be accepted on their own.
    badInterval[84 * 4 + 24] = 9;
    // Channel 10000 in record 12 (bytes 46 .. 49: 10 27 00 00).
    QByteArray badChannel(1344, '\0');
    // Record 12 lies behind the ten preset rows, so the check has to cover records of rows that
    // are not shown by default too. A number such as 99 is handled differently: it counts as a
    // channel the project lacks, not as damage.
    badChannel[84 * 12 + 46] = char(0x10);
    badChannel[84 * 12 + 47] = char(0x27);
    const Case cases[] = {
        {"too short", QByteArray(1000, '\0')},
        {"too long", QByteArray(1400, '\0')},
        {"interval index 9", badInterval},
        {"channel number 10000", badChannel},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile out(cfg);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(c.bytes);
        // The bytes have to be on disk before the window is constructed below, since loading
        // happens in the constructor.
        out.close();
        Messages m;
        fCPrint w(host, period, nullptr, cfg, m.handler());
        EXPECT_EQ(m.texts, std::vector<QString>{"Fehler beim Laden der Einstellungen."});
        // Loading is all or nothing. With the bad interval in record 4, records 0 to 3 are valid
        // zeros, and applying them one at a time would have left row 0 unchecked before the error
        // was found.
        EXPECT_TRUE(w.row(0).chKanal->isChecked());
        EXPECT_TRUE(w.row(4).chAuto->isChecked());
        EXPECT_EQ(w.row(4).selInterval->currentIndex(), 0);
        EXPECT_TRUE(w.OKButton()->isEnabled());
    }
}

TEST_F(BatchWindow, ChannelsMissingFromTheProjectGetNoRow) {
    Host host(projectWith({12, 15}));
    fCPrint w(host, period, nullptr, cfg);
    EXPECT_FALSE(w.row(3).exists()) << "row 3 shows channel 12";
    EXPECT_FALSE(w.row(9).exists()) << "row 9 shows channel 15";
    // Row 9 is missing as well, so the highest existing row is 8. This is an index and not a
    // count: with row 3 absent there are only eight rows.
    EXPECT_EQ(w.highestRow(), 8);
    // PrintChannels has an entry for each of the 16 positions, and 0 marks a position without a
    // row.
    EXPECT_EQ(w.PrintChannels()[3], 0);
    EXPECT_TRUE(w.row(4).exists());
    EXPECT_EQ(w.row(4).chKanal->geometry().top(), (1410 + 4 * 360) / 15) << "rows keep their places";
    // Saving reports its success through the handler, and this test has no interest in the text.
    w.messageHandler = [](const QString&, const QString&) {};
    w.SaveSettings();
    QFile f(cfg);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll().mid(84 * 3, 84), QByteArray(84, '\0'));

    // A station configuration is current: no rows and no printing, even with
    // the channel table of a project read before it.
    ProgramData station = projectWith();
    // The channel table stays complete, so the missing rows can only come from the configuration
    // type.
    station.ConfType = 2;
    Host stationHost(station);
    fCPrint empty(stationHost, period, nullptr, cfg);
    EXPECT_EQ(empty.highestRow(), -1);
    EXPECT_FALSE(empty.OKButton()->isEnabled());
}

TEST_F(BatchWindow, EmptyOrReversedPeriodIsRefused) {
    Host host(projectWith());
    // The first period has no length. The second starts at noon and ends at 6:00 on the same day,
    // so comparing the day numbers alone would not catch it.
    const BatchPeriod cases[] = {{45366, 0, 45366, 0}, {45367, 0.5, 45367, 0.25}};
    for (const BatchPeriod& p : cases) {
        Messages m;
        fCPrint w(host, p, nullptr, cfg, m.handler());
        w.PdfButton_Click(dir.filePath("never.pdf"));
        EXPECT_EQ(m.texts, std::vector<QString>{"Bitte überprüfen Sie die Angabe des Zeitraums!"});
        EXPECT_FALSE(QFile::exists(dir.filePath("never.pdf")));
        // The refusal comes before the run starts, so the host is not asked to reload its own
        // channel.
        EXPECT_EQ(host.reloads, 0);
    }
    // The window's own pickers decide, not the period it was opened with.
    Messages m;
    fCPrint w(host, period, nullptr, cfg, m.handler());
    // findChildren lists the pickers in child order, and the second one sets the end of the
    // period. Moved to 14 March, the end lies one day before the unchanged start.
    w.findChildren<QDateEdit*>().at(1)->setDate(QDate(2024, 3, 14));
    EXPECT_EQ(w.period().end(), 45365);
    w.PdfButton_Click(dir.filePath("never.pdf"));
    EXPECT_EQ(m.texts, std::vector<QString>{"Bitte überprüfen Sie die Angabe des Zeitraums!"});
}

TEST_F(BatchWindow, PdfRunPrintsCheckedRowsAsOneDocument) {
    ProgramData pd = projectWith();
    pd.DataFolder = dir.filePath("data") + "/";
    pd.HeadText = "Station Nord";
    // 80 days of minute values from 1 January 2024: enough for 15 March.
    for (int chan : {1, 12, 10})
        ASSERT_TRUE(lumivex::testing::writeChnWith(
            pd.DataFolder + QStringLiteral("Kanal%1_2024.chn").arg(chan, 2, 10, QChar('0')), 80 * 1440,
            [chan](qint64 m) { return chan + (m % 60) / 10.0; }));
    Host host(pd);
    Messages m;
    fCPrint w(host, period, nullptr, cfg, m.handler());
    for (int i = 0; i <= w.highestRow(); ++i) w.row(i).chKanal->setChecked(i == 0 || i == 3 || i == 7);
    lumivex::testing::selectInterval(w.row(3).selInterval, 10);
    const QString pdf = dir.filePath("batch.pdf");
    w.PdfButton_Click(pdf);

    EXPECT_TRUE(m.texts.empty());
    // Three steps per row, counted up to the last checked row: row 7 is the eighth, so 8 * 3 = 24.
    // The unchecked rows between take their steps too, while rows 8 and 9 behind it do not count.
    EXPECT_EQ(w.PBar()->maximum(), 24);
    std::vector<int> afterRows;
    for (int v : w.progressTrace())
        if (v % 3 == 0) afterRows.push_back(v);
    EXPECT_EQ(afterRows, (std::vector<int>{3, 6, 9, 12, 15, 18, 21, 24}));
    EXPECT_FALSE(w.PBar()->isVisible());
    EXPECT_TRUE(w.OKButton()->isEnabled());
    EXPECT_EQ(host.reloads, 1) << "the main window shows its own channel again";
    ASSERT_EQ(lumivex::testing::pdfPages(pdf), 3);
    EXPECT_TRUE(lumivex::testing::pdfText(pdf, 1, 1).contains("Station Nord - Kanal 1 [mg/m3]"));
    EXPECT_TRUE(lumivex::testing::pdfText(pdf, 2, 2).contains("10 Minuten Mittelwert"));
    EXPECT_TRUE(lumivex::testing::pdfText(pdf, 3, 3).contains("Station Nord - Kanal 10 [mg/m3]"));

    // A field that is no number in a printed row stops the run there without
    // a message; the pages before it still come out.
    w.row(3).chAuto->setChecked(false);
    // tMin only matters once automatic scaling is off, which the line above sees to. Row 0 is
    // already printed by then and row 7 is never reached, hence a single page.
    w.row(3).tMin->setText("x");
    const QString partial = dir.filePath("partial.pdf");
    w.PdfButton_Click(partial);
    EXPECT_TRUE(m.texts.empty());
    // A run that stops early still has to give the main window its channel back.
    EXPECT_EQ(host.reloads, 2);
    EXPECT_EQ(lumivex::testing::pdfPages(partial), 1);
}

TEST_F(BatchWindow, PdfDialogAddsTheExtensionToANameTypedWithoutOne) {
    ProgramData pd = projectWith();
    pd.DataFolder = dir.filePath("data") + "/";
    ASSERT_TRUE(lumivex::testing::writeChnWith(pd.DataFolder + "Kanal01_2024.chn", 80 * 1440,
                                               [](qint64 m) { return 1 + (m % 60) / 10.0; }));
    Host host(pd);
    Messages m;
    fCPrint w(host, period, nullptr, cfg, m.handler());
    for (int i = 0; i <= w.highestRow(); ++i) w.row(i).chKanal->setChecked(i == 0);
    QString offeredTitle;
    // The hook replaces the save dialog. It captures local variables by reference, so it has to be
    // removed before the test ends.
    setSaveFileDialogHook([&](const QString& title, const QString&) {
        offeredTitle = title;
        return dir.filePath("Wochenbericht");
    });
    // Called without a path, the method asks for one; the tests that pass a path skip the dialog.
    w.PdfButton_Click();
    setSaveFileDialogHook(nullptr);

    EXPECT_EQ(offeredTitle, "Sammeldruck als PDF speichern");
    EXPECT_TRUE(m.texts.empty());
    EXPECT_FALSE(QFile::exists(dir.filePath("Wochenbericht"))) << "written without its extension";
    EXPECT_EQ(lumivex::testing::pdfPages(dir.filePath("Wochenbericht.pdf")), 1);
    // The suggested name carries the period, as the main window's PDF dialog does.
    EXPECT_TRUE(LastSaveDialogStart().endsWith("/Sammeldruck_2024-03-15_2024-03-16.pdf"))
        << LastSaveDialogStart().toStdString();
}

namespace {

// The presets plus the dust and wind channels 3, 4, 7 (limits 50 and 40 for
// 7, 10 and 15 for 4) and a channel 11 without a name.
ProgramData dustProject() {
    ProgramData pd = projectWith();
    // For channel 7 the first limit is larger than the second. A row must show the two as they
    // are, without sorting them.
    const struct {
        int n;
        const char* name;
        double l1, l2;
    } extra[] = {{3, "Luftdruck", 0, 0}, {4, "Windgeschwindigkeit", 10, 15}, {7, "Staub PM10", 50, 40}};
    for (const auto& e : extra) {
        ChanDef& c = pd.IniChan[size_t(e.n)];
        c.Name = QString::fromUtf8(e.name);
        c.ShortName = QStringLiteral("K%1").arg(e.n);
        c.Unit = QStringLiteral("u%1").arg(e.n);
        c.Limit1 = e.l1;
        c.Limit2 = e.l2;
    }
    // A unit alone does not make a channel selectable; the missing name keeps it out of the rows'
    // lists.
    pd.IniChan[11].Unit = QStringLiteral("ohne Namen");
    return pd;
}

QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

int32_t channelField(const QByteArray& file, int record) {
    int32_t v = 0;
    // Bytes 46 to 49 of a record hold the chosen channel, with 0 standing for the preset of that
    // row.
    std::memcpy(&v, file.constData() + 84 * record + 46, 4);  // the test machine is little-endian
    return v;
}

// Selects by channel number, since the list index depends on which channels the project names.
// findData gives -1 for an unknown number. The ASSERT leaves only this helper, so the calling test
// goes on after such a failure.
void choose(const fCPrint::Row& r, int chan) {
    const int k = r.selKanal->findData(chan);
    ASSERT_GE(k, 0) << "channel " << chan << " is not offered";
    r.selKanal->setCurrentIndex(k);
}

}  // namespace

TEST_F(BatchWindow, RowChannelIsChosenFromTheProjectAndBringsItsLimits) {
    Host host(dustProject());
    fCPrint w(host, period, nullptr, cfg);
    // Every channel with a name, in number order; channel 11 has none.
    const fCPrint::Row& r = w.row(1);
    std::vector<int> offered;
    for (int k = 0; k < r.selKanal->count(); ++k) offered.push_back(r.selKanal->itemData(k).toInt());
    EXPECT_EQ(offered, (std::vector<int>{1, 2, 3, 4, 6, 7, 8, 9, 10, 12, 13, 14, 15}));
    EXPECT_EQ(r.selKanal->itemText(5), QString::fromUtf8("Staub PM10"));

    // A limit typed by hand is replaced when the row's channel changes; the "1" must not survive.
    r.aMin->setText("1");
    choose(r, 7);
    EXPECT_EQ(w.PrintChannels()[1], 7);
    EXPECT_EQ(r.aMin->text(), "50");
    EXPECT_EQ(r.aMax->text(), "40");
    choose(r, 4);
    EXPECT_EQ(r.aMin->text(), "10");
    EXPECT_EQ(r.aMax->text(), "15");
    // The same channel in two rows is allowed.
    choose(w.row(2), 4);
    EXPECT_EQ(w.PrintChannels()[2], 4);
    EXPECT_EQ(w.PrintChannels()[1], 4);
}

TEST_F(BatchWindow, RowsAreAddedUpTo16AndOnlyAddedRowsRemoved) {
    Host host(dustProject());
    fCPrint w(host, period, nullptr, cfg);
    // Shown first, as a user adds rows to an open window: rows made then must
    // show themselves.
    w.show();
    EXPECT_FALSE(w.RemoveRowButton()->isEnabled()) << "the preset rows stay";
    // The buttons sit below the rows, so their starting position is kept to check that they move
    // down with each new row.
    const int buttonTop = w.OKButton()->geometry().top();
    for (int k = 1; k <= 6; ++k) {
        ASSERT_TRUE(w.AddRowButton()->isEnabled()) << k;
        w.AddRowButton()->click();
        ASSERT_EQ(w.highestRow(), 9 + k);
        // The window grows by a row step (360 twips = 24 pixels) per added row.
        EXPECT_EQ(w.size(), QSize(603, 389 + 24 * k));
        EXPECT_EQ(w.OKButton()->geometry().top(), buttonTop + 24 * k);
    }
    EXPECT_FALSE(w.AddRowButton()->isEnabled()) << "16 rows at most";
    // The button is already disabled, so the method is called directly: it has to hold the limit
    // of 16 by itself.
    w.AddRow();
    EXPECT_EQ(w.highestRow(), 15);

    // A new row: the first channel of the project with its limits, checked,
    // automatic scale, "1 Minute", no mean line, at its row position.
    const fCPrint::Row& r = w.row(15);
    EXPECT_EQ(r.selKanal->currentData().toInt(), 1);
    EXPECT_EQ(w.PrintChannels()[15], 1);
    EXPECT_TRUE(r.chKanal->isChecked());
    EXPECT_TRUE(r.chAuto->isChecked());
    EXPECT_FALSE(r.tMin->isEnabled());
    EXPECT_EQ(r.selInterval->currentText(), "1 Minute");
    EXPECT_EQ(r.selInterval->count(), static_cast<int>(kIntervals.size()));
    EXPECT_TRUE(r.chShowLines->isChecked());
    EXPECT_EQ(r.aMin->text(), QLocale().toString(41.5, 'g', 15));
    EXPECT_FALSE(r.chShowMittel->isChecked());
    EXPECT_EQ(r.chKanal->geometry().top(), (1410 + 15 * 360) / 15);
    EXPECT_TRUE(r.selKanal->isVisible());
    EXPECT_TRUE(r.tMax->isVisible());
    EXPECT_TRUE(r.chShowMittel->isVisible());

    // Rows go from the bottom up, and each removal frees its position: the row is gone and its
    // channel entry returns to 0.
    for (int k = 15; k >= 10; --k) {
        ASSERT_TRUE(w.RemoveRowButton()->isEnabled()) << k;
        w.RemoveRowButton()->click();
        EXPECT_FALSE(w.row(k).exists());
        EXPECT_EQ(w.PrintChannels()[size_t(k)], 0);
    }
    EXPECT_EQ(w.highestRow(), 9);
    EXPECT_EQ(w.size(), QSize(603, 389));
    EXPECT_FALSE(w.RemoveRowButton()->isEnabled());
    // As with adding, a direct call must respect the rule without help from the disabled button.
    w.RemoveRow();
    EXPECT_TRUE(w.row(9).exists()) << "a preset row is not removed";
}

TEST_F(BatchWindow, SavedChannelsAndAddedRowsComeBack) {
    Host host(dustProject());
    Messages m;
    {
        fCPrint w(host, period, nullptr, cfg, m.handler());
        choose(w.row(1), 7);
        w.AddRow();
        choose(w.row(10), 4);
        lumivex::testing::selectInterval(w.row(10).selInterval, 10);
        // Set after the channel was chosen, because choosing fills in the channel's own limits.
        // Channel 4 brings 15, so 12,5 can only come from the file later on.
        w.row(10).aMax->setText("12,5");
        w.row(10).chShowMittel->setChecked(true);
        w.AddRow();
        choose(w.row(11), 7);
        // The row stays unchecked but must still be stored with its channel; being checked decides
        // about printing, not about existing.
        w.row(11).chKanal->setChecked(false);
        w.SaveSettings();
    }
    ASSERT_EQ(m.texts, std::vector<QString>{"Die Einstellungen wurden gespeichert."});
    const QByteArray b = fileBytes(cfg);
    ASSERT_EQ(b.size(), 1344);
    EXPECT_EQ(channelField(b, 0), 0) << "row 0 shows its preset channel";
    EXPECT_EQ(channelField(b, 1), 7);
    EXPECT_EQ(channelField(b, 10), 4);
    EXPECT_EQ(channelField(b, 11), 7);
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(b.mid(84 * i + 50, 34), QByteArray(34, '\0')) << "reserved bytes of record " << i;
    EXPECT_EQ(b.mid(84 * 12), QByteArray(84 * 4, '\0')) << "rows 12 .. 15 do not exist";

    m.texts.clear();
    fCPrint again(host, period, nullptr, cfg, m.handler());
    EXPECT_TRUE(m.texts.empty());
    EXPECT_EQ(again.highestRow(), 11);
    EXPECT_EQ(again.size(), QSize(603, 389 + 2 * 24));
    EXPECT_EQ(again.row(0).selKanal->currentData().toInt(), 1);
    EXPECT_EQ(again.row(1).selKanal->currentData().toInt(), 7);
    EXPECT_EQ(again.row(1).aMin->text(), "50");
    EXPECT_EQ(again.row(10).selKanal->currentText(), "Windgeschwindigkeit");
    EXPECT_EQ(again.row(10).selInterval->currentText(), "10 Minuten");
    EXPECT_EQ(again.row(10).aMax->text(), "12,5") << "the stored limit, not the channel's";
    EXPECT_TRUE(again.row(10).chShowMittel->isChecked());
    EXPECT_FALSE(again.row(11).chKanal->isChecked());
    // Row 11 is unchecked and still listed with channel 7, so the array tells which channel a row
    // shows and not whether it will be printed.
    EXPECT_EQ(again.PrintChannels(),
              (PrintChannelArray{1, 7, 2, 12, 13, 8, 9, 10, 14, 15, 4, 7, 0, 0, 0, 0}));
    EXPECT_TRUE(again.RemoveRowButton()->isEnabled());

    // Saved again unchanged, the file is the same.
    again.SaveSettings();
    // Equal bytes show that loading loses nothing, including the 0 that stands for a preset
    // channel in row 0.
    EXPECT_EQ(fileBytes(cfg), b);
}

TEST_F(BatchWindow, StoredChannelTheProjectLacksHidesItsRowAndIsSaidOnce) {
    Host host(dustProject());
    // Row 2 and the added row 11 name channel 99, the added row 12 channel 55.
    QByteArray file(1344, '\0');
    // Row 2 has a preset channel that the stored number overrides, while 11 and 12 exist only
    // through their stored numbers. Record 10 stays zero, so there is a gap before them.
    for (auto [row, chan] : {std::pair{2, 99}, std::pair{11, 99}, std::pair{12, 55}}) {
        const int32_t c = chan;
        std::memcpy(file.data() + 84 * row + 46, &c, 4);
        file[84 * row + 4] = 1;  // checked
        file[84 * row + 6] = 1;  // automatic scale
    }
    // Row 0 shows the preset, checked.
    file[4] = 1;
    {
        QFile f(cfg);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(file);
    }
    Messages m;
    fCPrint w(host, period, nullptr, cfg, m.handler());
    ASSERT_EQ(m.texts.size(), 1u) << "one message for the window";
    // Channel 99 is stored in two records but named once, and both channels share one message,
    // separated by a line break.
    EXPECT_EQ(
        m.texts[0],
        QString::fromUtf8("Kanal 99 ist in diesem Projekt nicht vorhanden; die Zeile wird nicht angezeigt.\n"
                          "Kanal 55 ist in diesem Projekt nicht vorhanden; die Zeile wird nicht angezeigt."));
    EXPECT_FALSE(w.row(2).exists());
    EXPECT_FALSE(w.row(11).exists());
    EXPECT_FALSE(w.row(12).exists());
    EXPECT_TRUE(w.row(0).chKanal->isChecked());
    EXPECT_EQ(w.PrintChannels()[2], 0) << "not printed";
    // The hidden rows count neither for the highest row nor for the window's height.
    EXPECT_EQ(w.highestRow(), 9);
    EXPECT_EQ(w.size(), QSize(603, 389));
    // A new row comes after the hidden ones.
    w.AddRow();
    // The free position 10 is passed over, too. Using a position up to 12 could overwrite the
    // record of a hidden row when saving.
    EXPECT_EQ(w.highestRow(), 13);

    // Saving keeps the hidden rows' records, for the project that has them.
    m.texts.clear();
    // Removes the row just added at position 13, so its record is expected to be zero again below,
    // while the hidden rows stay untouched.
    w.RemoveRow();
    w.SaveSettings();
    ASSERT_EQ(m.texts, std::vector<QString>{"Die Einstellungen wurden gespeichert."});
    const QByteArray b = fileBytes(cfg);
    for (int row : {2, 11, 12}) {
        QByteArray want = file.mid(84 * row, 84);
        const int32_t index = row;
        // Only the position differs from the original bytes: the test file left it at 0, and
        // saving fills it in. The flags and the foreign channel number must come back as they
        // were.
        std::memcpy(want.data(), &index, 4);  // the index field is written as the row's position
        EXPECT_EQ(b.mid(84 * row, 84).toHex(), want.toHex()) << "record " << row;
    }
    EXPECT_EQ(b.mid(84 * 13), QByteArray(84 * 3, '\0'));
}

TEST_F(BatchWindow, ProjectWithoutChannelsOpensWithoutRows) {
    ProgramData pd;
    pd.ConfType = 1;
    // Five entries without names, and fewer than the preset channel numbers need. Looking up
    // channel 15, for example, must not reach beyond the table.
    pd.IniChan.resize(5);
    Host host(pd);
    Messages m;
    fCPrint w(host, period, nullptr, cfg, m.handler());
    EXPECT_EQ(w.highestRow(), -1);
    EXPECT_FALSE(w.OKButton()->isEnabled());
    EXPECT_FALSE(w.PdfButton()->isEnabled());
    EXPECT_FALSE(w.AddRowButton()->isEnabled()) << "no channel to show";
    EXPECT_FALSE(w.RemoveRowButton()->isEnabled());
    // With no channel to offer, a direct call must not create a row either.
    w.AddRow();
    EXPECT_EQ(w.highestRow(), -1);
    EXPECT_TRUE(m.texts.empty());
}

TEST_F(BatchWindow, PdfPrintsTheChosenChannelsInRowOrder) {
    ProgramData pd = dustProject();
    pd.DataFolder = dir.filePath("data") + "/";
    pd.HeadText = "Nordhafen";
    // Channel 3 has data but no checked row, so the four pages expected below leave it out.
    for (int chan : {7, 4, 8, 3})
        ASSERT_TRUE(lumivex::testing::writeChnWith(
            pd.DataFolder + QStringLiteral("Kanal%1_2024.chn").arg(chan, 2, 10, QChar('0')), 80 * 1440,
            [chan](qint64 m) { return chan + (m % 60) / 10.0; }));
    Host host(pd);
    Messages m;
    fCPrint w(host, period, nullptr, cfg, m.handler());
    choose(w.row(0), 7);
    choose(w.row(1), 4);
    choose(w.row(2), 8);
    // Only the three rows with chosen channels stay checked. This has to happen before AddRow,
    // because the loop runs to the highest row and would clear the new one.
    for (int i = 3; i <= w.highestRow(); ++i) w.row(i).chKanal->setChecked(false);
    // An added row, printed last; the same channel again with its own interval.
    w.AddRow();
    choose(w.row(10), 7);
    lumivex::testing::selectInterval(w.row(10).selInterval, 60);
    const QString pdf = dir.filePath("dust.pdf");
    w.PdfButton_Click(pdf);
    EXPECT_TRUE(m.texts.empty());
    // Row 10 is the last checked one, so 11 rows of 3 steps give 33, even though only four of them
    // print.
    EXPECT_EQ(w.PBar()->maximum(), 33);
    ASSERT_EQ(lumivex::testing::pdfPages(pdf), 4);
    EXPECT_TRUE(lumivex::testing::pdfText(pdf, 1, 1).contains("Nordhafen - Staub PM10 [u7]"));
    EXPECT_TRUE(lumivex::testing::pdfText(pdf, 2, 2).contains("Nordhafen - Windgeschwindigkeit [u4]"));
    EXPECT_TRUE(lumivex::testing::pdfText(pdf, 3, 3).contains("Nordhafen - Kanal 8 [mg/m3]"));
    EXPECT_TRUE(lumivex::testing::pdfText(pdf, 4, 4).contains("Nordhafen - Staub PM10 [u7]"));
    EXPECT_TRUE(lumivex::testing::pdfText(pdf, 4, 4).contains("1 Stunde Mittelwert"));
}

TEST_F(BatchWindow, DruckenSendsTheBatchToTheCurrentPrinter) {
    // Without print queues on the machine the test is skipped rather than failed. Once they are
    // expected, a missing capture queue is a failure.
    if (!lumivex::testing::printQueuesExpected()) GTEST_SKIP() << lumivex::testing::kNoQueuesMessage;
    const QString queue = qEnvironmentVariable("LUMIVEX_CAPTURE_QUEUE");
    const QString captured = qEnvironmentVariable("LUMIVEX_CAPTURE_DIR");
    ASSERT_TRUE(InstalledPrinterNames().contains(queue)) << "capture queue missing";
    SetCurrentPrinterName(queue);
    ProgramData pd = projectWith();
    pd.DataFolder = dir.filePath("data") + "/";
    pd.HeadText = "Station Drucken";
    for (int chan : {2, 13})
        ASSERT_TRUE(lumivex::testing::writeChnWith(
            pd.DataFolder + QStringLiteral("Kanal%1_2024.chn").arg(chan, 2, 10, QChar('0')), 80 * 1440,
            [](qint64 m) { return 5 + (m % 30) / 10.0; }));
    Host host(pd);
    Messages m;
    fCPrint w(host, period, nullptr, cfg, m.handler());
    // Rows 2 and 4 show the preset channels 2 and 13, the two with data above.
    for (int i = 0; i <= w.highestRow(); ++i) w.row(i).chKanal->setChecked(i == 2 || i == 4);
    // The list is taken before printing, so the document of this run can be told from files
    // already in the folder.
    const QStringList before = lumivex::testing::pdfFilesIn(captured);
    w.OKButton_Click();
    // The printer choice outlives this window, so it is cleared right after the click, before a
    // failing assertion below could end the test.
    SetCurrentPrinterName(QString());
    EXPECT_TRUE(m.texts.empty());
    const QString got = lumivex::testing::waitForNewPdf(captured, before, "Station Drucken");
    ASSERT_FALSE(got.isEmpty());
    EXPECT_EQ(lumivex::testing::pdfPages(got), 2);
    EXPECT_TRUE(lumivex::testing::pdfText(got, 1, 1).contains("Station Drucken - Kanal 2 [mg/m3]"));
    EXPECT_TRUE(lumivex::testing::pdfText(got, 2, 2).contains("Station Drucken - Kanal 13 [mg/m3]"));
}

// "PDF ..." without a file asks as the main window's PDF dialog does: a name
// with the project folder and the period, in the folder last used for PDFs.
TEST_F(BatchWindow, PdfDialogSuggestsANameInTheLastPdfFolder) {
    ProgramData pd = projectWith();
    // The suggested name uses only the last folder, "Nordhafen", without the backslash at its end.
    pd.ProjectFolder = QStringLiteral("Data\\Nordhafen\\");
    pd.DataFolder = dir.filePath("data") + "/";
    Host host(pd);
    Messages m;
    fCPrint w(host, period, nullptr, cfg, m.handler());
    for (int i = 0; i <= w.highestRow(); ++i) w.row(i).chKanal->setChecked(false);
    setSaveFileDialogHook([this](const QString&, const QString&) { return dir.filePath("sammel"); });
    // The handler is called directly, as the button is disabled with no row checked. The path
    // chosen here still sets the folder for the next dialog.
    w.PdfButton_Click(QString());  // no row checked: nothing is written
    // An empty name means the dialog was cancelled. This second call is there for its starting
    // path, which must combine the folder of the first choice with a fresh suggested name.
    setSaveFileDialogHook([](const QString&, const QString&) { return QString(); });
    w.PdfButton_Click(QString());
    setSaveFileDialogHook(nullptr);
    EXPECT_EQ(LastSaveDialogStart(),
              QDir(dir.path()).filePath("Nordhafen_Sammeldruck_2024-03-15_2024-03-16.pdf"));
    EXPECT_FALSE(QFile::exists(dir.filePath("sammel")));
}
