/*
 * Replaces files in fresh temporary folders and looks at what is left: the content, the
 * permissions, the reported status and whether anything stays beside the target. The first tests
 * use the real system calls for a new target, an existing one and a folder standing in the
 * target's place. The tests outside Windows go further: one plants leftovers of earlier writers,
 * and one passes the calls through CallRecorder, which notes their order and can make one of them
 * fail. CallRecorder keeps its state in static fields, so a test has to reset them before it
 * starts a replacement.
 */
#include "data/file_replace.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <string>
#include <vector>
#endif

namespace lumivex {
namespace {

// A file that cannot be opened reads as empty, the same as an empty file. The tests compare with
// non-empty content, so either one fails the comparison.
QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The size comparison turns a short write into false. The file closes when f goes out of scope, so
// the bytes are handed to the system before the caller continues.
bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// Owner and User flags are given together because Qt on Unix reports both for a file of the
// current user, and the test compares the whole set for equality. As a mode this is 0640, which
// differs from the 0644 that a umask of 022 gives, so a replacement that merely created a new file
// would be noticed.
constexpr auto kOwnerAndGroupRead =
    QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser | QFile::ReadGroup;

struct ReplaceCase {
    const char* name;
    bool existing;
    QFile::Permissions permissions;  // of the existing file
};
// GoogleTest finds this by argument-dependent lookup and prints the row's name for a failing
// parameter instead of the bytes of the struct.
void PrintTo(const ReplaceCase& row, std::ostream* os) {
    *os << row.name;
}

class ReplaceFileAtomicallyNew : public ::testing::TestWithParam<ReplaceCase> {};

TEST_P(ReplaceFileAtomicallyNew, NewContentInPlaceNothingBeside) {
    const ReplaceCase& r = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("Kanal06_2024.chn"));
    if (r.existing) {
        // The old content is longer than the new 3000 bytes, so bytes of the old file left at the
        // end would show in the comparison.
        ASSERT_TRUE(writeFile(path, QByteArray(5000, 'o')));
        ASSERT_TRUE(QFile::setPermissions(path, r.permissions));
    }
    const QByteArray content(3000, 'n');
    const Status s = replaceFileAtomically(path, content.constData(), size_t(content.size()), true);
    ASSERT_TRUE(s.ok()) << s.error().message.toStdString();
    EXPECT_EQ(readAll(path), content);
    if (r.existing) {
        EXPECT_EQ(QFile::permissions(path), r.permissions);
    } else {
        // A new file gets what any new file of the user gets (a yearly
        // file others cannot read would be of no use to them).
        QTemporaryDir other;
        ASSERT_TRUE(other.isValid());
        // The probe lies in a second folder, since in the first one it would appear in the listing
        // checked below.
        const QString probe = other.filePath(QStringLiteral("neu"));
        ASSERT_TRUE(writeFile(probe, "x"));
        EXPECT_EQ(QFile::permissions(path), QFile::permissions(probe));
    }
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("Kanal06_2024.chn")});
}

INSTANTIATE_TEST_SUITE_P(Targets, ReplaceFileAtomicallyNew,
                         ::testing::Values(ReplaceCase{"new_file", false, {}},
                                           ReplaceCase{"existing_file_keeps_its_permissions", true,
                                                       kOwnerAndGroupRead}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ReplaceFileAtomically, FolderInPlaceFailsAndLeavesNothing) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("Kanal06_2024.chn"));
    // This makes the target path itself a folder with a subfolder in it, which a file cannot be
    // renamed over.
    ASSERT_TRUE(QDir().mkpath(path + QStringLiteral("/inside")));
    const QByteArray content(100, 'n');
    EXPECT_FALSE(replaceFileAtomically(path, content.constData(), size_t(content.size()), false).ok());
    EXPECT_TRUE(QDir(path + QStringLiteral("/inside")).exists());
    // Folders are listed too, so the target folder must be the one entry and a forgotten temporary
    // file would be a second.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("Kanal06_2024.chn")});
}

