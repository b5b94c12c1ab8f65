#pragma once

// The header pre-check of model import: formats whose headers declare how many
// records follow are refused when the file cannot hold that many, before the
// importer sizes its arrays from the declaration.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace glframework::detail {

/// The formats whose declared counts are checked.
enum class CountedFormat {
    none, ///< no declared counts to check
    off,  ///< OFF text: vertex, face and edge counts after the keyword
    ply,  ///< PLY, text or binary: element counts in the header
    stl,  ///< binary STL: the triangle count at byte 80
    gltf, ///< glTF JSON: buffer, view and accessor sizes
    glb,  ///< binary glTF: the JSON chunk and its binary chunk
};

/// The format of a file for the pre-check: from its lower-case extension when
/// `extensionKnown` (the importer picks its reader by extension then), otherwise
/// from the content's signature, as the importer does for names it does not know.
CountedFormat countedFormatOf(const unsigned char* bytes, std::size_t size,
                              const std::string& extension, bool extensionKnown);

/// The size in bytes of a file a glTF buffer names by URI (relative to the
/// model), or -1 when it cannot be had.
using ExternalFileSize = std::function<std::int64_t(const std::string& uri)>;

/// Empty when every count the header of `format` declares fits in the `size`
/// bytes of the file (and, for glTF, in the buffers it names); otherwise one
/// sentence saying which count does not fit. Each record is taken at the fewest
/// bytes its format allows (a text number is at least one digit and one
/// separator), so no file that holds its records is refused. Headers that do not
/// parse are left to the importer, which reports them in its own words.
std::string declaredCountRefusal(CountedFormat format, const unsigned char* bytes, std::size_t size,
                                 const ExternalFileSize& externalSize);

} // namespace glframework::detail
