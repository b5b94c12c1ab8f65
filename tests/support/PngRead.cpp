/*
 * Decodes a PNG through libpng's simplified API: the first call reads the header for the size, the
 * second converts the pixels into a buffer of that size.
 */
#include "tests/support/PngRead.h"

#include <png.h>

#include <cstring>

bool readPng(const std::string& fileName, TgaImage& image) {
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&png, fileName.c_str()) == 0) {
        return false;
    }
    // Must precede the size and stride macros, which compute from this format.
    png.format = PNG_FORMAT_RGB;
    image.width = int(png.width);
    image.height = int(png.height);
    image.rgb.resize(PNG_IMAGE_SIZE(png));
    // A negative stride stores the bottom row first.
    const bool read = png_image_finish_read(&png, nullptr, image.rgb.data(),
                                            -int(PNG_IMAGE_ROW_STRIDE(png)), nullptr) != 0;
    png_image_free(&png);
    return read;
}
