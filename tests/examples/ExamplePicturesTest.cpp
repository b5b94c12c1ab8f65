// The pictures the documentation shows for the examples are the ones the
// example tests hold the programs to, pixel for pixel.
#include "tests/support/PngRead.h"
#include "tests/support/TgaImage.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ExamplePictures, DocumentationShowsTheReferencePictures) {
    for (const char* example : {"hello", "offscreen", "reload", "overlay"}) {
        SCOPED_TRACE(example);
        TgaImage shown, reference, difference;
        const std::string page = std::string(SOURCE_DIR "/docs/examples/") + example + ".png";
        const std::string held = std::string(REFERENCE_DIR "/") + example + ".tga";
        ASSERT_TRUE(readPng(page, shown)) << "cannot read " << page;
        ASSERT_TRUE(reference.read(held)) << "cannot read " << held;
        ASSERT_EQ(reference.width, shown.width);
        ASSERT_EQ(reference.height, shown.height);
        EXPECT_EQ(0, shown.countDifferences(reference, 0, difference))
            << page << " is not " << held << ": convert the reference again";
    }
}

} // namespace
