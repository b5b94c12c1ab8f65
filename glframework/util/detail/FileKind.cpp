/*
 * Turns a FileKind into an English phrase, article included, that fits after "is" in a message.
 */
#include "glframework/util/detail/FileSystem.h"

namespace glframework::detail {

const char* describeFileKind(FileKind kind) {
    switch (kind) {
    case FileKind::missing:
        return "missing";
    case FileKind::regular:
        return "a regular file";
    case FileKind::directory:
        return "a directory";
    case FileKind::fifo:
        return "a FIFO";
    case FileKind::socket:
        return "a socket";
    case FileKind::characterDevice:
        return "a character device";
    case FileKind::blockDevice:
        return "a block device";
    case FileKind::danglingLink:
        return "a dangling symbolic link";
    // Shares the final return with values outside the enumerators; as there is no default label,
    // compilers can warn when a new kind has no case.
    case FileKind::other:
        break;
    }
    return "something else";
}

std::string notARegularFile(const std::string& name, FileKind kind) {
    return name + " is " + describeFileKind(kind) + ", not a regular file";
}

} // namespace glframework::detail
