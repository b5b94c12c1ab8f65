// Draws one frame of a white torus on black through the framework, reads the
// middle pixel back and exits with 0 when it is the torus's colour. The global
// names below are the consumer's own; the framework's same names live in its
// namespace, so both link into one program.
#include "glframework/math/Transform.h"
#include "glframework/mesh/Shapes.h"
#include "glframework/shaders/GlslProgram.h"
#include "glframework/window/GlutWindow.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

std::string trim(const std::string& text) {
    return text;
}
struct Mesh {
    int consumersOwnMesh = 1;
};
int identity(int value) {
    return value;
}
float dot(float a, float b) {
    return a * b;
}
float normalize(float value) {
    return value < 0 ? -1.0f : 1.0f;
}

namespace gl = glframework;

const char* const shaderSource = "--vertex\n"
                                 "#version 420 core\n"
                                 "layout(location = 0) in vec3 position;\n"
                                 "uniform mat4 mvp;\n"
                                 "void main() { gl_Position = mvp * vec4(position, 1.0); }\n"
                                 "--fragment\n"
                                 "#version 420 core\n"
                                 "out vec4 color;\n"
                                 "void main() { color = vec4(1.0); }\n";

class TorusWindow : public gl::GlutWindow {
public:
    TorusWindow() : GlutWindow(0, 0, 64, 64, "consumer") {
        if (!program.loadCompositeSource(shaderSource)) {
            std::printf("consumer: %s", program.logText().c_str());
            std::exit(2);
        }
        torus.reset(gl::makeTorus(1, 3, 30, 30));
    }

    void onRedisplay() override {
        glViewport(0, 0, width, height);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        program.bind();
        // Seen from +z the torus covers the middle of the window with its tube
        // (ring radius 3, tube 1, so the hole has radius 2 around the axis),
        // so the pixel read back lies on the upper side of the tube.
        program.setUniformMat4("mvp", gl::perspective(60, 1, 0.5f, 50) *
                                          gl::translation(gl::Vec3(0, -3, -10)));
        torus->draw();
        program.unbind();
        unsigned char pixel[4] = {};
        glReadPixels(width / 2, height / 2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
        bool drawn = pixel[0] == 255 && pixel[1] == 255 && pixel[2] == 255;
        std::printf("consumer: middle pixel %d %d %d (%s), own names %d %d %g %g %s\n", pixel[0],
                    pixel[1], pixel[2], drawn ? "torus" : "no torus", Mesh().consumersOwnMesh,
                    identity(7), dot(2, 3), normalize(-4), trim("kept").c_str());
        std::exit(drawn ? 0 : 1);
    }

private:
    gl::GlslProgram program;
    std::unique_ptr<gl::Mesh> torus;
};

int main(int argc, char** argv) {
    gl::GlutWindow::init(&argc, argv, 4, 2, GLUT_DOUBLE | GLUT_DEPTH, true);
    TorusWindow window;
    gl::GlutWindow::run();
}
