#include "glframework/image/PngWriter.h"

#include "tests/support/FileFaults.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

using namespace glframework;

namespace {

// A PNG file decoded by libpng's reader: its size, its channel count and its
// rows top-down, as the file stores them.
struct DecodedPng {
    bool ok = false;
    int width = 0;
    int height = 0;
    int channels = 0;
    std::vector<unsigned char> topDown;
};

DecodedPng decode(const std::string& fileName) {
    DecodedPng decoded;
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, fileName.c_str()) == 0) {
        return decoded;
    }
    decoded.width = int(image.width);
    decoded.height = int(image.height);
    decoded.channels = PNG_IMAGE_SAMPLE_CHANNELS(image.format);
    // Read as stored: no conversion may hide a wrong channel count.
    image.format = decoded.channels == 4 ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
    decoded.topDown.resize(PNG_IMAGE_SIZE(image));
    decoded.ok = png_image_finish_read(&image, nullptr, decoded.topDown.data(), 0, nullptr) != 0;
    png_image_free(&image);
    return decoded;
}

// A block in the writers' layout (bottom row first) whose every byte differs
// from its neighbours, so a swapped channel, row or column shows.
std::vector<unsigned char> pattern(int width, int height, int bytesPerPixel) {
    std::vector<unsigned char> block(std::size_t(width) * std::size_t(height) *
                                     std::size_t(bytesPerPixel));
    for (std::size_t i = 0; i < block.size(); ++i) {
        block[i] = static_cast<unsigned char>((i * 37 + 11) % 251);
    }
    return block;
}

// The same block with its rows in the opposite order.
std::vector<unsigned char> flipped(const std::vector<unsigned char>& block, int width, int height,
                                   int bytesPerPixel) {
    const std::size_t row = std::size_t(width) * std::size_t(bytesPerPixel);
    std::vector<unsigned char> result(block.size());
    for (int y = 0; y < height; ++y) {
        std::memcpy(result.data() + std::size_t(height - 1 - y) * row,
                    block.data() + std::size_t(y) * row, row);
    }
    return result;
}

TEST(PngWriter, RoundTripsThroughLibpngsReaderTopRowFirst) {
    struct Case {
        int width, height, bytesPerPixel;
    };
    // Odd widths give rows that are no multiple of 4 bytes; 65535 is the
    // widest side the writers take.
    const Case cases[] = {{1, 1, 3},     {5, 3, 3},     {7, 4, 4},
                          {400, 400, 3}, {65535, 1, 3}, {1, 300, 4}};
    TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << "x" << c.bytesPerPixel);
        const std::string file = dir.path("round.png");
        const std::vector<unsigned char> block = pattern(c.width, c.height, c.bytesPerPixel);
        std::vector<unsigned char> given = block;
        ASSERT_TRUE(
            PngWriter().write(given.data(), c.width, c.height, c.bytesPerPixel, file.c_str()));
        EXPECT_EQ(block, given) << "the block is left alone";
        const DecodedPng decoded = decode(file);
        ASSERT_TRUE(decoded.ok);
        EXPECT_EQ(c.width, decoded.width);
        EXPECT_EQ(c.height, decoded.height);
        EXPECT_EQ(c.bytesPerPixel, decoded.channels);
        // The file is top-down, the block bottom-up: equal byte for byte once
        // the rows are put in the file's order.
        EXPECT_TRUE(flipped(block, c.width, c.height, c.bytesPerPixel) == decoded.topDown);
    }
}

TEST(PngWriter, TheBlocksFirstRowIsTheImagesBottomRow) {
    TempDir dir;
    const std::string file = dir.path("rows.png");
    // Bottom row red, top row blue.
    const unsigned char block[] = {255, 0, 0, 0, 0, 255};
    ASSERT_TRUE(PngWriter().write(block, 1, 2, 3, file.c_str()));
    const DecodedPng decoded = decode(file);
    ASSERT_TRUE(decoded.ok);
    EXPECT_EQ((std::vector<unsigned char>{0, 0, 255, 255, 0, 0}), decoded.topDown);
}

TEST(PngWriter, ReplacesAnExistingFile) {
    TempDir dir;
    const std::string file = dir.write("old.png", std::string(100000, 'x'));
    const unsigned char pixel[3] = {1, 2, 3};
    ASSERT_TRUE(PngWriter().write(pixel, 1, 1, 3, file.c_str()));
    EXPECT_LT(TempDir::read(file).size(), 1000u);
    const DecodedPng decoded = decode(file);
    ASSERT_TRUE(decoded.ok);
    EXPECT_EQ((std::vector<unsigned char>{1, 2, 3}), decoded.topDown);
}

