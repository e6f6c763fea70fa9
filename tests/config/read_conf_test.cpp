/*
 * Tests readConf, which picks the kind of configuration from the file name: ZEK.ini for a project,
 * WELKAN.CFG for a station. Path cases check the kind, folder and data root taken from the name;
 * station cases build a binary record byte by byte and follow it into the program data, channel
 * list and view columns. Recorders take the place of the user interface, so the tests can also see
 * that a call did not happen.
 */
#include <gtest/gtest.h>

#include "config/read_cfg.h"
#include "config_test_support.h"
#include "util/cp1252.h"

namespace lumivex {
namespace {

using testing::chanLine;
using testing::Scratch;

class SelectionRecorder : public ProjectSelectionHost {
public:
    // Folders in call order; empty means that no selection was shown.
    std::vector<QString> shown;
    void showProjectSelection(const QString& BaseFolder) override { shown.push_back(BaseFolder); }
};

struct Sinks {
    ChannelListRecorder list;
    ListViewColumnsRecorder view;
    SelectionRecorder selection;
    // The result points at this object's members, so the Sinks must outlive the readConf call that
    // uses it.
    ConfSinks get() { return ConfSinks{&list, &view, &selection}; }
};

struct PathCase {
    const char* name;
    QString path;
    int confType;  // expected ConfType (9: unchanged)
    QString confFolder;
    std::vector<QString> selection;  // data roots handed to the project selection
};
// Found by GoogleTest through the argument type; a failing case is then reported by its name.
void PrintTo(const PathCase& row, std::ostream* os) {
    *os << row.name;
}

class ReadConfPaths : public ::testing::TestWithParam<PathCase> {};

TEST_P(ReadConfPaths, KindFolderAndDataRootFollowTheName) {
    const PathCase& c = GetParam();
    ProgramData pd;
    // 9 and "unverändert" are start values that no recognised name produces, so the row with
    // neither name can show that nothing was written.
    pd.ConfType = 9;
    pd.ConfFolder = QStringLiteral("unverändert");
    Sinks sinks;
    // The project rows name files this test does not create, so their status is left unchecked:
    // kind, folder and data root must follow from the name alone.
    const Status s = readConf(pd, sinks.get(), c.path);
    EXPECT_EQ(pd.ConfType, c.confType);
    EXPECT_EQ(pd.ConfFolder, c.confFolder);
    EXPECT_EQ(sinks.selection.shown, c.selection);
    if (c.confType == 9) {
        ASSERT_FALSE(s.ok());
        EXPECT_EQ(s.error().code, static_cast<int>(ConfError::NotRecognised));
    }
}

// The data root is the path with "ZEK.ini" replaced by "Data\", case-sensitively: "zek.ini" is
// recognised but not replaced, so the whole path is handed over. A bare "ZEK.ini" would give
// "Data\", five characters, and no selection is expected; "C:Data\" is shown.
INSTANTIATE_TEST_SUITE_P(
    Paths, ReadConfPaths,
    ::testing::Values(PathCase{"project_ini", "C:\\Mess\\ZEK.ini", 1, "C:\\Mess\\", {"C:\\Mess\\Data\\"}},
                      PathCase{"lower_case_name_keeps_its_data_root",
                               "C:\\Proj\\zek.ini",
                               1,
                               "C:\\Proj\\",
                               {"C:\\Proj\\zek.ini"}},
                      PathCase{"name_at_the_start_gives_short_root", "ZEK.ini", 1, "", {}},
                      PathCase{"six_character_root_is_shown", "C:ZEK.ini", 1, "C:", {"C:Data\\"}},
                      PathCase{"neither_name", "C:\\Mess\\daten.txt", 9, "unverändert", {}}),
    [](const auto& info) { return std::string(info.param.name); });

// A station record with the given active channel positions and names.
QByteArray stationRecord(const std::vector<std::pair<int, QByteArray>>& channels,
                         const QByteArray& stationName, uint8_t wide) {
    // Bytes not set below stay zero, which marks a channel as inactive. Channel blocks are 99
    // bytes long and start at 2075, with the active flag first, the name at +67 and the unit at
    // +84. Channel 4 starts at 2075 + 396 = 2471, its name at 2538.
    QByteArray rec(kStationConfSize, '\0');
    // Replacing as many bytes as are inserted keeps the record at its fixed size; a different
    // count would shift the fields behind it.
    rec.replace(128 + 10, stationName.size(), stationName);
    rec[128 + 297] = static_cast<char>(wide);
    for (const auto& [index, name] : channels) {
        const int base = 2075 + index * 99;
        rec[base] = 1;
        rec.replace(base + 67, name.size(), name);
        rec.replace(base + 84, 3, "m/s");
    }
    return rec;
}

TEST(ReadConfStation, ActiveChannelsFillListChanNoAndColumns) {
    Scratch dir;
    // Names take 17 bytes, the gap between +67 and +84: here 4 letters and 13 zeros, for channel 4
    // six characters and 11 zeros.
    const QByteArray name0 = QByteArray("Wind") + QByteArray(13, '\0');
    const QByteArray name4 = QByteArray("L\xE4rm  ") + QByteArray(11, '\0');
    const QByteArray name7 = "Staub PM10 gesamt";  // all 17 characters used
    const QByteArray file = stationRecord({{0, name0}, {4, name4}, {7, name7}},
                                          QByteArray("  Station M\xFChle") + QByteArray(3, '\0'), 1) +
                            QByteArray(500, 'x');  // bytes after the record are not read
    const QString path = dir.write(QStringLiteral("WELKAN.CFG"), file);

    ProgramData pd;
    pd.IniChan.resize(4);
    pd.ChanCount = 3;
    pd.DataFolder = QStringLiteral("Projekt\\");
    pd.HeadText2 = QStringLiteral("alt");
    Sinks sinks;
    sinks.view.addColumn(QStringLiteral("Zeit"), QString(), 100);
    ASSERT_TRUE(readConf(pd, sinks.get(), path).ok());

    EXPECT_EQ(pd.ConfType, 2);
    EXPECT_EQ(pd.ConfFolder, dir.path() + QLatin1Char('/'));
    EXPECT_EQ(pd.ChanCount, 3);
    // ChanNo is filled from index 1 and holds the record position plus one, so positions 0, 4 and
    // 7 give 1, 5 and 8. The list's itemData below keeps the zero-based position.
    EXPECT_EQ((std::vector<int>{pd.ChanNo[1], pd.ChanNo[2], pd.ChanNo[3]}), (std::vector<int>{1, 5, 8}));
    ASSERT_EQ(sinks.list.entries.size(), 3u);
    EXPECT_EQ(sinks.list.entries[0].itemData, 0);
    EXPECT_EQ(sinks.list.entries[1].itemData, 4);
    EXPECT_EQ(sinks.list.entries[2].itemData, 7);
    EXPECT_EQ(sinks.list.entries[0].text, decodeCp1252(std::string_view(name0.constData(), 17)))
        << "list entries keep the 17 stored characters";
    EXPECT_EQ(sinks.list.entries[0].text.size(), 17);
    EXPECT_EQ(sinks.list.selected, 0);
    EXPECT_EQ(sinks.list.selectCount, 1);

    // The time column plus one for each of the three active channels; the "Zeit" column added
    // above must have been cleared. Unlike the list entries, the titles are cleaned of zeros and
    // outer blanks.
    ASSERT_EQ(sinks.view.columns.size(), 4u);
    EXPECT_EQ(sinks.view.clearCount, 1);
    EXPECT_EQ(sinks.view.columns[0].text, QStringLiteral("Uhrzeit"));
    EXPECT_EQ(sinks.view.columns[0].key, QStringLiteral("st"));
    EXPECT_EQ(sinks.view.columns[0].width, 140);
    EXPECT_EQ(sinks.view.columns[1].text, QStringLiteral("Wind"));
    EXPECT_EQ(sinks.view.columns[2].text, QStringLiteral("Lärm"));
    EXPECT_EQ(sinks.view.columns[3].text, QStringLiteral("Staub PM10 gesamt"));
    EXPECT_EQ(sinks.view.columns[1].key, QStringLiteral("s0"));
    EXPECT_EQ(sinks.view.columns[2].key, QStringLiteral("s4"));
    EXPECT_EQ(sinks.view.columns[3].key, QStringLiteral("s7"));

    EXPECT_EQ(pd.HeadText, QStringLiteral("Station Mühle"));
    EXPECT_EQ(pd.HeadText2, QString());
    EXPECT_EQ(pd.StationConf.WideValues, 1);
    EXPECT_EQ(pd.StationConf.valueWidth(), 12);
    // Exactly one record is kept; the 500 bytes appended to the file must not show up.
    EXPECT_EQ(pd.StationConf.Raw, file.left(kStationConfSize));
    EXPECT_EQ(pd.IniChan.size(), 4u) << "project data stays";
    EXPECT_EQ(pd.DataFolder, QStringLiteral("Projekt\\"));
    EXPECT_TRUE(sinks.selection.shown.empty());
}

// A station name that fills its 33 bytes from the first to the last: a
// byte missing at either end shows in every station headline.
TEST(ReadConfStation, NameFillingAllItsBytesIsReadWhole) {
    // The name fills bytes 138 to 170 of the record. The escape \xFC ends before the "h", as that
    // is no hexadecimal digit.
    const QByteArray name("Teststation Nordhafen Oberm\xFChle 1");
    ASSERT_EQ(name.size(), 33);
    Scratch dir;
    const QString path = dir.write(QStringLiteral("WELKAN.CFG"), stationRecord({{0, "Wind"}}, name, 0));
    ProgramData pd;
    Sinks sinks;
    ASSERT_TRUE(readConf(pd, sinks.get(), path).ok());
    EXPECT_EQ(pd.StationConf.StationName, QStringLiteral("Teststation Nordhafen Obermühle 1"));
    EXPECT_EQ(pd.HeadText, QStringLiteral("Teststation Nordhafen Obermühle 1"));
}

TEST(ReadConfStation, ShortFileReadsTheMissingPartAsZero) {
    struct Case {
        const char* name;
        int length;
        int expectedChannels;
        QString lastName;
    };
    // Channels 0, 1 and 2 are active in the full record; channel 2's name
    // starts at 2075 + 198 + 67 = 2340.
    const Case cases[] = {
        {"empty_file", 0, 0, {}},
        {"only_the_first_channel", 2075 + 99, 1, QStringLiteral("Kanal A")},
        {"cut_inside_a_name", 2340 + 3, 3, QStringLiteral("Kan")},
    };
    // Cutting at 2075 + 99 = 2174 ends right behind channel 0. Cutting at 2343 keeps channel 2's
    // active flag at 2273 and three bytes of its name, so it still counts as a channel, named
    // "Kan".
    const QByteArray full = stationRecord({{0, "Kanal A"}, {1, "Kanal B"}, {2, "Kanal C"}}, "Kurz", 0);
    for (const Case& c : cases) {
        Scratch dir;
        // The lower-case file name must be recognised as a station file too.
        const QString path = dir.write(QStringLiteral("welkan.cfg"), full.left(c.length));
        ProgramData pd;
        Sinks sinks;
        ASSERT_TRUE(readConf(pd, sinks.get(), path).ok()) << c.name;
        EXPECT_EQ(pd.ChanCount, c.expectedChannels) << c.name;
        EXPECT_EQ(pd.StationConf.Raw.size(), kStationConfSize) << c.name;
        EXPECT_EQ(pd.StationConf.Raw.mid(c.length), QByteArray(kStationConfSize - c.length, '\0')) << c.name;
        // With no channel there is no entry to select, so no selection may be made.
        EXPECT_EQ(sinks.list.selectCount, c.expectedChannels > 0 ? 1 : 0) << c.name;
        if (c.expectedChannels > 0)
            EXPECT_EQ(sinks.view.columns.back().text, c.lastName) << c.name;
        else
            EXPECT_EQ(sinks.view.columns.size(), 1u) << c.name;
    }
}

// The file has to be read before anything is changed: kind, folder, channel list and columns must
// still be those of the configuration loaded earlier.
TEST(ReadConfStation, UnreadableFileChangesNothing) {
    Scratch dir;
    ProgramData pd;
    pd.ConfType = 1;
    pd.ConfFolder = QStringLiteral("C:\\Projekt\\");
    Sinks sinks;
    sinks.list.addEntry(QStringLiteral("bleibt"), 3);
    const Status s = readConf(pd, sinks.get(), dir.path(QStringLiteral("fehlt/WELKAN.CFG")));
    ASSERT_FALSE(s.ok());
    EXPECT_EQ(s.error().code, static_cast<int>(ConfError::Unreadable));
    EXPECT_EQ(pd.ConfType, 1);
    EXPECT_EQ(pd.ConfFolder, QStringLiteral("C:\\Projekt\\"));
    EXPECT_EQ(sinks.list.entries.size(), 1u);
    EXPECT_EQ(sinks.view.clearCount, 0);
}

TEST(ReadConfProject, ReadsTheIniThenShowsTheSelectionEvenAfterAnError) {
    Scratch dir;
    // The channel line is good and the date is not, so reading stops at the second line with
    // channel 1 already in the table.
    const QString path = dir.write(QStringLiteral("ZEK.ini"), chanLine(1, "Temp") + "ZEITVON=kein Datum\r\n");
    ProgramData pd;
    Sinks sinks;
    sinks.view.addColumn(QStringLiteral("Zeit"), QString(), 100);
    const Status s = readConf(pd, sinks.get(), path);
    ASSERT_FALSE(s.ok());
    EXPECT_EQ(s.error().code, static_cast<int>(ConfError::InvalidDate));
    EXPECT_EQ(pd.ConfType, 1);
    EXPECT_EQ(pd.ChanCount, 1);
    // Just the file name is replaced, so the slash of the scratch path stays beside the backslash
    // of "Data\".
    EXPECT_EQ(sinks.selection.shown, (std::vector<QString>{dir.path() + QStringLiteral("/Data\\")}));
    // The ini stopped at the bad date, so the view was not touched; one read to its end sets the
    // two project columns.
    EXPECT_EQ(sinks.view.columns.size(), 1u) << "a project ini leaves the list view's columns";
}

}  // namespace
}  // namespace lumivex
