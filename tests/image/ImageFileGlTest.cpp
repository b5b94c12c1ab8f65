#include "glframework/gl/Screenshot.h"
#include "glframework/image/ImageFile.h"
#include "tests/support/GlErrorDrain.h"
#include "tests/support/PngRead.h"
#include "tests/support/TempDir.h"
#include "tests/support/TgaImage.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

using namespace glframework;

namespace {

class ImageFileGlTest : public GlErrorDrain {};

// The frame being drawn goes to a file in one call, and the file holds it: a
// red frame with a green lower-left pixel, so a picture turned upside down or
// with red and blue exchanged shows.
TEST_F(ImageFileGlTest, TheFrameReadDrawBufferReturnsGoesToAFileInOneCall) {
    glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, 1, 1);
    glClearColor(0.0f, 1.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);

    TempDir dir;
    for (const char* name : {"frame.tga", "frame.png"}) {
        const std::string file = dir.path(name);
        ASSERT_TRUE(writeImageFile(file, readDrawBuffer(40, 30), 40, 30)) << name;
        TgaImage written;
        const bool read =
            imageFormatOf(file) == ImageFormat::png ? readPng(file, written) : written.read(file);
        ASSERT_TRUE(read) << name;
        ASSERT_EQ(40 * 30 * 3, int(written.rgb.size())) << name;
        EXPECT_EQ(0, written.rgb[0]) << name;
        EXPECT_EQ(255, written.rgb[1]) << name;
        EXPECT_EQ(0, written.rgb[2]) << name;
        const std::size_t last = written.rgb.size() - 3;
        EXPECT_EQ(255, written.rgb[last]) << name;
        EXPECT_EQ(0, written.rgb[last + 1]) << name;
        EXPECT_EQ(0, written.rgb[last + 2]) << name;
    }
}

} // namespace
