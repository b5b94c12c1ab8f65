// reload: edit reload.glsl while the program runs. Whenever the file changes
// and builds, the window switches to the new program; when it does not build,
// the errors go to standard error and the last good program keeps drawing.
#include "glframework/math/LinearAlgebra.h"
#include "glframework/mesh/Shapes.h"
#include "glframework/shaders/GlslProgram.h"
#include "glframework/shaders/ShaderReloader.h"
#include "glframework/window/GlutWindow.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

using namespace glframework;

struct Reload : GlutWindow {
    GlslProgram program;
    std::unique_ptr<Mesh> torus{makeTorus(2, 4, 30, 30)};
    ShaderReloader reloader{"reload.glsl"}; // a few looks a second at the file's time and size

    Reload() : GlutWindow(200, 100, 400, 400, "reload") {
        if (!program.loadComposite("reload.glsl")) {
            std::fputs(program.logText().c_str(), stderr);
            std::exit(2);
        }
    }
    void onIdle() override {
        reloader.pollAndReport(program, stderr); // "Reloaded reload.glsl", or the errors
        GlutWindow::onIdle();                    // asks for the next frame
    }
    void onRedisplay() override {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        program.bind();
        program.setUniformMat4("mvp", perspective(60, 1, 0.5f, 20) * translation(Vec3(0, 0, -12)) *
                                          rotationX(0.6f));
        torus->draw();
    }
};

int main(int argc, char** argv) {
    GlutWindow::init(&argc, argv, 4, 2, GLUT_DOUBLE | GLUT_DEPTH, true);
    Reload window;
    GlutWindow::run();
}
