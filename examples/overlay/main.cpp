// overlay: a panel over the picture, drawn with Dear ImGui. The panel's slider
// turns the torus; a drag that starts anywhere else turns it too. Mouse events
// go to the panel first, and the window acts on the ones it does not take.
#include "glframework/math/LinearAlgebra.h"
#include "glframework/mesh/Shapes.h"
#include "glframework/overlay/OverlayPanel.h"
#include "glframework/shaders/GlslProgram.h"
#include "glframework/window/GlutWindow.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

using namespace glframework;

// The panel: a slider over the window's turn of the torus. OverlayPanel routes
// the mouse to its Dear ImGui layer; the panel only draws.
struct TurnPanel : OverlayPanel {
    float& degrees;

    TurnPanel(GlutWindow& window, float& turn) : OverlayPanel(window), degrees(turn) {}
    bool drawFrame() override {
        overlay.beginFrame(1.0f / 60);
        if (overlay.beginPanel("Torus", ImVec2(10, 10))) {
            ImGui::SliderFloat("turn", &degrees, -180, 180, "%.0f degrees");
        }
        overlay.endPanel();
        return overlay.endFrame();
    }
};

struct OverlayExample : GlutWindow {
    GlslProgram program;
    std::unique_ptr<Mesh> torus{makeTorus(2, 4, 30, 30)};
    float degrees = 35;              // the turn about x, from the slider or a drag
    int dragY = -1;                  // where the window's own drag last was; -1 when none
    TurnPanel panel{*this, degrees}; // after the base: it needs the window's context

    OverlayExample() : GlutWindow(200, 100, 400, 400, "overlay") {
        if (!program.loadComposite("overlay.glsl")) {
            std::fputs(program.logText().c_str(), stderr);
            std::exit(2);
        }
    }
    void onMouseButton(int button, int state, int /*modifiers*/, int x, int y) override {
        if (!panel.mouseButton(button, state, x, y)) {
            dragY = state == GLUT_DOWN ? y : -1;
        }
    }
    void onMouseMotion(int x, int y) override {
        if (!panel.mouseMotion(x, y) && dragY >= 0) {
            degrees += 0.5f * float(y - dragY);
            dragY = y;
        }
    }
    void onMousePassiveMotion(int x, int y) override { panel.mousePassiveMotion(x, y); }
    void onRedisplay() override {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        program.bind();
        program.setUniformMat4("mvp", perspective(60, 1, 0.5f, 20) * translation(Vec3(0, 0, -12)) *
                                          rotationX(toRadians(degrees)));
        torus->draw();
        program.unbind();
        panel.drawFrame(); // last, over the picture
    }
};

int main(int argc, char** argv) {
    GlutWindow::init(&argc, argv, 4, 2, GLUT_DOUBLE | GLUT_DEPTH, true);
    OverlayExample window;
    GlutWindow::run();
}
