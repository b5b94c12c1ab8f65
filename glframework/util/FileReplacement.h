#pragma once

// Writing a file so that a failure never destroys what was there.

#include <cstdio>
#include <string>

namespace glframework {

namespace detail {
// A write in progress to `target`, as the platform layer (detail/FileSystem.h)
// keeps it. `temporary` is the file the bytes go to when the target is to be
// replaced; it is empty when they go straight into the target (a device or
// FIFO, which is never renamed over).
struct PendingReplacement {
    std::FILE* file = nullptr;
    std::string target;
    std::string temporary;
};
} // namespace detail

/// The one way the framework writes a file, and the way for a program's own
/// files. The bytes go to a temporary file beside the target, which is renamed
/// over the target only by commit, after a complete, flushed and synced write;
/// a write that fails (a full disk) or is never committed leaves the old file
/// untouched and no temporary behind. A target that exists and is not a regular
/// file (a device such as /dev/full, a FIFO) is written in place and never
/// renamed over; a FIFO without a reader fails at once.
///
///     FileReplacement out(fileName);
///     if (!out.file()) { return false; }
///     std::fwrite(bytes, 1, size, out.file());
///     return out.commit();
///
/// Refusals follow the framework's convention: nothing throws, a target that
/// cannot be opened gives a null file() and commit() is then false.
class FileReplacement {
public:
    /// Opens where the bytes for `target` go; a null target opens nothing.
    explicit FileReplacement(const char* target);
    /// Abandons a write that was never committed: the target stays as it was.
    ~FileReplacement();
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    /// Where to write; null when nothing could be opened.
    std::FILE* file() const { return pending.file; }
    /// True when every byte written reached the target. Call once, after the
    /// last write; the file is closed afterwards.
    bool commit();

private:
    detail::PendingReplacement pending;
};

} // namespace glframework
