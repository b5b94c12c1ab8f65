#include "glframework/window/GlutWindow.h"
#include "tests/support/BackEnds.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/GlTestContext.h"
#include "tests/support/TempDir.h"
#include "tests/window/RecordingWindow.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <string>
#include <thread>

using namespace glframework;

namespace {

class WindowTest : public testing::Test {
protected:
    void TearDown() override { makeTestWindowCurrent(); }
};

struct Trampoline {
    const char* name;
    std::function<void()> call;
    WindowEvent expected;
};

// Every toolkit callback once, with the handler call it must produce for a
// registered window. Called directly, outside an input event, freeglut warns
// about glutGetModifiers and answers `modifiers`; the trampolines pass it on.
std::vector<Trampoline> trampolines(int modifiers) {
    return {
        {"display", GlutWindow::displayCallback, {"onRedisplay", {}}},
        {"reshape", [] { GlutWindow::reshapeCallback(31, 17); }, {"onReshape", {31, 17}}},
        {"idle", GlutWindow::idleCallback, {"onIdle", {}}},
        {"mouse",
         [] { GlutWindow::mouseCallback(GLUT_RIGHT_BUTTON, GLUT_DOWN, 5, 6); },
         {"onMouseButton", {GLUT_RIGHT_BUTTON, GLUT_DOWN, modifiers, 5, 6}}},
        {"mouse 3",
         [] { GlutWindow::mouseCallback(3, GLUT_UP, 7, 8); },
         {"onMouseWheel", {+1, modifiers, 7, 8}}},
        {"mouse 4",
         [] { GlutWindow::mouseCallback(4, GLUT_DOWN, 9, 10); },
         {"onMouseWheel", {-1, modifiers, 9, 10}}},
        {"motion", [] { GlutWindow::motionCallback(11, 12); }, {"onMouseMotion", {11, 12}}},
        {"passive motion",
         [] { GlutWindow::passiveMotionCallback(13, 14); },
         {"onMousePassiveMotion", {13, 14}}},
        {"keyboard",
         [] { GlutWindow::keyboardCallback('x', 15, 16); },
         {"onKeyDown", {'x', modifiers, 15, 16}}},
        {"keyboard up",
         [] { GlutWindow::keyboardUpCallback(0xE9, 17, 18); },
         {"onKeyUp", {0xE9, modifiers, 17, 18}}},
        {"special",
         [] { GlutWindow::specialCallback(GLUT_KEY_F1, 19, 20); },
         {"onSpecialKeyDown", {GLUT_KEY_F1, modifiers, 19, 20}}},
        {"special up",
         [] { GlutWindow::specialUpCallback(GLUT_KEY_LEFT, 21, 22); },
         {"onSpecialKeyUp", {GLUT_KEY_LEFT, modifiers, 21, 22}}},
        {"mouse wheel",
         [] { GlutWindow::mouseWheelCallback(1, -1, 23, 24); },
         {"onMouseWheel", {1, -1, 23, 24}}},
    };
}

TEST_F(WindowTest, TrampolinesCallTheCurrentWindowsHandler) {
    RecordingWindow window(420, 0, 64, 64, "trampolines");
    const int modifiers = glutGetModifiers();
    for (const Trampoline& trampoline : trampolines(modifiers)) {
        window.events.clear();
        trampoline.call();
        ASSERT_EQ(1u, window.events.size()) << trampoline.name;
        EXPECT_EQ(trampoline.expected, window.events[0]) << trampoline.name;
    }
}

TEST_F(WindowTest, TrampolinesCallNoHandlerForAWindowOutsideTheRegistry) {
    RecordingWindow registered(420, 0, 64, 64, "registered");
    const int foreign = glutCreateWindow("created outside GlutWindow");
    ASSERT_EQ(0u, GlutWindow::windows.count(foreign));
    const float time = registered.time;
    for (const Trampoline& trampoline : trampolines(0)) {
        trampoline.call();
    }
    EXPECT_EQ(std::vector<WindowEvent>{}, registered.events);
    EXPECT_EQ(time, registered.time);
    glutDestroyWindow(foreign);
}

TEST_F(WindowTest, RegistryHoldsAWindowFromConstructionToDestruction) {
    int id = 0;
    {
        RecordingWindow window(420, 0, 64, 64, "registry");
        id = window.windowId;
        EXPECT_EQ(glutGetWindow(), id) << "the new window is current";
        ASSERT_EQ(1u, GlutWindow::windows.count(id));
        EXPECT_EQ(&window, GlutWindow::windows.at(id));
        EXPECT_EQ("registry", window.title);
        EXPECT_EQ(64, window.width);
        EXPECT_EQ(64, window.height);
    }
    EXPECT_EQ(0u, GlutWindow::windows.count(id));
    EXPECT_EQ(1u, GlutWindow::windows.count(glTestWindow().windowId));
}

TEST_F(WindowTest, ConstructorSetsTheDefaultGlState) {
    RecordingWindow window(420, 0, 64, 64, "defaults");
    GLfloat clear[4] = {};
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
    EXPECT_EQ((std::vector<float>{0.5f, 0.5f, 0.5f, 1.0f}), std::vector<float>(clear, clear + 4));
    EXPECT_EQ(GL_TRUE, glIsEnabled(GL_DEPTH_TEST));
    GLint depthFunc = 0;
    glGetIntegerv(GL_DEPTH_FUNC, &depthFunc);
    EXPECT_EQ(GL_LEQUAL, depthFunc);
}

TEST_F(WindowTest, TimeIsStampedAtConstructionAndAfterEachFrame) {
    RecordingWindow window(420, 0, 64, 64, "time");
    EXPECT_NEAR(window.currentTime(), window.time, 0.02);
    const float constructed = window.time;
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    const float now = window.currentTime();
    EXPECT_GE(now - constructed, 0.05f);
    EXPECT_EQ(constructed, window.time) << "currentTime leaves time alone";

    GlutWindow::displayCallback();
    EXPECT_EQ(constructed, window.timeSeenInRedisplay) << "stamped after the frame is drawn";
    EXPECT_GE(window.time, now);
    EXPECT_LE(window.time, window.currentTime());
}

// The frame clock reads step x frames drawn in the process: it ignores the wall
// clock, moves by exactly one step per drawn frame, and `time` follows it.
TEST_F(WindowTest, FixedTimeStepAdvancesTheClockByOneStepPerDrawnFrame) {
    struct WallClockAgain {
        ~WallClockAgain() { GlutWindow::setFixedTimeStep(0); }
    } wallClockAgain;
    GlutWindow::setFixedTimeStep(0.25);
    RecordingWindow window(420, 0, 64, 64, "fixed step");
    const float start = window.currentTime();
    EXPECT_EQ(0.0f, std::fmod(start, 0.25f)) << "not a whole number of steps: " << start;
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_EQ(start, window.currentTime()) << "the frame clock followed the wall clock";
    GlutWindow::idleCallback();
    EXPECT_EQ(start, window.currentTime()) << "an idle step is no frame";
    for (int frame = 1; frame <= 3; ++frame) {
        GlutWindow::displayCallback();
        EXPECT_EQ(start + 0.25f * float(frame - 1), window.timeSeenInRedisplay);
        EXPECT_EQ(start + 0.25f * float(frame), window.time);
        EXPECT_EQ(window.time, window.currentTime());
    }

    // Back on the wall clock, which has run on meanwhile.
    GlutWindow::setFixedTimeStep(0);
    const float wall = window.currentTime();
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_GT(window.currentTime(), wall);
}

TEST_F(WindowTest, DefaultReshapeOnlyRecordsTheSize) {
    GlutWindow window(420, 0, 64, 64, "reshape");
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    window.onReshape(123, 45);
    EXPECT_EQ(123, window.width);
    EXPECT_EQ(45, window.height);
    GLint after[4] = {};
    glGetIntegerv(GL_VIEWPORT, after);
    EXPECT_EQ(std::vector<GLint>(viewport, viewport + 4), std::vector<GLint>(after, after + 4));
}

// A null title cannot become a std::string; the window is untitled instead.
TEST_F(WindowTest, NullTitleGivesAnUntitledWindow) {
    GlutWindow window(420, 0, 64, 64, nullptr);
    EXPECT_EQ("", window.title);
    EXPECT_EQ(1u, GlutWindow::windows.count(window.windowId));
}

TEST_F(WindowTest, OnlyTheFirstWindowInitialisesTheLoader) {
    ASSERT_TRUE(GlutWindow::loaderInitialised);
    // glewInit would set this flag again in a 4.x context; a window that
    // skips the loader leaves it as it is.
    const GLboolean saved = __GLEW_VERSION_4_0;
    __GLEW_VERSION_4_0 = GL_FALSE;
    RecordingWindow second(420, 0, 64, 64, "second window");
    const GLboolean after = __GLEW_VERSION_4_0;
    __GLEW_VERSION_4_0 = saved;
    EXPECT_EQ(GL_FALSE, after);
    EXPECT_TRUE(GlutWindow::loaderInitialised);
}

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

// The headless loop keeps the toolkit's order: reshape before the first frame,
// idle between frames, one frame for any number of requests; and with idle off
// and nothing requested it ends the process with 0 instead of waiting for ever.
TEST(WindowProcess, HeadlessLoopKeepsTheHandlerOrderAndEndsWhenNothingCanDraw) {
    if (backEnds().size() < 2) {
        GTEST_SKIP() << "no headless back end in this build";
    }
    ChildProcess probe(backEnds()[1].wrap({WINDOW_PROBE, "order"}), ".");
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
    if (backEnds().size() < 2) {
        GTEST_SKIP() << "no headless back end in this build";
    }
    TempDir dir;
    const std::string file = dir.path("shown.tga");
    ChildProcess probe(backEnds()[1].wrap({WINDOW_PROBE, "shown", file}), ".");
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
