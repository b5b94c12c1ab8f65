// offscreen: no window system at all. Draws N frames (default 3) into an
// off-screen window, saves each as frame-1.png, frame-2.png, ... and ends the
// run after the last.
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
#include <string>
#include <vector>

using namespace glframework;

struct Offscreen : GlutWindow {
    GlslProgram program;
    std::unique_ptr<Mesh> torus{makeTorus(2, 4, 30, 30)};
    int frames;
    int frame = 0;

    explicit Offscreen(int frameCount)
        : GlutWindow(0, 0, 320, 240, "offscreen"), frames(frameCount) {
        if (!program.loadComposite("offscreen.glsl")) {
            std::fputs(program.logText().c_str(), stderr);
            std::exit(2);
        }
    }
    void onRedisplay() override {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        program.bind();
        const float aspect = float(width) / float(height);
        program.setUniformMat4("mvp", perspective(60, aspect, 0.5f, 20) *
                                          translation(Vec3(0, 0, -12)) *
                                          rotationX(0.4f * float(frame)));
        torus->draw();
        // The frame being drawn: read it before the framework swaps buffers.
        std::vector<unsigned char> pixels = readDrawBuffer(width, height);
        const std::string name = "frame-" + std::to_string(++frame) + ".png";
        std::string failure;
        if (!writeImageFile(name, pixels.data(), width, height, 3, &failure)) {
            std::fprintf(stderr, "offscreen: cannot write %s: %s\n", name.c_str(), failure.c_str());
            std::exit(1);
        }
        std::printf("%s\n", name.c_str());
        if (frame == frames) {
            endRunAfterFrame(0);
        }
    }
};

int main(int argc, char** argv) {
    const int frames = argc > 1 ? std::atoi(argv[1]) : 3;
    if (frames < 1 || frames > 1000) {
        std::fputs("usage: offscreen [FRAMES] (1 to 1000, default 3)\n", stderr);
        return 64;
    }
    int toolkitArgc = 1; // the frame count is ours, not the toolkit's
    GlutWindow::init(&toolkitArgc, argv, 4, 2, GLUT_DOUBLE | GLUT_DEPTH, true,
                     GlutWindow::BackEnd::headless); // EGL: no X display needed
    Offscreen window(frames);
    GlutWindow::run();
}
