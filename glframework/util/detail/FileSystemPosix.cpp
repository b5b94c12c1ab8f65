// The file-system seam on POSIX systems: every system call the framework makes
// on files is here.
#include "glframework/util/StandardStreams.h"
#include "glframework/util/detail/FileSystem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string>

namespace glframework::detail {

namespace {

FileKind kindOf(mode_t mode) {
    if (S_ISREG(mode)) {
        return FileKind::regular;
    }
    if (S_ISDIR(mode)) {
        return FileKind::directory;
    }
    if (S_ISFIFO(mode)) {
        return FileKind::fifo;
    }
    if (S_ISSOCK(mode)) {
        return FileKind::socket;
    }
    if (S_ISCHR(mode)) {
        return FileKind::characterDevice;
    }
    if (S_ISBLK(mode)) {
        return FileKind::blockDevice;
    }
    return FileKind::other;
}

// Makes a descriptor opened with O_NONBLOCK (so that the open itself could not
// wait) block again, as a stream expects; true when that worked.
bool makeBlocking(int fd) {
    const int flags = fcntl(fd, F_GETFL);
    return flags != -1 && fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != -1;
}

std::FILE* streamOf(int fd, const char* mode) {
    std::FILE* file = fdopen(fd, mode);
    if (file == nullptr) {
        close(fd);
    }
    return file;
}

// The file a regular target's bytes finally land in: for a symbolic link, the
// file it points to, so the link stays a link.
std::string finalPath(const char* target) {
    struct stat link;
    if (lstat(target, &link) == 0 && S_ISLNK(link.st_mode)) {
        if (char* resolved = realpath(target, nullptr)) {
            std::string path = resolved;
            std::free(resolved);
            return path;
        }
    }
    return target;
}

// A new file beside `path`, named after it, created exclusively with
// `permissions` (the umask applies, as for any new file); -1 on failure.
int createTemporary(const std::string& path, mode_t permissions, std::string& name) {
    static unsigned counter = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = path + ".tmp-" + std::to_string(getpid()) + "-" + std::to_string(counter++);
        const int fd =
            open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, permissions);
        if (fd != -1 || errno != EEXIST) {
            return fd;
        }
    }
    return -1;
}

} // namespace

} // namespace glframework::detail

namespace glframework {

void openMissingStandardStreams() {
    for (int fd = 0; fd <= 2; ++fd) {
        if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) {
            continue;
        }
        const int opened = open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
        // open takes the lowest free number, which is fd when the lower ones
        // are open; dup2 covers the rest.
        if (opened != -1 && opened != fd) {
            dup2(opened, fd);
            close(opened);
        }
    }
}

} // namespace glframework

namespace glframework::detail {

std::FILE* openRegularFileForReading(const std::string& name, FileKind& kind) {
    struct stat status;
    if (stat(name.c_str(), &status) != 0) {
        kind = FileKind::missing;
        return nullptr;
    }
    kind = kindOf(status.st_mode);
    if (kind != FileKind::regular) {
        return nullptr;
    }
    // Non-blocking, and checked again once open: the name may have been
    // replaced by a FIFO between the two looks.
    const int fd = open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd == -1) {
        return nullptr;
    }
    if (fstat(fd, &status) != 0 || (kind = kindOf(status.st_mode)) != FileKind::regular ||
        !makeBlocking(fd)) {
        close(fd);
        return nullptr;
    }
    return streamOf(fd, "rb");
}

bool beginReplacement(const char* target, PendingReplacement& pending) {
    pending = PendingReplacement{};
    struct stat status;
    const bool exists = stat(target, &status) == 0;
    // A directory goes the way of a regular file: the final rename refuses to
    // replace it, and the temporary goes.
    if (exists && !S_ISREG(status.st_mode) && !S_ISDIR(status.st_mode)) {
        // Written in place: a device or FIFO must never be renamed over (as
        // root, that would put a regular file where /dev/full was). A FIFO
        // without a reader refuses the non-blocking open at once.
        const int fd = open(target, O_WRONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
        if (fd == -1) {
            return false;
        }
        if (!makeBlocking(fd)) {
            close(fd);
            return false;
        }
        pending.file = streamOf(fd, "wb");
        pending.target = target;
        return pending.file != nullptr;
    }
    const bool replacing = exists && S_ISREG(status.st_mode);
    pending.target = finalPath(target);
    const int fd = createTemporary(pending.target, replacing ? status.st_mode & 07777 : 0666,
                                   pending.temporary);
    if (fd == -1) {
        pending = PendingReplacement{};
        return false;
    }
    if (replacing) {
        // The replacement keeps the old file's permissions exactly (the umask
        // applied to the create) and, where allowed, its owner and group.
        fchmod(fd, status.st_mode & 07777);
        if (fchown(fd, status.st_uid, status.st_gid) != 0) {
            // Only the owner's own group, or root, may be given; the file then
            // belongs to the writer, as a new file would.
        }
    }
    pending.file = streamOf(fd, "wb");
    if (pending.file == nullptr) {
        unlink(pending.temporary.c_str());
        pending = PendingReplacement{};
        return false;
    }
    return true;
}

bool finishReplacement(PendingReplacement& pending) {
    std::FILE* file = pending.file;
    pending.file = nullptr;
    // A full disk often shows only when the buffered tail is flushed.
    bool complete = std::fflush(file) == 0 && !std::ferror(file);
    // Synced before the rename, so that after a crash the name holds either
    // the old bytes or all of the new ones. Devices and FIFOs have nothing to
    // sync.
    if (!pending.temporary.empty()) {
        complete = complete && fsync(fileno(file)) == 0;
    }
    complete = std::fclose(file) == 0 && complete;
    if (pending.temporary.empty()) {
        return complete;
    }
    complete = complete && rename(pending.temporary.c_str(), pending.target.c_str()) == 0;
    if (!complete) {
        unlink(pending.temporary.c_str());
    }
    pending.temporary.clear();
    return complete;
}

void abandonReplacement(PendingReplacement& pending) {
    if (pending.file != nullptr) {
        std::fclose(pending.file);
        pending.file = nullptr;
    }
    if (!pending.temporary.empty()) {
        unlink(pending.temporary.c_str());
        pending.temporary.clear();
    }
}

} // namespace glframework::detail
