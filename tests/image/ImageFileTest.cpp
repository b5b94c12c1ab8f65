/*
 * Checks that a file's name alone picks the format written, and that a write which cannot be done
 * returns false and gives its reason as text. Two forms of writeImageFile are driven: one takes a
 * pointer with width, height and bytes per pixel, the other a whole vector of 3-byte pixels whose
 * size must match. Each test that writes makes its own TempDir. Results are judged by a file's
 * first bytes or by reading it back and comparing it with drawnBlock().
 */
#include "glframework/image/ImageFile.h"

#include "tests/support/PngRead.h"
#include "tests/support/TempDir.h"
#include "tests/support/TgaImage.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

using namespace glframework;

namespace {

// Only the text after the last dot of the last path component counts: dir.tga/shot.Png is a PNG
// and shot.png.txt is unknown. A leading dot starts a name, not an extension, so .png is unknown
// too.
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
    // The explicit lengths keep the zero bytes. Without its 3, the TGA string would end at its
    // first zero and be empty, and the comparison below would then match any file.
    const Case cases[] = {
        {"a.png", std::string("\x89PNG\r\n\x1a\n", 8)},
        {"a.TGA", std::string("\0\0\2", 3)},
    };
    TempDir dir;
    for (const Case& c : cases) {
        // Made afresh for each case, so nothing one write does to the block can reach the next; 2
        // x 1 pixels of 3 bytes make the 6 values.
        std::vector<unsigned char> pixels = {10, 20, 30, 40, 50, 60};
        const std::string file = dir.path(c.name);
        ASSERT_TRUE(writeImageFile(file, pixels.data(), 2, 1, 3)) << c.name;
        EXPECT_EQ(c.magic, TempDir::read(file).substr(0, c.magic.size())) << c.name;
    }
}

// The reason names the extension the name asks for, printed safely.
TEST(ImageFile, UnknownFormatsWriteNothing) {
    // The newline must come out as the four characters \x0A, which keeps the reason on one line;
    // the doubled backslash in the expected text stands for a single one.
    const struct {
        const char* name;
        const char* says;
    } cases[] = {
        {"a.jpg", "no format is written for .jpg (.png or .tga)"},
        {"a.png.bak", "no format is written for .bak (.png or .tga)"},
        {"a.p\nng", "no format is written for .p\\x0Ang (.png or .tga)"},
        {"a", "the name has no extension (.png or .tga)"},
        {".png", "the name has no extension (.png or .tga)"},
    };
    TempDir dir;
    std::vector<unsigned char> pixels(12, 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string failure;
        EXPECT_FALSE(writeImageFile(dir.path(c.name), pixels.data(), 2, 2, 3, &failure));
        EXPECT_EQ(failure, c.says);
        EXPECT_FALSE(std::filesystem::exists(dir.path(c.name)));
    }
}

// The writer's own reason comes through.
TEST(ImageFile, AFailedWriteSaysWhy) {
    TempDir dir;
    std::vector<unsigned char> pixels(12, 0);
    for (const char* name : {"a.tga", "a.png"}) {
        SCOPED_TRACE(name);
        // A directory already holding the name makes the write fail without relying on
        // permissions, which would not stop a test run as root.
        std::filesystem::create_directory(dir.path(name));
        std::string failure;
        EXPECT_FALSE(writeImageFile(dir.path(name), pixels.data(), 2, 2, 3, &failure));
        EXPECT_EQ(failure, "it is a directory");
        // 12 bytes are exactly 2 x 2 x 3, so the vector form's size check passes and the reason
        // has to come from the file.
        EXPECT_FALSE(
            writeImageFile(dir.path(name), std::vector<unsigned char>(12, 0), 2, 2, &failure));
        EXPECT_EQ(failure, "it is a directory");
    }
}

// A 3 x 2 RGB block in readDrawBuffer's layout whose every byte differs, so a
// swapped channel or row shows; returned by value as readDrawBuffer returns it.
std::vector<unsigned char> drawnBlock() {
    std::vector<unsigned char> block(3 * 2 * 3);
    for (std::size_t i = 0; i < block.size(); ++i) {
        // The 18 values run from 10 to 10 + 13 * 17 = 231, so none wraps past 255 and repeats
        // another.
        block[i] = static_cast<unsigned char>(10 + 13 * i);
    }
    return block;
}

TEST(ImageFile, WritesAReturnedRgbBlockInEitherFormat) {
    TempDir dir;
    for (const char* name : {"frame.tga", "frame.png"}) {
        const std::string file = dir.path(name);
        ASSERT_TRUE(writeImageFile(file, drawnBlock(), 3, 2)) << name;
        TgaImage written;
        const bool read =
            imageFormatOf(file) == ImageFormat::png ? readPng(file, written) : written.read(file);
        ASSERT_TRUE(read) << name;
        EXPECT_EQ(3, written.width) << name;
        EXPECT_EQ(2, written.height) << name;
        EXPECT_EQ(drawnBlock(), written.rgb) << name;
    }
}

TEST(ImageFile, AKeptBlockIsLeftAsItWasByATgaWrite) {
    TempDir dir;
    // TGA stores blue before red, so swapping channels inside the caller's block would show here.
    const std::vector<unsigned char> kept = drawnBlock();
    ASSERT_TRUE(writeImageFile(dir.path("a.tga"), kept, 3, 2));
    EXPECT_EQ(drawnBlock(), kept);
}

TEST(ImageFile, ABlockOfAnotherSizeWritesNothing) {
    struct Case {
        const char* what;
        std::size_t bytes;
        int width;
        int height;
    };
    // 3 x 2 pixels need 18 bytes. The negative sizes also multiply to 18, so comparing the product
    // alone would let them through; the signs have to be checked as well.
    const Case cases[] = {
        {"an empty block (a failed read)", 0, 3, 2},
        {"a byte short", 17, 3, 2},
        {"a byte over", 19, 3, 2},
        {"four bytes a pixel", 24, 3, 2},
        {"zero width", 18, 0, 2},
        {"negative sizes", 18, -3, -2},
    };
    TempDir dir;
    for (const char* name : {"a.tga", "a.png"}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << name << ": " << c.what);
            const std::string file = dir.path(name);
            std::string failure;
            EXPECT_FALSE(writeImageFile(file, std::vector<unsigned char>(c.bytes, 7), c.width,
                                        c.height, &failure));
            EXPECT_EQ(failure, c.bytes == 0
                                   ? "no pixel block"
                                   : "the block of " + std::to_string(c.bytes) + " bytes is not " +
                                         std::to_string(c.width) + " x " +
                                         std::to_string(c.height) + " pixels of 3 bytes");
            EXPECT_FALSE(std::filesystem::exists(file));
        }
    }
}

} // namespace
