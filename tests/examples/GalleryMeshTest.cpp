// The gallery's --mesh: the model in a fifth column beside the shapes, and
// the files it cannot use refused with one line and the demo's exit codes.
#include "tests/support/ChildProcess.h"
#include "tests/support/TempDir.h"
#include "tests/support/TgaImage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

std::string fixture(const std::string& path) {
    return std::string(IMPORT_TEST_DATA) + "/" + path;
}

// Pixels of the top-right corner (the right half of the fifth column's upper
// cell: 4-column shapes end left of it) that are not the clear colour
// (0.25, 0.25, 0.3).
int drawnPixelsInModelCell(const TgaImage& picture) {
    int count = 0;
    for (int y = picture.height / 2; y < picture.height; ++y) { // rows bottom-up: upper half
        for (int x = picture.width * 88 / 100; x < picture.width; ++x) {
            const std::size_t at =
                (std::size_t(y) * std::size_t(picture.width) + std::size_t(x)) * 3;
            const int r = picture.rgb[at], g = picture.rgb[at + 1], b = picture.rgb[at + 2];
            if (std::abs(r - 64) > 8 || std::abs(g - 64) > 8 || std::abs(b - 77) > 8) {
                ++count;
            }
        }
    }
    return count;
}

TEST(GalleryMesh, ShowsTheModelInAFifthColumn) {
    TempDir dir;
    TgaImage pictures[2];
    const std::vector<std::string> extra[2] = {
        {}, {"--mesh", fixture("models/cube_positions_only.obj")}};
    for (int i = 0; i < 2; ++i) {
        std::vector<std::string> command = {GALLERY, "--headless",   "--frames",
                                            "2",     "--screenshot", dir.path("gallery.tga")};
        command.insert(command.end(), extra[i].begin(), extra[i].end());
        const ProcessResult run = runProcess(command, WORK_DIR);
        ASSERT_EQ(0, run.exitCode) << run.output;
        ASSERT_TRUE(pictures[i].read(dir.path("gallery.tga")));
    }
    // Without a model the corner is the knot's margin and the clear colour;
    // with one, the cube fills a good part of it.
    EXPECT_LT(drawnPixelsInModelCell(pictures[0]), 50);
    EXPECT_GT(drawnPixelsInModelCell(pictures[1]), 500);
}

TEST(GalleryMesh, AFileItCannotUseEndsTheGalleryWithOneLineAndItsExitCode) {
    struct Case {
        std::string file;
        int exitCode;
    };
    const Case cases[] = {{fixture("no_such_model.obj"), 66},
                          {fixture("broken/lines_only.obj"), 65}};
    for (const Case& c : cases) {
        const ProcessResult run =
            runProcess({GALLERY, "--headless", "--frames", "2", "--mesh", c.file}, WORK_DIR);
        EXPECT_EQ(c.exitCode, run.exitCode) << c.file;
        EXPECT_EQ(0u, run.output.rfind("gallery: " + c.file + ": ", 0)) << run.output;
        EXPECT_EQ(1, std::count(run.output.begin(), run.output.end(), '\n')) << run.output;
    }
}

} // namespace
