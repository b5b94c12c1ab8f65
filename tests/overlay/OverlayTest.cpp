// The overlay on the harness window's real context: where its panels are, how
// it routes mouse events, and what it leaves of the GL state.
#include "glframework/overlay/Overlay.h"

#include "glframework/overlay/History.h"
#include "glframework/overlay/Plot.h"
#include "tests/support/GlTestContext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

using namespace glframework;

namespace {

class OverlayTest : public testing::Test {
protected:
    Overlay overlay{glTestWindow()};

    // One frame with a single panel whose top-left corner is at (20, 30).
    void drawFrame() {
        overlay.beginFrame(0.01f);
        if (overlay.beginPanel("Test panel", ImVec2(20, 30))) {
            ImGui::TextUnformatted("a line of text in the test panel");
            ImGui::TextUnformatted("another line");
        }
        overlay.endPanel();
        overlay.endFrame();
    }
    // A panel that sizes itself to its content is measured in its first frame
    // and shown from the second on.
    void settle() {
        for (int i = 0; i < 3; ++i) {
            drawFrame();
        }
    }
};

TEST_F(OverlayTest, CoversWhereItsPanelWasDrawn) {
    EXPECT_FALSE(overlay.covers(25, 35)) << "nothing drawn yet";
    settle();
    struct Case {
        int x, y;
        bool covered;
    };
    const Case cases[] = {{20, 30, true},  {25, 35, true},    {60, 50, true}, {19, 35, false},
                          {25, 29, false}, {300, 300, false}, {-1, -1, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(c.covered, overlay.covers(c.x, c.y)) << "at " << c.x << "," << c.y;
    }
}

// endFrame asks for one more frame whenever a panel appears, not only in the
// overlay's first frame: a program that draws on demand would not show a
// panel that appears later until something else drew again.
TEST_F(OverlayTest, AsksForAnotherFrameWhenAPanelAppears) {
    const auto frame = [this](bool withPanel) {
        overlay.beginFrame(0.01f);
        if (withPanel) {
            overlay.beginPanel("Late panel", ImVec2(20, 30));
            ImGui::TextUnformatted("shown from its second frame");
            overlay.endPanel();
        }
        return overlay.endFrame();
    };
    frame(false);
    EXPECT_FALSE(frame(false)) << "no panel";
    EXPECT_TRUE(frame(true)) << "the panel appears";
    EXPECT_FALSE(frame(true)) << "the panel is measured";
    EXPECT_FALSE(frame(false)) << "the panel is gone";
    EXPECT_TRUE(frame(true)) << "the panel appears again";
}

TEST_F(OverlayTest, ADragBelongsToWhereItsFirstPressWas) {
    settle();
    struct Event {
        const char* what;
        enum { press, release, motion, wheel } kind;
        int button, x, y;
        bool overlays; // the overlay takes it
    };
    const int left = GLUT_LEFT_BUTTON, right = GLUT_RIGHT_BUTTON;
    const Event events[] = {
        // Below the title bar: the panel does not move.
        {"press on the panel", Event::press, left, 30, 65, true},
        {"its drag leaves the panel", Event::motion, 0, 300, 300, true},
        {"a second button joins the panel's drag", Event::press, right, 300, 300, true},
        {"the first release", Event::release, left, 300, 300, true},
        {"the last release", Event::release, right, 300, 300, true},
        {"a motion after it, with no drag", Event::motion, 0, 30, 65, false},
        {"press elsewhere", Event::press, left, 300, 300, false},
        {"its drag crosses the panel", Event::motion, 0, 30, 65, false},
        {"a second button joins the window's drag over the panel", Event::press, right, 30, 65,
         false},
        {"release over the panel", Event::release, left, 30, 65, false},
        {"the last release", Event::release, right, 30, 65, false},
        {"wheel over the panel", Event::wheel, 0, 30, 65, true},
        {"wheel elsewhere", Event::wheel, 0, 300, 300, false},
    };
    for (const Event& e : events) {
        bool overlays = false;
        switch (e.kind) {
        case Event::press:
            overlays = overlay.mouseButton(e.button, GLUT_DOWN, e.x, e.y);
            break;
        case Event::release:
            overlays = overlay.mouseButton(e.button, GLUT_UP, e.x, e.y);
            break;
        case Event::motion:
            overlays = overlay.mouseMotion(e.x, e.y);
            break;
        case Event::wheel:
            overlays = overlay.mouseWheel(1, e.x, e.y);
            break;
        }
        EXPECT_EQ(e.overlays, overlays) << e.what;
        drawFrame(); // events arrive between frames
    }
}

// Dragging the title bar moves the panel, and the routing follows it.
TEST_F(OverlayTest, ThePanelMovesWithItsTitleBar) {
    settle();
    ASSERT_TRUE(overlay.mouseButton(GLUT_LEFT_BUTTON, GLUT_DOWN, 30, 38));
    drawFrame();
    for (int step = 1; step <= 10; ++step) {
        ASSERT_TRUE(overlay.mouseMotion(30 + 20 * step, 38 + 20 * step));
        drawFrame();
    }
    ASSERT_TRUE(overlay.mouseButton(GLUT_LEFT_BUTTON, GLUT_UP, 230, 238));
    drawFrame();
    EXPECT_FALSE(overlay.covers(25, 35));
    EXPECT_TRUE(overlay.covers(225, 235));
}

// A click on the title bar's arrow folds the panel to its title bar, and
// another unfolds it; the routing follows what is drawn. A quick click, whose
// press and release arrive between the same two frames, counts as well as a
// slow one, whose press a frame sees before the release.
TEST_F(OverlayTest, ItsArrowCollapsesAndExpandsThePanel) {
    for (const bool quick : {true, false}) {
        SCOPED_TRACE(quick ? "quick clicks" : "slow clicks");
        settle();
        const auto click = [this, quick](int x, int y) {
            ASSERT_TRUE(overlay.mouseButton(GLUT_LEFT_BUTTON, GLUT_DOWN, x, y));
            if (!quick) {
                drawFrame();
            }
            ASSERT_TRUE(overlay.mouseButton(GLUT_LEFT_BUTTON, GLUT_UP, x, y));
            settle();
        };
        ASSERT_TRUE(overlay.covers(30, 65)) << "the panel's body";
        click(28, 39); // the arrow, at the left end of the title bar
        EXPECT_TRUE(overlay.covers(60, 38)) << "the title bar stays";
        EXPECT_FALSE(overlay.covers(30, 65)) << "the body is folded away";
        click(28, 39);
        EXPECT_TRUE(overlay.covers(30, 65)) << "the body is back";
    }
}

// A program that draws only on demand gets the frame a quick click needs:
// endFrame asks for it while the release waits.
TEST_F(OverlayTest, AsksForAnotherFrameWhileAQuickClicksReleaseWaits) {
    settle();
    ASSERT_TRUE(overlay.mouseButton(GLUT_LEFT_BUTTON, GLUT_DOWN, 30, 65));
    ASSERT_TRUE(overlay.mouseButton(GLUT_LEFT_BUTTON, GLUT_UP, 30, 65));
    const auto frame = [this] {
        overlay.beginFrame(0.01f);
        overlay.beginPanel("Test panel", ImVec2(20, 30));
        ImGui::TextUnformatted("a line of text in the test panel");
        ImGui::TextUnformatted("another line");
        overlay.endPanel();
        return overlay.endFrame();
    };
    EXPECT_TRUE(frame()) << "the frame that sees the press";
    EXPECT_FALSE(frame()) << "the frame that sees the release";
}

TEST_F(OverlayTest, DrawingLeavesTheGlStateAsItWas) {
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glViewport(5, 6, 70, 80);
    GLuint vertexArray = 0;
    glGenVertexArrays(1, &vertexArray);
    glBindVertexArray(vertexArray);
    settle();
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    GLint boundArray = 0, program = -1;
    glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &boundArray);
    glGetIntegerv(GL_CURRENT_PROGRAM, &program);
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));
    EXPECT_EQ(5, viewport[0]);
    EXPECT_EQ(6, viewport[1]);
    EXPECT_EQ(70, viewport[2]);
    EXPECT_EQ(80, viewport[3]);
    EXPECT_EQ(GLint(vertexArray), boundArray);
    EXPECT_EQ(0, program);
    EXPECT_EQ(GLenum(GL_NO_ERROR), glGetError());
    glBindVertexArray(0);
    glDeleteVertexArrays(1, &vertexArray);
    glDisable(GL_CULL_FACE);
    glViewport(0, 0, 400, 400);
}