#ifndef _WIN32
// A new file left by a killed replacement goes with the next replacement of
// the same target, but only when its writer no longer runs.
TEST(ReplaceFileAtomically, LeftoversOfEndedWritersRemoved) {
    QProcess ended;
    ended.start(QStringLiteral("true"), {});
    ASSERT_TRUE(ended.waitForStarted());
    // The id has to be read while the process object still holds it, because QProcess returns 0
    // once the process has finished. Waiting for the end afterwards also reaps the child, so the
    // id no longer belongs to a process.
    const qint64 endedPid = ended.processId();
    ASSERT_TRUE(ended.waitForFinished());

    struct Row {
        const char* name;
        QString leftover;
        bool removed;
    };
    // A leftover is named after its target, then ".tmp-", the writer's process id and one more
    // number. Process 1 runs as long as the system does, so it stands for a living writer. The
    // last two rows keep the match narrow: another target's leftover stays although its writer
    // ended, and so does a name without a process id.
    const Row rows[] = {
        {"writer ended", QStringLiteral("Kanal06_2024.chn.tmp-%1-0").arg(endedPid), true},
        {"writer still running", QStringLiteral("Kanal06_2024.chn.tmp-1-0"), false},
        {"other target", QStringLiteral("Kanal06_2023.chn.tmp-%1-0").arg(endedPid), false},
        {"not a replacement", QStringLiteral("Kanal06_2024.chn.tmp-notes"), false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(writeFile(dir.filePath(r.leftover), "half"));
        const QByteArray content(10, 'n');
        ASSERT_TRUE(replaceFileAtomically(dir.filePath(QStringLiteral("Kanal06_2024.chn")),
                                          content.constData(), size_t(content.size()), false)
                        .ok());
        EXPECT_EQ(QFile::exists(dir.filePath(r.leftover)), !r.removed);
    }
}

// Records the system calls of a replacement (runs of writes as one "write",
// an fsync as "fsync(file)" or "fsync(folder)") and fails the one named.
struct CallRecorder {
    // The replacement functions are static members without an object to carry state, so the list
    // and the name of the failing call are shared by all cases.
    static inline std::vector<std::string> steps;
    static inline std::string failing;

    // Tells the caller whether to make the real call. The failing step is recorded before it is
    // refused, so it ends the expected list: with failing "rename" the steps are write,
    // fsync(file), rename.
    static bool note(const std::string& step) {
        if (step != "write" || steps.empty() || steps.back() != "write") steps.push_back(step);
        if (step != failing) return true;
        // The caller finds the error in errno as after a real failure, and the test expects this
        // same code in the status.
        errno = EIO;
        return false;
    }
    static long write(int fd, const void* data, size_t size) {
        return note("write") ? long(::write(fd, data, size)) : -1;
    }
    static int fsync(int fd) {
        struct stat st {};
        // Both kinds of fsync arrive with just a descriptor, so its file type decides which step
        // is noted.
        const bool folder = ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode);
        return note(folder ? "fsync(folder)" : "fsync(file)") ? ::fsync(fd) : -1;
    }
    static int rename(const char* from, const char* to) { return note("rename") ? ::rename(from, to) : -1; }
};

// The file's bytes reach the disk before the rename makes them the file, and
// the rename is made durable after: a power cut at any moment leaves the old
// file or the complete new one, never an empty one. A failing call leaves the
// old file and nothing beside it.
using Steps = std::vector<std::string>;

// An empty failing lets all calls through. The steps are the complete expected list, so an extra
// call fails the test as well as a missing one.
struct SyncCase {
    const char* name;
    bool syncToDisk;
    std::string failing;
    Steps steps;
};
void PrintTo(const SyncCase& row, std::ostream* os) {
    *os << row.name;
}

class ReplaceFileAtomicallySync : public ::testing::TestWithParam<SyncCase> {};

TEST_P(ReplaceFileAtomicallySync, SyncsTheNewFileBeforeTheRenameAndTheFolderAfter) {
    const SyncCase& r = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("Kanal06_2024.chn"));
    const QByteArray old(5000, 'o');
    ASSERT_TRUE(writeFile(path, old));
    CallRecorder::steps.clear();
    CallRecorder::failing = r.failing;
    const QByteArray content(3000, 'n');
    Status s;
    {
        // The inner block ends the recorder's life right after the replacement, before the results
        // are read back.
        ScopedReplaceSyscalls recorder({&CallRecorder::write, &CallRecorder::fsync, &CallRecorder::rename});
        s = replaceFileAtomically(path, content.constData(), size_t(content.size()), r.syncToDisk);
    }
    EXPECT_EQ(CallRecorder::steps, r.steps);
    EXPECT_EQ(s.ok(), r.failing.empty());
    // The code must still be that of the failed call, although the new file has been removed by
    // the time the status is looked at.
    if (!s.ok()) EXPECT_EQ(s.error().code, EIO);
    EXPECT_EQ(readAll(path), r.failing.empty() ? content : old);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("Kanal06_2024.chn")});
}

INSTANTIATE_TEST_SUITE_P(
    Calls, ReplaceFileAtomicallySync,
    ::testing::Values(SyncCase{"synced", true, "", {"write", "fsync(file)", "rename", "fsync(folder)"}},
                      SyncCase{"without_sync", false, "", {"write", "rename"}},
                      SyncCase{"write_fails", true, "write", {"write"}},
                      SyncCase{"file_sync_fails", true, "fsync(file)", {"write", "fsync(file)"}},
                      SyncCase{"rename_fails", true, "rename", {"write", "fsync(file)", "rename"}}),
    [](const auto& info) { return std::string(info.param.name); });

#endif

}  // namespace
}  // namespace lumivex
