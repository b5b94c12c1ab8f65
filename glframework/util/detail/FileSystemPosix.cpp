// The file-system seam on POSIX systems: every system call the framework makes
// on files is here.
#include "glframework/util/StandardStreams.h"
#include "glframework/util/detail/FileSystem.h"
#include "glframework/util/detail/Path.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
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

// More links than Linux follows in one name is a chain that does not end.
constexpr int kMaxLinksFollowed = 40;

// The end of the chain of symbolic links that starts at `target`: the name
// the bytes finally land in, so that every link stays a link. A link to a
// missing file ends at that file, which the write then creates in the link's
// folder (or wherever the link's text points). False for a chain of more
// links than the system follows (a loop).
bool followLinks(const char* target, std::string& path) {
    path = target;
    for (int followed = 0; followed <= kMaxLinksFollowed; ++followed) {
        struct stat status;
        if (lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) {
            return true; // the end; what else is wrong there, the open says
        }
        char text[PATH_MAX];
        const ssize_t length = readlink(path.c_str(), text, sizeof text);
        if (length <= 0 || std::size_t(length) == sizeof text) {
            return true;
        }
        std::string next(text, std::size_t(length));
        const std::size_t slash = path.rfind('/');
        if (next[0] != '/' && slash != std::string::npos) {
            next = path.substr(0, slash + 1) + next; // relative to the link's folder
        }
        path = next;
    }
    return false;
}

// The longest name the folder of `path` takes.
std::size_t nameLimit(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    const long limit = pathconf(folder.c_str(), _PC_NAME_MAX);
    return limit > 0 ? std::size_t(limit) : NAME_MAX;
}

// A new file beside `path`, named after it, created exclusively with
// `permissions` (the umask applies, as for any new file); -1 on failure.
int createTemporary(const std::string& path, mode_t permissions, std::string& name) {
    static unsigned counter = 0;
    const std::size_t limit = nameLimit(path);
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = temporaryName(
            path, ".tmp-" + std::to_string(getpid()) + "-" + std::to_string(counter++), limit);
        const int fd =
            open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, permissions);
        if (fd != -1 || errno != EEXIST) {
            return fd;
        }
    }
    return -1;
}

// The system's words for the error of the call that just failed.
std::string lastError() {
    return std::strerror(errno);
}

} // namespace

} // namespace glframework::detail

namespace glframework {

void openMissingStandardStreams() {
    for (int fd = 0; fd <= 2; ++fd) {
        if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) {
            continue;
        }
        // Opened the other way round (standard input for writing, the
        // outputs for reading): the number is taken, and every read or write
        // still fails as on the closed stream, so a program can tell that its
        // output goes nowhere.
        const int opened = open("/dev/null", fd == 0 ? O_WRONLY : O_RDONLY);
        // open takes the lowest free number, which is fd when the lower ones
        // are open; dup2 covers the rest.
        if (opened != -1 && opened != fd) {
            dup2(opened, fd);
            close(opened);
        }
    }
}

void failWritesPastFileSizeLimit() {
    struct sigaction current;
    if (sigaction(SIGXFSZ, nullptr, &current) == 0 && (current.sa_flags & SA_SIGINFO) == 0 &&
        current.sa_handler == SIG_DFL) {
        std::signal(SIGXFSZ, SIG_IGN);
    }
}

} // namespace glframework

namespace glframework::detail {

FileKind fileKindOf(const std::string& name) {
    struct stat status;
    if (stat(name.c_str(), &status) == 0) {
        return kindOf(status.st_mode);
    }
    // Only these say that the chain of links has no end: any other failure
    // (no permission to look) says nothing about what the name is.
    const bool noEnd = errno == ENOENT || errno == ENOTDIR || errno == ELOOP;
    if (noEnd && lstat(name.c_str(), &status) == 0 && S_ISLNK(status.st_mode)) {
        return FileKind::danglingLink;
    }
    return FileKind::missing;
}

std::FILE* openRegularFileForReading(const std::string& name, FileKind& kind) {
    kind = fileKindOf(name);
    if (kind != FileKind::regular) {
        return nullptr;
    }
    struct stat status;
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
    std::string path;
    if (!followLinks(target, path)) {
        pending.failure = "it is a loop of symbolic links";
        return false;
    }
    struct stat status;
    const bool exists = stat(path.c_str(), &status) == 0;
    if (exists && S_ISDIR(status.st_mode)) {
        pending.failure = "it is a directory";
        return false;
    }
    if (exists && !S_ISREG(status.st_mode)) {
        // Written in place: a device or FIFO must never be renamed over (as
        // root, that would put a regular file where /dev/full was). A FIFO
        // without a reader refuses the non-blocking open at once.
        const int fd = open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
        if (fd == -1 || !makeBlocking(fd)) {
            pending.failure = lastError();
            if (fd != -1) {
                close(fd);
            }
            return false;
        }
        pending.file = streamOf(fd, "wb");
        pending.target = path;
        if (pending.file == nullptr) {
            pending.failure = lastError();
        }
        return pending.file != nullptr;
    }
    pending.target = path;
    const int fd = createTemporary(path, exists ? status.st_mode & 07777 : 0666, pending.temporary);
    if (fd == -1) {
        pending = PendingReplacement{};
        pending.failure = lastError();
        return false;
    }
    if (exists) {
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
        const std::string failure = lastError();
        unlink(pending.temporary.c_str());
        pending = PendingReplacement{};
        pending.failure = failure;
        return false;
    }
    return true;
}

bool finishReplacement(PendingReplacement& pending) {
    std::FILE* file = pending.file;
    pending.file = nullptr;
    // Each step's error is kept from the first step that fails: a full disk
    // often shows only when the buffered tail is flushed, or at the close.
    const auto step = [&pending](bool done) {
        if (!done && pending.failure.empty()) {
            pending.failure = lastError();
        }
        return done;
    };
    // A write that failed earlier leaves its bytes in the buffer, and the
    // flush tries them again, so its error is the one to report.
    bool complete = step(std::fflush(file) == 0);
    if (complete && std::ferror(file)) {
        pending.failure = "a write failed";
        complete = false;
    }
    // Synced before the rename, so that after a crash the name holds either
    // the old bytes or all of the new ones. Devices and FIFOs have nothing to
    // sync.
    if (!pending.temporary.empty()) {
        complete = complete && step(fsync(fileno(file)) == 0);
    }
    complete = step(std::fclose(file) == 0) && complete;
    if (pending.temporary.empty()) {
        return complete;
    }
    complete = complete && step(rename(pending.temporary.c_str(), pending.target.c_str()) == 0);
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
