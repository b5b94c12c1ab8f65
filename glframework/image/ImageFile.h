#pragma once

#include <string>

namespace glframework {

/// The image file formats the framework writes.
enum class ImageFormat {
    unknown, ///< neither of the others
    tga,     ///< uncompressed true-colour TGA (TgaWriter)
    png,     ///< PNG (PngWriter)
};

/// The format a file name asks for by its extension: ".tga" or ".png" in any
/// case ("shot.PNG" is PNG). Anything else, a name without an extension and a
/// bare ".png" (a hidden file's whole name) included, is unknown.
ImageFormat imageFormatOf(const std::string& fileName);

/// Writes the pixel block TgaWriter and PngWriter take (rows bottom-up, RGB or
/// RGBA, unpadded) in the format its name asks for. Returns false for an
/// unknown format, and otherwise that writer's result. A TGA write swaps red
/// and blue in the block in place; a PNG write leaves it alone.
bool writeImageFile(const std::string& fileName, unsigned char* pixels, int width, int height,
                    int bytesPerPixel);

} // namespace glframework
