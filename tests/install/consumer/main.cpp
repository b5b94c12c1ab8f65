// Draws one frame of a white torus on black through the installed framework,
// reads the middle pixel back and exits with 0 when it is the torus's colour
// and the GL reported no error; otherwise it prints what went wrong and exits
// with 1 (2 when the program does not build). It includes a header of every
// module, so a header the install forgot fails its build, and checks that the
// installed version header agrees with the version the build system found
// (EXPECTED_VERSION, from find_package or pkg-config --modversion).
#include "glframework/Version.h"
#include "glframework/gl/GlDiagnostics.h"
#include "glframework/math/LinearAlgebra.h"
#include "glframework/mesh/Shapes.h"
#include "glframework/shaders/GlslProgram.h"
#include "glframework/util/DataBuffer.h"
#include "glframework/window/GlutWindow.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace gl = glframework;

namespace {

char shaderSource[] = "--vertex\n"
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
    TorusWindow() : GlutWindow(0, 0, 64, 64, "install consumer") {
        gl::DataBuffer source(shaderSource, sizeof shaderSource - 1);
        if (!program.loadCompositeBuffer(source)) {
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
        // Seen from +z, the upper side of the tube (ring radius 3, tube 1)
        // covers the middle of the window.
        program.setUniformMat4("mvp", gl::perspective(60, 1, 0.5f, 50) *
                                          gl::translation(gl::Vec3(0, -3, -10)));
        torus->draw();
        program.unbind();
        unsigned char pixel[4] = {};
        glReadPixels(width / 2, height / 2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
        const char* error = gl::glErrorName();
        const bool drawn = pixel[0] == 255 && pixel[1] == 255 && pixel[2] == 255;
        std::printf("consumer: middle pixel %d %d %d (%s), GL error %s\n", pixel[0], pixel[1],
                    pixel[2], drawn ? "torus" : "no torus", error ? error : "none");
        std::exit(drawn && !error ? 0 : 1);
    }

private:
    gl::GlslProgram program;
    std::unique_ptr<gl::Mesh> torus;
};

} // namespace

int main(int argc, char** argv) {
    const std::string fromNumbers = std::to_string(GLFRAMEWORK_VERSION_MAJOR) + "." +
                                    std::to_string(GLFRAMEWORK_VERSION_MINOR) + "." +
                                    std::to_string(GLFRAMEWORK_VERSION_PATCH);
    if (fromNumbers != GLFRAMEWORK_VERSION_STRING ||
        std::string(GLFRAMEWORK_VERSION_STRING) != EXPECTED_VERSION) {
        std::printf("consumer: Version.h says %s (%s), the build system found %s\n",
                    GLFRAMEWORK_VERSION_STRING, fromNumbers.c_str(), EXPECTED_VERSION);
        return 1;
    }
    gl::GlutWindow::init(&argc, argv, 4, 2, GLUT_DOUBLE | GLUT_DEPTH, true);
    TorusWindow window;
    gl::GlutWindow::run();
}
