#include "tools/glsl-check/StageCompiler.h"

#include "glframework/gl/GlDiagnostics.h"

namespace {

// The name of a pending OpenGL error in `glError`; false when there was one.
bool noGlError(std::string& glError) {
    const char* name = glframework::glErrorName();
    if (name == nullptr) {
        return true;
    }
    glError = name;
    return false;
}

template <typename GetLength, typename GetLog>
void appendInfoLog(GLuint object, GetLength getParameter, GetLog getInfoLog, std::string& log) {
    GLint length = 0;
    getParameter(object, GL_INFO_LOG_LENGTH, &length);
    if (length <= 1) {
        return;
    }
    std::string text(static_cast<size_t>(length), '\0');
    GLsizei written = 0;
    getInfoLog(object, length, &written, text.data());
    text.resize(static_cast<size_t>(written));
    log += text;
}

} // namespace

StageCompiler::~StageCompiler() {
    for (GLuint shader : shaders) {
        glDeleteShader(shader);
    }
}

bool StageCompiler::compile(GLenum type, const char* text, int length, std::string& log,
                            std::string& glError) {
    glGetError(); // an error left by earlier work is not blamed on this stage
    const GLuint shader = glCreateShader(type);
    if (shader == 0) {
        noGlError(glError);
        return false;
    }
    shaders.push_back(shader);
    // An explicit length: the bytes need no terminating zero.
    const GLint lengths[] = {length};
    glShaderSource(shader, 1, &text, lengths);
    glCompileShader(shader);
    if (!noGlError(glError)) {
        return false;
    }
    GLint status = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &status);
    appendInfoLog(shader, glGetShaderiv, glGetShaderInfoLog, log);
    return status != 0;
}

bool StageCompiler::link(std::string& log, std::string& glError) {
    glGetError();
    const GLuint program = glCreateProgram();
    for (GLuint shader : shaders) {
        glAttachShader(program, shader);
    }
    glLinkProgram(program);
    GLint status = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &status);
    appendInfoLog(program, glGetProgramiv, glGetProgramInfoLog, log);
    glDeleteProgram(program);
    return noGlError(glError) && status != 0;
}

bool contextCompilesCompute(std::string& version) {
    GLint major = 0;
    GLint minor = 0;
    glGetIntegerv(GL_MAJOR_VERSION, &major);
    glGetIntegerv(GL_MINOR_VERSION, &minor);
    version = std::to_string(major) + "." + std::to_string(minor);
    // The list the driver gives, not GLEW_ARB_compute_shader: GLEW run with
    // glewExperimental sets that flag whenever the entry points load.
    return major > 4 || (major == 4 && minor >= 3) || glewGetExtension("GL_ARB_compute_shader");
}
