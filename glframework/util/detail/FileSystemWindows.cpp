// The file-system seam on Windows: every system call the framework makes on
// files is here. Names are narrow strings in the process's code page, read the
// way fopen reads them.
#include "glframework/util/StandardStreams.h"
#include "glframework/util/detail/FileSystem.h"
#include "glframework/util/detail/Path.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cerrno>
#include <cstddef>
#include <cstring>
#include <string>

namespace glframework::detail {

namespace {

// What an open handle is: a file on a disk (or a directory, which the caller
// tells apart), a character device (NUL, CON, a serial port) or a pipe.
FileKind kindOfHandle(HANDLE handle) {
    switch (GetFileType(handle)) {
    case FILE_TYPE_DISK:
        return FileKind::regular;
    case FILE_TYPE_CHAR:
        return FileKind::characterDevice;
    case FILE_TYPE_PIPE:
        return FileKind::fifo;
    default:
        return FileKind::other;
    }
}

// A C stream over the handle, which it then owns; null (and the handle
// closed) when the C runtime cannot take it.
std::FILE* streamOf(HANDLE handle, int flags, const char* mode) {
    const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle), flags | _O_BINARY);
    if (fd == -1) {
        CloseHandle(handle);
        return nullptr;
    }
    std::FILE* file = _fdopen(fd, mode);
    if (file == nullptr) {
        _close(fd);
    }
    return file;
}

const DWORD shareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// The longest name a folder takes on the file systems Windows writes.
constexpr std::size_t kNameLimit = 255;

// A new file beside `path`, named after it and created only if no such file
// exists; INVALID_HANDLE_VALUE on failure.
HANDLE createTemporary(const std::string& path, std::string& name) {
    static unsigned counter = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = temporaryName(
            path, ".tmp-" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(counter++),
            kNameLimit);
        HANDLE handle = CreateFileA(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
        if (handle != INVALID_HANDLE_VALUE || GetLastError() != ERROR_FILE_EXISTS) {
            return handle;
        }
    }
    return INVALID_HANDLE_VALUE;
}

// The system's words for the error of the call that just failed.
std::string lastError() {
    const DWORD error = GetLastError();
    char text[256] = {};
    const DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                        nullptr, error, 0, text, sizeof text, nullptr);
    std::string message(text, length);
    while (!message.empty() &&
           (message.back() == '\n' || message.back() == '\r' || message.back() == '.')) {
        message.pop_back();
    }
    return message.empty() ? "error " + std::to_string(error) : message;
}

} // namespace

} // namespace glframework::detail

namespace glframework {

void openMissingStandardStreams() {
    // Nothing to guard: a Windows program's standard streams are handles it is
    // started with, and a file it opens later never takes the place of a
    // missing one, as the lowest free descriptor number does on POSIX.
}

void failWritesPastFileSizeLimit() {
    // Nothing to change: Windows has no file size limit that ends a process.
}

} // namespace glframework

namespace glframework::detail {

FileKind fileKindOf(const std::string& name) {
    // The attributes are the name's own: for a symbolic link, the link's.
    const DWORD attributes = GetFileAttributesA(name.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        return FileKind::missing;
    }
    // Opened with no access at all, which follows links and lets the kind be
    // asked without reading, or acting on, a device. Directories open only
    // with backup semantics.
    HANDLE handle = CreateFileA(name.c_str(), 0, shareAll, nullptr, OPEN_EXISTING,
                                FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        const bool noEnd = error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ||
                           error == ERROR_CANT_RESOLVE_FILENAME;
        return noEnd && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) ? FileKind::danglingLink
                                                                    : FileKind::missing;
    }
    FileKind kind = kindOfHandle(handle);
    BY_HANDLE_FILE_INFORMATION information;
    if (kind == FileKind::regular && GetFileInformationByHandle(handle, &information) != 0 &&
        (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        kind = FileKind::directory;
    }
    CloseHandle(handle);
    return kind;
}

std::FILE* openRegularFileForReading(const std::string& name, FileKind& kind) {
    kind = fileKindOf(name);
    if (kind != FileKind::regular) {
        return nullptr;
    }
    HANDLE handle = CreateFileA(name.c_str(), GENERIC_READ, shareAll, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        return nullptr;
    }
    // Checked again once open: the name may have been replaced meanwhile.
    kind = kindOfHandle(handle);
    if (kind != FileKind::regular) {
        CloseHandle(handle);
        return nullptr;
    }
    return streamOf(handle, _O_RDONLY, "rb");
}

bool beginReplacement(const char* target, PendingReplacement& pending) {
    pending = PendingReplacement{};
    const DWORD attributes = GetFileAttributesA(target);
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        pending.failure = "it is a directory";
        return false;
    }
    if (attributes != INVALID_FILE_ATTRIBUTES) {
        // A device or a pipe is written in place, never replaced by a file.
        HANDLE handle = CreateFileA(target, GENERIC_WRITE, shareAll, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
        if (handle != INVALID_HANDLE_VALUE && kindOfHandle(handle) != FileKind::regular) {
            pending.file = streamOf(handle, _O_WRONLY, "wb");
            pending.target = target;
            if (pending.file == nullptr) {
                pending.failure = "the C runtime cannot take the file";
            }
            return pending.file != nullptr;
        }
        if (handle != INVALID_HANDLE_VALUE) {
            CloseHandle(handle);
        }
    }
    // A missing target or a file: the bytes go to a new file beside it, which
    // the final move puts in its place.
    pending.target = target;
    HANDLE handle = createTemporary(pending.target, pending.temporary);
    if (handle == INVALID_HANDLE_VALUE) {
        pending = PendingReplacement{};
        pending.failure = lastError();
        return false;
    }
    pending.file = streamOf(handle, _O_WRONLY, "wb");
    if (pending.file == nullptr) {
        DeleteFileA(pending.temporary.c_str());
        pending = PendingReplacement{};
        pending.failure = "the C runtime cannot take the file";
        return false;
    }
    return true;
}

bool finishReplacement(PendingReplacement& pending) {
    std::FILE* file = pending.file;
    pending.file = nullptr;
    // A full disk often shows only when the buffered tail is flushed.
    bool complete = std::fflush(file) == 0 && !std::ferror(file);
    if (!complete) {
        pending.failure = std::strerror(errno);
    }
    // On the disk before the move, so that after a crash the name holds either
    // the old bytes or all of the new ones.
    if (complete && !pending.temporary.empty()) {
        const HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(file)));
        complete = FlushFileBuffers(handle) != 0;
        if (!complete) {
            pending.failure = lastError();
        }
    }
    if (std::fclose(file) != 0 && complete) {
        pending.failure = std::strerror(errno);
        complete = false;
    }
    if (pending.temporary.empty()) {
        return complete;
    }
    // The C runtime's rename refuses an existing target; this move replaces it.
    if (complete && MoveFileExA(pending.temporary.c_str(), pending.target.c_str(),
                                MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) == 0) {
        pending.failure = lastError();
        complete = false;
    }
    if (!complete) {
        DeleteFileA(pending.temporary.c_str());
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
        DeleteFileA(pending.temporary.c_str());
        pending.temporary.clear();
    }
}

} // namespace glframework::detail
