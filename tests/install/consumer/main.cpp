// Uses the installed headers of every module and links every module, but runs
// only GL-free code, so it needs no display. Exit code 0 when the math and util
// results are right; the failing check is printed otherwise.
#include "glframework/gl/GlDiagnostics.h"
#include "glframework/math/Vector.h"
#include "glframework/mesh/Shapes.h"
#include "glframework/shaders/GlslProgram.h"
#include "glframework/util/DataBuffer.h"
#include "glframework/util/StringUtils.h"
#include "glframework/window/GlutWindow.h"

#include <cstdio>
#include <string>

using namespace glframework;

static int failures = 0;

static void check(bool good, const char* what) {
    if (!good) {
        std::printf("consumer: %s\n", what);
        ++failures;
    }
}

int main() {
    Vec3 z = cross(Vec3(1, 0, 0), Vec3(0, 1, 0));
    check(z.x == 0 && z.y == 0 && z.z == 1, "cross(x, y) is not z");
    check(dot(Vec3(1, 2, 3), Vec3(4, 5, 6)) == 32, "dot((1,2,3), (4,5,6)) is not 32");

    check(toLower(trim("  --Vertex\r")) == "--vertex", "trim/toLower");
    char text[] = "first\nsecond";
    DataBuffer buffer(text, sizeof text - 1);
    std::string line;
    check(buffer.getLine(line, '\n') && line == "first", "first line of a memory buffer");

    // Taking the addresses makes the linker resolve one object file of each
    // GL module, and with it the OpenGL, GLEW and GLUT libraries they need.
    volatile const void* linked[] = {
        reinterpret_cast<const void*>(&glErrorName),
        reinterpret_cast<const void*>(&GlutWindow::run),
        reinterpret_cast<const void*>(&makeTorus),
    };
    bool (GlslProgram::*link)() = &GlslProgram::link;
    check(linked[0] && linked[1] && linked[2] && link, "a module's function did not link");

    return failures == 0 ? 0 : 1;
}
