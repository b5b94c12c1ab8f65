// The pictures the demo writes with --screenshot: the last frame of a run, as
// TGA or PNG by the file's extension, on both back ends; with --overlay the
// counter panel over the torus and with --view heat the heat view, against
// reference pictures.
#include "tests/support/BackEnds.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/PngRead.h"
#include "tests/support/TempDir.h"
#include "tests/support/TgaImage.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Reads a picture the demo wrote, in the format its extension names.
bool readPicture(const std::string& fileName, TgaImage& picture) {
    const std::string extension = std::filesystem::path(fileName).extension().string();
    if (extension == ".png" || extension == ".PNG") {
        return readPng(fileName, picture);
    }
    return picture.read(fileName);
}

std::array<int, 3> pixelAt(const TgaImage& picture, int x, int yFromTop) {
    const std::size_t at =
        (std::size_t(picture.height - 1 - yFromTop) * std::size_t(picture.width) + std::size_t(x)) *
        3;
    return {picture.rgb[at], picture.rgb[at + 1], picture.rgb[at + 2]};
}

// Pixels of an orange hue, red above green above blue: the torus, in light
// or shadow, and never the grey background.
int orangePixels(const TgaImage& picture) {
    int count = 0;
    for (std::size_t at = 0; at + 2 < picture.rgb.size(); at += 3) {
        const int r = picture.rgb[at], g = picture.rgb[at + 1], b = picture.rgb[at + 2];
        if (r > g + 8 && g > b) {
            ++count;
        }
    }
    return count;
}

TEST(DemoScreenshot, WritesTheLastFrameInTheFormatOfItsExtension) {
    TempDir dir;
    for (const BackEnd& backEnd : backEnds()) {
        for (const char* name : {"shot.png", "shot.tga", "SHOT.PNG"}) {
            SCOPED_TRACE(testing::Message() << backEnd.name << ", " << name);
            const std::string file = dir.path(name);
            const ProcessResult run =
                runProcess(backEnd.wrap({DEMO_BINARY, "--frames", "20", "--screenshot", file}),
                           DEMO_DIRECTORY);
            ASSERT_EQ(0, run.exitCode) << run.output;
            TgaImage picture;
            ASSERT_TRUE(readPicture(file, picture)) << file;
            ASSERT_EQ(400, picture.width);
            ASSERT_EQ(400, picture.height);
            // The torus: some 54 000 pixels of orange, lit or in shadow (the
            // light moves on the wall clock); the grey clear colour around it.
            EXPECT_GT(orangePixels(picture), 40000);
            const std::array<int, 3> corner = pixelAt(picture, 5, 5);
            EXPECT_EQ((std::array<int, 3>{128, 128, 128}), corner);
            std::filesystem::remove(file);
        }
    }
}

// On the frame clock two runs draw the same frames, so the two files hold
// the same pixels, byte for byte.
TEST(DemoScreenshot, PngAndTgaHoldTheSameFrame) {
    TempDir dir;
    TgaImage pictures[2];
    const std::string names[2] = {dir.path("frame.png"), dir.path("frame.tga")};
    for (int i = 0; i < 2; ++i) {
        const ProcessResult run = runProcess(
            {DEMO_BINARY, "--frames", "15", "--fixed-step", "0.01", "--screenshot", names[i]},
            DEMO_DIRECTORY);
        ASSERT_EQ(0, run.exitCode) << run.output;
        ASSERT_TRUE(readPicture(names[i], pictures[i])) << names[i];
    }
    ASSERT_EQ(pictures[0].width, pictures[1].width);
    ASSERT_EQ(pictures[0].height, pictures[1].height);
    EXPECT_TRUE(pictures[0].rgb == pictures[1].rgb);
}

TEST(DemoScreenshot, ANameWithoutAKnownExtensionIsAUsageError) {
    TempDir dir;
    for (const char* name : {"shot.jpg", "shot"}) {
        const std::string file = dir.path(name);
        const ProcessResult run =
            runProcess({DEMO_BINARY, "--frames", "2", "--screenshot", file}, DEMO_DIRECTORY);
        EXPECT_EQ(64, run.exitCode) << name;
        EXPECT_NE(std::string::npos, run.output.find("--screenshot")) << run.output;
        EXPECT_FALSE(std::filesystem::exists(file)) << name;
    }
}

