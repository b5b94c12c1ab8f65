#include "glframework/image/PngWriter.h"

#include "glframework/util/FileReplacement.h"

#include <png.h>

#include <cstdint>
#include <cstdio>
#include <cstring>

namespace glframework {

namespace {
constexpr int kMaxPngSide = 65535; // TgaWriter's limit, so both writers take the same blocks
} // namespace

bool PngWriter::write(const unsigned char* pixels, int width, int height, int bytesPerPixel,
                      const char* fileName) {
    if (pixels == nullptr || fileName == nullptr || width < 1 || width > kMaxPngSide ||
        height < 1 || height > kMaxPngSide || (bytesPerPixel != 3 && bytesPerPixel != 4)) {
        return false;
    }
    // libpng's simplified writer measures the block in 32 bits.
    const std::uint64_t rowBytes = std::uint64_t(width) * std::uint64_t(bytesPerPixel);
    if (rowBytes * std::uint64_t(height) > 0xFFFFFFFFu) {
        return false;
    }
    // Beside the target, renamed over it only when complete: a failed write
    // keeps the picture that was there.
    FileReplacement out(fileName);
    std::FILE* file = out.file();
    if (file == nullptr) {
        return false;
    }

    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = bytesPerPixel == 4 ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
    // A negative stride tells libpng that the first row in memory is the
    // bottom row of the image, as in the block OpenGL reads back.
    const png_int_32 stride = -static_cast<png_int_32>(rowBytes);
    // The simplified writer reports its own errors (and libpng's write errors)
    // through its result instead of a long jump, and frees what it allocated.
    const bool written = png_image_write_to_stdio(&image, file, 0, pixels, stride, nullptr) != 0;
    png_image_free(&image);
    return written && out.commit();
}

} // namespace glframework
