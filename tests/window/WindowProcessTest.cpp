// The window framework's behaviour that ends or fixes a whole process, run
// through window_probe on every back end that can run here.
#include "glframework/gl/GlHeaders.h"
#include "tests/support/BackEnds.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

TEST(WindowProcess, FirstWindowInitialisesTheLoaderInItsContext) {
    for (const BackEnd& backEnd : backEnds()) {
        SCOPED_TRACE(backEnd.name);
        ChildProcess probe(backEnd.wrap({WINDOW_PROBE, "loader"}), ".");
        std::string line;
        // init's own glewInit has no context to load from.
        ASSERT_TRUE(probe.readLine(line, 10000));
        EXPECT_EQ("before 0 0", line);
        ASSERT_TRUE(probe.readLine(line, 10000));
        EXPECT_EQ("after 1 1", line);
        EXPECT_EQ(0, probe.waitExit(10000));
    }
}

TEST(WindowProcess, DestroyingAWindowLeavesTheMainLoop) {
    for (const BackEnd& backEnd : backEnds()) {
        SCOPED_TRACE(backEnd.name);
        ChildProcess probe(backEnd.wrap({WINDOW_PROBE, "destroy"}), ".");
        std::string line;
        ASSERT_TRUE(probe.readLine(line, 10000));
        EXPECT_EQ("destroying", line);
        // The toolkit's default close action ends the process with 0 once the
        // loop stops; a loop that was never told keeps the process running.
        EXPECT_EQ(0, probe.waitExit(10000));
    }
}

// A window that a later, larger one hides completely goes on drawing the
// frames it asks for: the toolkit skips them, and a run that counts its frames
// would stand still until the window is uncovered.
TEST(WindowProcess, ACoveredWindowGoesOnDrawing) {
    for (const BackEnd& backEnd : backEnds()) {
        SCOPED_TRACE(backEnd.name);
        ChildProcess probe(backEnd.wrap({WINDOW_PROBE, "covered"}), ".");
        std::string line;
        ASSERT_TRUE(probe.readLine(line, 10000));
        EXPECT_EQ("drawn 30", line);
        EXPECT_EQ(0, probe.waitExit(10000));
    }
}

// The headless loop keeps the toolkit's order: reshape before the first frame,
// idle between frames, one frame for any number of requests; and with idle off
// and nothing requested it ends the process with 0 instead of waiting for ever.
TEST(WindowProcess, HeadlessLoopKeepsTheHandlerOrderAndEndsWhenNothingCanDraw) {
    if (!haveHeadlessBackEnd()) {
        GTEST_SKIP() << "no headless back end in this build";
    }
    ChildProcess probe(headlessBackEnd().wrap({WINDOW_PROBE, "order"}), ".");
    const std::string output = probe.readAll(10000);
    EXPECT_EQ("reshape 200 48\n"
              "redisplay\nidle\n"
              "redisplay\nidle\n"
              "redisplay\nidle\n"
              "redisplay\n",
              output);
    EXPECT_EQ(0, probe.waitExit(10000));
}

// Whatever order its events come in, each back end gives a new window its size
// before its first frame, and draws that frame without being asked. The window
// is wider than any least width a platform gives a window with a title bar,
// so the size given is the size asked on every platform.
TEST(WindowProcess, EachBackEndGivesTheSizeBeforeTheFirstFrame) {
    for (const BackEnd& backEnd : backEnds()) {
        SCOPED_TRACE(backEnd.name);
        ChildProcess probe(backEnd.wrap({WINDOW_PROBE, "order"}), ".");
        std::string line;
        ASSERT_TRUE(probe.readLine(line, 10000));
        EXPECT_EQ("reshape 200 48", line);
        ASSERT_TRUE(probe.readLine(line, 10000));
        EXPECT_EQ("redisplay", line);
    }
}

// On the headless back end what the window shows is the frame of the last
// swap: a screenshot taken while the next frame is drawn holds the previous
// one, and the frame being drawn is read separately.
TEST(WindowProcess, HeadlessWindowShowsTheFrameOfTheLastSwap) {
    if (!haveHeadlessBackEnd()) {
        GTEST_SKIP() << "no headless back end in this build";
    }
    TempDir dir;
    const std::string file = dir.path("shown.tga");
    ChildProcess probe(headlessBackEnd().wrap({WINDOW_PROBE, "shown", file}), ".");
    EXPECT_EQ("saved 1\ndrawing 0 255 0\n", probe.readAll(10000));
    EXPECT_EQ(0, probe.waitExit(10000));
    const std::string saved = TempDir::read(file);
    ASSERT_EQ(18u + 33u * 17u * 3u, saved.size());
    for (std::size_t pixel = 0; pixel < 33u * 17u; ++pixel) {
        ASSERT_EQ(std::string("\x00\x00\xFF", 3), saved.substr(18 + 3 * pixel, 3))
            << "pixel " << pixel << " is not the red of the swapped frame";
    }
}

