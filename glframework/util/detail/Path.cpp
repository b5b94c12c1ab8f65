/*
 * Works on path strings alone, without asking the file system anything.
 */
#include "glframework/util/detail/Path.h"

#include <algorithm>

namespace glframework::detail {

std::string toNativeSeparators(const std::string& path) {
    std::string result = path;
    std::replace(result.begin(), result.end(), '/', kNativePathSeparator);
    return result;
}

std::string temporaryName(const std::string& path, const std::string& suffix,
                          std::size_t nameLimit) {
    // Where the backslash is native, '/' ends a folder too, so the later of the two counts.
    std::size_t nameStart = path.find_last_of(kNativePathSeparator == '/' ? "/" : "/\\");
    nameStart = nameStart == std::string::npos ? 0 : nameStart + 1;
    std::string name = path.substr(nameStart);
    // The subtraction is unsigned, so a suffix that fills the limit must give 0 rather than wrap;
    // limit 255 and a 12-byte suffix leave 243.
    const std::size_t room = nameLimit > suffix.size() ? nameLimit - suffix.size() : 0;
    if (name.size() > room) {
        name.resize(room);
    }
    return path.substr(0, nameStart) + name + suffix;
}

} // namespace glframework::detail
