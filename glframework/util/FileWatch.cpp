#include "glframework/util/FileWatch.h"

#include <system_error>
#include <utility>

namespace glframework {

FileWatch::FileWatch(std::string path, double interval_)
    : watched(std::move(path)), interval(interval_), accepted(look()) {}

FileWatch::Stamp FileWatch::look() const {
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
