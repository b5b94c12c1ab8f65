#include "glframework/image/PngWriter.h"

#include "glframework/util/FileReplacement.h"

#include <png.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>

namespace glframework {

namespace {
constexpr int kMaxPngSide = 65535; // TgaWriter's limit, so both writers take the same blocks

bool fail(std::string* failure, std::string reason) {
    if (failure != nullptr) {
        *failure = std::move(reason);
    }
    return false;
}
} // namespace

bool PngWriter::write(const unsigned char* pixels, int width, int height, int bytesPerPixel,
                      const char* fileName, std::string* failure) {
    if (pixels == nullptr) {
        return fail(failure, "no pixel block");
    }
    if (width < 1 || width > kMaxPngSide || height < 1 || height > kMaxPngSide) {
        return fail(failure, "a PNG file here holds 1..65535 pixels a side, not " +
                                 std::to_string(width) + " x " + std::to_string(height));
    }
    if (bytesPerPixel != 3 && bytesPerPixel != 4) {
        return fail(failure, "a PNG file here holds 3 or 4 bytes per pixel, not " +
                                 std::to_string(bytesPerPixel));
    }
    // libpng's simplified writer measures the block in 32 bits.
    const std::uint64_t rowBytes = std::uint64_t(width) * std::uint64_t(bytesPerPixel);
    if (rowBytes * std::uint64_t(height) > 0xFFFFFFFFu) {
        return fail(failure, "libpng cannot write a block of 4 GiB or more (" +
                                 std::to_string(width) + " x " + std::to_string(height) + " x " +
                                 std::to_string(bytesPerPixel) + " bytes)");
    }
    // Beside the target, renamed over it only when complete: a failed write
    // keeps the picture that was there.
    FileReplacement out(fileName);
    std::FILE* file = out.file();
    if (file == nullptr) {
        return fail(failure, out.failure());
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
    // A write that fails inside libpng names the system's error, taken at
    // once: a block larger than the stream's buffer goes straight to the
    // file, so its error is not left for the commit's flush to find.
    errno = 0;
    const bool written = png_image_write_to_stdio(&image, file, 0, pixels, stride, nullptr) != 0;
    const int writeError = std::ferror(file) ? errno : 0;
    const std::string libpngMessage = image.message;
    png_image_free(&image);
    if (!written) {
        return fail(failure,
                    writeError != 0 ? std::strerror(writeError) : "libpng: " + libpngMessage);
    }
    if (!out.commit()) {
        return fail(failure, out.failure());
    }
    return true;
}

} // namespace glframework
