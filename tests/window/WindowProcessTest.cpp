// The window framework's behaviour that ends or fixes a whole process, run
// through window_probe on every back end that can run here.
#include "glframework/gl/GlHeaders.h"
#include "tests/support/BackEnds.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <string>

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
    EXPECT_EQ("reshape 96 48\n"
              "redisplay\nidle\n"
              "redisplay\nidle\n"
              "redisplay\nidle\n"
              "redisplay\n",
              output);
    EXPECT_EQ(0, probe.waitExit(10000));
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
