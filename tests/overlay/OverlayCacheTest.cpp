// The overlay's cached picture of its panels: when it is drawn anew, and that
// blending it over a frame gives what drawing the panels there gives.
#include "glframework/overlay/Overlay.h"
#include "tests/support/GlTestContext.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

using namespace glframework;

namespace {

constexpr int kSide = 400; // the harness window's width and height

// The whole back buffer as RGBA bytes, rows from the bottom.
std::vector<unsigned char> backBuffer() {
    std::vector<unsigned char> pixels(std::size_t(kSide) * kSide * 4);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, kSide, kSide, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

// A scene that a translucent panel shows through: orange on the left, blue on
// the right of x = 100, which runs through the panel.
void drawScene() {
    glClearColor(0.9f, 0.5f, 0.1f, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_SCISSOR_TEST);
    glScissor(100, 0, kSide - 100, kSide);
    glClearColor(0.1f, 0.4f, 0.9f, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0.5f, 0.5f, 0.5f, 1);
}

class OverlayCacheTest : public testing::Test {
protected:
    Overlay overlay{glTestWindow()};

    // One frame of the scene with a panel whose top-left corner is at
    // (20, 30): drawn anew when `fresh` or when the overlay says it is due,
    // else the cached picture. Returns whether it was drawn anew.
    bool frame(bool fresh = false) {
        drawScene();
        if (!fresh && !overlay.frameDue()) {
            overlay.drawCachedFrame();
            return false;
        }
        overlay.beginFrame(0.01f);
        if (overlay.beginPanel("Cached panel", ImVec2(20, 30))) {
            ImGui::TextUnformatted("a line of text in the cached panel");
            ImGui::TextUnformatted("another line, over orange and blue");
        }
        overlay.endPanel();
        overlay.endFrame();
        return true;
    }
    // The panel measures itself in its first frame and shows from its second.
    void settle() {
        for (int i = 0; i < 3; ++i) {
            frame(true);
        }
    }
};

// The largest difference of one channel between two pictures, and where.
struct Difference {
    int largest = 0;
    std::size_t at = 0;
};
Difference largestDifference(const std::vector<unsigned char>& a,
                             const std::vector<unsigned char>& b) {
    Difference d;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const int difference = std::abs(int(a[i]) - int(b[i]));
        if (difference > d.largest) {
            d = {difference, i};
        }
    }
    return d;
}
std::string where(std::size_t at) {
    const std::size_t pixel = at / 4;
    return "at x " + std::to_string(pixel % kSide) + ", y from the top " +
           std::to_string(kSide - 1 - pixel / kSide) + ", channel " + std::to_string(at % 4);
}

// The cached picture blended over the scene is the directly drawn panel but
// for the rounding of the texture's 8 bits (a unit or two), everywhere: over
// both colours, in the panel's translucent body and its text, and nowhere
// outside it. A frame asked to be drawn directly is the direct picture exactly.
TEST_F(OverlayCacheTest, TheCachedPictureLooksLikeTheDirectlyDrawnPanel) {
    drawScene();
    const std::vector<unsigned char> scene = backBuffer();
    settle();
    const std::vector<unsigned char> direct = backBuffer();
    int covered = 0;
    for (std::size_t i = 0; i < direct.size(); i += 4) {
        covered += std::abs(int(direct[i]) - int(scene[i])) > 20 ? 1 : 0;
    }
    ASSERT_GT(covered, 5000) << "no panel drawn over the scene";

    ASSERT_TRUE(overlay.cacheFrames(1000));
    settle();
    ASSERT_FALSE(frame()) << "a settled panel is not due";
    const std::vector<unsigned char> cached = backBuffer();
    const Difference d = largestDifference(cached, direct);
    EXPECT_LE(d.largest, 2) << where(d.at) << ": cached " << int(cached[d.at]) << ", direct "
                            << int(direct[d.at]) << ", scene " << int(scene[d.at]);

    overlay.drawNextFrameDirectly();
    ASSERT_TRUE(frame());
    const std::vector<unsigned char> exact = backBuffer();
    const Difference e = largestDifference(exact, direct);
    EXPECT_EQ(0, e.largest) << where(e.at) << ": " << int(exact[e.at]) << " against "
                            << int(direct[e.at]);
}

// When the panels are drawn anew: each step is an event (or none) before a
// frame, and whether that frame is due. A frame that is not due shows the
// cached picture.
TEST_F(OverlayCacheTest, ThePanelIsDrawnAnewOnlyWhenItMayLookDifferent) {
    ASSERT_TRUE(overlay.cacheFrames(1000));
    struct Step {
        const char* what;
        enum { none, hover, press, drag, release, direct } event;
        int x, y;
        bool due;
    };
    const Step steps[] = {
        {"nothing cached yet", Step::none, 0, 0, true},
        {"the panel measured itself", Step::none, 0, 0, true},
        {"it shows at its measured size", Step::none, 0, 0, true},
        {"nothing changed", Step::none, 0, 0, false},
        {"still nothing", Step::none, 0, 0, false},
        {"the pointer comes over the panel", Step::hover, 30, 65, true},
        {"it stays there", Step::none, 0, 0, true},
        {"it leaves: its hover is still shown", Step::hover, 300, 300, true},
        {"it is away", Step::none, 0, 0, false},
        {"the window's press, off the panel", Step::press, 300, 300, false},
        {"its drag crosses the panel", Step::drag, 30, 65, false},
        {"its release over the panel: none of it was the panel's", Step::release, 30, 65, false},
        {"the pointer moves on, off the panel", Step::hover, 300, 300, false},
        {"the panel's press", Step::press, 30, 65, true},
        {"its drag leaves the panel", Step::drag, 300, 300, true},
        {"its release, off the panel", Step::release, 300, 300, true},
        {"the release was seen", Step::none, 0, 0, false},
        {"a frame asked to be drawn directly", Step::direct, 0, 0, true},
        {"the texture is older than the frame", Step::none, 0, 0, true},
        {"nothing changed", Step::none, 0, 0, false},
    };
    for (const Step& s : steps) {
        switch (s.event) {
        case Step::none:
            break;
        case Step::hover:
            overlay.mousePassiveMotion(s.x, s.y);
            break;
        case Step::press:
            overlay.mouseButton(GLUT_LEFT_BUTTON, GLUT_DOWN, s.x, s.y);
            break;
        case Step::drag:
            overlay.mouseMotion(s.x, s.y);
            break;
        case Step::release:
            overlay.mouseButton(GLUT_LEFT_BUTTON, GLUT_UP, s.x, s.y);
            break;
        case Step::direct:
            overlay.drawNextFrameDirectly();
            break;
        }
        EXPECT_EQ(s.due, overlay.frameDue()) << s.what;
        frame();
    }
}

// Left alone, the picture is drawn anew once the window's clock has run the
// refresh time past the last drawing.
TEST_F(OverlayCacheTest, ThePictureIsRefreshedOnTheWindowsClock) {
    ASSERT_TRUE(overlay.cacheFrames(0.2f));
    settle();
    EXPECT_FALSE(overlay.frameDue()) << "just drawn";
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_TRUE(overlay.frameDue()) << "0.3 s later";
    frame();
    EXPECT_FALSE(overlay.frameDue()) << "drawn again";
}

} // namespace
