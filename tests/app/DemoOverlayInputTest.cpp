// The demo as a process fed real X input with xdotool: with --overlay, a drag
// that starts over the panel is the panel's and one elsewhere turns the
// torus; with --screenshot, quitting writes the last frame. These tests move
// the shared pointer, so they run serially (RUN_SERIAL).
#include "tests/app/DemoOutput.h"
#include "tests/app/DemoRun.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/PngRead.h"
#include "tests/support/TempDir.h"
#include "tests/support/TgaImage.h"
#include "tests/support/XDisplay.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Counters = DemoRun::Counters;

// The panel sits at the top left of the 400 x 400 window, above the torus,
// about 115 pixels high; (200, 60) is on its body, below its title bar, and
// (200, 250) is on the torus below it. Counters 0 and 1 follow only the
// torus's pose (the light moves counters 2 and 3 on its own).
TEST(DemoOverlayInput, ADragOverThePanelLeavesTheTorusAndOneElsewhereTurnsIt) {
    SKIP_WITHOUT_X_DISPLAY("xdotool input");
    DemoRun run({"--overlay"});
    ASSERT_TRUE(run.start());
    const Counters start = run.settledCounters();

    ASSERT_TRUE(run.drag(200, 60, 0, 40));
    const Counters afterPanelDrag = run.settledCounters();
    EXPECT_EQ(start[0], afterPanelDrag[0]) << "a drag on the panel turned the torus";
    EXPECT_EQ(start[1], afterPanelDrag[1]);

    // Up by 50 pixels elsewhere: y turns by +45 degrees, edge-on to the camera,
    // about 15% fewer fragments (as without the panel).
    ASSERT_TRUE(run.drag(200, 250, 0, -50));
    const Counters afterDrag = run.settledCounters();
    EXPECT_LT(afterDrag[0], start[0] * 0.9) << "start " << start[0] << ", after " << afterDrag[0];
}

// A click on the arrow at the left of the title bar, (10, 11), folds the panel
// to its title bar: a drag from where its body was turns the torus.
TEST(DemoOverlayInput, ItsArrowFoldsThePanelAway) {
    SKIP_WITHOUT_X_DISPLAY("xdotool input");
    DemoRun run({"--overlay"});
    ASSERT_TRUE(run.start());
    const Counters start = run.settledCounters();
    ASSERT_TRUE(xdotool("mousemove --window " + run.window + " 10 11 sleep 0.1 click 1"));
    run.settledCounters();
    ASSERT_TRUE(run.drag(200, 80, 0, -50));
    const Counters afterDrag = run.settledCounters();
    EXPECT_LT(afterDrag[0], start[0] * 0.9) << "start " << start[0] << ", after " << afterDrag[0];
}

// However the run ends, the last frame drawn is in the file afterwards.
TEST(DemoScreenshotInput, QuittingOrClosingTheWindowWritesTheLastFrame) {
    SKIP_WITHOUT_X_DISPLAY("xdotool input");
    for (const char* end : {"key q", "close"}) {
        SCOPED_TRACE(end);
        TempDir dir;
        const std::string file = dir.path("last.png");
        DemoRun run({"--screenshot", file});
        ASSERT_TRUE(run.start());
        if (std::string(end) == "close") {
            ASSERT_TRUE(closeWindow(run.window));
        } else {
            ASSERT_TRUE(xdotool("mousemove --window " + run.window + " 200 200 " + end));
        }
        EXPECT_EQ(0, run.demo.waitExit(10000));
        TgaImage picture;
        ASSERT_TRUE(readPng(file, picture));
        EXPECT_EQ(400, picture.width);
        EXPECT_EQ(400, picture.height);
    }
}

// On the frame clock, frame N is the same picture in every run, so the file a
// run ended by a quit key or a close writes must be the one a run of exactly
// as many frames (--frames) writes: the last frame drawn, not an older one.
TEST(DemoScreenshotInput, TheFileAfterAQuitKeyOrACloseIsTheLastFramePrinted) {
    SKIP_WITHOUT_X_DISPLAY("xdotool input");
    for (const char* end : {"key q", "close"}) {
        SCOPED_TRACE(end);
        TempDir dir;
        const std::string ended = dir.path("ended.tga");
        DemoRun run({"--fixed-step", "0.01", "--screenshot", ended});
        ASSERT_TRUE(run.start());
        if (std::string(end) == "close") {
            ASSERT_TRUE(closeWindow(run.window));
        } else {
            ASSERT_TRUE(xdotool("mousemove --window " + run.window + " 200 200 " + end));
        }
        const std::string output = run.demo.readAll(10000);
        ASSERT_EQ(0, run.demo.waitExit(10000));
        // start() read the first line.
        const int frames = 1 + static_cast<int>(counterLines(output).size());

        const std::string counted = dir.path("counted.tga");
        const ProcessResult again = runProcess({DEMO_BINARY, "--fixed-step", "0.01", "--frames",
                                                std::to_string(frames), "--screenshot", counted},
                                               DEMO_DIRECTORY);
        ASSERT_EQ(0, again.exitCode) << again.output;
        TgaImage last, expected;
        ASSERT_TRUE(last.read(ended));
        ASSERT_TRUE(expected.read(counted));
        EXPECT_TRUE(last.rgb == expected.rgb) << "not the picture of frame " << frames;
    }
}

} // namespace
