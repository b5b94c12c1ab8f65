// The demo at the edges of its process: started with a standard descriptor
// closed, a recorded run that cannot be written when its window ends it, its
// window enlarged past what the driver can draw. It uses xdotool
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
// swap, deaf to keys. The framework holds the number with a stream that
// refuses writes instead, so the demo sees its lines lost, says so and ends
// after its first frame with 74.
TEST(DemoEdges, ClosedStandardOutputEndsTheRunWith74) {
    SKIP_WITHOUT_X_DISPLAY("the display connection");
    ChildProcess demo({"/bin/sh", "-c", "exec \"$0\" >&-", DEMO_BINARY}, DEMO_DIRECTORY, true);
    EXPECT_EQ(demo.waitExit(20000), 74);
    EXPECT_NE(demo.readAll(1000).find("cannot write standard output: Bad file descriptor"),
              std::string::npos);
}

// A recorded run whose file cannot be written ends with 74 however it ends
// on a window: by a quit key or by the window's close button.
TEST(DemoEdges, ARecordedRunThatCannotBeWrittenEndsWith74OnAQuitKeyOrAClose) {
    SKIP_WITHOUT_X_DISPLAY("xdotool input");
    for (const bool close : {false, true}) {
        SCOPED_TRACE(close ? "closed" : "q");
        ChildProcess demo({DEMO_BINARY, "--csv", "/dev/full"}, DEMO_DIRECTORY, true);
        std::string line;
        std::array<std::int64_t, 4> counters{};
        while (demo.readLine(line, 20000) && !parseCounterLine(line, counters)) {
        }
        const std::string window = findWindow("ARB_shader_atomic_counters");
        ASSERT_FALSE(window.empty()) << "no window titled ARB_shader_atomic_counters";
        ASSERT_TRUE(close ? closeWindow(window)
                          : xdotool("mousemove --window " + window + " 200 200 key q"));
        EXPECT_EQ(demo.waitExit(20000), 74);
        EXPECT_NE(demo.readAll(1000).find("cannot write the CSV file /dev/full"),
                  std::string::npos);
    }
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
