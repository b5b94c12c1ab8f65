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
    const detail::FileKind kind = detail::fileKindOf(path);
    if (kind == detail::FileKind::regular || kind == detail::FileKind::missing) {
        return "";
    }
    return detail::notARegularFile(printableName(path), kind);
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
