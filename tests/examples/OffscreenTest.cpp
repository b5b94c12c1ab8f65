// The offscreen example: frames saved with no display at all, then the run
// ends by itself because nothing asks for another frame.
#include "tests/examples/ExampleRun.h"
#include "tests/support/BackEnds.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/PngRead.h"
#include "tests/support/TempDir.h"
#include "tests/support/TgaImage.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

const std::string exampleDir = SOURCE_DIR "/examples/offscreen";

TEST(OffscreenExample, SavesEachFrameWithoutADisplayAndEnds) {
    TempDir dir;
    copyInto(exampleDir, "offscreen.glsl", dir.path(""));
    const ProcessResult run =
        runProcess({"/usr/bin/env", "-u", "DISPLAY", OFFSCREEN, "3"}, dir.path(""));
    ASSERT_EQ(0, run.exitCode) << run.output;
    EXPECT_EQ("frame-1.png\nframe-2.png\nframe-3.png\n", run.output);
    TgaImage first, last, difference;
    ASSERT_TRUE(readPng(dir.path("frame-1.png"), first));
    ASSERT_TRUE(readPng(dir.path("frame-3.png"), last));
    EXPECT_FALSE(std::filesystem::exists(dir.path("frame-4.png")));
    ASSERT_EQ(320, first.width);
    ASSERT_EQ(240, first.height);
    expectLooksLike(first, REFERENCE_DIR "/offscreen.tga", "offscreen");
    // The torus turns from frame to frame, so the frames are not copies.
    EXPECT_GT(first.countDifferences(last, 24, difference), 2000);
}

TEST(OffscreenExample, FrameCountOutsideItsRangeIsAUsageError) {
    for (const char* count : {"0", "1001", "many"}) {
        SCOPED_TRACE(count);
        TempDir dir;
        copyInto(exampleDir, "offscreen.glsl", dir.path(""));
        const ProcessResult run =
            runProcess({"/usr/bin/env", "-u", "DISPLAY", OFFSCREEN, count}, dir.path(""));
        EXPECT_EQ(64, run.exitCode) << run.output;
        EXPECT_NE(std::string::npos, run.output.find("usage: offscreen")) << run.output;
        EXPECT_FALSE(std::filesystem::exists(dir.path("frame-1.png")));
    }
}

} // namespace
