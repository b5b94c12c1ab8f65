#pragma once

// Writing a file so that a failure never destroys what was there.

#include "glframework/util/detail/FileSystem.h"

#include <cstdio>

namespace glframework::detail {

// The one way the framework writes a file. The bytes go to a temporary file
// beside the target, which is renamed over the target only by commit, after a
// complete, flushed write; a write that fails (a full disk) or is never
// committed leaves the old file untouched and no temporary behind. A target
// that exists and is not a regular file (a device such as /dev/full, a FIFO)
// is written in place and never renamed over.
//
//   FileReplacement out(fileName);
//   if (!out.file()) { return false; }
//   std::fwrite(bytes, 1, size, out.file());
//   return out.commit();
class FileReplacement {
public:
    // A null target opens nothing.
    explicit FileReplacement(const char* target);
    ~FileReplacement();
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    // Where to write; null when nothing could be opened.
    std::FILE* file() const { return pending.file; }
    // True when every byte written reached the target. Call once, after the
    // last write; the file is closed afterwards.
    bool commit();

private:
    PendingReplacement pending;
};

} // namespace glframework::detail
