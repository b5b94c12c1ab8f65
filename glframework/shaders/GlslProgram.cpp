#include "glframework/shaders/GlslProgram.h"

#include "glframework/gl/GlDiagnostics.h"
#include "glframework/util/DataBuffer.h"

#include <memory>
#include <new>
#include <utility>

namespace glframework {

namespace {

// Info logs up to this size are read without allocating.
constexpr GLint kFixedLogBufferSize = 2048;

} // namespace

GlslProgram::~GlslProgram() {
    clear();
}

void GlslProgram::clear() {
    // All six calls are made whatever the names hold: OpenGL ignores name 0.
    glDeleteProgram(program);
    glDeleteShader(vertexShader);
    glDeleteShader(fragmentShader);
    glDeleteShader(geometryShader);
    glDeleteShader(tessControlShader);
    glDeleteShader(tessEvalShader);
    program = vertexShader = fragmentShader = geometryShader = 0;
    tessControlShader = tessEvalShader = 0;
    ok = false;
    needsLink = true;
}

void GlslProgram::swap(GlslProgram& other) {
    std::swap(program, other.program);
    std::swap(vertexShader, other.vertexShader);
    std::swap(fragmentShader, other.fragmentShader);
    std::swap(geometryShader, other.geometryShader);
    std::swap(tessControlShader, other.tessControlShader);
    std::swap(tessEvalShader, other.tessEvalShader);
    std::swap(ok, other.ok);
    std::swap(needsLink, other.needsLink);
    glError.swap(other.glError);
    log.swap(other.log);
    std::swap(separate, other.separate);
    diagnosticList.swap(other.diagnosticList);
    std::swap(glErrorsCaught, other.glErrorsCaught);
}

bool GlslProgram::compileShader(GLuint shader, DataBuffer* source) {
    // An explicit length: the source need not end with a zero byte, and zero
    // bytes inside it reach the compiler as they are.
    const GLchar* text = static_cast<const GLchar*>(source->getPtr(0));
    const GLint length = source->getLength();
    glShaderSource(shader, 1, &text, &length);
    glCompileShader(shader);
    if (!checkGlError()) {
        return false;
    }
    GLint status = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &status);
    // Read whether or not it compiled, so warnings reach the log too.
    appendShaderLog(shader);
    return status != 0;
}

bool GlslProgram::link() {
    log += "Linking programs\n";
    if (GLEW_ARB_get_program_binary) {
        glProgramParameteri(program, GL_PROGRAM_BINARY_RETRIEVABLE_HINT, GL_TRUE);
    }
    glLinkProgram(program);
    if (!checkGlError()) {
        return false;
    }
    GLint status = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &status);
    appendProgramLog(program);
    if (status == 0) {
        return false;
    }
    // "successfull" with two l's is the line the log has always ended a good link
    // with; programs and tests that read the log match it, so keep the spelling.
    log += "Link successfull\n";
    needsLink = false;
    ok = true;
    return true;
}

bool GlslProgram::isLinked() {
    GLint status = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &status);
    return status != 0;
}

bool GlslProgram::checkGlError() {
    const char* name = glErrorName();
    if (name == nullptr) {
        return true;
    }
    glError = name;
    ++glErrorsCaught;
    log += glError; // bare: the name runs on from the text before it
    return false;
}

void GlslProgram::appendShaderLog(GLuint shader) {
    appendInfoLog(shader, glGetShaderiv, glGetShaderInfoLog);
}

void GlslProgram::appendProgramLog(GLuint programName) {
    appendInfoLog(programName, glGetProgramiv, glGetProgramInfoLog);
}

// Shader and program objects share this reader: their parameter and info-log
// calls take the same arguments.
void GlslProgram::appendInfoLog(GLuint object, PFNGLGETSHADERIVPROC getParameter,
                                PFNGLGETSHADERINFOLOGPROC getInfoLog) {
    GLint length = 0;
    getParameter(object, GL_INFO_LOG_LENGTH, &length);
    if (!checkGlError() || length < 1) {
        return;
    }
    char fixed[kFixedLogBufferSize];
    std::unique_ptr<char[]> allocated;
    char* text = fixed;
    if (length > kFixedLogBufferSize) {
        allocated.reset(new (std::nothrow) char[length]);
        if (!allocated) {
            // Appended, not assigned: the log gathered so far is kept.
            log += "ERROR: Could not allocate log buffer";
            return;
        }
        text = allocated.get();
    }
    text[0] = '\0';
    getInfoLog(object, length, nullptr, text);
    log += text;
}

std::string GlslProgram::logText() const {
    return log;
}

void GlslProgram::bind() {
    glUseProgram(program);
}

void GlslProgram::unbind() {
    glUseProgram(0);
}

} // namespace glframework
