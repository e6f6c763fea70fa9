/*
 * Table-driven checks of three helpers for save dialogs: the folder a dialog opens in, the
 * extension a typed name receives and the name that is suggested. The folder checks need real
 * folders, so their fixture points HOME at a temporary folder and a row states which folders exist
 * below it; the other two tables just compare strings. The lambda closing a suite turns the row's
 * name into the test's name, which is why names are unique within a table and use letters, digits
 * and underscores.
 */
#include "ui/main_window/extras_dialogs.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QTemporaryDir>
#include <string>

#include "util/day_number.h"

namespace lumivex {
namespace {

// The start folder is looked up under a home folder of the test's own.
class SaveDialogStartFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(home.isValid());
        // HOME belongs to the whole process: its value is kept before the overwrite, or later
        // tests would look into a deleted folder.
        oldHome = qgetenv("HOME");
        qputenv("HOME", home.path().toUtf8());
    }
    // HOME is handed back before the members are destroyed, and so before QTemporaryDir removes
    // the folder.
    void TearDown() override { qputenv("HOME", oldHome); }
    QTemporaryDir home;
    QByteArray oldHome;
};

// The folders of a row, below the test's home folder.
enum class Folder { None, Home, Documents, LastExport };

// lastFolder is just the stored path; whether that folder is on disk is up to lastExists, so a row
// can name a folder that is gone.
struct StartFolderCase {
    const char* name;
    bool documentsExists;
    bool lastExists;
    Folder lastFolder;  // the folder of the last export, as stored
    Folder expected;
};
// GoogleTest finds this overload by the row's type and prints the name in place of the struct's
// bytes.
void PrintTo(const StartFolderCase& row, std::ostream* os) {
    *os << row.name;
}

// WithParamInterface adds the row to a fixture that already derives from Test; TestWithParam would
// bring in a second Test base.
class SaveDialogStartFolders : public SaveDialogStartFolderTest,
                               public ::testing::WithParamInterface<StartFolderCase> {
protected:
    QString folder(Folder f) const {
        switch (f) {
            case Folder::None:
                return QString();
            case Folder::Home:
                return home.path();
            case Folder::Documents:
                return home.filePath(QStringLiteral("Documents"));
            case Folder::LastExport:
                return home.filePath(QStringLiteral("Exporte"));
        }
        return QString();
    }
};

TEST_P(SaveDialogStartFolders, OpensOnlyFoldersThatExist) {
    const StartFolderCase& r = GetParam();
    if (r.documentsExists) ASSERT_TRUE(QDir().mkpath(folder(Folder::Documents)));
    if (r.lastExists) ASSERT_TRUE(QDir().mkpath(folder(Folder::LastExport)));
    // Both sides are normalised, so a trailing or doubled slash makes no difference.
    EXPECT_EQ(QDir::cleanPath(SaveDialogStartFolder(folder(r.lastFolder))),
              QDir::cleanPath(folder(r.expected)));
}

// The order is last folder, then Documents, then home. With Exporte stored but not created and
// Documents present, the row expects Documents; with neither present it expects the home folder.
INSTANTIATE_TEST_SUITE_P(
    Folders, SaveDialogStartFolders,
    ::testing::Values(
        StartFolderCase{"no_export_yet_no_documents_folder", false, false, Folder::None, Folder::Home},
        StartFolderCase{"no_export_yet_documents_folder", true, false, Folder::None, Folder::Documents},
        StartFolderCase{"last_exports_folder", true, true, Folder::LastExport, Folder::LastExport},
        StartFolderCase{"last_exports_folder_removed_since", true, false, Folder::LastExport,
                        Folder::Documents},
        StartFolderCase{"last_folder_and_documents_gone", false, false, Folder::LastExport, Folder::Home}),
    [](const auto& info) { return std::string(info.param.name); });

