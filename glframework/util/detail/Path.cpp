#include "glframework/util/detail/Path.h"

#include <algorithm>

namespace glframework::detail {

std::string toNativeSeparators(const std::string& path) {
    std::string result = path;
    std::replace(result.begin(), result.end(), '/', kNativePathSeparator);
    return result;
}

} // namespace glframework::detail