// The panel is really drawn: the pixels under it are no longer the clear colour.
TEST_F(OverlayTest, DrawsItsPanelOverTheFrame) {
    glClearColor(1, 0, 0, 1);
    for (int i = 0; i < 3; ++i) {
        glClear(GL_COLOR_BUFFER_BIT);
        drawFrame();
    }
    unsigned char onPanel[3] = {}, elsewhere[3] = {};
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // GL rows count from the bottom: window y 45 is GL row 400 - 1 - 45.
    glReadPixels(30, 400 - 1 - 45, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, onPanel);
    glReadPixels(300, 100, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, elsewhere);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glClearColor(0.5f, 0.5f, 0.5f, 1);
    EXPECT_EQ(255, elsewhere[0]);
    EXPECT_EQ(0, elsewhere[1]);
    EXPECT_LT(onPanel[0], 200) << "the panel's dark background is over the red clear";
}

// The brightest green value in a rectangle of the back buffer, in window
// coordinates (pixels from the top-left corner).
int brightestGreen(int x, int y, int width, int height) {
    std::vector<unsigned char> pixels(std::size_t(width) * std::size_t(height) * 3);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, 400 - y - height, width, height, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    int brightest = 0;
    for (std::size_t i = 1; i < pixels.size(); i += 3) {
        brightest = std::max(brightest, int(pixels[i]));
    }
    return brightest;
}

// The plot's frame says what its height means: the top of the scale at its
// top left corner and 0 at its bottom left, written over the plot's background.
TEST_F(OverlayTest, APlotWritesItsScaleInItsFrame) {
    History flat(10);
    flat.push(0);
    flat.push(0);
    const PlotSeries series[1] = {{&flat, IM_COL32(255, 0, 0, 255)}};
    glClearColor(0, 0, 0, 1);
    ImVec2 origin;
    for (int i = 0; i < 3; ++i) {
        glClear(GL_COLOR_BUFFER_BIT);
        overlay.beginFrame(0.01f);
        if (overlay.beginPanel("Plot panel", ImVec2(20, 30))) {
            origin = ImGui::GetCursorScreenPos();
            plotHistories("plot", series, 1, 100, ImVec2(200, 40));
        }
        overlay.endPanel();
        overlay.endFrame();
    }
    glClearColor(0.5f, 0.5f, 0.5f, 1);
    const int x = int(origin.x), y = int(origin.y);
    // The red line at the bottom has no green; the background is dim.
    const int background = brightestGreen(x + 100, y + 4, 90, 26);
    EXPECT_GT(brightestGreen(x, y, 30, 14), background + 40) << "the top of the scale";
    EXPECT_GT(brightestGreen(x, y + 26, 30, 14), background + 40) << "0 at the bottom";
}

} // namespace
