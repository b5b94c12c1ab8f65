// The overlay example: its panel over the torus, as its window shows it.
#include "tests/examples/ExampleRun.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TempDir.h"
#include "tests/support/TgaImage.h"
#include "tests/support/XDisplay.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

namespace {

// The example runs in a directory of its own that holds a copy of its shader file, and the check
// compares the picture of its window with a stored one.
TEST(OverlayExample, WindowShowsThePanelInItsCornerOverTheTorus) {
    SKIP_WITHOUT_X_DISPLAY("reads the picture of its X window");
    TempDir dir;
    copyInto(SOURCE_DIR "/examples/overlay", "overlay.glsl", dir.path(""));
    ChildProcess overlay({OVERLAY}, dir.path(""), true);
    // The child needs time to open its window and draw before the picture is read.
    std::this_thread::sleep_for(std::chrono::seconds(1));
    const TgaImage shown = shownPicture("overlay");
    // On a failure the child's own output goes into the message, and the comparison below is not
    // reached.
    ASSERT_EQ(400, shown.width) << overlay.readAll(1000);
    expectLooksLike(shown, REFERENCE_DIR "/overlay.tga", "overlay");
}

} // namespace
