// The demo as a process, fed real X input with xdotool: drags turn the torus,
// Esc, q and Q quit, closing the window quits. These tests move the shared
// pointer, so they run serially (RUN_SERIAL).
#include "tests/app/DemoRun.h"
#include "tests/support/XDisplay.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

namespace {

class DemoInput : public testing::Test {
protected:
    DemoRun run;

    void SetUp() override {
        SKIP_WITHOUT_X_DISPLAY("xdotool input");
        ASSERT_TRUE(run.start()) << "no frame, or no window titled ARB_shader_atomic_counters";
    }
};

TEST_F(DemoInput, DragTurnsTheTorus) {
    const auto start = run.settledCounters();

    // Up by 50 pixels: y turns by +45 degrees, which puts the torus edge-on to
    // the camera at (7, 7, 7): about 15% fewer fragments.
    ASSERT_TRUE(run.drag(200, 250, 0, -50));
    const auto edgeOn = run.settledCounters();
    EXPECT_LT(edgeOn[0], start[0] * 0.9) << "start " << start[0] << ", edge-on " << edgeOn[0];

    // Down by 100 pixels: y is now -45 degrees, the torus turned towards the
    // camera (its most open view under this perspective): about 6% more.
    ASSERT_TRUE(run.drag(200, 150, 0, 100));
    const auto faceOn = run.settledCounters();
    EXPECT_GT(faceOn[0], start[0] * 1.04) << "start " << start[0] << ", face-on " << faceOn[0];

    // Sideways by 100 pixels: z turns by -90 degrees about the world z axis,
    // which carries the tilted torus axis from (1, 0, 1) to (0, 1, 1), its
    // mirror image in the plane x = y that holds the camera: the same outline.
    ASSERT_TRUE(run.drag(150, 200, 100, 0));
    const auto turned = run.settledCounters();
    EXPECT_NEAR(turned[0], faceOn[0], faceOn[0] * 0.02);
}

TEST_F(DemoInput, OtherKeysDoNothing) {
    ASSERT_TRUE(xdotool("mousemove --window " + run.window + " 200 200 key a space F1 Left"));
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    EXPECT_EQ(run.demo.waitExit(0), -1) << "the demo ended on a key that is not a quit key";
    run.settledCounters();
}

TEST_F(DemoInput, ClosingTheWindowEndsWithExitCode0) {
    ASSERT_TRUE(closeWindow(run.window));
    EXPECT_EQ(run.demo.waitExit(10000), 0);
}

class DemoQuitKey : public DemoInput, public testing::WithParamInterface<const char*> {};

TEST_P(DemoQuitKey, EndsWithExitCode0) {
    ASSERT_TRUE(xdotool("mousemove --window " + run.window + " 200 200 key " + GetParam()));
    EXPECT_EQ(run.demo.waitExit(10000), 0);
}

INSTANTIATE_TEST_SUITE_P(QuitKeys, DemoQuitKey, testing::Values("Escape", "q", "Q"));

} // namespace
