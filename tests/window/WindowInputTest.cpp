#include "glframework/window/GlutWindow.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/GlTestContext.h"
#include "tests/support/XDisplay.h"
#include "tests/window/RecordingWindow.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <memory>
#include <string>
#include <thread>

using namespace glframework;

namespace {

// Pumps the toolkit's events until `done` holds or `seconds` pass.
template <typename Done> bool pumpUntil(Done done, double seconds = 5) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        pumpEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

// A recording window beside the harness window, drawn, focused and found by
// its X id, receiving real X input through xdotool. Without a window manager
// nothing gives it the keyboard focus, so the fixture does.
class WindowInputTest : public testing::Test {
protected:
    void SetUp() override {
        SKIP_WITHOUT_X_DISPLAY("xdotool input");
        // A title of its own per test: freeglut destroys a window only at its
        // next event processing, so the previous test's may still exist.
        static int windowsMade = 0;
        const std::string title =
            "window input " + std::to_string(getpid()) + " " + std::to_string(++windowsMade);
        window = std::make_unique<RecordingWindow>(500, 300, 200, 150, title.c_str());
        ASSERT_TRUE(pumpUntil([&] { return !window->calls("onRedisplay").empty(); }))
            << "the window is never drawn";
        xid = findWindow(title);
        ASSERT_NE("", xid);
        ASSERT_TRUE(xdotool("windowfocus --sync " + xid));
        window->events.clear();
    }
    void TearDown() override {
        window.reset();
        makeTestWindowCurrent();
        pumpEvents();
    }

    // Sends the input and pumps until `handler` has been called `count` times.
    std::vector<WindowEvent> send(const std::string& input, const std::string& handler,
                                  std::size_t count = 1) {
        EXPECT_TRUE(xdotool(input)) << input;
        return waitFor(handler, count);
    }
    std::vector<WindowEvent> waitFor(const std::string& handler, std::size_t count = 1) {
        pumpUntil([&] { return window->calls(handler).size() >= count; });
        return window->calls(handler);
    }
    std::string at(int x, int y) const {
        return "mousemove --sync --window " + xid + " " + std::to_string(x) + " " +
               std::to_string(y);
    }

