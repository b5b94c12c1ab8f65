#pragma once

// The seam between the framework's file handling and the operating system.
// Everything here but describeFileKind (FileKind.cpp) has one implementation
// per platform: FileSystemPosix.cpp for POSIX systems, and a Windows file
// beside it (FileSystemWindows.cpp, to be added to the CMake list next to the
// POSIX one). Nothing outside these files makes a system call on files.
// Callers use FileReplacement, StandardStreams.h and DataBuffer, not these.

#include "glframework/util/FileReplacement.h"

#include <cstdio>
#include <string>

namespace glframework::detail {

// What a name on disk is, as far as reading and replacing files care.
enum class FileKind {
    missing, // nothing there, or nothing that can be asked about
    regular,
    directory,
    fifo,
    socket,
    characterDevice,
    blockDevice,
    danglingLink, // a symbolic link whose chain of links never reaches anything
    other,
};

// "a directory", "a FIFO", "a socket", "a character device", ... for messages.
const char* describeFileKind(FileKind kind);

// "NAME is a FIFO, not a regular file": why a name of `kind` is not read, with
// the name as the caller prints it.
std::string notARegularFile(const std::string& name, FileKind kind);

// What stands at `name`, its symbolic links followed. Nothing is opened for
// reading or writing, so asking never blocks on a FIFO or acts on a device.
// A link whose chain ends at nothing, or goes round in a loop, is
// danglingLink; any other name that cannot be asked about is missing.
FileKind fileKindOf(const std::string& name);

// Opens `name` for reading in binary mode, but only when it is a regular file:
// nothing else is opened (a FIFO would block in the open until a writer came, a
// device may act on being opened). `kind` receives what the name is
// (fileKindOf, checked again on the open file); null is returned when it is
// not a regular file or cannot be opened.
std::FILE* openRegularFileForReading(const std::string& name, FileKind& kind);

// Opens where the bytes for `target` go. The name is first followed to the
// end of its chain of symbolic links, so that each link stays a link; a chain
// that does not end is refused. For a missing file or a regular file at that
// end: a new file beside it (in the same folder, so that the final rename
// stays on one file system; named by temporaryName), with the file's
// permissions when it exists. A directory is refused. For a file that exists
// and is another kind (a device, a FIFO): that file itself, opened without
// waiting (a FIFO without a reader fails at once). False, with nothing left
// behind and `pending.failure` saying why, when nothing can be opened (a
// folder that does not exist, no permission).
bool beginReplacement(const char* target, PendingReplacement& pending);

// Flushes and closes the file and, for a temporary, syncs it to disk and
// renames it over the target. False when any step fails, with
// `pending.failure` saying why; the target then keeps its old content and the
// temporary is gone. `pending.file` is null afterwards.
bool finishReplacement(PendingReplacement& pending);

// Closes the file and removes the temporary, leaving the target as it was.
void abandonReplacement(PendingReplacement& pending);

} // namespace glframework::detail
