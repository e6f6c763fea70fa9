#include "ui/main_window/extras_dialogs.h"

#include <QDir>
#include <string>

#include "util/day_number.h"
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace lumivex {
namespace {

// The start folder is looked up under a home folder of the test's own.
class SaveDialogStartFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(home.isValid());
        oldHome = qgetenv("HOME");
        qputenv("HOME", home.path().toUtf8());
    }
    void TearDown() override { qputenv("HOME", oldHome); }
    QTemporaryDir home;
    QByteArray oldHome;
};

TEST_F(SaveDialogStartFolderTest, OpensOnlyFoldersThatExist) {
    const QString documents = home.filePath(QStringLiteral("Documents"));
    const QString last = home.filePath(QStringLiteral("Exporte"));
    struct Row {
        const char* name;
        bool documentsExists;
        bool lastExists;
        QString lastFolder;
        QString expected;
    };
    const Row rows[] = {
        {"no export yet, no documents folder", false, false, QString(), home.path()},
        {"no export yet, documents folder", true, false, QString(), documents},
        {"last export's folder", true, true, last, last},
        {"last export's folder removed since", true, false, last, documents},
        {"last folder and documents gone", false, false, last, home.path()},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        QDir(documents).removeRecursively();
        QDir(last).removeRecursively();
        if (r.documentsExists) ASSERT_TRUE(QDir().mkpath(documents));
        if (r.lastExists) ASSERT_TRUE(QDir().mkpath(last));
        EXPECT_EQ(QDir::cleanPath(SaveDialogStartFolder(r.lastFolder)), QDir::cleanPath(r.expected));
    }
}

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
    EXPECT_EQ(WithFilterExtension(QString::fromUtf8(c.file), QString::fromUtf8(c.chosen), QString::fromUtf8(c.filters)),
              QString::fromUtf8(c.result));
}
INSTANTIATE_TEST_SUITE_P(
    Cases, WithFilterExtensionTest,
    ::testing::Values(
        ExtensionCase{"pdf_added", "/tmp/Bericht", "PDF-Datei (*.pdf)", "PDF-Datei (*.pdf)", "/tmp/Bericht.pdf"},
        ExtensionCase{"own_extension_kept", "/tmp/Bericht.PDF", "PDF-Datei (*.pdf)", "PDF-Datei (*.pdf)",
                      "/tmp/Bericht.PDF"},
        ExtensionCase{"chosen_second_filter", "/tmp/bild", "JPEG-Bild (*.jpg *.jpeg)",
                      "PNG-Bild (*.png);;JPEG-Bild (*.jpg *.jpeg)", "/tmp/bild.jpg"},
        ExtensionCase{"no_chosen_filter_takes_the_first", "/tmp/bild", "", "PNG-Bild (*.png);;JPEG-Bild (*.jpg *.jpeg)",
                      "/tmp/bild.png"},
        ExtensionCase{"dot_in_the_folder_only", "/tmp/a.b/Liste", "CSV-Datei (*.csv)", "CSV-Datei (*.csv)",
                      "/tmp/a.b/Liste.csv"},
        ExtensionCase{"cancel_stays_empty", "", "CSV-Datei (*.csv)", "CSV-Datei (*.csv)", ""}),
    [](const auto& info) { return std::string(info.param.name); });

struct NameCase {
    const char* name;
    const char* project;
    const char* channel;
    int from[3];
    int to[3];
    const char* result;
};
class SuggestedFileNameTest : public ::testing::TestWithParam<NameCase> {};
TEST_P(SuggestedFileNameTest, NamesProjectChannelAndPeriod) {
    const NameCase& c = GetParam();
    const auto day = [](const int* d) { return static_cast<double>(dayNumberOf(d[0], d[1], d[2])); };
    EXPECT_EQ(SuggestedFileName(QString::fromUtf8(c.project), QString::fromUtf8(c.channel), day(c.from) + 0.25,
                                day(c.to), QStringLiteral(".pdf")),
              QString::fromUtf8(c.result));
}
INSTANTIATE_TEST_SUITE_P(
    Cases, SuggestedFileNameTest,
    ::testing::Values(
        NameCase{"project_channel_period", "Nordhafen", "Staub PM10", {2026, 12, 10}, {2026, 12, 17},
                 "Nordhafen_Staub-PM10_2026-12-10_2026-12-17.pdf"},
        NameCase{"unsafe_characters_dropped", "Süd/park", "Wind: 10 m/s?", {2025, 1, 2}, {2025, 1, 3},
                 "Südpark_Wind-10-ms_2025-01-02_2025-01-03.pdf"},
        NameCase{"blanks_squeezed", "  Nord  hafen ", "Temp", {2025, 1, 2}, {2025, 1, 3},
                 "Nord-hafen_Temp_2025-01-02_2025-01-03.pdf"},
        NameCase{"no_channel_left_out", "Nordhafen", "", {2025, 1, 2}, {2025, 1, 3},
                 "Nordhafen_2025-01-02_2025-01-03.pdf"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lumivex