    std::unique_ptr<RecordingWindow> window;
    std::string xid;
};

TEST_F(WindowInputTest, KeysArriveWithTheModifierMask) {
    const auto down = send("key shift+a", "onKeyDown");
    ASSERT_EQ(1u, down.size());
    EXPECT_EQ('A', down[0].arguments[0]);
    EXPECT_EQ(GLUT_ACTIVE_SHIFT, down[0].arguments[1]);
    const auto up = waitFor("onKeyUp");
    ASSERT_EQ(1u, up.size());
    // xdotool may let go of shift first, so the release can report 'a'.
    EXPECT_EQ('a', std::tolower(up[0].arguments[0]));

    window->events.clear();
    const auto plain = send("key ctrl+b", "onKeyDown");
    ASSERT_EQ(1u, plain.size());
    EXPECT_EQ(GLUT_ACTIVE_CTRL, plain[0].arguments[1]);
}

TEST_F(WindowInputTest, SpecialKeysArriveDownAndUp) {
    const struct {
        const char* name;
        int key;
    } keys[] = {{"F1", GLUT_KEY_F1}, {"Left", GLUT_KEY_LEFT}, {"Page_Up", GLUT_KEY_PAGE_UP}};
    for (const auto& k : keys) {
        window->events.clear();
        const auto up = send(std::string("key ") + k.name, "onSpecialKeyUp");
        const auto down = window->calls("onSpecialKeyDown");
        ASSERT_EQ(1u, down.size()) << k.name;
        ASSERT_EQ(1u, up.size()) << k.name;
        EXPECT_EQ(k.key, down[0].arguments[0]) << k.name;
        EXPECT_EQ(k.key, up[0].arguments[0]) << k.name;
        EXPECT_TRUE(window->calls("onKeyDown").empty()) << k.name;
    }
}

TEST_F(WindowInputTest, ButtonsArriveWithStateModifiersAndPosition) {
    const auto left = send(at(50, 60) + " click 1", "onMouseButton", 2);
    ASSERT_EQ(2u, left.size());
    EXPECT_EQ((WindowEvent{"onMouseButton", {GLUT_LEFT_BUTTON, GLUT_DOWN, 0, 50, 60}}), left[0]);
    EXPECT_EQ((WindowEvent{"onMouseButton", {GLUT_LEFT_BUTTON, GLUT_UP, 0, 50, 60}}), left[1]);

    window->events.clear();
    const auto right = send(at(70, 20) + " keydown shift click 3 keyup shift", "onMouseButton", 2);
    ASSERT_EQ(2u, right.size());
    EXPECT_EQ(
        (WindowEvent{"onMouseButton", {GLUT_RIGHT_BUTTON, GLUT_DOWN, GLUT_ACTIVE_SHIFT, 70, 20}}),
        right[0]);
}

// freeglut 3.4 hands X buttons 4 and 5 to the wheel callback once a wheel
// callback is registered (GlutWindow always registers one), so a real wheel
// click arrives as (wheel 0, direction +1 or -1), on the press only. The
// mouse-button route for buttons 3 and 4 is exercised in WindowTest.
TEST_F(WindowInputTest, WheelClicksReachOnMouseWheelOncePerClick) {
    const struct {
        const char* button;
        int direction;
    } clicks[] = {{"4", +1}, {"5", -1}};
    ASSERT_TRUE(xdotool(at(40, 30)));
    for (const auto& click : clicks) {
        window->events.clear();
        send(std::string("click ") + click.button, "onMouseWheel");
        pumpUntil([] { return false; }, 0.2); // a second call would come by now
        EXPECT_EQ((std::vector<WindowEvent>{{"onMouseWheel", {0, click.direction, 40, 30}}}),
                  window->calls("onMouseWheel"))
            << "X button " << click.button;
        EXPECT_TRUE(window->calls("onMouseButton").empty()) << "X button " << click.button;
    }
}

TEST_F(WindowInputTest, PointerMotionIsPassiveUnlessAButtonIsHeld) {
    const auto passive = send(at(30, 40), "onMousePassiveMotion");
    ASSERT_FALSE(passive.empty());
    EXPECT_EQ((WindowEvent{"onMousePassiveMotion", {30, 40}}), passive.back());
    EXPECT_TRUE(window->calls("onMouseMotion").empty());

    window->events.clear();
    const auto drag = send("mousedown 1 " + at(80, 90) + " mouseup 1", "onMouseMotion");
    ASSERT_FALSE(drag.empty());
    EXPECT_EQ((WindowEvent{"onMouseMotion", {80, 90}}), drag.back());
    EXPECT_TRUE(window->calls("onMousePassiveMotion").empty());
}

TEST_F(WindowInputTest, ResizeReachesOnReshapeAndKeepsTheSizeCurrent) {
    const auto reshapes = send("windowsize --sync " + xid + " 250 120", "onReshape");
    ASSERT_FALSE(reshapes.empty());
    EXPECT_EQ((WindowEvent{"onReshape", {250, 120}}), reshapes.back());
    EXPECT_EQ(250, window->width);
    EXPECT_EQ(120, window->height);
}

// The quit keys end the process, so they are sent to a probe application.
class QuitTest : public testing::Test {
protected:
    void SetUp() override { SKIP_WITHOUT_X_DISPLAY("xdotool input"); }
    void start(const std::string& title) {
        probe = std::make_unique<ChildProcess>(std::vector<std::string>{WINDOW_PROBE, "run", title},
                                               ".");
        ASSERT_EQ("ready", nextLine());
        xid = findWindow(title);
        ASSERT_NE("", xid);
        ASSERT_TRUE(xdotool("windowfocus --sync " + xid));
    }
    // The probe's next line, or "" when none comes within 10 seconds.
    std::string nextLine() {
        std::string line;
        return probe->readLine(line, 10000) ? line : "";
    }
    std::unique_ptr<ChildProcess> probe;
    std::string xid;
};

TEST_F(QuitTest, EscQAndShiftQEndTheProcessWithZeroOtherKeysDoNot) {
    const struct {
        const char* keys;
        int code;
    } quitKeys[] = {{"Escape", 27}, {"q", 'q'}, {"shift+q", 'Q'}};
    for (const auto& quit : quitKeys) {
        start("quit probe " + std::to_string(quit.code));
        // Keys that must not quit: a letter and a special key before it.
        ASSERT_TRUE(xdotool("key F1 a"));
        EXPECT_EQ("key 97", nextLine()) << quit.keys;
        EXPECT_EQ(-1, probe->waitExit(300)) << "'a' ended the process";
        ASSERT_TRUE(xdotool(std::string("key ") + quit.keys));
        EXPECT_EQ("key " + std::to_string(quit.code), nextLine()) << quit.keys;
        EXPECT_EQ(0, probe->waitExit(10000)) << quit.keys;
    }
}

TEST_F(QuitTest, ClosingTheWindowEndsTheProcessWithZero) {
    start("close probe");
    ASSERT_TRUE(closeWindow(xid));
    EXPECT_EQ(0, probe->waitExit(10000));
    std::string line;
    EXPECT_FALSE(probe->readLine(line, 100))
        << "the main loop must not return; it printed " << line;
}

// An unmapped window is seen by nobody: the idle loop stops until it is mapped
// again (on a loop that kept idling, the probe counts 100000 idle steps while
// hidden and says so). An idle loop the program itself switched off stays off
// when the window comes back.
TEST(HiddenWindowTest, IdleStopsWhileHiddenAndResumesOnlyIfTheProgramWantsIt) {
    const struct {
        const char* idle;
        std::vector<std::string> afterShown;
    } cases[] = {{"on", {"redisplay", "idle"}}, {"off", {"redisplay", "redisplay", "redisplay"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("idle ") + c.idle);
        ChildProcess probe({WINDOW_PROBE, "hide", c.idle}, ".");
        std::string line;
        ASSERT_TRUE(probe.readLine(line, 10000));
        ASSERT_EQ("ready", line);
        const std::string xid = findWindow("window_probe hide");
        ASSERT_NE("", xid);
        ASSERT_TRUE(xdotool("windowfocus --sync " + xid + " key h"));
        ASSERT_TRUE(probe.readLine(line, 10000));
        ASSERT_EQ("hidden", line);
        // Time for a spinning loop to give itself away; nothing may come.
        EXPECT_FALSE(probe.readLine(line, 3000)) << "while hidden: " << line;
        ASSERT_TRUE(xdotool("windowmap " + xid));
        for (const std::string& expected : c.afterShown) {
            ASSERT_TRUE(probe.readLine(line, 10000)) << "waiting for " << expected;
            EXPECT_EQ(expected, line);
        }
        EXPECT_EQ(0, probe.waitExit(10000));
    }
}

} // namespace
