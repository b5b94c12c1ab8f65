/*
 * Copies a path with each '/' turned into nativePathSeparator, keeping its length.
 */
#include "framework/util/Path.h"

#include <algorithm>

std::string toNativeSeparators(const std::string& path) {
    std::string result = path;
    std::replace(result.begin(), result.end(), '/', nativePathSeparator);
    return result;
}