// A window asked larger than the driver can draw (32705 x 32705 crashed
// llvmpipe at the first frame; the headless loop waited for ever for a size
// its surface could not take) opens at the largest drawable size on each
// back end: one line on standard error names both sizes, the first reshape
// has the size used, and the first frame is drawn. A size within the limits
// is left alone and says nothing.
TEST(WindowProcess, AWindowAskedPastTheDriversLimitsOpensAtTheLargestDrawableSize) {
#ifdef _WIN32
    // A Windows program is named with its extension, and the desktop sizes a
    // window itself (within the screen, at least 104 pixels wide), so its
    // reshape is only known to come.
    const std::string programName = "window_probe.exe";
    const bool desktopSizesIt = true;
#else
    const std::string programName = "window_probe";
    const bool desktopSizesIt = false;
#endif
    const struct {
        int width;
        int height;
    } cases[] = {{32705, 32705}, {32705, 40}, {40, 20000}, {200, 48}};
    for (const BackEnd& backEnd : backEnds()) {
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message()
                         << backEnd.name << ", " << c.width << " x " << c.height);
            const std::string width = std::to_string(c.width);
            const std::string height = std::to_string(c.height);
            ChildProcess probe(backEnd.wrap({WINDOW_PROBE, "size", width, height}), ".", true);
            const std::string output = probe.readAll(120000);
            int largestWidth = 0;
            int largestHeight = 0;
            const std::size_t at = output.find("largest ");
            ASSERT_NE(std::string::npos, at) << output;
            ASSERT_EQ(2, std::sscanf(output.c_str() + at, "largest %d %d", &largestWidth,
                                     &largestHeight));
            if (largestWidth >= 32705 || largestHeight >= 32705) {
                GTEST_SKIP() << "this driver draws " << largestWidth << " x " << largestHeight;
            }
            const int usedWidth = std::min(c.width, largestWidth);
            const int usedHeight = std::min(c.height, largestHeight);
            const std::string used = std::to_string(usedWidth) + " x " + std::to_string(usedHeight);
            const std::string line = programName + ": a window of " + width + " x " + height +
                                     " pixels is more than the driver can draw; it opens at " +
                                     used + "\n";
            const bool shrunk = usedWidth != c.width || usedHeight != c.height;
            std::size_t lines = 0;
            for (std::size_t found = output.find("driver can draw"); found != std::string::npos;
                 found = output.find("driver can draw", found + 1)) {
                ++lines;
            }
            EXPECT_EQ(shrunk ? 1u : 0u, lines) << output;
            if (shrunk) {
                EXPECT_NE(std::string::npos, output.find(line)) << output;
            }
            int reshapeWidth = 0;
            int reshapeHeight = 0;
            const std::size_t reshape = output.find("\nreshape ", at);
            ASSERT_NE(std::string::npos, reshape) << output;
            ASSERT_EQ(2, std::sscanf(output.c_str() + reshape, "\nreshape %d %d", &reshapeWidth,
                                     &reshapeHeight));
            if (desktopSizesIt) {
                EXPECT_GT(reshapeWidth, 0) << output;
                EXPECT_GT(reshapeHeight, 0) << output;
            } else {
                EXPECT_EQ(usedWidth, reshapeWidth) << output;
                EXPECT_EQ(usedHeight, reshapeHeight) << output;
            }
            EXPECT_EQ(0, probe.waitExit(10000)) << output;
        }
    }
}

TEST(WindowProcess, DebugFlagSelectsTheDebugContext) {
    const struct {
        const char* debug;
        GLint flags;
    } cases[] = {
        {"0", GL_CONTEXT_FLAG_FORWARD_COMPATIBLE_BIT},
        {"1", GL_CONTEXT_FLAG_FORWARD_COMPATIBLE_BIT | GL_CONTEXT_FLAG_DEBUG_BIT},
    };
    for (const BackEnd& backEnd : backEnds()) {
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << backEnd.name << ", debug " << c.debug);
            ChildProcess probe(backEnd.wrap({WINDOW_PROBE, "flags", c.debug}), ".");
            std::string line;
            EXPECT_TRUE(probe.readLine(line, 10000));
            EXPECT_EQ("flags " + std::to_string(c.flags), line);
            EXPECT_EQ(0, probe.waitExit(10000));
        }
    }
}

} // namespace