struct ExtensionCase {
    const char* name;
    const char* file;
    const char* chosen;
    const char* filters;
    const char* result;
};
class WithFilterExtensionTest : public ::testing::TestWithParam<ExtensionCase> {};
TEST_P(WithFilterExtensionTest, AddsTheChosenFiltersExtensionWhenThereIsNone) {
    const ExtensionCase& c = GetParam();
    EXPECT_EQ(WithFilterExtension(QString::fromUtf8(c.file), QString::fromUtf8(c.chosen),
                                  QString::fromUtf8(c.filters)),
              QString::fromUtf8(c.result));
}
// From a filter with several patterns the first one counts: (*.jpg *.jpeg) gives .jpg. A dot in a
// folder name, as in /tmp/a.b, is no extension, and .PDF in capitals is kept as typed. An empty
// path means a cancelled dialog and must not turn into a bare .csv.
INSTANTIATE_TEST_SUITE_P(
    Cases, WithFilterExtensionTest,
    ::testing::Values(ExtensionCase{"pdf_added", "/tmp/Bericht", "PDF-Datei (*.pdf)", "PDF-Datei (*.pdf)",
                                    "/tmp/Bericht.pdf"},
                      ExtensionCase{"own_extension_kept", "/tmp/Bericht.PDF", "PDF-Datei (*.pdf)",
                                    "PDF-Datei (*.pdf)", "/tmp/Bericht.PDF"},
                      ExtensionCase{"chosen_second_filter", "/tmp/bild", "JPEG-Bild (*.jpg *.jpeg)",
                                    "PNG-Bild (*.png);;JPEG-Bild (*.jpg *.jpeg)", "/tmp/bild.jpg"},
                      ExtensionCase{"no_chosen_filter_takes_the_first", "/tmp/bild", "",
                                    "PNG-Bild (*.png);;JPEG-Bild (*.jpg *.jpeg)", "/tmp/bild.png"},
                      ExtensionCase{"dot_in_the_folder_only", "/tmp/a.b/Liste", "CSV-Datei (*.csv)",
                                    "CSV-Datei (*.csv)", "/tmp/a.b/Liste.csv"},
                      ExtensionCase{"cancel_stays_empty", "", "CSV-Datei (*.csv)", "CSV-Datei (*.csv)", ""}),
    [](const auto& info) { return std::string(info.param.name); });

struct NameCase {
    const char* name;
    const char* project;
    const char* channel;
    // Year, month, day, in the order dayNumberOf takes them.
    int from[3];
    int to[3];
    const char* result;
};
class SuggestedFileNameTest : public ::testing::TestWithParam<NameCase> {};
TEST_P(SuggestedFileNameTest, NamesProjectChannelAndPeriod) {
    const NameCase& c = GetParam();
    const auto day = [](const int* d) { return static_cast<double>(dayNumberOf(d[0], d[1], d[2])); };
    // The start carries a quarter day, 06:00, that must not show up in the name: only dates are
    // expected.
    EXPECT_EQ(SuggestedFileName(QString::fromUtf8(c.project), QString::fromUtf8(c.channel),
                                day(c.from) + 0.25, day(c.to), QStringLiteral(".pdf")),
              QString::fromUtf8(c.result));
}
// Blanks inside a name become one hyphen, and those at its ends go. The slash, colon and question
// mark vanish without a substitute, so "Wind: 10 m/s?" gives Wind-10-ms, while the umlaut stays.
// An empty channel takes its underscore with it.
INSTANTIATE_TEST_SUITE_P(Cases, SuggestedFileNameTest,
                         ::testing::Values(NameCase{"project_channel_period",
                                                    "Nordhafen",
                                                    "Staub PM10",
                                                    {2026, 12, 10},
                                                    {2026, 12, 17},
                                                    "Nordhafen_Staub-PM10_2026-12-10_2026-12-17.pdf"},
                                           NameCase{"unsafe_characters_dropped",
                                                    "Süd/park",
                                                    "Wind: 10 m/s?",
                                                    {2025, 1, 2},
                                                    {2025, 1, 3},
                                                    "Südpark_Wind-10-ms_2025-01-02_2025-01-03.pdf"},
                                           NameCase{"blanks_squeezed",
                                                    "  Nord  hafen ",
                                                    "Temp",
                                                    {2025, 1, 2},
                                                    {2025, 1, 3},
                                                    "Nord-hafen_Temp_2025-01-02_2025-01-03.pdf"},
                                           NameCase{"no_channel_left_out",
                                                    "Nordhafen",
                                                    "",
                                                    {2025, 1, 2},
                                                    {2025, 1, 3},
                                                    "Nordhafen_2025-01-02_2025-01-03.pdf"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lumivex
