#include "glframework/image/ImageFile.h"

#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

using namespace glframework;

namespace {

TEST(ImageFile, FormatFollowsTheExtensionInAnyCase) {
    struct Case {
        const char* name;
        ImageFormat format;
    };
    const Case cases[] = {
        {"shot.png", ImageFormat::png},
        {"shot.PNG", ImageFormat::png},
        {"dir.tga/shot.Png", ImageFormat::png},
        {"shot.tga", ImageFormat::tga},
        {"/tmp/a.b.TGA", ImageFormat::tga},
        {"shot.png.txt", ImageFormat::unknown},
        {"shot", ImageFormat::unknown},
        {"png", ImageFormat::unknown},
        {".png", ImageFormat::unknown},
        {"shot.", ImageFormat::unknown},
        {"", ImageFormat::unknown},
        {"shot.jpg", ImageFormat::unknown},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.format, imageFormatOf(c.name)) << '"' << c.name << '"';
    }
}

TEST(ImageFile, WritesTheFormatItsNameAsksFor) {
    struct Case {
        const char* name;
        std::string magic; // the first bytes of such a file
    };
    const Case cases[] = {
        {"a.png", std::string("\x89PNG\r\n\x1a\n", 8)},
        {"a.TGA", std::string("\0\0\2", 3)},
    };
    TempDir dir;
    for (const Case& c : cases) {
        std::vector<unsigned char> pixels = {10, 20, 30, 40, 50, 60};
        const std::string file = dir.path(c.name);
        ASSERT_TRUE(writeImageFile(file, pixels.data(), 2, 1, 3)) << c.name;
        EXPECT_EQ(c.magic, TempDir::read(file).substr(0, c.magic.size())) << c.name;
    }
}

TEST(ImageFile, UnknownFormatsWriteNothing) {
    TempDir dir;
    std::vector<unsigned char> pixels(12, 0);
    for (const char* name : {"a.jpg", "a", "a.png.bak"}) {
        EXPECT_FALSE(writeImageFile(dir.path(name), pixels.data(), 2, 2, 3)) << name;
        EXPECT_FALSE(std::filesystem::exists(dir.path(name))) << name;
    }
}

} // namespace