namespace {

// Whether `file` is a width x height TGA picture whose every pixel is `bgr`.
::testing::AssertionResult isFilledWith(const std::string& file, std::size_t width,
                                        std::size_t height, const std::string& bgr) {
    const std::string saved = TempDir::read(file);
    if (saved.size() != 18u + width * height * 3u) {
        return ::testing::AssertionFailure() << file << " has " << saved.size() << " bytes";
    }
    for (std::size_t pixel = 0; pixel < width * height; ++pixel) {
        if (saved.compare(18 + 3 * pixel, 3, bgr) != 0) {
            const auto at = [&](std::size_t i) {
                return int(static_cast<unsigned char>(saved[i]));
            };
            return ::testing::AssertionFailure()
                   << "pixel " << pixel << " is BGR " << at(18 + 3 * pixel) << " "
                   << at(19 + 3 * pixel) << " " << at(20 + 3 * pixel);
        }
    }
    return ::testing::AssertionSuccess();
}

const std::string kRedBgr("\x00\x00\xFF", 3);

// A screenshot that reports success holds what the window shows: the red of
// every frame, saved while a frame is drawn and between frames. A window that
// did not keep its picture (a toolkit window not asked before; GL_FRONT reads
// black after a swap on a virtual display) refuses the first save with its
// reason, and saves truly from the next frame on; asked from the start, or
// headless, it saves every time.
TEST(WindowProcess, ASuccessfulScreenshotHoldsWhatTheWindowShows) {
    for (const BackEnd& backEnd : backEnds()) {
        const bool headless = backEnd.name == headlessBackEnd().name;
        for (const char* handler : {"redisplay", "idle"}) {
            for (const bool keep : {false, true}) {
                SCOPED_TRACE(testing::Message() << backEnd.name << ", from " << handler
                                                << (keep ? ", kept from the start" : ""));
                TempDir dir;
                const std::string file = dir.path("red.tga");
                std::vector<std::string> command{WINDOW_PROBE, "red", handler, file};
                if (keep) {
                    command.push_back("keep");
                }
                ChildProcess probe(backEnd.wrap(command), ".");
                const bool keptFirst = keep || headless;
                EXPECT_EQ(keptFirst ? "saved 1 1\n" : "saved 0 1\nreason\n", probe.readAll(10000));
                EXPECT_EQ(0, probe.waitExit(10000));
                // The whole window, wider than any least width of a window with
                // a title bar, so the same size on every platform.
                EXPECT_TRUE(isFilledWith(file, 201, 17, kRedBgr));
            }
        }
    }
}

// A run ended after its frame (a frame limit) shows that frame before the
// process ends: what the window shows at the end is the last frame, red, and
// not the green one before it.
TEST(WindowProcess, ARunEndedAfterItsFrameShowsThatFrame) {
    for (const BackEnd& backEnd : backEnds()) {
        SCOPED_TRACE(backEnd.name);
        TempDir dir;
        const std::string file = dir.path("last.tga");
        ChildProcess probe(backEnd.wrap({WINDOW_PROBE, "last", file}), ".");
        EXPECT_EQ("saved 1\n", probe.readAll(10000));
        EXPECT_EQ(0, probe.waitExit(10000));
        EXPECT_TRUE(isFilledWith(file, 33, 17, kRedBgr));
    }
}

// What the window shows is the frame of the last swap however many swaps
// came before (the headless back end trades two surfaces at each), read in
// the middle of the next frame or between frames, until the program paints
// it itself, which then holds until the next swap.
TEST(WindowProcess, WhatTheWindowShowsFollowsEverySwap) {
    for (const BackEnd& backEnd : backEnds()) {
        SCOPED_TRACE(backEnd.name);
        ChildProcess probe(backEnd.wrap({WINDOW_PROBE, "sequence"}), ".");
        std::vector<std::string> expected;
        for (int frame = 1; frame <= 5; ++frame) {
            if (frame >= 2) {
                const int shown = frame == 4 ? 250 : 40 * (frame - 1);
                expected.push_back("frame " + std::to_string(frame) + " shows " +
                                   std::to_string(shown));
            }
            expected.push_back("idle " + std::to_string(frame) + " shows " +
                               std::to_string(40 * frame));
            if (frame == 3) {
                expected.push_back("painted shows 250");
            }
        }
        std::vector<std::string> lines;
        std::string line;
        while (probe.readLine(line, 10000)) {
            lines.push_back(line);
        }
        EXPECT_EQ(expected, lines);
        EXPECT_EQ(0, probe.waitExit(10000));
    }
}

#ifndef _WIN32
// With no display the toolkit's own line and exit code stay, and one line more
// says how to run without one.
TEST(WindowProcess, NoDisplaySaysHowToRunWithoutOne) {
    ChildProcess probe(
        {"/usr/bin/env", "-u", "DISPLAY", "-u", "GLFRAMEWORK_HEADLESS", WINDOW_PROBE, "run", "x"},
        ".", true);
    const std::string output = probe.readAll(10000);
    EXPECT_EQ(1, probe.waitExit(10000));
    EXPECT_NE(std::string::npos, output.find("failed to open display")) << output;
    EXPECT_NE(std::string::npos,
              output.find("window_probe: to run without a display, give --headless or set "
                          "GLFRAMEWORK_HEADLESS=1\n"))
        << output;
}

// An indirect context cannot be a 4.2 core one here; the line says that rather
// than quote what the driver offers a direct context.
TEST(WindowProcess, AnIndirectContextRequestSaysWhatFailed) {
    SKIP_WITHOUT_X_DISPLAY("the toolkit's indirect context needs an X display");
    ChildProcess probe(toolkitBackEnd().wrap({WINDOW_PROBE, "run", "x", "-indirect"}), ".", true);
    const std::string output = probe.readAll(10000);
    EXPECT_EQ(1, probe.waitExit(10000));
    EXPECT_EQ("window_probe: an indirect context (-indirect) cannot be an OpenGL 4.2 core context "
              "here (X error GLXBadFBConfig)\n",
              output);
}
#endif

} // namespace
