// The demo at the edges of its process: started with a standard descriptor
// closed. It uses xdotool on the shared display, so it runs serially.
#include "tests/support/ChildProcess.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// With standard output closed, the display connection would take descriptor
// 1, the counter lines would go into it and the demo would hang in its next
// swap, deaf to keys. The framework puts /dev/null there first, so q still
// quits with 0.
TEST(DemoEdges, ClosedStandardOutputStillQuitsOnQ) {
    ChildProcess demo({"/bin/sh", "-c", "exec \"$0\" >&-", DEMO_BINARY}, DEMO_DIRECTORY, true);
    const std::string window = findWindow("ARB_shader_atomic_counters");
    ASSERT_FALSE(window.empty()) << "no window titled ARB_shader_atomic_counters";
    ASSERT_TRUE(xdotool("mousemove --window " + window + " 200 200 key q"));
    EXPECT_EQ(demo.waitExit(10000), 0) << demo.readAll(100);
}

} // namespace
