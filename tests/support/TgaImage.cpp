/*
 * Moves frames of packed RGB bytes between the draw buffer and uncompressed TGA files, and
 * compares them with a tolerance. expectLooksLike joins the parts: it reads the reference, counts
 * the differing pixels and, when the check fails, writes images to look at.
 */
#include "tests/support/TgaImage.h"

#include "glframework/gl/GlHeaders.h"
#include "glframework/gl/Screenshot.h"
#include "glframework/gl/tga/TgaWriter.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <utility>

using namespace glframework;

TgaImage TgaImage::readBackBuffer(int width, int height) {
    TgaImage image;
    image.width = width;
    image.height = height;
    image.rgb = readDrawBuffer(width, height);
    return image;
}

bool TgaImage::read(const std::string& fileName) {
    std::ifstream in(fileName, std::ios::binary);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                     std::istreambuf_iterator<char>());
    // Only uncompressed true-colour files of 24 bits, rows from the bottom up, pass. With no ID
    // field and no colour map, the pixels start right after the 18-byte header.
    if (bytes.size() < 18 || bytes[0] != 0 || bytes[1] != 0 || bytes[2] != 2 || bytes[16] != 24 ||
        (bytes[17] & 0x20) != 0) {
        return false;
    }
    // Little-endian: bytes 0x90, 0x01 give 144 + 256 = 400.
    width = bytes[12] | bytes[13] << 8;
    height = bytes[14] | bytes[15] << 8;
    const size_t size = static_cast<size_t>(width) * height * 3;
    // Extra bytes after the pixels are ignored; a short file fails with width and height already
    // set but rgb unchanged.
    if (bytes.size() < 18 + size) {
        return false;
    }
    rgb.assign(bytes.begin() + 18, bytes.begin() + 18 + static_cast<long>(size));
    for (size_t i = 0; i < size; i += 3) {
        std::swap(rgb[i], rgb[i + 2]); // stored blue, green, red
    }
    return true;
}

bool TgaImage::write(const std::string& fileName) const {
    std::vector<unsigned char> copy = rgb; // the writer swaps channels in place
    return TgaWriter().write(copy.data(), width, height, 3, fileName.c_str());
}

int TgaImage::countDifferences(const TgaImage& other, int threshold, TgaImage& difference) const {
    difference.width = width;
    difference.height = height;
    difference.rgb.assign(rgb.size(), 0);
    int count = 0;
    // Stops at the shorter buffer, so callers compare the sizes first.
    for (size_t i = 0; i + 2 < rgb.size() && i + 2 < other.rgb.size(); i += 3) {
        bool differs = false;
        for (size_t c = 0; c < 3; ++c) {
            // One channel over the threshold is enough; a difference equal to it still passes.
            differs = differs || std::abs(rgb[i + c] - other.rgb[i + c]) > threshold;
        }
        count += differs;
        for (size_t c = 0; c < 3; ++c) {
            // Matching pixels stay visible at a quarter of their brightness (200 becomes 50), so
            // the red ones stand out.
            difference.rgb[i + c] = differs ? (c == 0 ? 255 : 0) : rgb[i + c] / 4;
        }
    }
    return count;
}

void expectLooksLike(const TgaImage& actual, const std::string& referenceFile,
                     const std::string& kept) {
    TgaImage expected, difference;
    const bool readable = expected.read(referenceFile);
    const bool sameSize =
        readable && expected.width == actual.width && expected.height == actual.height;
    // -1 means that nothing was compared.
    const int differing = sameSize ? actual.countDifferences(expected, 24, difference) : -1;
    // Half a percent of the pixels: 800 for a 400 x 400 frame, and 0 below 200 pixels.
    const int allowed = actual.width * actual.height / 200;
    if (!sameSize || differing > allowed) {
        actual.write(kept + ".actual.tga");
        if (sameSize) {
            difference.write(kept + ".difference.tga");
        }
        ADD_FAILURE() << (readable ? "" : "cannot read " + referenceFile + "; ") << differing
                      << " pixels differ (allowed " << allowed << "). Written to "
                      << std::filesystem::current_path().string() << ": " << kept
                      << ".actual.tga (this frame), " << kept
                      << ".difference.tga (differing pixels in red)";
    }
}
