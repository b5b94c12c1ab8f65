#pragma once

// Decoded pictures (PixelImage) uploaded into TextureObject owners as 2D
// textures.

#include "glframework/gl/TextureObject.h"
#include "glframework/util/PixelImage.h"

namespace glframework {

/// How the 8-bit colour channels of an upload are read when sampled.
enum class TextureColour {
    srgb,   ///< sRGB-encoded (colour pictures): sampling returns linear values
    linear, ///< stored values as they are (normal maps, masks, data)
};

/// Choices of uploadTexture.
struct TextureUploadOptions {
    TextureColour colour =
        TextureColour::srgb; ///< Only RGB and RGBA 8-bit images have an sRGB form.
    bool mipmaps = true;     ///< Generate the mipmap chain and filter trilinearly.
};

/// Uploads `image` as the level-0 GL_TEXTURE_2D of `texture`, creating the
/// texture's name first when it has none. Internal formats: 8-bit 1 to 4
/// channels as R8, RG8, RGB8 or RGBA8 (SRGB8 and SRGB8_ALPHA8 for RGB and RGBA
/// under TextureColour::srgb); float RGB as RGB16F. The first row of the image
/// goes to t = 0. Filtering is linear (trilinear with mipmaps), wrapping
/// repeats. Leaves texture 0 bound to GL_TEXTURE_2D of the active unit and
/// GL_UNPACK_ALIGNMENT as it found it. Returns false, uploading nothing, for an
/// empty image, one whose byte count does not match its size, channels outside
/// 1..4, a side above GL_MAX_TEXTURE_SIZE, or a name that cannot be created. GL
/// errors are left pending (glErrorName names them).
bool uploadTexture(TextureObject& texture, const PixelImage& image,
                   const TextureUploadOptions& options = TextureUploadOptions());

} // namespace glframework
