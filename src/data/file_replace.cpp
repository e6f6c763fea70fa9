// The one platform-specific piece of the data layer: durable, atomic
// replacement of a file. POSIX systems get open/fsync/rename; elsewhere Qt's
// QSaveFile (which flushes and renames in the same manner) stands in.
#include "data/file_replace.h"

#ifdef _WIN32

#include <QSaveFile>

namespace lumivex {

Status replaceFileAtomically(const QString& path, const char* data, size_t size, bool /*syncToDisk*/) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return Error(ErrorDomain::System, int(file.error()), file.errorString(), path);
    if (file.write(data, qint64(size)) != qint64(size)) {
        const Error e(ErrorDomain::System, int(file.error()), file.errorString(), path);
        file.cancelWriting();
        return e;
    }
    if (!file.commit()) return Error(ErrorDomain::System, int(file.error()), file.errorString(), path);
    return {};
}

}  // namespace lumivex

#else

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QFile>
#include <atomic>
#include <cerrno>
#include <cstring>

namespace lumivex {

namespace {

long systemWrite(int fd, const void* data, size_t size) {
    return long(::write(fd, data, size));
}

const ReplaceSyscalls kSystemCalls{&systemWrite, &::fsync, &::rename};
std::atomic<const ReplaceSyscalls*> g_calls{&kSystemCalls};

const ReplaceSyscalls& sys() {
    return *g_calls.load(std::memory_order_acquire);
}

Error systemError(int err, const QString& path) {
    return Error(ErrorDomain::System, err, QString::fromLocal8Bit(std::strerror(err)), path);
}

bool writeAll(int fd, const char* data, size_t size, int& err) {
    while (size > 0) {
        const long n = sys().write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            err = errno;
            return false;
        }
        data += n;
        size -= size_t(n);
    }
    return true;
}

// Flushes the folder entry of a rename; file systems that cannot sync a
// folder (EINVAL) are accepted as they are.
int syncFolderOf(const QByteArray& nativePath) {
    const int slash = nativePath.lastIndexOf('/');
    const QByteArray folder = slash < 0    ? QByteArray(".")
                              : slash == 0 ? QByteArray("/")
                                           : nativePath.left(slash);
    const int dfd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd < 0) return errno;
    int err = 0;
    if (sys().fsync(dfd) != 0 && errno != EINVAL) err = errno;
    ::close(dfd);
    return err;
}

// New files of a replacement are named "<target>.tmp-<pid>-<n>". One whose
// writer was killed before its rename stays behind; it is removed on the
// next replacement of the same target once no process of that id lives.
void removeStaleReplacements(const QByteArray& nativePath) {
    const int slash = nativePath.lastIndexOf('/');
    const QByteArray folder = slash < 0    ? QByteArray(".")
                              : slash == 0 ? QByteArray("/")
                                           : nativePath.left(slash);
    const QByteArray prefix = nativePath.mid(slash + 1) + ".tmp-";
    DIR* dir = ::opendir(folder.constData());
    if (!dir) return;
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (!name.startsWith(prefix)) continue;
        const QByteArray rest = name.mid(prefix.size());
        const int dash = rest.indexOf('-');
        bool ok = false;
        const qint64 pid = rest.left(dash).toLongLong(&ok);
        if (!ok || dash < 0 || pid <= 0 || pid == ::getpid()) continue;
        if (::kill(pid_t(pid), 0) != 0 && errno == ESRCH) ::unlink((folder + '/' + name).constData());
    }
    ::closedir(dir);
}

}  // namespace

ScopedReplaceSyscalls::ScopedReplaceSyscalls(const ReplaceSyscalls& calls)
    : m_calls(calls), m_previous(g_calls.exchange(&m_calls, std::memory_order_acq_rel)) {}

ScopedReplaceSyscalls::~ScopedReplaceSyscalls() {
    g_calls.store(m_previous, std::memory_order_release);
}

Status replaceFileAtomically(const QString& path, const char* data, size_t size, bool syncToDisk) {
    static std::atomic<unsigned> counter{0};
    const QByteArray target = QFile::encodeName(path);

    mode_t mode = 0;
    struct stat st {};
    const bool existed = ::stat(target.constData(), &st) == 0;
    if (existed) {
        if (S_ISDIR(st.st_mode)) return systemError(EISDIR, path);
        mode = st.st_mode & 07777;
    }

    removeStaleReplacements(target);

    // A name of our own beside the target, so that the rename stays within
    // one file system and two runs never share a half-written file.
    QByteArray temp;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temp = target + ".tmp-" + QByteArray::number(qint64(::getpid())) + '-' +
               QByteArray::number(counter.fetch_add(1));
        fd = ::open(temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) return systemError(errno, path);
    }
    if (fd < 0) return systemError(EEXIST, path);

    int err = 0;
    bool ok = writeAll(fd, data, size, err);
    if (ok && existed && ::fchmod(fd, mode) != 0) {
        err = errno;
        ok = false;
    }
    if (ok && syncToDisk && sys().fsync(fd) != 0) {
        err = errno;
        ok = false;
    }
    if (::close(fd) != 0 && ok) {
        err = errno;
        ok = false;
    }
    if (ok && sys().rename(temp.constData(), target.constData()) != 0) {
        err = errno;
        ok = false;
    }
    if (!ok) {
        ::unlink(temp.constData());
        return systemError(err, path);
    }
    if (syncToDisk) {
        err = syncFolderOf(target);
        if (err != 0) return systemError(err, path);
    }
    return {};
}

}  // namespace lumivex

#endif
