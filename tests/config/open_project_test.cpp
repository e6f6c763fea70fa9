/*
 * Tests finding and opening project folders against small trees written to a scratch folder.
 * writeRoot lays out folders with and without a project name; the scan tests check which are
 * listed and what the scan leaves in the program data, the OpenF tests which data folder and
 * headlines result. Start values such as "vorher" show whether a field was written or left alone.
 */
#include <gtest/gtest.h>

#include "config/open_project.h"
#include "config_test_support.h"
#include "util/day_number.h"

namespace lumivex {
namespace {

using testing::chanLine;
using testing::Scratch;

// Root with A (Alpha), B (no ini), C (no PROJEKTNAME), D (Delta) and, when
// asked, E (no PROJEKTNAME) after them.
void writeRoot(const Scratch& dir, bool withE) {
    dir.write(QStringLiteral("Data/A/ZEK.ini"),
              "PROJEKTNAME=Alpha\r\nWINDFAKTOR=2\r\n" + chanLine(1, "Temp"));
    // B exists as a folder but gets no ini, which OpenF needs for its "no_ini" case as well.
    QDir().mkpath(dir.path(QStringLiteral("Data/B")));
    dir.write(QStringLiteral("Data/C/ZEK.ini"), "STANDORT=Nirgends\r\n");
    dir.write(QStringLiteral("Data/D/ZEK.ini"),
              "PROJEKTNAME=Delta\r\nSTANDORT=Hafen\r\nGERAETNUMMER=17\r\nZEITVON=01.03.2024 00:00\r\n"
              "ZEITBIS=02.03.2024 12:00\r\nSTAUBFAKTOR=3\r\n" +
                  chanLine(2, "Staub"));
    if (withE) dir.write(QStringLiteral("Data/E/ZEK.ini"), "STANDORT=Leer\r\n");
}

TEST(ScanProjects, ListsFoldersWhoseIniNamesAProject) {
    // E sorts last and has no project name, so the two rounds differ in whether the last folder
    // scanned is a listed project.
    for (bool withE : {false, true}) {
        Scratch dir;
        writeRoot(dir, withE);
        ProgramData pd;
        pd.ProjName = QStringLiteral("vorher");
        ChannelListRecorder list;
        // The root is given with backslashes. The expected folders are this text plus the folder
        // name, so the caller's spelling must come back unchanged.
        const QString base = dir.path() + QStringLiteral("\\Data\\");
        const auto projects = scanProjects(pd, ConfSinks{&list, nullptr, nullptr}, base);
        ASSERT_EQ(projects.size(), 2u) << withE;
        EXPECT_EQ(projects[0].name, QStringLiteral("Alpha"));
        EXPECT_EQ(projects[0].folder, base + QStringLiteral("A"));
        EXPECT_EQ(projects[1].name, QStringLiteral("Delta"));
        EXPECT_EQ(projects[1].folder, base + QStringLiteral("D"));
        // A sets the wind factor to 2 and D the dust factor to 3, yet both must be 0 after the
        // scan: factors of scanned projects must not stay behind.
        EXPECT_EQ(pd.WindFactor, 0.0);
        EXPECT_EQ(pd.DustFactor, 0.0);
        EXPECT_EQ(pd.ProjName, withE ? QStringLiteral("vorher") : QStringLiteral("Delta"))
            << "the last candidate's name stays, the no-name marker never does";
        EXPECT_EQ(pd.SiteName, withE ? QStringLiteral("Leer") : QStringLiteral("Hafen"))
            << "last candidate's values";
    }
}

TEST(ScanProjects, MissingRootFindsNothingAndKeepsTheFactors) {
    Scratch dir;
    ProgramData pd;
    pd.WindFactor = 1.5;
    EXPECT_TRUE(scanProjects(pd, {}, dir.path(QStringLiteral("fehlt"))).empty());
    EXPECT_TRUE(scanProjects(pd, {}, QString()).empty());
    EXPECT_EQ(pd.WindFactor, 1.5);
}

TEST(OpenF, OpensTheFolderAndSetsTheHeadlines) {
    Scratch dir;
    writeRoot(dir, false);
    dir.write(QStringLiteral("Data/F/ZEK.ini"), "PROJEKTNAME=Foxtrot\r\nDATAFOLDER=Messwerte\r\n");
    struct Case {
        const char* name;
        QString folder;
        QString dataFolder;
        QString headText, headText2;
    };
    const QString base = dir.path() + QStringLiteral("/Data/");
    // A data folder from the ini wins over the project folder, and either gets a closing backslash
    // if it has none. The second headline joins site and device number with " - ", which stays
    // even when both are empty.
    const Case cases[] = {
        {"without_data_folder_the_project_folder", base + "D", base + "D\\", "Delta", "Hafen - 17"},
        {"trailing_backslash_kept", base + "D\\", base + "D\\", "Delta", "Hafen - 17"},
        {"ini_data_folder_wins", base + "F", "Messwerte\\", "Foxtrot", " - "},
        {"no_ini_keeps_the_name", base + "B", base + "B\\", "vorher", " - "},
    };
    for (const Case& c : cases) {
        ProgramData pd;
        pd.ProjName = QStringLiteral("vorher");
        ChannelListRecorder list;
        OpenF(pd, ConfSinks{&list, nullptr, nullptr}, c.folder);
        EXPECT_EQ(pd.DataFolder, c.dataFolder) << c.name;
        EXPECT_EQ(pd.HeadText, c.headText) << c.name;
        EXPECT_EQ(pd.HeadText2, c.headText2) << c.name;
    }
    // Opens D once more with fresh data to check the fields that the table above leaves out.
    ProgramData pd;
    ChannelListRecorder list;
    ASSERT_TRUE(OpenF(pd, ConfSinks{&list, nullptr, nullptr}, base + "D").ok());
    EXPECT_EQ(pd.TimeFrom, dayNumberOf(2024, 3, 1, 0));
    // The last argument counts minutes of the day: 720 is 12:00.
    EXPECT_EQ(pd.TimeTo, dayNumberOf(2024, 3, 2, 720));
    EXPECT_EQ(pd.DustFactor, 3.0);
    ASSERT_EQ(list.entries.size(), 1u);
    // The entry carries the channel number from the CHAN2 line, not its place in the list.
    EXPECT_EQ(list.entries[0].itemData, 2);
}

TEST(OpenF, EmptyFolderChangesNothing) {
    ProgramData pd;
    pd.DataFolder = QStringLiteral("alt\\");
    pd.HeadText = QStringLiteral("Kopf");
    EXPECT_TRUE(OpenF(pd, {}, QString()).ok());
    EXPECT_EQ(pd.DataFolder, QStringLiteral("alt\\"));
    EXPECT_EQ(pd.HeadText, QStringLiteral("Kopf"));
}

}  // namespace
}  // namespace lumivex