// The same refusals as TgaWriter's, plus a block too large for libpng, each
// with its reason.
TEST(PngWriter, RefusesImagesTheFormatCannotHoldAndWritesNothing) {
    struct Case {
        int width, height, bytesPerPixel;
        std::string says;
    };
    const Case cases[] = {
        {0, 1, 3, "a PNG file here holds 1..65535 pixels a side, not 0 x 1"},
        {1, 0, 3, "a PNG file here holds 1..65535 pixels a side, not 1 x 0"},
        {-1, 1, 3, "a PNG file here holds 1..65535 pixels a side, not -1 x 1"},
        {1, -1, 3, "a PNG file here holds 1..65535 pixels a side, not 1 x -1"},
        {65536, 1, 3, "a PNG file here holds 1..65535 pixels a side, not 65536 x 1"},
        {1, 65536, 3, "a PNG file here holds 1..65535 pixels a side, not 1 x 65536"},
        {1, 1, 2, "a PNG file here holds 3 or 4 bytes per pixel, not 2"},
        {1, 1, 5, "a PNG file here holds 3 or 4 bytes per pixel, not 5"},
        {1, 1, 0, "a PNG file here holds 3 or 4 bytes per pixel, not 0"},
        {65535, 65535, 3, "libpng cannot write a block of 4 GiB or more (65535 x 65535 x 3 bytes)"},
    };
    TempDir dir;
    std::vector<unsigned char> pixels(65536u * 5u, 0);
    const std::string file = dir.path("refused.png");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.says);
        std::string failure;
        EXPECT_FALSE(PngWriter().write(pixels.data(), c.width, c.height, c.bytesPerPixel,
                                       file.c_str(), &failure));
        EXPECT_EQ(failure, c.says);
        EXPECT_FALSE(std::filesystem::exists(file));
    }
    std::string failure;
    EXPECT_FALSE(PngWriter().write(nullptr, 1, 1, 3, file.c_str(), &failure));
    EXPECT_EQ(failure, "no pixel block");
    EXPECT_FALSE(PngWriter().write(pixels.data(), 1, 1, 3, nullptr, &failure));
    EXPECT_EQ(failure, "no file name");
    EXPECT_FALSE(std::filesystem::exists(file));
}

// A name that cannot take the file gives false and the file layer's reason,
// whether the open, libpng's writes or the commit fail.
TEST(PngWriter, ReportsFilesThatCannotBeOpenedOrWritten) {
    TempDir dir;
    std::filesystem::create_directory(dir.path("adir.png"));
    struct Case {
        std::string name;
        std::string says;
    };
    const std::vector<Case> cases = {
        {dir.path("adir.png"), "it is a directory"},
#ifndef _WIN32
        {dir.path("missing/dir.png"), "No such file or directory"},
        // A full device accepts the open but not the data; it is written in
        // place and stays the device (a rename over it, as root, would replace
        // it).
        {"/dev/full", "No space left on device"},
#endif
    };
    // A small file stays in the stream's buffer until the commit; a large one
    // goes past it in libpng's writes.
    for (const int width : {1, 1000}) {
        const std::vector<unsigned char> pixels = pattern(width, 200, 3);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name + " at width " + std::to_string(width));
            std::string failure = "left from before";
            EXPECT_FALSE(PngWriter().write(pixels.data(), width, 200, 3, c.name.c_str(), &failure));
            EXPECT_EQ(failure, c.says);
        }
    }
#ifndef _WIN32
    EXPECT_TRUE(std::filesystem::is_character_file("/dev/full"));
#endif
    EXPECT_EQ(entriesOf(dir.path("")), std::vector<std::string>{"adir.png"});
}

// The disk fills after 100 bytes: the picture saved before is still there,
// whole, and nothing else is.
TEST(PngWriter, AFailedWriteKeepsTheEarlierFile) {
    TempDir dir;
    const std::vector<unsigned char> pixels = pattern(300, 20, 3);
    const std::string file = dir.path("shot.png");
    ASSERT_TRUE(PngWriter().write(pixels.data(), 300, 20, 3, file.c_str()));
    const std::string before = TempDir::read(file);
    ASSERT_GT(before.size(), 100u);
    {
        FileSizeLimit full(100);
        std::string failure;
        EXPECT_FALSE(PngWriter().write(pixels.data(), 300, 20, 3, file.c_str(), &failure));
        EXPECT_EQ(failure, "File too large");
    }
    EXPECT_EQ(TempDir::read(file), before);
    EXPECT_EQ(entriesOf(dir.path("")), std::vector<std::string>{"shot.png"});
}

} // namespace
