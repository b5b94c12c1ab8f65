// The demo as a process, fed real X input with xdotool: drags turn the torus,
// Esc, q and Q quit, closing the window quits. These tests move the shared
// pointer, so they run serially (RUN_SERIAL).
#include "tests/app/DemoOutput.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/XDisplay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <sstream>
#include <string>
#include <thread>

namespace {

class DemoInput : public testing::Test {
protected:
    ChildProcess demo{{DEMO_BINARY}, DEMO_DIRECTORY};
    std::string window;

    void SetUp() override {
        SKIP_WITHOUT_X_DISPLAY("xdotool input");
        std::array<std::int64_t, 4> counters{};
        ASSERT_TRUE(waitForFrame(counters));
        window = findWindow("ARB_shader_atomic_counters");
        ASSERT_FALSE(window.empty()) << "no window titled ARB_shader_atomic_counters";
    }

    // Reads up to the next counter line.
    bool waitForFrame(std::array<std::int64_t, 4>& counters) {
        std::string line;
        while (demo.readLine(line, 20000)) {
            if (parseCounterLine(line, counters)) {
                return true;
            }
        }
        return false;
    }

    // The counters of a frame drawn after everything sent so far has arrived:
    // waits a moment, then takes the newest complete line of all that was
    // printed meanwhile (a line cut off at the end of the read is skipped).
    std::array<std::int64_t, 4> settledCounters() {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        const std::string recent = demo.readAll(200);
        std::istringstream lines(recent.substr(0, recent.rfind('\n')));
        std::array<std::int64_t, 4> counters{}, newest{};
        bool any = false;
        for (std::string line; std::getline(lines, line);) {
            if (parseCounterLine(line, counters)) {
                newest = counters;
                any = true;
            }
        }
        EXPECT_TRUE(any) << "no frame after the input";
        return newest;
    }

    // A left-button drag inside the window from (x, y) by (dx, dy), in steps
    // of at most 5 pixels, as a hand would make it.
    void drag(int x, int y, int dx, int dy) {
        std::string moves = "mousemove --window " + window + " " + std::to_string(x) + " " +
                            std::to_string(y) + " mousedown 1";
        const int steps = std::max(std::abs(dx), std::abs(dy)) / 5 + 1;
        for (int i = 1; i <= steps; ++i) {
            moves += " sleep 0.02 mousemove --window " + window + " " +
                     std::to_string(x + dx * i / steps) + " " + std::to_string(y + dy * i / steps);
        }
        ASSERT_TRUE(xdotool(moves + " mouseup 1"));
    }
};

TEST_F(DemoInput, DragTurnsTheTorus) {
    const auto start = settledCounters();

    // Up by 50 pixels: y turns by +45 degrees, which puts the torus edge-on to
    // the camera at (7, 7, 7): about 15% fewer fragments.
    drag(200, 250, 0, -50);
    const auto edgeOn = settledCounters();
    EXPECT_LT(edgeOn[0], start[0] * 0.9) << "start " << start[0] << ", edge-on " << edgeOn[0];

    // Down by 100 pixels: y is now -45 degrees, the torus turned towards the
    // camera (its most open view under this perspective): about 6% more.
    drag(200, 150, 0, 100);
    const auto faceOn = settledCounters();
    EXPECT_GT(faceOn[0], start[0] * 1.04) << "start " << start[0] << ", face-on " << faceOn[0];

    // Sideways by 100 pixels: z turns by -90 degrees about the world z axis,
    // which carries the tilted torus axis from (1, 0, 1) to (0, 1, 1), its
    // mirror image in the plane x = y that holds the camera: the same outline.
    drag(150, 200, 100, 0);
    const auto turned = settledCounters();
    EXPECT_NEAR(turned[0], faceOn[0], faceOn[0] * 0.02);
}

TEST_F(DemoInput, OtherKeysDoNothing) {
    ASSERT_TRUE(xdotool("mousemove --window " + window + " 200 200 key a space F1 Left"));
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    EXPECT_EQ(demo.waitExit(0), -1) << "the demo ended on a key that is not a quit key";
    settledCounters();
}

TEST_F(DemoInput, ClosingTheWindowEndsWithExitCode0) {
    ASSERT_TRUE(closeWindow(window));
    EXPECT_EQ(demo.waitExit(10000), 0);
}

class DemoQuitKey : public DemoInput, public testing::WithParamInterface<const char*> {};

TEST_P(DemoQuitKey, EndsWithExitCode0) {
    ASSERT_TRUE(xdotool("mousemove --window " + window + " 200 200 key " + GetParam()));
    EXPECT_EQ(demo.waitExit(10000), 0);
}

INSTANTIATE_TEST_SUITE_P(QuitKeys, DemoQuitKey, testing::Values("Escape", "q", "Q"));

} // namespace
