// The demo at the edges of its process: started with a standard descriptor
// closed, a recorded run that cannot be written when its window ends it, its
// window asked or enlarged past what the driver can draw. It uses xdotool on
// the shared display, so it runs serially.
#include "tests/app/DemoOutput.h"
#include "tests/support/BackEnds.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/XDisplay.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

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

// Asked at start for that size (-geometry 32705x32705), the demo crashed at
// its first frame on both back ends. It opens at the largest drawable size
// instead, says so in one line on standard error, draws its frame and ends
// as asked.
TEST(DemoEdges, ASizePastTheDriversLimitsAtStartOpensAtTheLargestDrawableSize) {
    for (const BackEnd& backEnd : backEnds()) {
        SCOPED_TRACE(backEnd.name);
        ChildProcess demo(backEnd.wrap({DEMO_BINARY, "--frames", "1", "-geometry", "32705x32705"}),
                          DEMO_DIRECTORY, true);
        const std::string output = demo.readAll(120000);
        EXPECT_NE(std::string::npos,
                  output.find("atomic_counters: a window of 32705 x 32705 pixels is more than "
                              "the driver can draw; it opens at "))
            << output;
        std::array<std::int64_t, 4> counters{};
        std::size_t frames = 0;
        std::size_t start = 0;
        for (std::size_t end = output.find('\n'); end != std::string::npos;
             start = end + 1, end = output.find('\n', start)) {
            frames += parseCounterLine(output.substr(start, end - start), counters) ? 1 : 0;
        }
        EXPECT_EQ(1u, frames) << output;
        EXPECT_GT(counters[0], 0) << output;
        EXPECT_EQ(0, demo.waitExit(10000));
    }
}

// A sanitized demo run by hand, with none of the test preset's settings
// (LD_PRELOAD, LSAN_OPTIONS, ASAN_OPTIONS), ends without a leak report:
// it reported the driver's allocations from unknown modules and exited with 1.
TEST(DemoEdges, ASanitizedRunByHandNeedsNoSettings) {
#ifndef GLFRAMEWORK_SANITIZED_BUILD
    GTEST_SKIP() << "the sanitize preset's build only";
#endif
    for (const BackEnd& backEnd : backEnds()) {
        SCOPED_TRACE(backEnd.name);
        std::vector<std::string> command{"/usr/bin/env", "-u",           "LD_PRELOAD",
                                         "-u",           "LSAN_OPTIONS", "-u",
                                         "ASAN_OPTIONS", "-u",           "UBSAN_OPTIONS"};
        const std::vector<std::string> demo = backEnd.wrap({DEMO_BINARY, "--frames", "3"});
        command.insert(command.end(), demo.begin(), demo.end());
        ChildProcess run(command, DEMO_DIRECTORY, true);
        const std::string output = run.readAll(60000);
        EXPECT_EQ(std::string::npos, output.find("Sanitizer")) << output;
        EXPECT_EQ(0, run.waitExit(10000)) << output;
    }
}

} // namespace
