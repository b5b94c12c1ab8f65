/*
 * Checks GlutWindow against real freeglut windows by calling its static callbacks directly instead
 * of running the main loop. A callback gets no window argument, so it acts on the toolkit's
 * current window, found through the GlutWindow::windows registry; a new window becomes current,
 * which is why each test creates its window just before the calls. RecordingWindow keeps the
 * handler calls in events for comparison. The registry, the fixed time step and the loader flag
 * are shared by the whole process, so a test that changes one has to put it back.
 */
#include "glframework/window/GlutWindow.h"
#include "tests/support/GlTestContext.h"
#include "tests/support/XDisplay.h"
#include "tests/window/RecordingWindow.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <string>
#include <thread>

using namespace glframework;

namespace {

// Tests of the toolkit's side: its window identifiers, its callbacks and its
// modifier query.
class WindowTest : public testing::Test {
protected:
    void SetUp() override { SKIP_WITHOUT_X_DISPLAY("freeglut's own windows and callbacks"); }
    // The windows of a test are destroyed when its body ends, and the current one goes with them.
    // Making the shared test window current gives later GL calls in the process a context again.
    void TearDown() override { makeTestWindowCurrent(); }
};

// One callback with its arguments bound, and the single event it must leave behind; name only
// labels a failure.
struct Trampoline {
    const char* name;
    std::function<void()> call;
    WindowEvent expected;
};

// Every toolkit callback once, with the handler call it must produce for a
// registered window. Called directly, outside an input event, freeglut warns
// about glutGetModifiers and answers `modifiers`; the trampolines pass it on.
std::vector<Trampoline> trampolines(int modifiers) {
    // reshape has to stay ahead of display: on a new window, a display callback with no reshape
    // before it records onReshape as well, which makes two events where the test allows one.
    // Buttons 3 and 4 turn into wheel steps of +1 and -1, and their press or release state is
    // dropped. The key 0xE9 has to arrive as 233, so the unsigned char must not become negative on
    // the way.
    return {
        {"reshape", [] { GlutWindow::reshapeCallback(31, 17); }, {"onReshape", {31, 17}}},
        {"display", GlutWindow::displayCallback, {"onRedisplay", {}}},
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
        // Dropping what creation or the previous callback recorded lets the count of 1 prove that
        // exactly one handler ran.
        window.events.clear();
        trampoline.call();
        ASSERT_EQ(1u, window.events.size()) << trampoline.name;
        EXPECT_EQ(trampoline.expected, window.events[0]) << trampoline.name;
    }
}

// A frame requested before the toolkit told the window its size (a loaded X
// server can deliver the redisplay first) is preceded by a reshape to the
// window's size, once; later frames are not.
TEST_F(WindowTest, FirstFrameBeforeAnyReshapeGetsTheSizeFirst) {
    RecordingWindow window(420, 0, 64, 48, "size first");
    GlutWindow::displayCallback();
    // The first call records two events, the reshape and the frame, and this one only the frame,
    // three in all.
    GlutWindow::displayCallback();
    const std::vector<WindowEvent> expected{
        {"onReshape", {64, 48}}, {"onRedisplay", {}}, {"onRedisplay", {}}};
    EXPECT_EQ(expected, window.events);

    // The first window is still alive, but this one is now current, so the callbacks below reach
    // it. The size reported, 30 x 20, differs from the 64 x 48 asked for, which shows that no
    // second reshape with the old size follows.
    RecordingWindow reshaped(420, 0, 64, 48, "reshaped first");
    GlutWindow::reshapeCallback(30, 20);
    GlutWindow::displayCallback();
    const std::vector<WindowEvent> toldFirst{{"onReshape", {30, 20}}, {"onRedisplay", {}}};
    EXPECT_EQ(toldFirst, reshaped.events);
}

TEST_F(WindowTest, TrampolinesCallNoHandlerForAWindowOutsideTheRegistry) {
    RecordingWindow registered(420, 0, 64, 64, "registered");
    // This window becomes current while the registered one lives on, so the callbacks below must
    // find no object rather than fall back to the registered one.
    const int foreign = glutCreateWindow("created outside GlutWindow");
    ASSERT_EQ(0u, GlutWindow::windows.count(foreign));
    // The display callback stamps time after a frame, so an unchanged time shows that no frame was
    // counted for the registered window either.
    const float time = registered.time;
    for (const Trampoline& trampoline : trampolines(0)) {
        trampoline.call();
    }
    EXPECT_EQ(std::vector<WindowEvent>{}, registered.events);
    EXPECT_EQ(time, registered.time);
    // No GlutWindow object owns this window, so the test has to destroy it itself.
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
    // GL state belongs to a context, and the new window's context is current here. The values
    // checked all differ from OpenGL's initial ones (clear colour 0 0 0 0, depth test off,
    // GL_LESS), so they have to come from the constructor.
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
    // A handler therefore still sees the stamp of the previous frame, or of construction, and can
    // take currentTime() - time as the time gone by since then.
    EXPECT_EQ(constructed, window.timeSeenInRedisplay) << "stamped after the frame is drawn";
    EXPECT_GE(window.time, now);
    EXPECT_LE(window.time, window.currentTime());
}

// The frame clock reads step x frames drawn in the process: it ignores the wall
// clock, moves by exactly one step per drawn frame, and `time` follows it.
TEST_F(WindowTest, FixedTimeStepAdvancesTheClockByOneStepPerDrawnFrame) {
    // The step is static and would carry over into later tests; the destructor turns it off
    // however this test ends.
    struct WallClockAgain {
        ~WallClockAgain() { GlutWindow::setFixedTimeStep(0); }
    } wallClockAgain;
    GlutWindow::setFixedTimeStep(0.25);
    RecordingWindow window(420, 0, 64, 64, "fixed step");
    // The clock counts frames of the whole process, so start depends on the tests that ran before
    // and is only known to be a multiple of the step. 0.25 and its small multiples are exact in a
    // float, which allows comparing for equality.
    const float start = window.currentTime();
    EXPECT_EQ(0.0f, std::fmod(start, 0.25f)) << "not a whole number of steps: " << start;
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_EQ(start, window.currentTime()) << "the frame clock followed the wall clock";
    GlutWindow::idleCallback();
    EXPECT_EQ(start, window.currentTime()) << "an idle step is no frame";
    // With a start of 1.0, the first frame sees 1.0 in its handler and leaves time at 1.25; the
    // third sees 1.5 and leaves 1.75.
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
    // A plain GlutWindow, so that the base class's own onReshape runs. It is called directly and
    // the toolkit window keeps its size; a viewport of 123 x 45 afterwards could only come from
    // the handler.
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
    // The cleared flag serves as a marker that a second glewInit would overwrite. It is put back
    // before the checks, so a failure here leaves GLEW's global state as it was for later tests.
    __GLEW_VERSION_4_0 = GL_FALSE;
    RecordingWindow second(420, 0, 64, 64, "second window");
    const GLboolean after = __GLEW_VERSION_4_0;
    __GLEW_VERSION_4_0 = saved;
    EXPECT_EQ(GL_FALSE, after);
    EXPECT_TRUE(GlutWindow::loaderInitialised);
}

} // namespace
