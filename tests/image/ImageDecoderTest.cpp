// decodeImage and decodeImageFile: pictures the framework's own writers made
// come back as the same block (rows bottom-up), HDR as floats, and the limits
// refuse large pictures from their headers, before decoding.
#include "glframework/image/ImageDecoder.h"

#include "glframework/image/ImageFile.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using namespace glframework;

namespace {

// A block of distinct bytes, rows bottom-up, as the writers take it.
std::vector<unsigned char> patternOf(int width, int height, int channels) {
    std::vector<unsigned char> pixels(std::size_t(width * height * channels));
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        pixels[i] = static_cast<unsigned char>(i * 13 + 5);
    }
    return pixels;
}

// The RGBA form the decoder gives an RGB or RGBA block (alpha 255 added).
std::vector<unsigned char> asRgba(const std::vector<unsigned char>& pixels, int channels) {
    std::vector<unsigned char> rgba;
    for (std::size_t i = 0; i < pixels.size(); i += std::size_t(channels)) {
        rgba.insert(rgba.end(), pixels.begin() + long(i), pixels.begin() + long(i) + 3);
        rgba.push_back(channels == 4 ? pixels[i + 3] : 255);
    }
    return rgba;
}

TEST(ImageDecoder, ReadsBackWhatTheWritersWroteRowsBottomUp) {
    struct Case {
        const char* file;
        int channels;
    };
    // 5 pixels wide: RGB rows of 15 bytes, so no row padding can hide.
    const Case cases[] = {{"rgb.png", 3}, {"rgba.png", 4}, {"rgb.tga", 3}, {"rgba.tga", 4}};
    TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        std::vector<unsigned char> pixels = patternOf(5, 3, c.channels);
        const std::vector<unsigned char> expected = asRgba(pixels, c.channels);
        // The TGA writer swaps red and blue in the block it is given.
        std::vector<unsigned char> copy = pixels;
        ASSERT_TRUE(writeImageFile(dir.path(c.file), copy.data(), 5, 3, c.channels));
        std::string error;
        PixelImage image = decodeImageFile(dir.path(c.file), error);
        ASSERT_FALSE(image.empty()) << error;
        EXPECT_EQ(5, image.width);
        EXPECT_EQ(3, image.height);
        EXPECT_EQ(4, image.channels);
        EXPECT_EQ(PixelType::u8, image.type);
        EXPECT_EQ(expected, image.bytes);
    }
}

TEST(ImageDecoder, ReadsHdrPicturesAsFloatRgb) {
    // Radiance RGBE, flat (no run-length coding below 8 pixels a row): two
    // pixels, mantissas 128, 64, 32 with exponent 129 = 2^(129 - 128) / 256
    // per mantissa step, so 1, 0.5 and 0.25; the second pixel twice that.
    std::string file = "#?RADIANCE\nFORMAT=32-bit_rle_rgbe\n\n-Y 1 +X 2\n";
    file += std::string("\x80\x40\x20\x81", 4) + std::string("\x80\x40\x20\x82", 4);
    std::string error;
    PixelImage image = decodeImage(reinterpret_cast<const unsigned char*>(file.data()), file.size(),
                                   "sky.hdr", error);
    ASSERT_FALSE(image.empty()) << error;
    EXPECT_EQ(PixelType::f32, image.type);
    EXPECT_EQ(3, image.channels);
    ASSERT_EQ(2u * 3u * 4u, image.bytes.size());
    float values[6];
    std::memcpy(values, image.bytes.data(), sizeof values);
    const float expected[6] = {1.0f, 0.5f, 0.25f, 2.0f, 1.0f, 0.5f};
    for (int i = 0; i < 6; ++i) {
        EXPECT_FLOAT_EQ(expected[i], values[i]) << "value " << i;
    }
}

TEST(ImageDecoder, RefusesPicturesBeyondTheLimitsFromTheirHeaders) {
    TempDir dir;
    std::vector<unsigned char> pixels = patternOf(40, 20, 3);
    ASSERT_TRUE(writeImageFile(dir.path("wide.png"), pixels.data(), 40, 20, 3));
    struct Case {
        ImageLimits limits;
        const char* reason;
    };
    const Case cases[] = {
        {{39, 100, std::size_t(1) << 20},
         "picture of 40 x 20 pixels is larger than the limit of 39 x 100"},
        {{100, 19, std::size_t(1) << 20},
         "picture of 40 x 20 pixels is larger than the limit of 100 x 19"},
        // 40 x 20 RGBA is 3200 bytes.
        {{100, 100, 3199}, "decoded picture would take 3200 bytes, more than the limit of 3199"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_TRUE(decodeImageFile(dir.path("wide.png"), error, c.limits).empty());
        EXPECT_EQ(dir.path("wide.png") + ": " + c.reason, error);
    }
    std::string error;
    EXPECT_FALSE(decodeImageFile(dir.path("wide.png"), error, {40, 20, 3200}).empty()) << error;
}

TEST(ImageDecoder, FailsWithOneLineForWhatIsNoPicture) {
    TempDir dir;
    std::vector<unsigned char> pixels = patternOf(8, 8, 4);
    ASSERT_TRUE(writeImageFile(dir.path("whole.png"), pixels.data(), 8, 8, 4));
    const std::string whole = TempDir::read(dir.path("whole.png"));
    struct Case {
        std::string name;
        std::string bytes;
    };
    const Case cases[] = {
        {"empty.png", ""},
        {"text.png", "this is not a picture at all"},
        {"header_only.png", whole.substr(0, 33)},
        {"truncated.png", whole.substr(0, whole.size() / 2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        PixelImage image = decodeImageFile(dir.write(c.name, c.bytes), error);
        EXPECT_TRUE(image.empty());
        EXPECT_EQ(0u, error.rfind(dir.path(c.name) + ": ", 0)) << error;
        EXPECT_GT(error.size(), dir.path(c.name).size() + 2) << error;
        EXPECT_EQ(std::string::npos, error.find('\n')) << error;
    }
    std::string error;
    EXPECT_TRUE(decodeImageFile(dir.path("missing.png"), error).empty());
    EXPECT_EQ(dir.path("missing.png") + ": no such file", error);
}

} // namespace