// A folder that does not exist is found before the run, not after it (the
// toolkit's back end here; the instruments' tests hold the other refusals).
TEST(DemoScreenshot, AFileThatCannotBeWrittenIsRefusedBeforeTheRun) {
    TempDir dir;
    const std::string file = dir.path("no/such/folder/shot.png");
    const ProcessResult run =
        runProcess({DEMO_BINARY, "--frames", "2", "--screenshot", file}, DEMO_DIRECTORY);
    EXPECT_EQ(run.output,
              "atomic_counters: cannot write " + file + ": No such file or directory\n");
    EXPECT_EQ(64, run.exitCode);
}

// The panel of --overlay over the torus, on the frame clock so that the
// counters, the plot and the frame time it shows are the same on every run.
// Tolerance as for the first frame: a few edge pixels and colour units may
// move between Mesa versions; a panel in the wrong place, with other numbers
// or missing moves thousands.
TEST(DemoOverlay, FrameLooksLikeTheReference) {
    const std::string reference = std::string(APP_TEST_SOURCE_DIR) + "/reference/overlay_frame.tga";
    TempDir dir;
    for (const BackEnd& backEnd : backEnds()) {
        SCOPED_TRACE(backEnd.name);
        const std::string file = dir.path("overlay.tga");
        const ProcessResult run =
            runProcess(backEnd.wrap({DEMO_BINARY, "--overlay", "--fixed-step", "0.01", "--frames",
                                     "30", "--screenshot", file}),
                       DEMO_DIRECTORY);
        ASSERT_EQ(0, run.exitCode) << run.output;
        TgaImage actual;
        ASSERT_TRUE(actual.read(file));
        expectLooksLike(actual, reference, std::string("overlay_frame.") + backEnd.name);
    }
}

// At 400 x 400 the panel stays in the top left corner, above the torus, whose
// first row is 119 pixels below the top edge: from there down the frame is
// the one the demo draws without the panel, pixel for pixel.
TEST(DemoOverlay, ThePanelLeavesTheTorusVisible) {
    TempDir dir;
    for (const BackEnd& backEnd : backEnds()) {
        SCOPED_TRACE(backEnd.name);
        TgaImage pictures[2];
        const std::vector<std::string> panel[2] = {{}, {"--overlay"}};
        for (int i = 0; i < 2; ++i) {
            std::vector<std::string> command{DEMO_BINARY,          "--fixed-step", "0.01",
                                             "--frames",           "30",           "--screenshot",
                                             dir.path("frame.tga")};
            command.insert(command.end(), panel[i].begin(), panel[i].end());
            const ProcessResult run = runProcess(backEnd.wrap(command), DEMO_DIRECTORY);
            ASSERT_EQ(0, run.exitCode) << run.output;
            ASSERT_TRUE(pictures[i].read(dir.path("frame.tga")));
            ASSERT_EQ(400, pictures[i].height);
        }
        int differingAbove = 0, differingBelow = 0;
        for (int y = 0; y < 400; ++y) {
            for (int x = 0; x < 400; ++x) {
                if (pixelAt(pictures[0], x, y) != pixelAt(pictures[1], x, y)) {
                    ++(y < 119 ? differingAbove : differingBelow);
                }
            }
        }
        EXPECT_EQ(0, differingBelow) << "the panel covers some of the torus";
        EXPECT_GT(differingAbove, 20000) << "no panel drawn";
    }
}

// The heat view of the start-up pose (the same picture on every frame, since
// the light does not change the counts), the reference also of the in-process
// instruments test.
TEST(DemoHeatView, FrameLooksLikeTheReference) {
    const std::string reference = std::string(APP_TEST_SOURCE_DIR) + "/reference/heat_view.tga";
    TempDir dir;
    for (const BackEnd& backEnd : backEnds()) {
        SCOPED_TRACE(backEnd.name);
        const std::string file = dir.path("heat.tga");
        const ProcessResult run =
            runProcess(backEnd.wrap({DEMO_BINARY, "--view", "heat", "--fixed-step", "0.01",
                                     "--frames", "30", "--screenshot", file}),
                       DEMO_DIRECTORY);
        ASSERT_EQ(0, run.exitCode) << run.output;
        TgaImage actual;
        ASSERT_TRUE(actual.read(file));
        expectLooksLike(actual, reference, std::string("heat_view.") + backEnd.name);
    }
}

} // namespace
