/*
 * Writes a pixel block as an 18-byte header followed by the pixels in blue-first order. Arguments
 * are checked before the output is opened, and the caller's block is reordered only once the file
 * is open. The output takes the target's place at the final commit, so an earlier return leaves
 * the replacement uncommitted.
 */
#include "glframework/gl/tga/TgaWriter.h"

#include "glframework/util/FileReplacement.h"

#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>

namespace glframework {

namespace {
constexpr int kMaxTgaSide = 65535;
constexpr std::size_t kHeaderSize = 18;

// Low byte first, whatever the machine's own byte order: 1920 is 0x0780 and is stored as 0x80,
// 0x07.
void putLittleEndian16(unsigned char* at, int value) {
    at[0] = static_cast<unsigned char>(value & 0xFF);
    at[1] = static_cast<unsigned char>((value >> 8) & 0xFF);
}

bool fail(std::string* failure, std::string reason) {
    if (failure != nullptr) {
        *failure = std::move(reason);
    }
    return false;
}
} // namespace

bool TgaWriter::write(unsigned char* pixels, int width, int height, int bytesPerPixel,
                      const char* fileName, std::string* failure) {
    if (pixels == nullptr) {
        return fail(failure, "no pixel block");
    }
    if (width < 1 || width > kMaxTgaSide || height < 1 || height > kMaxTgaSide) {
        return fail(failure, "a TGA file holds 1..65535 pixels a side, not " +
                                 std::to_string(width) + " x " + std::to_string(height));
    }
    if (bytesPerPixel != 3 && bytesPerPixel != 4) {
        return fail(failure, "a TGA file holds 3 or 4 bytes per pixel, not " +
                                 std::to_string(bytesPerPixel));
    }
    FileReplacement out(fileName);
    std::FILE* file = out.file();
    if (file == nullptr) {
        return fail(failure, out.failure());
    }

    // Fields left at zero carry meaning too: no image ID, no colour map, and a lower-left origin.
    unsigned char header[kHeaderSize] = {};
    header[2] = 2; // uncompressed true-colour
    putLittleEndian16(header + 12, width);
    putLittleEndian16(header + 14, height);
    header[16] = static_cast<unsigned char>(bytesPerPixel * 8);

    const std::size_t pixelCount =
        static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    const std::size_t step = static_cast<std::size_t>(bytesPerPixel);
    // Swaps the first and third byte of each pixel, so 10 20 30 becomes 30 20 10; a fourth byte
    // stays in place. The block stays swapped even if the write below fails, so passing it again
    // would restore the red-first order.
    for (std::size_t offset = 0; offset < pixelCount * step; offset += step) {
        std::swap(pixels[offset], pixels[offset + 2]);
    }

    // A write that fails names the system's error at once: a block larger
    // than the stream's buffer goes straight to the file, so its error is not
    // left for the commit's flush to find.
    errno = 0;
    bool written = std::fwrite(header, 1, kHeaderSize, file) == kHeaderSize;
    written = written && std::fwrite(pixels, step, pixelCount, file) == pixelCount;
    if (!written) {
        return fail(failure, errno != 0 ? std::strerror(errno) : "a write failed");
    }
    if (!out.commit()) {
        return fail(failure, out.failure());
    }
    return true;
}

} // namespace glframework
