/*
 * Tests ReadIni, which reads a project's ini line by line into the program data and then refills
 * the channel list, and with it the date and text helpers. Most cases write an ini into a scratch
 * folder through readIniText and look at the returned IniRun; others read prepared data files. Two
 * rules run through the tests: a damaged line stops the reading but keeps what came before it, and
 * the list and columns change only after a complete read. The last test feeds random text and
 * checks just the table's consistency.
 */
#include <gtest/gtest.h>

#include <QLocale>

#include "config/read_cfg.h"
#include "config_test_support.h"
#include "support/file_fixture.h"
#include "support/user_locale.h"
#include "util/day_number.h"

namespace lumivex {
namespace {

using testing::chanLine;
using testing::Scratch;

// Holds everything one read produced, so the checks can run after the scratch folder is gone.
struct IniRun {
    ProgramData pd;
    ChannelListRecorder list;
    Status status;
};

// Reads an ini file into fresh program data whose channel list holds one
// earlier entry ("alt", 77), so that a refill and its absence both show.
IniRun readIniFile(const QString& path, ProgramData start = {}) {
    IniRun run{std::move(start), {}, {}};
    run.list.addEntry(QStringLiteral("alt"), 77);
    // The sinks point at run.list just for this call, so run can be returned by value afterwards.
    run.status = ReadIni(run.pd, ConfSinks{&run.list, nullptr, nullptr}, path);
    return run;
}

IniRun readIniText(const QByteArray& text, ProgramData start = {}) {
    // The folder is deleted when this function returns; nothing in the returned run may need the
    // file again.
    Scratch dir;
    return readIniFile(dir.write(QStringLiteral("ZEK.ini"), text), std::move(start));
}

std::vector<int> itemData(const ChannelListRecorder& list) {
    std::vector<int> v;
    for (const auto& e : list.entries) v.push_back(e.itemData);
    return v;
}

TEST(ReadIni, ChannelNumbersGrowTheTableAndListOnlyNamedChannels) {
    // Channel 3 has no short name and channel 4 no name, so neither is listed, though both are in
    // the table. Channel 9 comes from its KGW line alone.
    const IniRun r = readIniText(chanLine(1, "Temp") + chanLine(2, "Feuchte") + chanLine(5, "Wind") +
                                 chanLine(3, "Ohne Kurzname", "") + chanLine(4, "", "K4") + "KGW9|1|2\r\n");
    ASSERT_TRUE(r.status.ok()) << r.status.error().message.toStdString();
    EXPECT_EQ(r.pd.ChanCount, 9) << "a KGW line raises ChanCount";
    // The table is indexed by channel number and slot 0 counts too, so its size is ChanCount + 1.
    EXPECT_EQ(r.pd.IniChan.size(), 10u);
    EXPECT_EQ(itemData(r.list), (std::vector<int>{1, 2, 5}));
    EXPECT_EQ(r.list.entries[2].text, QStringLiteral("Wind"));
    EXPECT_EQ(r.list.selected, 0);
    EXPECT_EQ(r.list.selectCount, 1);
}

// Blanks around fields, a VIRT line over a CHAN line, KGW numbers with an
// exponent and a comma, a CHAN line that no later line overwrites.
TEST(ReadIni, FieldPositionsOfChanVirtAndKgwLines) {
    const IniRun r = readIniFile(testing::testDataPath(QStringLiteral("chan_virt_kgw_fields.ini")));
    ASSERT_TRUE(r.status.ok()) << r.status.error().message.toStdString();
    // Channel 3 is written by several line kinds. Each sets its own fields, so the values below
    // come from different lines and show which fields a later line must leave alone.
    const ChanDef& c3 = r.pd.IniChan[3];
    EXPECT_EQ(c3.Name, QStringLiteral("Neu")) << "a later line overwrites";
    EXPECT_EQ(c3.Unit, QStringLiteral("Einheit"));
    EXPECT_EQ(c3.ShortName, QStringLiteral("N"));
    EXPECT_EQ(c3.AggMode, 0);
    EXPECT_EQ(c3.SpeedChan, 4) << "4.5 rounds half-even; VIRT leaves SpeedChan alone";
    EXPECT_EQ(c3.Limit1, 12.5) << "KGW sets only the limits, which VIRT keeps";
    EXPECT_EQ(c3.Limit2, -3.0);
    const ChanDef& c6 = r.pd.IniChan[6];
    EXPECT_EQ(c6.Name, QStringLiteral("Windlast"));
    EXPECT_EQ(c6.Unit, QStringLiteral("m2/s2"));
    EXPECT_EQ(c6.AggMode, 1);
    EXPECT_EQ(c6.ShortName, QStringLiteral("WL"));
    EXPECT_EQ(c6.Limit1, 100.0);
    EXPECT_EQ(c6.Limit2, 7.0) << "the comma ends the number";
    const ChanDef& c5 = r.pd.IniChan[5];
    EXPECT_EQ(c5.Name, QStringLiteral("Staub")) << "a CHAN line that nothing overwrites";
    EXPECT_EQ(c5.Unit, QStringLiteral("mg/m3"));
    EXPECT_EQ(c5.AggMode, 1);
    EXPECT_EQ(c5.SpeedChan, 7);
    EXPECT_EQ(c5.ShortName, QStringLiteral("ST"));
    EXPECT_EQ(r.pd.ChanCount, 6);
}

// A project lists the time and one value: the columns of a station read
// before go, unless the ini stops at a damaged line (which leaves the list
// view as it was, like the channel list).
TEST(ReadIni, ListViewGetsTheProjectsTwoColumns) {
    // The damaged row's KGW line has two fields where three are needed, so reading fails after a
    // good channel line.
    const struct {
        const char* name;
        QByteArray ini;
        std::vector<QString> titles;
    } rows[] = {
        {"read", chanLine(1, "Temp"), {"Uhrzeit", "Wert"}},
        {"damaged line", chanLine(1, "Temp") + "KGW1|5\r\n", {"Uhrzeit", "Station 0", "Station 4"}},
    };
    for (const auto& row : rows) {
        Scratch dir;
        const QString path = dir.write(QStringLiteral("ZEK.ini"), row.ini);
        ListViewColumnsRecorder columns;
        // The columns as a station leaves them; "Station 0" and "Station 4" are titles a project
        // must not keep.
        columns.addColumn(QStringLiteral("Uhrzeit"), QStringLiteral("st"), 140);
        columns.addColumn(QStringLiteral("Station 0"), QStringLiteral("s0"), 0);
        columns.addColumn(QStringLiteral("Station 4"), QStringLiteral("s4"), 0);
        ProgramData pd;
        // The status is not checked, as one row is meant to fail. The null channel list shows that
        // the columns are set without one.
        ReadIni(pd, ConfSinks{nullptr, &columns, nullptr}, path);
        std::vector<QString> titles;
        for (const auto& c : columns.columns) titles.push_back(c.text);
        EXPECT_EQ(titles, row.titles) << row.name;
        EXPECT_EQ(columns.columns.front().key, QStringLiteral("st")) << row.name;
        EXPECT_EQ(columns.columns.front().width, 140) << row.name;
    }
}

TEST(ReadIni, WholeNumbersRoundHalfToEven) {
    // The pair 2.5 and 3.5 tells the rounding rules apart: half to even gives 2 and 4, rounding
    // halves up 3 and 4, cutting off 2 and 3. The channel number 2.5 follows the same rule and
    // becomes 2.
    const IniRun r = readIniText("CHAN2.5|A|u|x|x|x|x|x|x|2.5|3.5|x|S\r\n");
    ASSERT_TRUE(r.status.ok());
    EXPECT_EQ(r.pd.ChanCount, 2);
    EXPECT_EQ(r.pd.IniChan[2].AggMode, 2);
    EXPECT_EQ(r.pd.IniChan[2].SpeedChan, 4);
}

// The numbers of one ini, read under each user locale: the file writes
// "." as decimal point, so a German user's decimal comma changes nothing.
const QByteArray kDecimalIni =
    "CHAN7|Staub|ug/m3|x|x|x|x|x|x|1.5|3.5|x|ST\r\n"
    "KGW7|50.5|40.5\r\n"
    "KGW8|2.5e-1| -0.125\r\n"
    "WINDFAKTOR=0.85\r\n"
    "STAUBFAKTOR=1.05\r\n";

class ReadIniUnderLocale : public ::testing::TestWithParam<const char*> {};

TEST_P(ReadIniUnderLocale, DecimalsReadWithThePointAlways) {
    // A named object, so that it lives through the read below; a temporary would be gone by the
    // end of this line.
    const testing::UserLocale locale(GetParam());
    ASSERT_TRUE(locale.ok());
    const IniRun r = readIniText(kDecimalIni);
    ASSERT_TRUE(r.status.ok()) << r.status.error().message.toStdString();
    // The KGW8 line sets the highest channel number, so the slots run from 0 to 8.
    ASSERT_EQ(r.pd.IniChan.size(), 9u);
    const struct {
        const char* name;
        double got, expected;
    } rows[] = {
        {"limit 1 with decimals", r.pd.IniChan[7].Limit1, 50.5},
        {"limit 2 with decimals", r.pd.IniChan[7].Limit2, 40.5},
        {"limit with exponent", r.pd.IniChan[8].Limit1, 0.25},
        {"negative limit after a blank", r.pd.IniChan[8].Limit2, -0.125},
        {"wind factor", r.pd.WindFactor, 0.85},
        {"dust factor", r.pd.DustFactor, 1.05},
        {"whole number from a decimal, half to even", double(r.pd.IniChan[7].AggMode), 2},
        {"speed channel from a decimal, half to even", double(r.pd.IniChan[7].SpeedChan), 4},
    };
    // Compared without a tolerance: 0.85 and 1.05 have no exact binary form, so the reader must
    // arrive at the very double the compiler makes of the literal.
    for (const auto& row : rows) EXPECT_EQ(row.got, row.expected) << row.name;
}

INSTANTIATE_TEST_SUITE_P(Locales, ReadIniUnderLocale, ::testing::ValuesIn(testing::kUserLocales),
                         [](const auto& info) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, so the locale name is cut at its first dot.
                             return QString::fromLatin1(info.param).section(u'.', 0, 0).toStdString();
                         });

struct KeyCase {
    const char* name;
    QByteArray line;
    // A pointer to member lets one test body check a different text field in each row.
    QString ProgramData::*field;
    QString expected;
};
void PrintTo(const KeyCase& row, std::ostream* os) {
    *os << row.name;
}

class ReadIniTextKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(ReadIniTextKeys, StoresTheUnquotedValue) {
    const KeyCase& c = GetParam();
    // With "vorher" as start value, a key that is ignored (the value stays) differs from one whose
    // value is empty (the field is emptied).
    ProgramData start;
    start.DataFolder = QStringLiteral("vorher\\");
    start.ProjName = QStringLiteral("vorher");
    const IniRun r = readIniText(c.line + "\r\n", start);
    ASSERT_TRUE(r.status.ok());
    // Read as (r.pd).*(c.field): the member that the row names, taken from the program data just
    // read.
    EXPECT_EQ(r.pd.*c.field, c.expected);
}

// The rows fix the order of the steps: the value starts after the first "=", ends at a bar, is
// trimmed, and then loses its quotes. Hence the quoted " Alpha " keeps its blanks. A data folder
// gets a backslash at the end unless it is empty or already ends in a slash of either kind.
INSTANTIATE_TEST_SUITE_P(
    Keys, ReadIniTextKeys,
    ::testing::Values(
        KeyCase{"quoted_data_folder_gets_backslash", "DATAFOLDER=\"D:\\Messdaten\"", &ProgramData::DataFolder,
                "D:\\Messdaten\\"},
        KeyCase{"data_folder_with_backslash_kept", "DATAFOLDER= Daten\\ ", &ProgramData::DataFolder,
                "Daten\\"},
        KeyCase{"data_folder_with_slash_kept", "DATAFOLDER=/mess/daten/", &ProgramData::DataFolder,
                "/mess/daten/"},
        KeyCase{"empty_data_folder_empties", "DATAFOLDER=", &ProgramData::DataFolder, ""},
        KeyCase{"key_without_equals_ignored", "DATAFOLDER", &ProgramData::DataFolder, "vorher\\"},
        KeyCase{"key_compared_without_case", "projektname=Alpha", &ProgramData::ProjName, "Alpha"},
        KeyCase{"quotes_removed_after_trimming", "PROJEKTNAME=\" Alpha \"", &ProgramData::ProjName,
                " Alpha "},
        KeyCase{"value_ends_at_bar", "PROJEKTNAME=Alpha|Beta", &ProgramData::ProjName, "Alpha"},
        KeyCase{"value_after_first_equals", "STANDORT=a=b", &ProgramData::SiteName, "a=b"},
        KeyCase{"device_number", "GERAETNUMMER= MS-0417", &ProgramData::DeviceNo, "MS-0417"}),
    [](const auto& info) { return std::string(info.param.name); });

struct NumberCase {
    const char* name;
    QByteArray line;
    double wind;
    double dust;
};
void PrintTo(const NumberCase& row, std::ostream* os) {
    *os << row.name;
}

class ReadIniFactors : public ::testing::TestWithParam<NumberCase> {};

TEST_P(ReadIniFactors, ReadsTheLeadingDecimalNumber) {
    const NumberCase& c = GetParam();
    ProgramData start;
    // With -1 as start value, a factor that was not touched differs from one set to 0 by a value
    // without a number.
    start.WindFactor = -1;
    start.DustFactor = -1;
    const IniRun r = readIniText(c.line + "\r\n", start);
    ASSERT_TRUE(r.status.ok());
    EXPECT_EQ(r.pd.WindFactor, c.wind);
    EXPECT_EQ(r.pd.DustFactor, c.dust);
}

// The number is read as far as it goes: "1,5" stops at the comma and gives 1, "2.5e1x" stops at
// the x and gives 25.
INSTANTIATE_TEST_SUITE_P(Factors, ReadIniFactors,
                         ::testing::Values(NumberCase{"comma_ends_number", "WINDFAKTOR=1,5", 1.0, -1},
                                           NumberCase{"point_decimal", "WINDFAKTOR=1.5", 1.5, -1},
                                           NumberCase{"leading_blanks_and_exponent", "STAUBFAKTOR=  2.5e1x",
                                                      -1, 25.0},
                                           NumberCase{"negative", "STAUBFAKTOR=-.25", -1, -0.25},
                                           NumberCase{"no_number_gives_zero", "WINDFAKTOR=abc", 0.0, -1},
                                           NumberCase{"missing_key_keeps_value", "STANDORT=x", -1, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ReadIni, DirectionLabelsNeedAnExistingChannel) {
    // The first line names channel 3 before it exists, so its label is dropped. The quoted line
    // splits at the commas into 3, " Seeseite" and "mehr", and the third item is not used. For the
    // outward label, 3 comes without a text, 4 lies above the table, 0 is no channel and the last
    // line is empty, so DirOut stays empty.
    const IniRun r = readIniText("RICHTUNGREIN=3,zu frueh\r\n" + chanLine(3, "WR") +
                                 "RICHTUNGREIN=\"3, Seeseite,mehr\"\r\n"
                                 "RICHTUNGRAUS=3\r\n"
                                 "RICHTUNGRAUS=4,zu hoch\r\n"
                                 "RICHTUNGRAUS=0,null\r\n"
                                 "RICHTUNGRAUS=\r\n");
    ASSERT_TRUE(r.status.ok());
    EXPECT_EQ(r.pd.IniChan[3].DirIn, QStringLiteral(" Seeseite")) << "item 1, untrimmed";
    EXPECT_EQ(r.pd.IniChan[3].DirOut, QString());
    EXPECT_EQ(r.pd.ChanCount, 3) << "direction lines never enlarge the table";
}

TEST(ReadIni, PeriodKeysGiveDayNumbers) {
    const IniRun r = readIniText("ZEITVON=01.03.2024 00:00\r\nZEITBIS=15.03.2024 10:30\r\n");
    ASSERT_TRUE(r.status.ok());
    EXPECT_EQ(r.pd.TimeFrom, dayNumberOf(2024, 3, 1, 0));
    // 630 minutes is 10:30, or 0.4375 of a day. The tolerance of 1e-9 days is less than a tenth of
    // a millisecond.
    EXPECT_NEAR(r.pd.TimeTo, dayNumberOf(2024, 3, 15, 630), 1e-9);
}

struct ErrorCase {
    const char* name;
    QByteArray badLine;
    ConfError code;
};
void PrintTo(const ErrorCase& row, std::ostream* os) {
    *os << row.name;
}

class ReadIniErrors : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(ReadIniErrors, StopAtTheLineAndLeaveTheListAlone) {
    const ErrorCase& c = GetParam();
    // The bad line is the third. The two lines behind it are valid, so reading on would show as a
    // ChanCount of 2 and a filled SiteName.
    const IniRun r = readIniText(chanLine(1, "Eins") + "PROJEKTNAME=Vorne\r\n" + c.badLine + "\r\n" +
                                 chanLine(2, "Zwei") + "STANDORT=Hinten\r\n");
    ASSERT_FALSE(r.status.ok());
    EXPECT_EQ(r.status.error().code, static_cast<int>(c.code));
    EXPECT_TRUE(r.status.error().message.contains(QStringLiteral("line 3")))
        << r.status.error().message.toStdString();
    // The error keeps which enum its code is of, the file and the line.
    EXPECT_TRUE(r.status.error().is(c.code));
    EXPECT_EQ(r.status.error().domain, ErrorDomain::Config);
    EXPECT_TRUE(r.status.error().file.endsWith(QStringLiteral("ZEK.ini")))
        << r.status.error().file.toStdString();
    EXPECT_EQ(r.status.error().line, 3);
    EXPECT_EQ(r.pd.ChanCount, 1) << "the table keeps what was read before the line";
    EXPECT_EQ(r.pd.IniChan[1].Name, QStringLiteral("Eins"));
    EXPECT_EQ(r.pd.ProjName, QStringLiteral("Vorne"));
    EXPECT_EQ(r.pd.SiteName, QString()) << "nothing after the line is read";
    ASSERT_EQ(r.list.entries.size(), 1u);
    EXPECT_EQ(r.list.entries[0].itemData, 77) << "the channel list is neither cleared nor refilled";
    EXPECT_EQ(r.list.selectCount, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Errors, ReadIniErrors,
    ::testing::Values(
        ErrorCase{"chan_with_12_fields", "CHAN5|a|b|3|4|5|6|7|8|9|10|11", ConfError::TooFewFields},
        ErrorCase{"virt_with_10_fields", "VIRT5|a|b|c|4|5|6|7|8|9", ConfError::TooFewFields},
        ErrorCase{"kgw_with_2_fields", "KGW1|5", ConfError::TooFewFields},
        ErrorCase{"invalid_date", "ZEITVON=31.02.2024 10:00", ConfError::InvalidDate},
        ErrorCase{"date_without_digits", "ZEITBIS=morgen", ConfError::InvalidDate},
        ErrorCase{"aggmode_beyond_32_bits", "CHAN5|a|b|3|4|5|6|7|8|2147483648|0|11|S", ConfError::OutOfRange},
        ErrorCase{"channel_number_beyond_32_bits", "KGW1e12|1|2", ConfError::OutOfRange},
        ErrorCase{"channel_above_the_cap", "KGW10000|1|2", ConfError::TooManyChannels},
        ErrorCase{"limit_overflows", "KGW1|1e400|2", ConfError::OutOfRange}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ReadIni, LinesThatAreIgnored) {
    // "CHAN-3|x" has far too few fields and still gives no error, so the channel number is judged
    // before the fields are counted. "CHANNEL" has no number behind "CHAN" and is passed over in
    // the same way.
    const IniRun r =
        readIniText(chanLine(0, "Null") + "CHAN-3|x\r\nCHANNEL|x\r\n; Kommentar\r\n[Abschnitt]\r\n" +
                    "\r\n\r\nKGW9999|1|2\r\n");
    ASSERT_TRUE(r.status.ok()) << r.status.error().message.toStdString();
    // Channel 9999 exists through its KGW line but has no name, so the table grows while the list
    // stays empty.
    EXPECT_EQ(r.pd.ChanCount, 9999) << "the highest allowed channel number";
    EXPECT_TRUE(r.list.entries.empty()) << "the list is refilled, with nothing";
    EXPECT_EQ(r.list.selectCount, 0);
}

// The same project in UTF-8 with CR LF, UTF-8 with a byte order mark and
// CR only, and Windows-1252 with LF only (no line end after the last line).
class ReadIniEncodings : public ::testing::TestWithParam<const char*> {};

TEST_P(ReadIniEncodings, LineEndsAndTextEncodingsReadAlike) {
    const IniRun r =
        readIniFile(testing::testDataPath(QString::fromLatin1(GetParam()) + QStringLiteral(".ini")));
    ASSERT_TRUE(r.status.ok()) << r.status.error().message.toStdString();
    // The "ü" is two bytes in UTF-8 and one in Windows-1252, so this name comes out right only if
    // the encoding was recognised. Exact values for two keys also show that the lines were split,
    // with CR alone as well.
    EXPECT_EQ(r.pd.ProjName, QStringLiteral("Südpark"));
    EXPECT_EQ(r.pd.SiteName, QStringLiteral("Tor"));
}

INSTANTIATE_TEST_SUITE_P(Files, ReadIniEncodings,
                         ::testing::Values("utf8_crlf", "utf8_bom_cr_only", "cp1252_lf_only"),
                         [](const auto& info) { return std::string(info.param); });

TEST(ReadIni, MissingFileChangesNothing) {
    ProgramData pd;
    // Three slots for two channels, the size that goes with ChanCount 2, so the start is a
    // consistent table.
    pd.IniChan.resize(3);
    pd.IniChan[2].Name = QStringLiteral("bleibt");
    pd.ChanCount = 2;
    ChannelListRecorder list;
    list.addEntry(QStringLiteral("bleibt"), 2);
    Scratch dir;
    const Status s =
        ReadIni(pd, ConfSinks{&list, nullptr, nullptr}, dir.path(QStringLiteral("fehlt/ZEK.ini")));
    ASSERT_FALSE(s.ok());
    EXPECT_EQ(s.error().code, static_cast<int>(ConfError::Unreadable));
    EXPECT_EQ(pd.ChanCount, 2) << "the table still matches the channel list";
    EXPECT_EQ(pd.IniChan[2].Name, QStringLiteral("bleibt"));
    EXPECT_EQ(list.entries.size(), 1u);
}

TEST(ReadIni, FindsTheFileIgnoringCaseAndBackslashes) {
    Scratch dir;
    // Folder, file name and extension differ in case from the path asked for below, which also
    // mixes both separators. On a case-sensitive file system the file is found just by comparing
    // names.
    dir.write(QStringLiteral("Projekt/zek.INI"), "PROJEKTNAME=Gefunden\r\n");
    ProgramData pd;
    const QString windowsForm = dir.path() + QStringLiteral("\\PROJEKT\\ZEK.ini");
    ASSERT_TRUE(ReadIni(pd, {}, windowsForm).ok());
    EXPECT_EQ(pd.ProjName, QStringLiteral("Gefunden"));
}

struct DateCase {
    const char* name;
    const char* locale;
    const char* text;
    bool ok;
    // The expected date and time; not looked at when ok is false.
    int year, month, day, hour, minute, second;
};
void PrintTo(const DateCase& row, std::ostream* os) {
    *os << row.name;
}

class IniDates : public ::testing::TestWithParam<DateCase> {};

TEST_P(IniDates, ParsesFourDigitAndLocaleForms) {
    const DateCase& c = GetParam();
    // A default-constructed QLocale is the current default locale, kept here to be put back.
    const QLocale saved;
    QLocale::setDefault(QLocale(QString::fromLatin1(c.locale)));
    DayNumber t = -1;
    const bool ok = parseIniDateTime(QString::fromUtf8(c.text), t);
    // Restored before the first check: ASSERT_EQ leaves the function on failure, and the following
    // tests would then run under this case's locale.
    QLocale::setDefault(saved);
    ASSERT_EQ(ok, c.ok);
    if (!c.ok) return;
    // The day number plus the time as a fraction of a day: 22:30:15 is 81015 seconds, divided by
    // 86400.
    const double expected = static_cast<double>(dayNumberOf(c.year, c.month, c.day)) +
                            (c.hour * 3600 + c.minute * 60 + c.second) / 86400.0;
    EXPECT_NEAR(t, expected, 1e-9);
}

// Two-digit years are placed in a window: 24 becomes 2024, 30 becomes 1930. On the twelve-hour
// clock 10:30:15 PM is 22:30:15 and 12:05 am is 0:05, while 13:05 PM is refused. Days, months and
// hours that do not exist are refused too, not carried over into the next month or day.
INSTANTIATE_TEST_SUITE_P(
    Dates, IniDates,
    ::testing::Values(
        DateCase{"german_form", "de_DE", "01.03.2024 00:00", true, 2024, 3, 1, 0, 0, 0},
        DateCase{"german_form_in_english_locale", "en_US", "15.03.2024 10:30", true, 2024, 3, 15, 10, 30, 0},
        DateCase{"single_digits", "de_DE", "1.3.2024 7:05", true, 2024, 3, 1, 7, 5, 0},
        // The fixed day.month.year form, not the locale's, reads these.
        DateCase{"single_digits_in_english_locale", "en_US", "1.3.2024 7:05", true, 2024, 3, 1, 7, 5, 0},
        DateCase{"single_digits_in_c_locale", "C", "1.3.2024 7:05", true, 2024, 3, 1, 7, 5, 0},
        DateCase{"with_seconds", "de_DE", "15.03.2024 10:30:30", true, 2024, 3, 15, 10, 30, 30},
        DateCase{"date_only_is_midnight", "de_DE", "15.03.2024", true, 2024, 3, 15, 0, 0, 0},
        DateCase{"iso_blank", "de_DE", "2024-03-15 10:30", true, 2024, 3, 15, 10, 30, 0},
        DateCase{"iso_t", "de_DE", "2024-03-15T10:30", true, 2024, 3, 15, 10, 30, 0},
        DateCase{"us_locale_short_form", "en_US", "3/15/2024 10:30", true, 2024, 3, 15, 10, 30, 0},
        DateCase{"two_digit_year_in_window", "de_DE", "15.03.24 10:30", true, 2024, 3, 15, 10, 30, 0},
        DateCase{"two_digit_year_1930", "de_DE", "15.03.30 10:30", true, 1930, 3, 15, 10, 30, 0},
        DateCase{"us_twelve_hour_pm", "en_US", "3/15/2024 10:30:15 PM", true, 2024, 3, 15, 22, 30, 15},
        DateCase{"us_twelve_midnight", "en_US", "3/15/2024 12:05 am", true, 2024, 3, 15, 0, 5, 0},
        DateCase{"twelve_hour_clock_has_no_13", "en_US", "3/15/2024 13:05 PM", false, 0, 0, 0, 0, 0, 0},
        DateCase{"two_digit_year_single_digits", "de_DE", "1.3.24 7:05", true, 2024, 3, 1, 7, 5, 0},
        DateCase{"leap_day", "de_DE", "29.02.2024 23:59", true, 2024, 2, 29, 23, 59, 0},
        DateCase{"no_leap_day", "de_DE", "29.02.2023 00:00", false, 0, 0, 0, 0, 0, 0},
        DateCase{"hour_25", "de_DE", "01.03.2024 25:00", false, 0, 0, 0, 0, 0, 0},
        DateCase{"month_13", "de_DE", "01.13.2024 10:00", false, 0, 0, 0, 0, 0, 0},
        DateCase{"empty", "de_DE", "", false, 0, 0, 0, 0, 0, 0},
        DateCase{"words", "de_DE", "gestern", false, 0, 0, 0, 0, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ConfTexts, CleanNameAndUnquote) {
    // The lengths are passed because fromUtf16 would otherwise stop at the first zero. Zeros at
    // the ends disappear; one between letters becomes a blank.
    EXPECT_EQ(CleanName(QString::fromUtf16(u"  Wind\0\0\0", 9)), QStringLiteral("Wind"));
    EXPECT_EQ(CleanName(QString::fromUtf16(u"\0A\0B\0", 5)), QStringLiteral("A B"));
    EXPECT_EQ(CleanName(QStringLiteral("\tTab ")), QStringLiteral("\tTab")) << "only blanks are trimmed";
    EXPECT_EQ(Unquote(QStringLiteral("  \"a\"b\"  ")), QStringLiteral("ab"));
    EXPECT_EQ(Unquote(QStringLiteral("\" x \"")), QStringLiteral(" x "));
}

}  // namespace
}  // namespace lumivex

namespace lumivex {
namespace {

// Seeded garbage: lines of random keys, bars, digits and bytes. Whatever
// ReadIni makes of them, the table stays consistent and bounded.
TEST(ReadIniRobustness, GarbageKeepsTheTableConsistent) {
    // A fixed seed gives the same texts in every run, so the round number in a failure message is
    // enough to repeat it.
    uint64_t state = 12345;
    auto next = [&state] {
        // The multiplication is meant to wrap at 64 bits, which is defined for unsigned integers.
        // The result takes the upper 31 bits, as the low bits of such a generator repeat after
        // short cycles.
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<uint32_t>(state >> 33);
    };
    // The bar is listed three times so that lines more often have enough fields to get past the
    // field count. The numbers lie on both sides of the channel cap, and the two single high bytes
    // are not valid UTF-8 on their own.
    const char* pieces[] = {"CHAN", "VIRT", "KGW", "RICHTUNGREIN=", "ZEITVON=", "WINDFAKTOR=", "|",
                            "|",    "|",    "9",   "99999",         "1e9",      "-",           ".",
                            ",",    "\"",   "=",   "\r\n",          "\n",       "\xFC",        "\xC3",
                            " "};
    for (int round = 0; round < 200; ++round) {
        QByteArray text;
        const int len = static_cast<int>(next() % 400);
        for (int i = 0; i < len; ++i) text += pieces[next() % (sizeof(pieces) / sizeof(pieces[0]))];
        const IniRun r = readIniText(text);
        ASSERT_GE(r.pd.ChanCount, 0) << round;
        ASSERT_LE(r.pd.ChanCount, kMaxIniChannels) << round;
        // Checked whether or not the read failed: an error part way through must also leave size
        // and ChanCount matching. Slot 0 counts, so a text without a channel gives a size of 1.
        ASSERT_EQ(r.pd.IniChan.size(), static_cast<size_t>(r.pd.ChanCount) + 1) << round;
        // After an error the list still holds the earlier entry with 77, which may lie above
        // ChanCount, so the entries are checked after a complete read only.
        if (r.status.ok()) {
            for (const auto& e : r.list.entries) {
                ASSERT_GE(e.itemData, 1) << round;
                ASSERT_LE(e.itemData, r.pd.ChanCount) << round;
            }
        }
    }
}

}  // namespace
}  // namespace lumivex
