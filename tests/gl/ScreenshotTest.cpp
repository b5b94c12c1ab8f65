/*
 * Paints a known pattern with scissored clears, reads it back through the library and compares the
 * pixels with a function that computes the same pattern. One fixture paints what the window shows
 * and checks the TGA files saveScreenshot writes; the other draws into the current draw buffer or
 * a framebuffer object and checks the block readDrawBuffer returns. The tests also set an unusual
 * pack alignment and read buffer first, to see what each call leaves behind. Sizes out of range
 * and files that cannot be written must fail with a stated reason or an empty block.
 */
#include "glframework/gl/Screenshot.h"

#include "glframework/window/WindowBuffer.h"
#include "tests/support/GlErrorDrain.h"
#include "tests/support/GlTestContext.h"
#include "tests/support/TempDir.h"
#include "tests/support/XDisplay.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

using namespace glframework;

namespace {

using Rgb = std::array<unsigned char, 3>;

// Channels are only 0 or 255, so they pass through the float clear colour and an 8-bit buffer
// without rounding, and the tests can compare exactly.
const Rgb red = {255, 0, 0};
const Rgb green = {0, 255, 0};
const Rgb blue = {0, 0, 255};
const Rgb white = {255, 255, 255};

// The rectangle holds only while GL_SCISSOR_TEST is enabled; otherwise the clear fills the whole
// buffer. The scissor box and clear colour stay changed afterwards.
void clearRect(int x, int y, int width, int height, const Rgb& colour) {
    glScissor(x, y, width, height);
    glClearColor(colour[0] / 255.0f, colour[1] / 255.0f, colour[2] / 255.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
}

// Red everywhere, a green column at x = 32, a blue row at y = 16 and a white
// pixel at the top-right corner (399, 399), drawn into whatever the draw
// buffer is (a back or front buffer, or a bound framebuffer).
void drawTestPattern() {
    glEnable(GL_SCISSOR_TEST);
    // Later clears paint over earlier ones, so the blue row wins where it crosses the green column
    // at (32, 16). patternAt must keep the same precedence.
    clearRect(0, 0, 400, 400, red);
    clearRect(32, 0, 1, 400, green);
    clearRect(0, 16, 400, 1, blue);
    clearRect(399, 399, 1, 1, white);
    glDisable(GL_SCISSOR_TEST);
}

// Paints the test pattern into what the harness window shows (its front buffer).
// It paints that buffer directly because Mesa's software rasteriser does not
// refresh what GL_FRONT reads on a buffer swap.
void showTestPattern() {
    drawToWindow(WindowBuffer::shown);
    drawTestPattern();
    drawToWindow(WindowBuffer::drawing);
    glFinish();
}

// The framebuffer bound for reading and its read buffer.
std::pair<GLint, GLint> readState() {
    // Starts at -1, so a query that fails is not mistaken for framebuffer 0.
    GLint framebuffer = -1;
    GLint buffer = -1;
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &framebuffer);
    glGetIntegerv(GL_READ_BUFFER, &buffer);
    return {framebuffer, buffer};
}

// The read state that reading what the window shows sets (GL_FRONT of
// framebuffer 0 on a desktop), and then the frame being drawn selected again.
std::pair<GLint, GLint> shownReadState() {
    readFromWindow(WindowBuffer::shown);
    const std::pair<GLint, GLint> shown = readState();
    readFromWindow(WindowBuffer::drawing);
    return shown;
}

// Tests the last-painted shape first, the reverse of drawTestPattern's order: (32, 16) is blue,
// not green. A change to either function needs the same change in the other.
Rgb patternAt(int x, int y) {
    if (x == 399 && y == 399) {
        return white;
    }
    if (y == 16) {
        return blue;
    }
    if (x == 32) {
        return green;
    }
    return red;
}

// The pixel at (x, y) of a 24-bit TGA file written bottom-up, back as RGB.
Rgb tgaPixel(const std::string& file, int width, int x, int y) {
    // Skips the 18-byte header, then whole unpadded rows. In a file 33 wide, pixel (32, 1) is at
    // 18 + (33 + 32) * 3 = 213. The file holds blue first, so red is read from at + 2.
    const std::size_t at = 18 + (std::size_t(y) * std::size_t(width) + std::size_t(x)) * 3;
    return {static_cast<unsigned char>(file[at + 2]), static_cast<unsigned char>(file[at + 1]),
            static_cast<unsigned char>(file[at])};
}

class ScreenshotTest : public GlErrorDrain {
protected:
    void SetUp() override {
        GlErrorDrain::SetUp();
        // The pattern's corner pixel and the full-window sizes below assume a window 400 wide; on
        // a mismatch the pattern is not painted.
        ASSERT_EQ(400, glTestWindow().width);
        showTestPattern();
    }
    TempDir dir;
};

TEST_F(ScreenshotTest, SavesTheWholeWindowBottomUpAsBlueGreenRed) {
    const std::string name = dir.path("window.tga");
    ASSERT_TRUE(saveScreenshot(name.c_str(), 400, 400));
    const std::string file = TempDir::read(name);
    ASSERT_EQ(18u + 400u * 400u * 3u, file.size());
    // Width and height are little-endian 16-bit values: 0x0190 is 400, and 0x18 is 24 bits per
    // pixel. The explicit lengths keep the zero bytes, which would otherwise end the literal.
    EXPECT_EQ(std::string("\x90\x01\x90\x01\x18\x00", 6), file.substr(12, 6));
    EXPECT_EQ(std::string("\x00\x00\x00\x00\x00\x00\x00\x00", 8), file.substr(3, 8));
    EXPECT_EQ(2, file[2]);
    EXPECT_EQ(std::string("\x00\x00\xFF", 3), file.substr(18, 3)) << "lower-left pixel, BGR";
    // One point for each colour, plus (398, 399), the red neighbour of the white corner. A picture
    // saved upside down would have the blue row at y = 383 and fail at (200, 16).
    for (const auto& [x, y] : {std::pair{0, 0}, {32, 100}, {200, 16}, {399, 399}, {398, 399}}) {
        EXPECT_EQ(patternAt(x, y), tgaPixel(file, 400, x, y)) << "at " << x << "," << y;
    }
}

TEST_F(ScreenshotTest, OddWidthsGiveUnpaddedRowsAndRestoreThePackState) {
    const std::pair<GLint, GLint> shown = shownReadState();
    // The two states must differ at the start, or the comparison after the save would hold even if
    // saveScreenshot never selected the shown buffer.
    ASSERT_NE(shown, readState()) << "the frame being drawn is read from elsewhere";
    // A row of 33 pixels is 99 bytes, which an alignment of 8 would pad to 104. The size and pixel
    // checks fail if that padding reaches the file.
    glPixelStorei(GL_PACK_ALIGNMENT, 8);
    const std::string name = dir.path("odd.tga");
    // 33 x 17 is just large enough to take in the green column, x = 32, as its last column and the
    // blue row, y = 16, as its last row.
    ASSERT_TRUE(saveScreenshot(name.c_str(), 33, 17));
    const std::string file = TempDir::read(name);
    ASSERT_EQ(18u + 33u * 17u * 3u, file.size());
    EXPECT_EQ(std::string("\x21\x00\x11\x00\x18\x00", 6), file.substr(12, 6));
    for (int y = 0; y < 17; ++y) {
        for (int x = 0; x < 33; ++x) {
            ASSERT_EQ(patternAt(x, y), tgaPixel(file, 33, x, y)) << "at " << x << "," << y;
        }
    }

    GLint alignment = 0;
    glGetIntegerv(GL_PACK_ALIGNMENT, &alignment);
    EXPECT_EQ(8, alignment);
    EXPECT_EQ(shown, readState()) << "what the window shows stays the read buffer";
    if (haveXDisplay()) {
        EXPECT_EQ(GL_FRONT, readState().second);
    }
    // Puts back GL's default, since the setting belongs to the context and would outlive this
    // test.
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
}

TEST_F(ScreenshotTest, ReplacesAnExistingFile) {
    const std::string name = dir.write("old.tga", std::string(100000, 'x'));
    ASSERT_TRUE(saveScreenshot(name.c_str(), 5, 3));
    // The new file is 18 + 45 = 63 bytes, so any remainder of the old 100000 would show in the
    // size.
    EXPECT_EQ(18u + 5u * 3u * 3u, TempDir::read(name).size());
}

TEST_F(ScreenshotTest, RefusesSizesItCannotRepresentWithoutReadingOrWriting) {
    // Covers zero, negative and one past the 16-bit limit on either side. The last two pairs have
    // products of 2^60 and 2^32, which wrap to 0 in 32 bits, so a check on the product alone could
    // miss them.
    const std::pair<int, int> sizes[] = {
        {0, 10},    {10, 0},    {-5, 10},           {10, -5},
        {65536, 1}, {1, 65536}, {1 << 30, 1 << 30}, {-65536, -65536}};
    for (const auto& [width, height] : sizes) {
        SCOPED_TRACE(testing::Message() << width << "x" << height);
        const std::string name = dir.path("refused.tga");
        EXPECT_FALSE(saveScreenshot(name.c_str(), width, height));
        EXPECT_EQ(screenshotFailure(), "cannot write " + name +
                                           ": a TGA file holds 1..65535 pixels a side, not " +
                                           std::to_string(width) + " x " + std::to_string(height));
        EXPECT_FALSE(std::filesystem::exists(name));
        // No GL error may be pending, as a read attempted with a negative size would leave one.
        EXPECT_EQ(nullptr, glErrorName());
    }
}

// The reason is the file layer's, not a guess between the size and the file.
TEST_F(ScreenshotTest, ReportsAFailedWriteAndWhy) {
    std::filesystem::create_directory(dir.path("adir.tga"));
    struct Case {
        std::string name;
        std::string says;
    };
    const Case cases[] = {
        {dir.path("adir.tga"), ": it is a directory"},
#ifndef _WIN32
        // Windows words it its own way, and has no full device.
        {dir.path("no/such/dir.tga"), ": No such file or directory"},
        {"/dev/full", ": No space left on device"},
#endif
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(saveScreenshot(c.name.c_str(), 400, 400));
        EXPECT_EQ(screenshotFailure(), "cannot write " + c.name + c.says);
    }
    EXPECT_FALSE(saveScreenshot(nullptr, 4, 4));
    EXPECT_EQ(screenshotFailure(), "no file name");
}

// The block is plain RGB without a header, so unlike tgaPixel there is no offset to skip and no
// channel swap.
Rgb blockPixel(const std::vector<unsigned char>& block, int width, int x, int y) {
    const std::size_t at = (std::size_t(y) * std::size_t(width) + std::size_t(x)) * 3;
    return {block[at], block[at + 1], block[at + 2]};
}

void expectPattern(const std::vector<unsigned char>& block, int width, int height) {
    // Checked before any indexing, so a short or empty block ends the helper here instead of being
    // read past its end.
    ASSERT_EQ(std::size_t(width) * std::size_t(height) * 3u, block.size());
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            ASSERT_EQ(patternAt(x, y), blockPixel(block, width, x, y)) << "at " << x << "," << y;
        }
    }
}

