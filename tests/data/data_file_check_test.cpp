// What CheckDataFile tells apart, on files of each kind made here.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>

#include "data/channel_file.h"
#include "data/data_file_check.h"

namespace lumivex {
namespace {

// Succeeds for n = 0 too: opening creates the file and writing an empty array returns 0, which
// equals n. The file is closed when f goes out of scope, so the bytes are on disk before the
// caller checks the path.
bool writeBytes(const QString& path, qsizetype n) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(QByteArray(n, 'H')) == n;
}

// One file state and the verdict expected for it. make sets up the path and returns whether that
// worked, so a failed setup is not mistaken for a wrong verdict; with code 0 the reason is not
// looked at.
struct CheckCase {
    const char* name;
    std::function<bool(const QString& path)> make;
    int code;            // 0: sound
    const char* reason;  // in the message
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of a dump
// of the struct's bytes.
void PrintTo(const CheckCase& row, std::ostream* os) {
    *os << row.name;
}

class DataFileCheck : public ::testing::TestWithParam<CheckCase> {};

TEST_P(DataFileCheck, TellsWhatIsWrongWithTheFile) {
    const CheckCase& c = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("Kanal01_2024.chn"));
    ASSERT_TRUE(c.make(path));
    // The 8 is the size of one value: what follows the header must be a whole number of values.
    const Status s = CheckDataFile(path, path, kChannelHeaderSize, 8);
    if (c.code == 0) {
        EXPECT_TRUE(s.ok()) << s.error().message.toStdString();
        return;
    }
    // Must stop the test here, since the lines below read the error, which a good status does not
    // have.
    ASSERT_FALSE(s.ok());
    EXPECT_EQ(s.error().code, c.code) << s.error().message.toStdString();
    EXPECT_TRUE(s.error().message.contains(path)) << s.error().message.toStdString();
    EXPECT_TRUE(s.error().message.contains(QLatin1String(c.reason))) << s.error().message.toStdString();
    EXPECT_FALSE(DataFileProblemText(s.error()).isEmpty());
}

// The sizes rest on a header of 1024 bytes: 1024 + 8 * 60 holds 60 whole values, 3 bytes more end
// inside the next one, and 700 ends before the first. Opening the pipe to read would block, as
// nothing writes to it. The case names become part of the test names, so they need to be unique
// and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Kinds, DataFileCheck,
    ::testing::Values(
        CheckCase{"missing", [](const QString&) { return true; }, int(DataFileError::Missing),
                  "no data file"},
        CheckCase{"folder", [](const QString& p) { return QDir().mkdir(p); }, int(DataFileError::NotAFile),
                  "folder"},
        CheckCase{"pipe", [](const QString& p) { return ::mkfifo(p.toLocal8Bit().constData(), 0600) == 0; },
                  int(DataFileError::NotAFile), "pipe"},
        CheckCase{"link_to_itself", [](const QString& p) { return QFile::link(p, p); },
                  int(DataFileError::NotAFile), "link"},
        CheckCase{"empty", [](const QString& p) { return writeBytes(p, 0); }, int(DataFileError::HeaderCut),
                  "shorter than its header"},
        CheckCase{"cut_inside_the_header", [](const QString& p) { return writeBytes(p, 700); },
                  int(DataFileError::HeaderCut), "shorter than its header"},
        CheckCase{"cut_inside_a_value", [](const QString& p) { return writeBytes(p, 1024 + 8 * 60 + 3); },
                  int(DataFileError::PartialValue), "inside a value"},
        CheckCase{"header_alone_is_sound", [](const QString& p) { return writeBytes(p, 1024); }, 0, ""},
        CheckCase{"an_hour_of_a_year_is_sound", [](const QString& p) { return writeBytes(p, 1024 + 8 * 60); },
                  0, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// Mode 000 keeps every user but root out, of the file or of its folder; root
// reads both, so there the file counts as sound.
TEST(DataFileCheckPermission, UnreadableFileIsSaidAsSuchToUsersOtherThanRoot) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("Kanal01_2024.chn"));
    // A header and one whole value, so the size is right and only the permissions can make the
    // check fail.
    ASSERT_TRUE(writeBytes(path, 1024 + 8));
    ASSERT_EQ(::chmod(path.toLocal8Bit().constData(), 0), 0);
    const Status s = CheckDataFile(path, path, kChannelHeaderSize, 8);
    // A folder of mode 000 hides the file in it: unreadable, not missing.
    ASSERT_EQ(::chmod(path.toLocal8Bit().constData(), 0600), 0);
    // The file's own mode is restored first, so this second check can fail only because of the
    // folder.
    ASSERT_EQ(::chmod(dir.path().toLocal8Bit().constData(), 0), 0);
    const Status inFolder = CheckDataFile(path, path, kChannelHeaderSize, 8);
    // Given back before the results are looked at, so that a failed assertion below still leaves a
    // folder QTemporaryDir can remove.
    ASSERT_EQ(::chmod(dir.path().toLocal8Bit().constData(), 0700), 0);
    if (::geteuid() == 0) {
        EXPECT_TRUE(s.ok());
        EXPECT_TRUE(inFolder.ok());
    } else {
        ASSERT_FALSE(s.ok());
        EXPECT_EQ(s.error().code, int(DataFileError::Unreadable)) << s.error().message.toStdString();
        ASSERT_FALSE(inFolder.ok());
        EXPECT_EQ(inFolder.error().code, int(DataFileError::Unreadable))
            << inFolder.error().message.toStdString();
        EXPECT_TRUE(inFolder.error().message.contains(QStringLiteral("folder")));
    }
}

}  // namespace
}  // namespace lumivex
