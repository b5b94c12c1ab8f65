// hello: a window, a torus drawn with a composite shader, a PNG of frame 30.
#include "glframework/gl/Screenshot.h"
#include "glframework/image/ImageFile.h"
#include "glframework/math/LinearAlgebra.h"
#include "glframework/mesh/Shapes.h"
#include "glframework/shaders/GlslProgram.h"
#include "glframework/window/GlutWindow.h"
#include "glframework/window/RunEnd.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

using namespace glframework; // every framework name lives in this namespace

constexpr int kFrames = 30; // the frame that is saved, after which the program stops

struct Hello : GlutWindow {
    GlslProgram program;
    std::unique_ptr<Mesh> torus{makeTorus(2, 4, 30, 30)}; // needs the context: after the base
    int frame = 0;

    Hello() : GlutWindow(200, 100, 400, 400, "hello") {
        if (!program.loadComposite("hello.glsl")) { // from the working directory
            std::fputs(program.logText().c_str(), stderr);
            std::exit(2);
        }
    }
    void onRedisplay() override { // the default onIdle asks for one frame after another
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        program.bind();
        program.setUniformMat4("mvp", perspective(60, 1, 0.5f, 20) * translation(Vec3(0, 0, -12)) *
                                          rotationX(0.02f * float(frame)));
        torus->draw();
        if (++frame == kFrames) { // read the frame being drawn; the run ends once it is shown
            std::vector<unsigned char> pixels = readDrawBuffer(width, height);
            endRunAfterFrame(writeImageFile("hello.png", pixels.data(), width, height, 3) ? 0 : 1);
        }
    }
};

int main(int argc, char** argv) {
    GlutWindow::init(&argc, argv, 4, 2, GLUT_DOUBLE | GLUT_DEPTH, true);
    Hello window;
    GlutWindow::run(); // never returns: the process ends inside the toolkit's loop
}
