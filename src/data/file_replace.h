#pragma once

#include <QString>
#include <cstddef>

#include "util/result.h"

namespace lumivex {

// Puts `size` bytes in place of the file at `path` (a local path) so that a
// crash, a kill or a full disk at any moment leaves either the old file or the
// complete new one, never a mixture: the bytes go to a new file beside it, are
// flushed to the disk when `syncToDisk` is set, and the new file is renamed
// over `path` in one step (the folder entry is flushed too). A file that did
// not exist is created. The old file's permission bits are kept. On failure
// the old file is untouched, the new file is removed, and the Error holds the
// system's code and text. A new file that a killed earlier replacement of the
// same target left behind is removed first.
Status replaceFileAtomically(const QString& path, const char* data, size_t size, bool syncToDisk);

#ifndef _WIN32
// The system calls by which a replacement reaches the disk, in the manner of
// write(2), fsync(2) (of the new file and of its folder) and rename(2). A
// test puts its own in place to see their order or to make one fail.
struct ReplaceSyscalls {
    long (*write)(int fd, const void* data, size_t size);
    int (*fsync)(int fd);
    int (*rename)(const char* from, const char* to);
};

// Puts `calls` in place of the system's for the object's lifetime. Not for
// use while another thread replaces files.
class ScopedReplaceSyscalls {
public:
    explicit ScopedReplaceSyscalls(const ReplaceSyscalls& calls);
    ~ScopedReplaceSyscalls();
    ScopedReplaceSyscalls(const ScopedReplaceSyscalls&) = delete;
    ScopedReplaceSyscalls& operator=(const ScopedReplaceSyscalls&) = delete;

private:
    ReplaceSyscalls m_calls;
    const ReplaceSyscalls* m_previous;
};
#endif

}  // namespace lumivex
