#include "glframework/math/LinearAlgebra.h"
#include "glframework/mesh/Shapes.h"
#include "glframework/shaders/GlslProgram.h"
#include "glframework/window/GlutWindow.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

using namespace glframework; // every framework name lives in this namespace

struct Spinner : GlutWindow {
    GlslProgram program;
    std::unique_ptr<Mesh> torus; // after the program: released first, while the context lives
    Spinner() : GlutWindow(200, 100, 400, 400, "spinner") {
        if (!program.loadComposite("spinner.glsl")) {
            std::printf("%s", program.logText().c_str());
            std::exit(2);
        }
        torus.reset(makeTorus(2, 4, 30, 30));
    }
    void onRedisplay() override { // the default onIdle asks for one redisplay after another
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        program.bind();
        program.setUniformMat4("mvp", perspective(60, 1, 0.5f, 20) * translation(Vec3(0, 0, -12)) *
                                          rotationX(currentTime()));
        torus->draw();
        program.unbind();
    }
};

int main(int argc, char** argv) {
    GlutWindow::init(&argc, argv, 4, 2, GLUT_DOUBLE | GLUT_DEPTH, true);
    Spinner window;
    GlutWindow::run(); // never returns: Esc, q, Q or closing the window end the process
}