class ReadDrawBufferTest : public GlErrorDrain {};

TEST_F(ReadDrawBufferTest, ReadsTheFrameBeingDrawnUnpaddedAndRestoresTheReadState) {
    drawToWindow(WindowBuffer::drawing);
    drawTestPattern();
    // Points the read buffer away from the frame being drawn, so readDrawBuffer has to select its
    // source itself and then put this state back.
    readFromWindow(WindowBuffer::shown);
    const std::pair<GLint, GLint> before = readState();
    glPixelStorei(GL_PACK_ALIGNMENT, 8);
    for (const auto& [width, height] : {std::pair{400, 400}, {33, 17}}) {
        SCOPED_TRACE(testing::Message() << width << "x" << height);
        expectPattern(readDrawBuffer(width, height), width, height);
    }
    GLint alignment = 0;
    glGetIntegerv(GL_PACK_ALIGNMENT, &alignment);
    EXPECT_EQ(8, alignment);
    EXPECT_EQ(before, readState());
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    EXPECT_EQ(nullptr, glErrorName());
}

// An off-screen frame: the framebuffer's colour attachment is what is read.
TEST_F(ReadDrawBufferTest, ReadsTheColourAttachmentOfABoundFramebuffer) {
    GLuint framebuffer = 0, colour = 0;
    glGenFramebuffers(1, &framebuffer);
    glGenRenderbuffers(1, &colour);
    glBindRenderbuffer(GL_RENDERBUFFER, colour);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, 400, 400);
    // GL_FRAMEBUFFER binds for drawing and reading at once, so the pattern and the read both use
    // this framebuffer.
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
    ASSERT_EQ(GLenum(GL_FRAMEBUFFER_COMPLETE), glCheckFramebufferStatus(GL_FRAMEBUFFER));
    drawTestPattern();
    expectPattern(readDrawBuffer(400, 400), 400, 400);
    EXPECT_EQ(nullptr, glErrorName());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteRenderbuffers(1, &colour);
    glDeleteFramebuffers(1, &framebuffer);
}

// A refusal is an empty block with no GL error pending.
TEST_F(ReadDrawBufferTest, RefusesSizesItCannotRepresentWithoutReading) {
    for (const auto& [width, height] :
         {std::pair{0, 10}, {10, 0}, {-5, 10}, {65536, 1}, {1, 65536}}) {
        EXPECT_TRUE(readDrawBuffer(width, height).empty()) << width << "x" << height;
        EXPECT_EQ(nullptr, glErrorName()) << width << "x" << height;
    }
}

} // namespace
