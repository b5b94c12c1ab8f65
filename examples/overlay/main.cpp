// overlay: a panel over the picture, drawn with Dear ImGui. The panel's slider
// turns the torus; a drag that starts anywhere else turns it too. Mouse events
// go to the overlay first, and the window acts on the ones it does not take.
#include "glframework/math/LinearAlgebra.h"
#include "glframework/mesh/Shapes.h"
#include "glframework/overlay/Overlay.h"
#include "glframework/shaders/GlslProgram.h"
#include "glframework/window/GlutWindow.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

using namespace glframework;

struct OverlayExample : GlutWindow {
    GlslProgram program;
    std::unique_ptr<Mesh> torus{makeTorus(2, 4, 30, 30)};
    Overlay overlay{*this}; // after the base: it needs the window's context
    float degrees = 35;     // the turn about x, from the slider or a drag
    int dragY = -1;         // where the window's own drag last was; -1 when none

    OverlayExample() : GlutWindow(200, 100, 400, 400, "overlay") {
        if (!program.loadComposite("overlay.glsl")) {
            std::fputs(program.logText().c_str(), stderr);
            std::exit(2);
        }
    }
    void onMouseButton(int button, int state, int modifiers, int x, int y) override {
        if (!overlay.mouseButton(button, state, x, y)) {
            dragY = state == GLUT_DOWN ? y : -1;
        }
        GlutWindow::onMouseButton(button, state, modifiers, x, y);
    }
    void onMouseMotion(int x, int y) override {
        if (!overlay.mouseMotion(x, y) && dragY >= 0) {
            degrees += 0.5f * float(y - dragY);
            dragY = y;
        }
    }
    void onMousePassiveMotion(int x, int y) override { overlay.mousePassiveMotion(x, y); }
    void onRedisplay() override {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        program.bind();
        program.setUniformMat4("mvp", perspective(60, 1, 0.5f, 20) * translation(Vec3(0, 0, -12)) *
                                          rotationX(toRadians(degrees)));
        torus->draw();
        program.unbind();
        // The panel comes last, over the picture.
        overlay.beginFrame(1.0f / 60);
        if (overlay.beginPanel("Torus", ImVec2(10, 10))) {
            ImGui::SliderFloat("turn", &degrees, -180, 180, "%.0f degrees");
        }
        overlay.endPanel();
        overlay.endFrame();
    }
};

int main(int argc, char** argv) {
    GlutWindow::init(&argc, argv, 4, 2, GLUT_DOUBLE | GLUT_DEPTH, true);
    OverlayExample window;
    GlutWindow::run();
}
