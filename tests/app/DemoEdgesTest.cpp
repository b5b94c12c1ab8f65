// The demo at the edges of its process: started with a standard descriptor
// closed, its window enlarged past what the driver can draw. It uses xdotool
// on the shared display, so it runs serially.
#include "tests/app/DemoOutput.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/XDisplay.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>

namespace {

// With standard output closed, the display connection would take descriptor
// 1, the counter lines would go into it and the demo would hang in its next
// swap, deaf to keys. The framework puts /dev/null there first, so q still
// quits with 0.
TEST(DemoEdges, ClosedStandardOutputStillQuitsOnQ) {
    SKIP_WITHOUT_X_DISPLAY("xdotool input");
    ChildProcess demo({"/bin/sh", "-c", "exec \"$0\" >&-", DEMO_BINARY}, DEMO_DIRECTORY, true);
    const std::string window = findWindow("ARB_shader_atomic_counters");
    ASSERT_FALSE(window.empty()) << "no window titled ARB_shader_atomic_counters";
    ASSERT_TRUE(xdotool("mousemove --window " + window + " 200 200 key q"));
    EXPECT_EQ(demo.waitExit(10000), 0) << demo.readAll(100);
}

// Any X client can make the window 32705 x 32705, past the driver's largest
// drawable (16384 on llvmpipe), and the driver crashed allocating it. The
// window is shrunk to the largest size the driver can draw instead: the demo
// keeps running, draws frames of that size (many times the fragments of its
// 400 x 400 frames) and still quits on q.
TEST(DemoEdges, AWindowEnlargedPastTheDriversLimitsShrinksAndKeepsRunning) {
    ChildProcess demo({DEMO_BINARY}, DEMO_DIRECTORY);
    std::string line;
    std::array<std::int64_t, 4> first{}, counters{};
    while (demo.readLine(line, 20000) && !parseCounterLine(line, first)) {
    }
    ASSERT_GT(first[0], 0) << "no frame";
    const std::string window = findWindow("ARB_shader_atomic_counters");
    ASSERT_FALSE(window.empty()) << "no window titled ARB_shader_atomic_counters";
    ASSERT_TRUE(xdotool("windowsize " + window + " 32705 32705"));
    // A frame of the shrunk window takes seconds on llvmpipe.
    bool largeFrame = false;
    while (!largeFrame && demo.readLine(line, 120000)) {
        largeFrame = parseCounterLine(line, counters) && counters[0] > 100 * first[0];
    }
    ASSERT_TRUE(largeFrame) << "no frame of the shrunk window; the demo ended with "
                            << demo.waitExit(1000);
    ASSERT_TRUE(xdotool("mousemove --window " + window + " 200 200 key q"));
    EXPECT_EQ(demo.waitExit(60000), 0);
}

} // namespace
