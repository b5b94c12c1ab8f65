#include "glframework/gl/tga/TgaWriter.h"

#include "tests/support/FileFaults.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

using namespace glframework;

namespace {

std::string bytes(std::initializer_list<int> values) {
    std::string text;
    for (int value : values) {
        text.push_back(static_cast<char>(value));
    }
    return text;
}

TEST(TgaWriter, WritesHeaderThenPixelsAsBlueGreenRed) {
    TempDir dir;
    const std::string file = dir.path("two.tga");
    std::vector<unsigned char> pixels = {10, 20, 30, 40, 50, 60};
    ASSERT_TRUE(TgaWriter().write(pixels.data(), 2, 1, 3, file.c_str()));
    EXPECT_EQ(
        bytes({0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 1, 0, 24, 0, 30, 20, 10, 60, 50, 40}),
        TempDir::read(file));
    EXPECT_EQ((std::vector<unsigned char>{30, 20, 10, 60, 50, 40}), pixels)
        << "the block is swapped in place";
}

TEST(TgaWriter, FourBytePixelsKeepTheirFourthByte) {
    TempDir dir;
    const std::string file = dir.path("rgba.tga");
    std::vector<unsigned char> pixels = {1, 2, 3, 4};
    ASSERT_TRUE(TgaWriter().write(pixels.data(), 1, 1, 4, file.c_str()));
    EXPECT_EQ(bytes({0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 0, 32, 0, 3, 2, 1, 4}),
              TempDir::read(file));
}

TEST(TgaWriter, LargestRepresentableWidthIsStoredInSixteenBits) {
    TempDir dir;
    const std::string file = dir.path("wide.tga");
    std::vector<unsigned char> pixels(65535u * 3u, 7);
    ASSERT_TRUE(TgaWriter().write(pixels.data(), 65535, 1, 3, file.c_str()));
    const std::string written = TempDir::read(file);
    ASSERT_EQ(18u + 65535u * 3u, written.size());
    EXPECT_EQ(bytes({0xFF, 0xFF, 1, 0}), written.substr(12, 4));
}

TEST(TgaWriter, ReplacesAnExistingFile) {
    TempDir dir;
    const std::string file = dir.write("old.tga", std::string(1000, 'x'));
    unsigned char pixel[3] = {1, 2, 3};
    ASSERT_TRUE(TgaWriter().write(pixel, 1, 1, 3, file.c_str()));
    EXPECT_EQ(21u, TempDir::read(file).size());
}

// Each refusal writes nothing and says why, with the size it cannot hold.
TEST(TgaWriter, RefusesImagesTheFormatCannotHoldAndWritesNothing) {
    struct Case {
        int width, height, bytesPerPixel;
        std::string says;
    };
    const Case cases[] = {
        {0, 1, 3, "a TGA file holds 1..65535 pixels a side, not 0 x 1"},
        {1, 0, 3, "a TGA file holds 1..65535 pixels a side, not 1 x 0"},
        {-1, 1, 3, "a TGA file holds 1..65535 pixels a side, not -1 x 1"},
        {1, -1, 3, "a TGA file holds 1..65535 pixels a side, not 1 x -1"},
        {65536, 1, 3, "a TGA file holds 1..65535 pixels a side, not 65536 x 1"},
        {1, 65536, 3, "a TGA file holds 1..65535 pixels a side, not 1 x 65536"},
        {1, 1, 2, "a TGA file holds 3 or 4 bytes per pixel, not 2"},
        {1, 1, 5, "a TGA file holds 3 or 4 bytes per pixel, not 5"},
        {1, 1, 0, "a TGA file holds 3 or 4 bytes per pixel, not 0"},
    };
    TempDir dir;
    std::vector<unsigned char> pixels(65536u * 5u, 0);
    const std::string file = dir.path("refused.tga");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.says);
        std::string failure;
        EXPECT_FALSE(TgaWriter().write(pixels.data(), c.width, c.height, c.bytesPerPixel,
                                       file.c_str(), &failure));
        EXPECT_EQ(failure, c.says);
        EXPECT_FALSE(std::filesystem::exists(file));
    }
    std::string failure;
    EXPECT_FALSE(TgaWriter().write(nullptr, 1, 1, 3, file.c_str(), &failure));
    EXPECT_EQ(failure, "no pixel block");
    EXPECT_FALSE(std::filesystem::exists(file));
}

// A name that cannot take the file gives false and the file layer's reason,
// whether the open, a write or the commit fails.
TEST(TgaWriter, ReportsFilesThatCannotBeOpenedOrWritten) {
    TempDir dir;
    std::filesystem::create_directory(dir.path("adir.tga"));
    struct Case {
        std::string name;
        std::string says;
    };
    std::vector<Case> cases = {
        {dir.path("adir.tga"), "it is a directory"},
#ifndef _WIN32
        // Windows words it its own way, and has no full device.
        {dir.path("missing/dir.tga"), "No such file or directory"},
        // A full device accepts the open but not the data; it is written in
        // place and stays the device (a rename over it, as root, would replace
        // it).
        {"/dev/full", "No space left on device"},
#endif
    };
    // One row stays in the stream's buffer until the commit; 200 rows go
    // past it in the write itself.
    for (const int height : {1, 200}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name + " at height " + std::to_string(height));
            std::vector<unsigned char> pixels(300u * std::size_t(height) * 3u, 0);
            std::string failure = "left from before";
            EXPECT_FALSE(
                TgaWriter().write(pixels.data(), 300, height, 3, c.name.c_str(), &failure));
            EXPECT_EQ(failure, c.says);
        }
    }
    std::string failure;
    unsigned char pixel[3] = {};
    EXPECT_FALSE(TgaWriter().write(pixel, 1, 1, 3, nullptr, &failure));
    EXPECT_EQ(failure, "no file name");
#ifndef _WIN32
    EXPECT_TRUE(std::filesystem::is_character_file("/dev/full"));
#endif
    EXPECT_EQ(entriesOf(dir.path("")), std::vector<std::string>{"adir.tga"});
}

TEST(TgaWriter, ASuccessfulWriteLeavesTheReasonAlone) {
    TempDir dir;
    unsigned char pixel[3] = {1, 2, 3};
    std::string failure = "untouched";
    ASSERT_TRUE(TgaWriter().write(pixel, 1, 1, 3, dir.path("one.tga").c_str(), &failure));
    EXPECT_EQ(failure, "untouched");
}

// The disk fills after 100 bytes of the 918-byte file: the picture saved
// before is still there, whole, and nothing else is.
TEST(TgaWriter, AFailedWriteKeepsTheEarlierFile) {
#ifdef _WIN32
    GTEST_SKIP() << noFileSizeLimit;
#else
    TempDir dir;
    unsigned char pixels[300 * 3] = {};
    const std::string file = dir.path("shot.tga");
    ASSERT_TRUE(TgaWriter().write(pixels, 300, 1, 3, file.c_str()));
    const std::string before = TempDir::read(file);
    {
        FileSizeLimit full(100);
        std::string failure;
        EXPECT_FALSE(TgaWriter().write(pixels, 300, 1, 3, file.c_str(), &failure));
        EXPECT_EQ(failure, "File too large");
    }
    EXPECT_EQ(TempDir::read(file), before);
    EXPECT_EQ(entriesOf(dir.path("")), std::vector<std::string>{"shot.tga"});
#endif
}

} // namespace
