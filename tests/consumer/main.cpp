// Draws one frame of a white torus on black through the framework, reads the
// middle pixel back and exits with 0 when it is the torus's colour and the GL
// reported no error; otherwise it prints what went wrong and exits with 1 (2
// when the program does not build).
//
// It includes a header of every module and calls into every optional module
// its build system says it has (GLFRAMEWORK_HAS_<MODULE>), and prints those as
// "consumer: optional modules: ...", so a header or a library that a way of
// building forgot fails here. It checks that the version header agrees with
// the version the build system found (EXPECTED_VERSION, from CMake or
// pkg-config --modversion). The global names below are the consumer's own; the
// framework's same names live in its namespace, so both link into one program.
#include "glframework/Version.h"
#include "glframework/gl/GlDiagnostics.h"
#include "glframework/math/LinearAlgebra.h"
#include "glframework/mesh/Shapes.h"
#include "glframework/shaders/GlslProgram.h"
#include "glframework/util/DataBuffer.h"
#include "glframework/window/GlutWindow.h"
#if GLFRAMEWORK_HAS_IMAGE
#include "glframework/image/ImageFile.h"
#endif
#if GLFRAMEWORK_HAS_IMPORT
#include "glframework/import/Model.h"
#endif
#if GLFRAMEWORK_HAS_OPTIONS
#include "glframework/options/WindowGeometry.h"
#endif
#if GLFRAMEWORK_HAS_OVERLAY
#include "glframework/overlay/History.h"
#endif

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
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

/// The optional modules this build has, each called once; empty when a call
/// gave a wrong answer.
std::optional<std::string> optionalModules() {
    std::string names;
#if GLFRAMEWORK_HAS_IMAGE
    if (gl::imageFormatOf("frame.png") != gl::ImageFormat::png) {
        return std::nullopt;
    }
    names += " image";
#endif
#if GLFRAMEWORK_HAS_IMPORT
    // One triangle read by assimp from memory: the import module, its GL-free
    // part and assimp are all on the link line.
    const unsigned char triangle[] = "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n";
    const gl::ModelData model =
        gl::importModelFromMemory(triangle, sizeof triangle - 1, "triangle.obj");
    if (!model.ok() || model.numTriangles() != 1) {
        return std::nullopt;
    }
    names += " import";
#endif
#if GLFRAMEWORK_HAS_OPTIONS
    // A header without CLI11's: the consumer compiles in a moment.
    const std::optional<gl::WindowGeometry> geometry = gl::parseGeometry("64x48");
    if (!geometry || geometry->width != 64 || geometry->height != 48) {
        return std::nullopt;
    }
    names += " options";
#endif
#if GLFRAMEWORK_HAS_OVERLAY
    gl::History history(4);
    history.push(1.0f);
    if (history.capacity() != 4) {
        return std::nullopt;
    }
    names += " overlay";
#endif
    return names;
}

class TorusWindow : public gl::GlutWindow {
public:
    TorusWindow() : GlutWindow(0, 0, 64, 64, "consumer") {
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
        std::printf("consumer: middle pixel %d %d %d (%s), GL error %s, own names %d %d %g %g %s\n",
                    pixel[0], pixel[1], pixel[2], drawn ? "torus" : "no torus",
                    error ? error : "none", Mesh().consumersOwnMesh, identity(7), dot(2, 3),
                    normalize(-4), trim("kept").c_str());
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
    const std::optional<std::string> modules = optionalModules();
    if (!modules) {
        std::printf("consumer: an optional module gave a wrong answer\n");
        return 1;
    }
    std::printf("consumer: optional modules:%s\n", modules->c_str());
    std::fflush(stdout);
    gl::GlutWindow::init(&argc, argv, 4, 2, GLUT_DOUBLE | GLUT_DEPTH, true);
    TorusWindow window;
    gl::GlutWindow::run();
}
