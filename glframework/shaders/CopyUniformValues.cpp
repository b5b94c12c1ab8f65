#include "glframework/shaders/CopyUniformValues.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace glframework {

namespace {

struct UniformInfo {
    GLenum type;
    GLint size; // array elements, 1 for a plain uniform
};

// The uniforms of the program's default block by name (an array under its
// name without "[0]"), leaving out block members and atomic counters, whose
// values do not live in the program.
std::map<std::string, UniformInfo> defaultBlockUniforms(GLuint program) {
    std::map<std::string, UniformInfo> uniforms;
    GLint count = 0;
    GLint maxLength = 0;
    glGetProgramiv(program, GL_ACTIVE_UNIFORMS, &count);
    glGetProgramiv(program, GL_ACTIVE_UNIFORM_MAX_LENGTH, &maxLength);
    std::vector<char> name(static_cast<size_t>(maxLength) + 1);
    for (GLuint i = 0; i < static_cast<GLuint>(count); ++i) {
        GLint size = 0;
        GLenum type = 0;
        GLsizei length = 0;
        glGetActiveUniform(program, i, maxLength + 1, &length, &size, &type, name.data());
        GLint block = -1;
        glGetActiveUniformsiv(program, 1, &i, GL_UNIFORM_BLOCK_INDEX, &block);
        if (block != -1 || type == GL_UNSIGNED_INT_ATOMIC_COUNTER) {
            continue;
        }
        std::string key(name.data(), static_cast<size_t>(length));
        if (key.size() > 3 && key.compare(key.size() - 3, 3, "[0]") == 0) {
            key.resize(key.size() - 3);
        }
        uniforms[key] = {type, size};
    }
    return uniforms;
}

// Copies one uniform (one array element) of the given type. The values are
// read back in the GL's own layout (matrices by column) and written in it.
void copyValue(GLuint from, GLint fromLocation, GLuint to, GLint toLocation, GLenum type) {
    GLfloat f[16] = {};
    GLint i[4] = {};
    GLuint u[4] = {};
    switch (type) {
    case GL_FLOAT:
    case GL_FLOAT_VEC2:
    case GL_FLOAT_VEC3:
    case GL_FLOAT_VEC4:
    case GL_FLOAT_MAT2:
    case GL_FLOAT_MAT3:
    case GL_FLOAT_MAT4:
    case GL_FLOAT_MAT2x3:
    case GL_FLOAT_MAT2x4:
    case GL_FLOAT_MAT3x2:
    case GL_FLOAT_MAT3x4:
    case GL_FLOAT_MAT4x2:
    case GL_FLOAT_MAT4x3:
        glGetUniformfv(from, fromLocation, f);
        break;
    case GL_UNSIGNED_INT:
    case GL_UNSIGNED_INT_VEC2:
    case GL_UNSIGNED_INT_VEC3:
    case GL_UNSIGNED_INT_VEC4:
        glGetUniformuiv(from, fromLocation, u);
        break;
    case GL_DOUBLE:
    case GL_DOUBLE_VEC2:
    case GL_DOUBLE_VEC3:
    case GL_DOUBLE_VEC4:
    case GL_DOUBLE_MAT2:
    case GL_DOUBLE_MAT3:
    case GL_DOUBLE_MAT4:
    case GL_DOUBLE_MAT2x3:
    case GL_DOUBLE_MAT2x4:
    case GL_DOUBLE_MAT3x2:
    case GL_DOUBLE_MAT3x4:
    case GL_DOUBLE_MAT4x2:
    case GL_DOUBLE_MAT4x3:
        return;
    default:
        // int and bool vectors, and the opaque types of the default block
        // (samplers and images), whose value is a unit number.
        glGetUniformiv(from, fromLocation, i);
        break;
    }
    switch (type) {
    case GL_FLOAT:
        glProgramUniform1fv(to, toLocation, 1, f);
        break;
    case GL_FLOAT_VEC2:
        glProgramUniform2fv(to, toLocation, 1, f);
        break;
    case GL_FLOAT_VEC3:
        glProgramUniform3fv(to, toLocation, 1, f);
        break;
    case GL_FLOAT_VEC4:
        glProgramUniform4fv(to, toLocation, 1, f);
        break;
    case GL_FLOAT_MAT2:
        glProgramUniformMatrix2fv(to, toLocation, 1, GL_FALSE, f);
        break;
    case GL_FLOAT_MAT3:
        glProgramUniformMatrix3fv(to, toLocation, 1, GL_FALSE, f);
        break;
    case GL_FLOAT_MAT4:
        glProgramUniformMatrix4fv(to, toLocation, 1, GL_FALSE, f);
        break;
    case GL_FLOAT_MAT2x3:
        glProgramUniformMatrix2x3fv(to, toLocation, 1, GL_FALSE, f);
        break;
    case GL_FLOAT_MAT2x4:
        glProgramUniformMatrix2x4fv(to, toLocation, 1, GL_FALSE, f);
        break;
    case GL_FLOAT_MAT3x2:
        glProgramUniformMatrix3x2fv(to, toLocation, 1, GL_FALSE, f);
        break;
    case GL_FLOAT_MAT3x4:
        glProgramUniformMatrix3x4fv(to, toLocation, 1, GL_FALSE, f);
        break;
    case GL_FLOAT_MAT4x2:
        glProgramUniformMatrix4x2fv(to, toLocation, 1, GL_FALSE, f);
        break;
    case GL_FLOAT_MAT4x3:
        glProgramUniformMatrix4x3fv(to, toLocation, 1, GL_FALSE, f);
        break;
    case GL_UNSIGNED_INT:
        glProgramUniform1uiv(to, toLocation, 1, u);
        break;
    case GL_UNSIGNED_INT_VEC2:
        glProgramUniform2uiv(to, toLocation, 1, u);
        break;
    case GL_UNSIGNED_INT_VEC3:
        glProgramUniform3uiv(to, toLocation, 1, u);
        break;
    case GL_UNSIGNED_INT_VEC4:
        glProgramUniform4uiv(to, toLocation, 1, u);
        break;
    case GL_INT_VEC2:
    case GL_BOOL_VEC2:
        glProgramUniform2iv(to, toLocation, 1, i);
        break;
    case GL_INT_VEC3:
    case GL_BOOL_VEC3:
        glProgramUniform3iv(to, toLocation, 1, i);
        break;
    case GL_INT_VEC4:
    case GL_BOOL_VEC4:
        glProgramUniform4iv(to, toLocation, 1, i);
        break;
    default:
        glProgramUniform1iv(to, toLocation, 1, i);
        break;
    }
}

} // namespace

void copyUniformValues(GlslProgram& from, GlslProgram& to) {
    const std::map<std::string, UniformInfo> source = defaultBlockUniforms(from.program);
    for (const auto& [name, target] : defaultBlockUniforms(to.program)) {
        const auto found = source.find(name);
        if (found == source.end() || found->second.type != target.type) {
            continue;
        }
        const GLint elements = std::min(found->second.size, target.size);
        for (GLint e = 0; e < elements; ++e) {
            const std::string element = target.size > 1 || found->second.size > 1
                                            ? name + "[" + std::to_string(e) + "]"
                                            : name;
            const GLint fromLocation = glGetUniformLocation(from.program, element.c_str());
            const GLint toLocation = glGetUniformLocation(to.program, element.c_str());
            if (fromLocation >= 0 && toLocation >= 0) {
                copyValue(from.program, fromLocation, to.program, toLocation, target.type);
            }
        }
    }
}

} // namespace glframework
