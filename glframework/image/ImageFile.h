#pragma once

#include <string>
#include <vector>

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
/// and blue in the block in place; a PNG write leaves it alone. After a false
/// return a non-null `failure` holds why, as the writers give it (for an
/// unknown format, the extension the name asks for); it is left alone after a
/// true one.
bool writeImageFile(const std::string& fileName, unsigned char* pixels, int width, int height,
                    int bytesPerPixel, std::string* failure = nullptr);

/// Writes an RGB block as readDrawBuffer returns it and KeptFrame holds it
/// (width x height pixels of 3 bytes, rows bottom-up, unpadded) in the format
/// its name asks for, so a frame goes to a file in one call:
/// `writeImageFile("shot.png", readDrawBuffer(w, h), w, h)`. The block is taken
/// by value: a TGA write swaps red and blue in this copy (a temporary moves in
/// without one), and the caller's block stays as it was. Returns false, writing
/// nothing, when the block does not hold exactly width x height x 3 bytes (the
/// empty block of a failed read among them) or the format is unknown;
/// otherwise that writer's result. `failure` as above ("no pixel block" for an
/// empty block).
bool writeImageFile(const std::string& fileName, std::vector<unsigned char> rgb, int width,
                    int height, std::string* failure = nullptr);

} // namespace glframework
