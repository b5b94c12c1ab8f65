#pragma once

#include "tests/support/ChildProcess.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// The demo as a child process, started in its build folder, with its window
// found on the X display and the input a hand would give it (xdotool).
class DemoRun {
public:
    using Counters = std::array<std::int64_t, 4>;

    // Starts the demo with these options.
    explicit DemoRun(const std::vector<std::string>& options = {});

    // Waits for the first counter line and the window; false when either is
    // missing.
    bool start();

    // The counters of a frame drawn after everything sent so far has arrived:
    // waits a moment, then takes the newest complete line of all that was
    // printed meanwhile (a line cut off at the end of the read is skipped). A
    // GoogleTest failure when there was none.
    Counters settledCounters();

    // A left-button drag inside the window from (x, y) by (dx, dy), in steps
    // of at most 5 pixels, as a hand would make it, with a pause before the
    // press and the release so that a panel sees the pointer over it first.
    bool drag(int x, int y, int dx, int dy);

    ChildProcess demo;
    std::string window;
};
