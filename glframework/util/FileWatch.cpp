#include "glframework/util/FileWatch.h"

#include "glframework/util/StringUtils.h"
#include "glframework/util/detail/FileSystem.h"

#include <system_error>
#include <utility>

namespace glframework {

namespace {

// What stands at `path` when it is not a regular file, named as DataBuffer
// names a refused file; empty for a regular file and for a missing name,
// which an editor's save passes through.
std::string refusalOf(const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::file_type type = fs::status(path, error).type();
    detail::FileKind kind = detail::FileKind::other;
    switch (type) {
    case fs::file_type::regular:
        return "";
    case fs::file_type::not_found:
        if (fs::symlink_status(path, error).type() != fs::file_type::symlink) {
            return "";
        }
        return printableName(path) + " is a dangling symbolic link, not a regular file";
    case fs::file_type::directory:
        kind = detail::FileKind::directory;
        break;
    case fs::file_type::fifo:
        kind = detail::FileKind::fifo;
        break;
    case fs::file_type::socket:
        kind = detail::FileKind::socket;
        break;
    case fs::file_type::character:
        kind = detail::FileKind::characterDevice;
        break;
    case fs::file_type::block:
        kind = detail::FileKind::blockDevice;
        break;
    default:
        break;
    }
    return printableName(path) + " is " + detail::describeFileKind(kind) + ", not a regular file";
}

} // namespace

FileWatch::FileWatch(std::string path, double interval_)
    : watched(std::move(path)), interval(interval_) {
    accepted = look(); // in the body: look() also sets `refusal`, declared last
}

FileWatch::Stamp FileWatch::look() {
    refusal = refusalOf(watched);
    // The error_code forms: a file that is missing or unreadable for a moment
    // is a state like any other, not an exception.
    std::error_code error;
    Stamp stamp;
    stamp.time = std::filesystem::last_write_time(watched, error);
    if (error) {
        return {};
    }
    stamp.size = std::filesystem::file_size(watched, error);
    stamp.exists = !error;
    return stamp.exists ? stamp : Stamp{};
}

bool FileWatch::poll(double now) {
    if (lastLook && now - *lastLook < interval) {
        return false;
    }
    lastLook = now;
    const Stamp seen = look();
    if (!seen.exists || seen.size == 0 || seen == accepted) {
        candidate.reset();
        return false;
    }
    if (candidate && *candidate == seen) {
        accepted = seen;
        candidate.reset();
        return true;
    }
    candidate = seen;
    return false;
}

} // namespace glframework
