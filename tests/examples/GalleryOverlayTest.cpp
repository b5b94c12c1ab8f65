// The gallery with its shape list (--overlay): the panel covers its corner
// of the picture and leaves the rest as the plain gallery draws it, on both
// back ends.
#include "tests/support/BackEnds.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TempDir.h"
#include "tests/support/TgaImage.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

const std::string gallery = GALLERY;
const std::string workDir = WORK_DIR;

// The last of three frames, with or without the panel.
TgaImage lastFrame(const BackEnd& backEnd, const std::vector<std::string>& options,
                   const std::string& file) {
    std::vector<std::string> command{gallery, "--frames", "3", "--screenshot", file};
    command.insert(command.end(), options.begin(), options.end());
    const ProcessResult run = runProcess(backEnd.wrap(command), workDir);
    EXPECT_EQ(0, run.exitCode) << run.output;
    TgaImage picture;
    EXPECT_TRUE(picture.read(file)) << file;
    return picture;
}

// Pixels that differ by more than a rounding step, inside columns [x0, x1).
int differingPixels(const TgaImage& a, const TgaImage& b, int x0, int x1) {
    int count = 0;
    for (int y = 0; y < a.height; ++y) {
        for (int x = x0; x < x1; ++x) {
            const std::size_t at = (std::size_t(y) * std::size_t(a.width) + std::size_t(x)) * 3;
            for (std::size_t c = 0; c < 3; ++c) {
                if (std::abs(int(a.rgb[at + c]) - int(b.rgb[at + c])) > 2) {
                    ++count;
                    break;
                }
            }
        }
    }
    return count;
}

TEST(GalleryOverlay, TheShapeListCoversItsCornerOnly) {
    TempDir dir;
    for (const BackEnd& backEnd : backEnds()) {
        SCOPED_TRACE(backEnd.name);
        const TgaImage plain = lastFrame(backEnd, {}, dir.path("plain.tga"));
        const TgaImage panel = lastFrame(backEnd, {"--overlay"}, dir.path("panel.tga"));
        ASSERT_EQ(640, plain.width);
        ASSERT_EQ(640, panel.width);
        ASSERT_EQ(plain.height, panel.height);
        // The panel hangs from the top right corner, well right of x = 280.
        EXPECT_EQ(0, differingPixels(plain, panel, 0, 280));
        EXPECT_GT(differingPixels(plain, panel, 280, 640), 20000);
    }
}

} // namespace
