#pragma once

#include <cstddef>
#include <string>

namespace glframework::detail {

// The one place that knows the platform's path separator. Names handed to the
// file system by DataBuffer and joinPath go through toNativeSeparators.
//
// Windows writes paths with '\\' and accepts '/' only in some APIs, so names
// are translated there. Elsewhere '/' is the separator and '\\' is an ordinary
// file-name byte, so names are left exactly as the caller wrote them.
#ifdef _WIN32
inline constexpr char kNativePathSeparator = '\\';
#else
inline constexpr char kNativePathSeparator = '/';
#endif

// The path with every '/' turned into kNativePathSeparator (unchanged where
// that already is '/').
std::string toNativeSeparators(const std::string& path);

// The name of a temporary file beside `path`: `path` with `suffix` appended,
// its last component cut short where needed so that the component stays
// within `nameLimit` bytes (the folder's limit on a name's length), since the
// target's own name may already use all of it.
std::string temporaryName(const std::string& path, const std::string& suffix,
                          std::size_t nameLimit);

} // namespace glframework::detail
