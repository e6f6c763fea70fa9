/*
 * Checks which database and settings files are picked, judged by what lies on disk. The
 * parameterized tests build a small tree in a fresh QTemporaryDir, hand its paths to the function
 * under test and compare the answer with the one in the row. A table needs its row struct, a
 * PrintTo, an empty fixture class and the test body, and the row's name becomes the test's name.
 * The dummy databases hold just "x", so those cases turn on a file being there, not on its
 * content.
 */
#include "config/user_files.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace lumivex {
namespace {

// Creates the parent folders first, since QFile::open does not. Without QIODevice::Text the bytes
// go out unchanged, which the \r\n row relies on. The file is closed and flushed when f leaves
// scope, so a reader called afterwards sees the whole text.
bool writeText(const QString& path, const QByteArray& text) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(text) == text.size();
}

// The line database=PATH of the system-wide settings: comments, blanks and
// other keys are passed over; the last line wins.
struct ConfCase {
    const char* name;
    const char* text;  // nullptr: no file
    // The expected path; "" stands for no database, and a null QString compares equal to it.
    const char* database;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ConfCase; otherwise a failure prints the raw bytes of the row.
void PrintTo(const ConfCase& row, std::ostream* os) {
    *os << row.name;
}
class SystemDatabase : public ::testing::TestWithParam<ConfCase> {};

TEST_P(SystemDatabase, FromTheDatabaseLine) {
    const ConfCase& r = GetParam();
    QTemporaryDir dir;
    const QString conf = dir.filePath(QStringLiteral("lumivex.conf"));
    if (r.text) ASSERT_TRUE(writeText(conf, r.text));
    EXPECT_EQ(systemDatabase(conf), QString::fromUtf8(r.database));
}

// Row names may hold just letters, digits and underscores and must differ within the table, as
// GoogleTest builds test names from them. In blanks_and_crlf the blanks around key and value and
// the \r go, while the one inside "/srv/a b" stays.
INSTANTIATE_TEST_SUITE_P(
    Lines, SystemDatabase,
    ::testing::Values(ConfCase{"no_file", nullptr, ""},
                      ConfCase{"as_shipped_commented_out", "# settings\n#database=/srv/messnetz/ZEK.ini\n",
                               ""},
                      ConfCase{"database_line", "database=/srv/messnetz/ZEK.ini\n", "/srv/messnetz/ZEK.ini"},
                      ConfCase{"blanks_and_crlf", "  database = /srv/a b/ZEK.ini \r\n", "/srv/a b/ZEK.ini"},
                      ConfCase{"other_keys_and_last_line_wins",
                               "; old\nfoo=bar\ndatabase=/a/ZEK.ini\ndatabase=/b/ZEK.ini\n", "/b/ZEK.ini"}),
    [](const auto& info) { return std::string(info.param.name); });

// The database at start: beside the program, else the user's last, else the
// system-wide one, else beside the program all the same.
struct StartCase {
    const char* name;
    // Which of the three candidate files are created before the call.
    bool beside, last, system;
    const char* opened;  // "beside", "last" or "system"
};
void PrintTo(const StartCase& row, std::ostream* os) {
    *os << row.name;
}
class StartDatabase : public ::testing::TestWithParam<StartCase> {};

TEST_P(StartDatabase, InOrder) {
    const StartCase& r = GetParam();
    QTemporaryDir dir;
    const QString app = dir.filePath(QStringLiteral("opt"));
    // The program folder exists in each row, so a false beside means a folder without ZEK.ini.
    QDir().mkpath(app);
    const QString beside = app + QStringLiteral("/ZEK.ini");
    const QString last = dir.filePath(QStringLiteral("home/Demo/ZEK.ini"));
    const QString system = dir.filePath(QStringLiteral("srv/messnetz/ZEK.ini"));
    if (r.beside) ASSERT_TRUE(writeText(beside, "x"));
    if (r.last) ASSERT_TRUE(writeText(last, "x"));
    if (r.system) ASSERT_TRUE(writeText(system, "x"));
    const QString want = QString::fromUtf8(r.opened) == QLatin1String("last")     ? last
                         : QString::fromUtf8(r.opened) == QLatin1String("system") ? system
                                                                                  : beside;
    // cleanPath on both sides keeps a doubled slash or a "." segment from failing the comparison.
    EXPECT_EQ(QDir::cleanPath(startDatabase(app, last, system)), QDir::cleanPath(want));
}

INSTANTIATE_TEST_SUITE_P(Order, StartDatabase,
                         ::testing::Values(StartCase{"beside_the_program_wins", true, true, true, "beside"},
                                           StartCase{"last_opened_before_system", false, true, true, "last"},
                                           StartCase{"system_wide", false, false, true, "system"},
                                           StartCase{"none_beside_the_program", false, false, false,
                                                     "beside"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The last-used path is given but its file was not created, so the choice must rest on the file
// and not on a non-empty path.
TEST(StartDatabase, ForgottenDatabasesAreSkipped) {
    QTemporaryDir dir;
    const QString system = dir.filePath(QStringLiteral("srv/ZEK.ini"));
    ASSERT_TRUE(writeText(system, "x"));
    EXPECT_EQ(startDatabase(dir.filePath(QStringLiteral("opt")), dir.filePath(QStringLiteral("weg/ZEK.ini")),
                            system),
              system);
}

// A project folder chosen by itself: a relative DATAFOLDER is read from its
// database when it lies in <database>/Data/<project> beside a ZEK.ini.
struct AdoptCase {
    const char* name;
    const char* dataFolderName;  // "Data" or another name
    bool databaseIni;
    const char* dataFolder;  // DATAFOLDER as the ini gave it
    bool adopted;
};
void PrintTo(const AdoptCase& row, std::ostream* os) {
    *os << row.name;
}
class AdoptProjectDatabase : public ::testing::TestWithParam<AdoptCase> {};

TEST_P(AdoptProjectDatabase, OnlyForARelativeFolderInADatabase) {
    const AdoptCase& r = GetParam();
    QTemporaryDir dir;
    const QString db = dir.filePath(QStringLiteral("Messnetz"));
    const QString project =
        db + QLatin1Char('/') + QString::fromUtf8(r.dataFolderName) + QStringLiteral("/Nord");
    QDir().mkpath(project);
    if (r.databaseIni) ASSERT_TRUE(writeText(db + QStringLiteral("/ZEK.ini"), "x"));
    ProgramData pd;
    // A start value that differs from the database folder, so that a refusal shows as ConfFolder
    // left untouched.
    pd.ConfFolder = QStringLiteral("/opt/lumivex/");
    pd.DataFolder = QString::fromUtf8(r.dataFolder);
    // The project path ends in a backslash, so the function must cope with both separators; on
    // adoption ConfFolder ends in a slash.
    EXPECT_EQ(adoptProjectDatabase(pd, project + QStringLiteral("\\")), r.adopted);
    EXPECT_EQ(pd.ConfFolder, r.adopted ? db + QLatin1Char('/') : QStringLiteral("/opt/lumivex/"));
}

// The refused rows each change one condition of the first row. "D:\\Messwerte\\" must count as
// absolute on Unix too, where QDir would take it for a relative path.
INSTANTIATE_TEST_SUITE_P(
    Folders, AdoptProjectDatabase,
    ::testing::Values(AdoptCase{"relative_in_a_database", "Data", true, "Data\\Nord\\Messwerte", true},
                      AdoptCase{"data_folder_in_other_case", "DATA", true, "Data\\Nord\\Messwerte", true},
                      AdoptCase{"absolute_data_folder", "Data", true, "/srv/Messwerte\\", false},
                      AdoptCase{"drive_letter_data_folder", "Data", true, "D:\\Messwerte\\", false},
                      AdoptCase{"no_database_ini", "Data", false, "Data\\Nord\\Messwerte", false},
                      AdoptCase{"not_under_a_Data_folder", "Projekte", true, "Data\\Nord\\Messwerte", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FactorsFile, InTheWorkingFolderOrBesideTheDatabase) {
    QTemporaryDir work, db;
    EXPECT_FALSE(factorsFilePresent(work.path(), db.path() + QLatin1Char('/')));
    ASSERT_TRUE(writeText(db.filePath(QStringLiteral("faktoren.cfg")), ""));
    EXPECT_TRUE(factorsFilePresent(work.path(), db.path() + QLatin1Char('/')));
    // The one copy lies in db at this point, so an empty database folder must yield false; the
    // next step then adds the copy in the working folder.
    EXPECT_FALSE(factorsFilePresent(work.path(), QString()));
    ASSERT_TRUE(writeText(work.filePath(QStringLiteral("faktoren.cfg")), ""));
    EXPECT_TRUE(factorsFilePresent(work.path(), QString()));
}

}  // namespace
}  // namespace lumivex
