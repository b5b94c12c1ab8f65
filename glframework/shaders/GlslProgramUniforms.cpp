#include "glframework/shaders/GlslProgram.h"
#include "glframework/shaders/detail/NullArgument.h"
#include "glframework/util/Tokenizer.h"

#include <string>
#include <vector>

namespace glframework {

// Thin wrappers over one to three OpenGL calls each. None of them logs or
// catches OpenGL errors: those stay pending for checkGlError or glErrorName.
// A null name is the one thing they log; it makes no OpenGL call and reads as
// a name that is not there (false, -1, GL_INVALID_INDEX).

// Every by-name uniform setter and uniformVec4 look up through here.
GLint GlslProgram::uniformLocation(const char* name) {
    if (detail::refuseNull(name, log, "uniformLocation", "name")) {
        return -1;
    }
    return glGetUniformLocation(program, name);
}

// --- setters by name: no further call when the name is not an active uniform

namespace {

// Runs set with the location when it names an active uniform.
template <typename Set> bool ifActive(GLint location, Set set) {
    if (location < 0) {
        return false;
    }
    set(location);
    return true;
}

// The by-name vector setters go through the GL_ARB_shader_objects entry
// points. A driver that does not offer them leaves GLEW's pointer null, so the
// core entry point, which takes the same arguments, serves instead.
PFNGLUNIFORM3FVPROC uniform3fvByName() {
    return glUniform3fvARB ? glUniform3fvARB : glUniform3fv;
}

PFNGLUNIFORM4FVPROC uniform4fvByName() {
    return glUniform4fvARB ? glUniform4fvARB : glUniform4fv;
}

} // namespace

bool GlslProgram::setUniformFloat(const char* name, float value) {
    return ifActive(uniformLocation(name), [&](GLint l) { glUniform1f(l, value); });
}

bool GlslProgram::setUniformInt(const char* name, int value) {
    return ifActive(uniformLocation(name), [&](GLint l) { glUniform1i(l, value); });
}

bool GlslProgram::setUniformUInt(const char* name, unsigned int value) {
    return ifActive(uniformLocation(name), [&](GLint l) { glUniform1ui(l, value); });
}

bool GlslProgram::setUniformVec2(const char* name, const Vec2& value) {
    return ifActive(uniformLocation(name), [&](GLint l) { glUniform2fv(l, 1, value.data()); });
}

bool GlslProgram::setUniformVec3(const char* name, const Vec3& value) {
    return ifActive(uniformLocation(name),
                    [&](GLint l) { uniform3fvByName()(l, 1, value.data()); });
}

bool GlslProgram::setUniformVec4(const char* name, const Vec4& value) {
    return ifActive(uniformLocation(name),
                    [&](GLint l) { uniform4fvByName()(l, 1, value.data()); });
}

// Row-major storage with GL_TRUE: the shader sees the same matrix.
bool GlslProgram::setUniformMat3(const char* name, const Mat3& value) {
    return ifActive(uniformLocation(name),
                    [&](GLint l) { glUniformMatrix3fv(l, 1, GL_TRUE, value.data()); });
}

bool GlslProgram::setUniformMat4(const char* name, const Mat4& value) {
    return ifActive(uniformLocation(name),
                    [&](GLint l) { glUniformMatrix4fv(l, 1, GL_TRUE, value.data()); });
}

// Already in OpenGL's column order: GL_FALSE, no transpose.
bool GlslProgram::setUniformMat4Floats(const char* name, const float* value) {
    return ifActive(uniformLocation(name),
                    [&](GLint l) { glUniformMatrix4fv(l, 1, GL_FALSE, value); });
}

// OpenGL returns no negative location but -1, so the by-location test serves.
bool GlslProgram::setUniformIntChecked(const char* name, int value) {
    return setUniformIntChecked(uniformLocation(name), value);
}

// --- setters by location: -1 is passed on, OpenGL ignores it

bool GlslProgram::setUniformFloat(GLint location, float value) {
    glUniform1f(location, value);
    return true;
}

bool GlslProgram::setUniformInt(GLint location, int value) {
    glUniform1i(location, value);
    return true;
}

bool GlslProgram::setUniformUInt(GLint location, unsigned int value) {
    glUniform1ui(location, value);
    return true;
}

bool GlslProgram::setUniformVec2(GLint location, const Vec2& value) {
    glUniform2fv(location, 1, value.data());
    return true;
}

bool GlslProgram::setUniformVec3(GLint location, const Vec3& value) {
    glUniform3fv(location, 1, value.data());
    return true;
}

bool GlslProgram::setUniformVec4(GLint location, const Vec4& value) {
    glUniform4fv(location, 1, value.data());
    return true;
}

bool GlslProgram::setUniformIntChecked(GLint location, int value) {
    return ifActive(location, [&](GLint l) { glUniform1i(l, value); });
}

Vec4 GlslProgram::uniformVec4(const char* name) {
    const GLint location = uniformLocation(name);
    // OpenGL writes the uniform's whole value, so the scratch array holds the
    // largest one (a mat4); it starts zeroed, so components a smaller uniform
    // lacks read as 0. Larger uniforms give their first four floats.
    float value[16] = {};
    if (location >= 0) {
        glGetUniformfv(program, location, value);
    }
    return Vec4(value[0], value[1], value[2], value[3]);
}

// --- uniform blocks

GLuint GlslProgram::uniformBlockIndex(const char* name) {
    if (detail::refuseNull(name, log, "uniformBlockIndex", "name")) {
        return GL_INVALID_INDEX;
    }
    return glGetUniformBlockIndex(program, name);
}

// -1 when OpenGL rejects the query and writes nothing: 0 is a real size of
// nothing and a real binding point, so it cannot stand for "no answer".
GLint GlslProgram::uniformBlockParameter(GLuint blockIndex, GLenum name) {
    GLint value = -1;
    glGetActiveUniformBlockiv(program, blockIndex, name, &value);
    return value;
}

GLint GlslProgram::uniformBlockSize(GLuint blockIndex) {
    return uniformBlockParameter(blockIndex, GL_UNIFORM_BLOCK_DATA_SIZE);
}

GLint GlslProgram::uniformBlockBinding(GLuint blockIndex) {
    return uniformBlockParameter(blockIndex, GL_UNIFORM_BLOCK_BINDING);
}

GLint GlslProgram::uniformBlockActiveUniforms(GLuint blockIndex) {
    return uniformBlockParameter(blockIndex, GL_UNIFORM_BLOCK_ACTIVE_UNIFORMS);
}

bool GlslProgram::uniformBlockMember(const char* name, GLint* offset, GLint* size) {
    if (detail::refuseNull(name, log, "uniformBlockMember", "name")) {
        return false;
    }
    GLuint index = GL_INVALID_INDEX;
    glGetUniformIndices(program, 1, &name, &index);
    if (index == GL_INVALID_INDEX) {
        return false;
    }
    glGetActiveUniformsiv(program, 1, &index, GL_UNIFORM_SIZE, size);
    glGetActiveUniformsiv(program, 1, &index, GL_UNIFORM_OFFSET, offset);
    return true;
}

void GlslProgram::bindUniformBlock(GLuint blockIndex, GLuint bindingPoint) {
    glUniformBlockBinding(program, blockIndex, bindingPoint);
}

// --- fragment outputs and transform feedback

bool GlslProgram::bindFragOutput(const char* name, GLuint colorNumber) {
    if (detail::refuseNull(name, log, "bindFragOutput", "name")) {
        return false;
    }
    glBindFragDataLocation(program, colorNumber, name);
    needsLink = true;
    return true;
}

bool GlslProgram::bindFragOutputIndexed(const char* name, GLuint colorNumber, GLuint index) {
    if (detail::refuseNull(name, log, "bindFragOutputIndexed", "name")) {
        return false;
    }
    glBindFragDataLocationIndexed(program, colorNumber, index, name);
    needsLink = true;
    return true;
}

void GlslProgram::setFeedbackVaryings(const char* names, GLenum bufferMode) {
    if (detail::refuseNull(names, log, "setFeedbackVaryings", "list of names")) {
        return;
    }
    // Split without a fixed working buffer or name limit, so a long list is
    // declared whole rather than cut off or overrun.
    Tokenizer tokens(names, " ,;");
    std::vector<std::string> words;
    for (std::string word = tokens.next(); !word.empty(); word = tokens.next()) {
        words.push_back(word);
    }
    std::vector<const GLchar*> pointers;
    for (const std::string& word : words) {
        pointers.push_back(word.c_str());
    }
    // OpenGL copies the names during the call.
    glTransformFeedbackVaryings(program, static_cast<GLsizei>(pointers.size()), pointers.data(),
                                bufferMode);
    needsLink = true;
}

// --- vertex attributes

// setAttribPtr by name looks up through here.
GLint GlslProgram::attribLocation(const char* name) {
    if (detail::refuseNull(name, log, "attribLocation", "name")) {
        return -1;
    }
    return glGetAttribLocation(program, name);
}

bool GlslProgram::setAttribPtr(const char* name, GLint numComponents, GLsizei stride,
                               const void* offset, GLenum type, bool normalized) {
    return setAttribPtr(attribLocation(name), numComponents, stride, offset, type, normalized);
}

// The arguments come in the order (count, stride, offset, type, normalised)
// and are reordered for OpenGL's (count, type, normalised, stride, offset).
bool GlslProgram::setAttribPtr(GLint location, GLint numComponents, GLsizei stride,
                               const void* offset, GLenum type, bool normalized) {
    if (location < 0) {
        return false;
    }
    const GLuint index = static_cast<GLuint>(location);
    glVertexAttribPointer(index, numComponents, type, normalized ? GL_TRUE : GL_FALSE, stride,
                          offset);
    glEnableVertexAttribArray(index);
    return true;
}

// --- stage queries

GLint GlslProgram::programParameter(GLenum name, GLint rejected) {
    GLint value = rejected;
    glGetProgramiv(program, name, &value);
    return value;
}

GLint GlslProgram::geometryVerticesOut() {
    return programParameter(GL_GEOMETRY_VERTICES_OUT, -1);
}

GLint GlslProgram::geometryInputType() {
    return programParameter(GL_GEOMETRY_INPUT_TYPE, -1);
}

GLint GlslProgram::geometryOutputType() {
    return programParameter(GL_GEOMETRY_OUTPUT_TYPE, -1);
}

GLint GlslProgram::tessControlOutputVertices() {
    return programParameter(GL_TESS_CONTROL_OUTPUT_VERTICES, 0);
}

} // namespace glframework
