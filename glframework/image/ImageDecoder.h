#pragma once

// Picture files decoded into PixelImage blocks (stb_image: PNG, JPEG, TGA, BMP,
// HDR and the other formats it reads). No GL: the upload is the gl module's
// uploadTexture (TextureUpload.h).

#include "glframework/util/PixelImage.h"

#include <cstddef>
#include <string>

namespace glframework {

/// What a decode may take, checked against the picture's header before any
/// pixel is decoded. The defaults hold any texture a GL 4.2 driver must accept
/// (16384 texels a side is the most any current driver reports) within 512 MiB.
struct ImageLimits {
    int maxWidth = 16384;                          ///< The widest picture accepted.
    int maxHeight = 16384;                         ///< The tallest picture accepted.
    std::size_t maxBytes = std::size_t(512) << 20; ///< The largest decoded block accepted.
};

/// Decodes the picture file held in `bytes` (`size` bytes; the format is found
/// from the content, not from a name). 8-bit and 16-bit pictures become 8-bit
/// RGBA (grey and grey-alpha spread over RGB); HDR pictures become 32-bit float
/// RGB. Rows come out bottom-up (see PixelImage). Returns an empty image, and
/// sets `error` to one line "<name>: <reason>" (no line end), when the header
/// cannot be read, the picture is larger than `limits` allow (checked before
/// decoding) or decoding fails; the reason is stb_image's where it gives one.
PixelImage decodeImage(const unsigned char* bytes, std::size_t size, const std::string& name,
                       std::string& error, const ImageLimits& limits = ImageLimits());

/// decodeImage on the whole file `path`, with `path` as the name. A file that
/// is missing or cannot be read gives an empty image and an error line that
/// says so.
PixelImage decodeImageFile(const std::string& path, std::string& error,
                           const ImageLimits& limits = ImageLimits());

} // namespace glframework
