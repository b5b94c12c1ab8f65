#include "glframework/gl/tga/TgaWriter.h"

#include "glframework/util/FileReplacement.h"

#include <cstddef>
#include <cstdio>
#include <utility>

namespace glframework {

namespace {
constexpr int kMaxTgaSide = 65535;
constexpr std::size_t kHeaderSize = 18;

void putLittleEndian16(unsigned char* at, int value) {
    at[0] = static_cast<unsigned char>(value & 0xFF);
    at[1] = static_cast<unsigned char>((value >> 8) & 0xFF);
}
} // namespace

bool TgaWriter::write(unsigned char* pixels, int width, int height, int bytesPerPixel,
                      const char* fileName) {
    if (pixels == nullptr || width < 1 || width > kMaxTgaSide || height < 1 ||
        height > kMaxTgaSide || (bytesPerPixel != 3 && bytesPerPixel != 4)) {
        return false;
    }
    if (fileName == nullptr) {
        return false;
    }
    FileReplacement out(fileName);
    std::FILE* file = out.file();
    if (file == nullptr) {
        return false;
    }

    unsigned char header[kHeaderSize] = {};
    header[2] = 2; // uncompressed true-colour
    putLittleEndian16(header + 12, width);
    putLittleEndian16(header + 14, height);
    header[16] = static_cast<unsigned char>(bytesPerPixel * 8);

    const std::size_t pixelCount =
        static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    const std::size_t step = static_cast<std::size_t>(bytesPerPixel);
    for (std::size_t offset = 0; offset < pixelCount * step; offset += step) {
        std::swap(pixels[offset], pixels[offset + 2]);
    }

    bool written = std::fwrite(header, 1, kHeaderSize, file) == kHeaderSize;
    written = written && std::fwrite(pixels, step, pixelCount, file) == pixelCount;
    return written && out.commit();
}

} // namespace glframework
