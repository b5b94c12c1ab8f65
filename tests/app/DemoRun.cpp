/*
 * Starts the demo and plays mouse input to it. start() reads past the log to the first counter
 * line and stores the window id that drag() needs, so it must succeed first; settledCounters()
 * then consumes the output that follows the input.
 */
#include "tests/app/DemoRun.h"

#include "tests/app/DemoOutput.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <sstream>
#include <thread>

namespace {

std::vector<std::string> demoCommand(const std::vector<std::string>& options) {
    std::vector<std::string> all{DEMO_BINARY};
    all.insert(all.end(), options.begin(), options.end());
    return all;
}

} // namespace

DemoRun::DemoRun(const std::vector<std::string>& options)
    : demo(demoCommand(options), DEMO_DIRECTORY) {}

bool DemoRun::start() {
    std::string line;
    Counters counters{};
    // The 20 s limit holds for each line, not for the whole wait.
    while (demo.readLine(line, 20000)) {
        if (parseCounterLine(line, counters)) {
            window = findWindow("ARB_shader_atomic_counters");
            return !window.empty();
        }
    }
    return false;
}

DemoRun::Counters DemoRun::settledCounters() {
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    const std::string recent = demo.readAll(200);
    // A line cut inside its last number, 1337 read as 13, would still parse, so text after the
    // last line end is dropped.
    std::istringstream lines(recent.substr(0, recent.rfind('\n')));
    Counters counters{}, newest{};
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

bool DemoRun::drag(int x, int y, int dx, int dy) {
    std::string moves = "mousemove --window " + window + " " + std::to_string(x) + " " +
                        std::to_string(y) + " sleep 0.1 mousedown 1";
    // With dx = 12 and dy = 0 this is 3 steps, at offsets 4, 8 and 12; the last lands exactly on
    // the end point.
    const int steps = std::max(std::abs(dx), std::abs(dy)) / 5 + 1;
    for (int i = 1; i <= steps; ++i) {
        moves += " sleep 0.02 mousemove --window " + window + " " +
                 std::to_string(x + dx * i / steps) + " " + std::to_string(y + dy * i / steps);
    }
    return xdotool(moves + " sleep 0.1 mouseup 1");
}
