/*
 * Supplies the shader texts that tests compile, and joins a vertex and a fragment text into one
 * source with stage markers.
 */
#include "tests/shaders/ShaderTestSupport.h"

const char* const goodVertexSource = "#version 420 core\n"
                                     "layout(location = 0) in vec3 position;\n"
                                     "uniform mat4 mv;\n"
                                     "void main() { gl_Position = mv * vec4(position, 1.0); }\n";

const char* const goodFragmentSource = "#version 420 core\n"
                                       "uniform vec4 tint;\n"
                                       "out vec4 color;\n"
                                       "void main() { color = tint; }\n";

const char* const brokenVertexSource = "#version 420 core\n"
                                       "void main() { gl_Position = vec4(1.0) +; }\n";

// The vertex text must end in a newline, or --fragment would be glued to its last line.
std::string compositeOf(const std::string& vertex, const std::string& fragment) {
    return "--vertex\n" + vertex + "--fragment\n" + fragment;
}
