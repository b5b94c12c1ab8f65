#pragma once

// Writing a file so that a failure never destroys what was there.

#include <cstdio>
#include <string>

namespace glframework {

namespace detail {
// A write in progress to `target`, as the platform layer (detail/FileSystem.h)
// keeps it. `temporary` is the file the bytes go to when the target is to be
// replaced; it is empty when they go straight into the target (a device or
// FIFO, which is never renamed over). `failure` says why a step failed.
struct PendingReplacement {
    std::FILE* file = nullptr;
    std::string target;
    std::string temporary;
    std::string failure;
};
} // namespace detail

/// The one way the framework writes a file, and the way for a program's own
/// files. The bytes go to a temporary file beside the target, which is renamed
/// over the target only by commit, after a complete, flushed and synced write;
/// a write that fails (a full disk, the file size limit) or is never committed
/// leaves the old file untouched and no temporary behind. A target that exists
/// and is not a regular file (a device such as /dev/full, a FIFO) is written in
/// place and never renamed over; a FIFO without a reader fails at once. A
/// directory is refused at once.
///
/// On POSIX systems a symbolic link stays a link: the file at the end of its
/// chain of links is replaced, or created in its folder when the link dangles;
/// a chain that never ends (a loop) is refused. (Windows links, which need
/// rights a program seldom has, are not followed.) The temporary's name is the target's name with a
/// ".tmp-" suffix, shortened where needed so that it stays within the folder's
/// limit on name length for any target name the folder accepts.
///
///     FileReplacement out(fileName);
///     if (!out.file()) { return false; }
///     std::fwrite(bytes, 1, size, out.file());
///     return out.commit();
///
/// Refusals follow the framework's convention: nothing throws, a target that
/// cannot be opened gives a null file() and commit() is then false; failure()
/// says why, for the caller's message.
class FileReplacement {
public:
    /// Opens where the bytes for `target` go; a null target opens nothing.
    /// Calls failWritesPastFileSizeLimit first.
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
    /// Why the target could not be opened or committed, as a phrase for a
    /// message ("it is a directory", "No space left on device"); empty while
    /// nothing failed.
    const std::string& failure() const { return pending.failure; }

    /// Why a FileReplacement of `target` would fail to open, asked ahead of
    /// the write (a program checking its output names before its work): the
    /// failure() that open would give, empty when it would succeed. A name
    /// that takes a new file is tried by that very open, abandoned at once,
    /// so nothing is left behind. A FIFO or a device, written in place, is
    /// not opened (a FIFO's reader would see its input end before the write
    /// came) and gives an empty answer.
    static std::string refusal(const char* target);

private:
    detail::PendingReplacement pending;
};

/// Makes a write that would take a file past the process's file size limit
/// (`ulimit -f`) fail with an error, as a full disk does, instead of ending the
/// process with SIGXFSZ, whose default action would leave a temporary behind
/// and say nothing of the write. Changes only that signal's default action: a
/// handler the program set, or an inherited ignore, stays. Nothing to do on
/// Windows, which has no such limit.
void failWritesPastFileSizeLimit();

} // namespace glframework
