/*
 * Carries uniform values between programs by asking the GL what each program declares, so no list
 * of names is kept here. defaultBlockUniforms lists a program's uniforms; reading walks that list
 * into a map keyed by name and type, and writing walks the target's own list and looks each entry
 * up in the map. Both sides build element names and choose the GL call by type in the same way, so
 * a value is written in the layout it was read in. The values are plain copies, so the source
 * program may be gone by the time they are written.
 */
#include "glframework/shaders/CopyUniformValues.h"

namespace glframework {

namespace {

// What the GL reports for one active uniform. `size` bounds the element loops, though the driver
// may give no location to some of those elements.
struct UniformInfo {
    GLenum type;
    GLint size; // array elements, 1 for a plain uniform
};

// Decides which glGetUniform variant reads a type and which array of UniformElement receives it.
// UniformElement has no array for doubles, so they are told apart in order to be skipped.
enum class ScalarKind { floats, ints, uints, doubles };

// Float, unsigned and double types must be listed here, since whatever is not listed is read as
// ints.
ScalarKind scalarKind(GLenum type) {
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
        return ScalarKind::floats;
    case GL_UNSIGNED_INT:
    case GL_UNSIGNED_INT_VEC2:
    case GL_UNSIGNED_INT_VEC3:
    case GL_UNSIGNED_INT_VEC4:
        return ScalarKind::uints;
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
        return ScalarKind::doubles;
    default:
        // int and bool vectors, and the opaque types of the default block.
        return ScalarKind::ints;
    }
}

// The uniforms of the program's default block by name (an array under its
// name without "[0]"), leaving out block members and atomic counters, whose
// values do not live in the program.
std::map<std::string, UniformInfo> defaultBlockUniforms(GLuint program) {
    std::map<std::string, UniformInfo> uniforms;
    GLint count = 0;
    GLint maxLength = 0;
    glGetProgramiv(program, GL_ACTIVE_UNIFORMS, &count);
    glGetProgramiv(program, GL_ACTIVE_UNIFORM_MAX_LENGTH, &maxLength);
    // The one extra char keeps the buffer non-empty when the program has no active uniforms and
    // the GL reports a maximum length of 0.
    std::vector<char> name(static_cast<size_t>(maxLength) + 1);
    for (GLuint i = 0; i < static_cast<GLuint>(count); ++i) {
        GLint size = 0;
        GLenum type = 0;
        GLsizei length = 0;
        glGetActiveUniform(program, i, maxLength + 1, &length, &size, &type, name.data());
        GLint block = -1;
        glGetActiveUniformsiv(program, 1, &i, GL_UNIFORM_BLOCK_INDEX, &block);
        // Members of a named block have a block index other than -1. Atomic counters report -1
        // like plain uniforms, so they need the test by type.
        if (block != -1 || type == GL_UNSIGNED_INT_ATOMIC_COUNTER) {
            continue;
        }
        std::string key(name.data(), static_cast<size_t>(length));
        // The GL reports an array as "weights[0]", which is stored as "weights". An index in the
        // middle, as in "lights[0].colour", is part of the name and stays.
        if (key.size() > 3 && key.compare(key.size() - 3, 3, "[0]") == 0) {
            key.resize(key.size() - 3);
        }
        uniforms[key] = {type, size};
    }
    return uniforms;
}

// The name that reaches element `e` of a uniform: an array's elements by
// index, a plain uniform by its name.
std::string elementName(const std::string& name, GLint size, GLint e) {
    // Element 2 of "weights" with size 3 is "weights[2]". An array of one element also has size 1
    // and goes by its bare name, which the GL takes as element 0.
    return size > 1 ? name + "[" + std::to_string(e) + "]" : name;
}

// Fills the one array that matches the type and leaves the others zero. Doubles would fall into
// the integer branch, so the caller filters them out first.
UniformElement readElement(GLuint program, GLint location, GLenum type) {
    UniformElement element;
    switch (scalarKind(type)) {
    case ScalarKind::floats:
        glGetUniformfv(program, location, element.floats.data());
        break;
    case ScalarKind::uints:
        glGetUniformuiv(program, location, element.uints.data());
        break;
    default:
        glGetUniformiv(program, location, element.ints.data());
        break;
    }
    return element;
}

// Writes one element in the GL's own layout (matrices by column).
void writeElement(GLuint to, GLint location, GLenum type, const UniformElement& element) {
    // Only the pointer that matches `type` leads to the value; the other two point at zeros.
    const GLfloat* f = element.floats.data();
    const GLint* i = element.ints.data();
    const GLuint* u = element.uints.data();
    switch (type) {
    case GL_FLOAT:
        glProgramUniform1fv(to, location, 1, f);
        break;
    case GL_FLOAT_VEC2:
        glProgramUniform2fv(to, location, 1, f);
        break;
    case GL_FLOAT_VEC3:
        glProgramUniform3fv(to, location, 1, f);
        break;
    case GL_FLOAT_VEC4:
        glProgramUniform4fv(to, location, 1, f);
        break;
    case GL_FLOAT_MAT2:
        // GL_FALSE means no transposing: glGetUniformfv returned the matrix by column, and it goes
        // back the same way.
        glProgramUniformMatrix2fv(to, location, 1, GL_FALSE, f);
        break;
    case GL_FLOAT_MAT3:
        glProgramUniformMatrix3fv(to, location, 1, GL_FALSE, f);
        break;
    case GL_FLOAT_MAT4:
        glProgramUniformMatrix4fv(to, location, 1, GL_FALSE, f);
        break;
    case GL_FLOAT_MAT2x3:
        glProgramUniformMatrix2x3fv(to, location, 1, GL_FALSE, f);
        break;
    case GL_FLOAT_MAT2x4:
        glProgramUniformMatrix2x4fv(to, location, 1, GL_FALSE, f);
        break;
    case GL_FLOAT_MAT3x2:
        glProgramUniformMatrix3x2fv(to, location, 1, GL_FALSE, f);
        break;
    case GL_FLOAT_MAT3x4:
        glProgramUniformMatrix3x4fv(to, location, 1, GL_FALSE, f);
        break;
    case GL_FLOAT_MAT4x2:
        glProgramUniformMatrix4x2fv(to, location, 1, GL_FALSE, f);
        break;
    case GL_FLOAT_MAT4x3:
        glProgramUniformMatrix4x3fv(to, location, 1, GL_FALSE, f);
        break;
    case GL_UNSIGNED_INT:
        glProgramUniform1uiv(to, location, 1, u);
        break;
    case GL_UNSIGNED_INT_VEC2:
        glProgramUniform2uiv(to, location, 1, u);
        break;
    case GL_UNSIGNED_INT_VEC3:
        glProgramUniform3uiv(to, location, 1, u);
        break;
    case GL_UNSIGNED_INT_VEC4:
        glProgramUniform4uiv(to, location, 1, u);
        break;
    case GL_INT_VEC2:
    case GL_BOOL_VEC2:
        glProgramUniform2iv(to, location, 1, i);
        break;
    case GL_INT_VEC3:
    case GL_BOOL_VEC3:
        glProgramUniform3iv(to, location, 1, i);
        break;
    case GL_INT_VEC4:
    case GL_BOOL_VEC4:
        glProgramUniform4iv(to, location, 1, i);
        break;
    // Single ints and bools, and samplers and images, whose unit number is set as one int.
    default:
        glProgramUniform1iv(to, location, 1, i);
        break;
    }
}

} // namespace

UniformValues readUniformValues(const GlslProgram& program) {
    UniformValues values;
    for (const auto& [name, info] : defaultBlockUniforms(program.program)) {
        if (scalarKind(info.type) == ScalarKind::doubles) {
            continue;
        }
        // The entry is made even if no element can be read. An empty list is harmless, as the
        // write loop then has nothing to do.
        std::vector<UniformElement>& elements = values[{name, info.type}];
        for (GLint e = 0; e < info.size; ++e) {
            // Each element's location is looked up by name, not counted on from the first one's.
            const GLint location =
                glGetUniformLocation(program.program, elementName(name, info.size, e).c_str());
            if (location < 0) {
                // Stopping here, not skipping ahead, keeps the index in `elements` equal to the
                // array index, which writeUniformValues relies on.
                break; // an array's elements past the last one the driver keeps
            }
            elements.push_back(readElement(program.program, location, info.type));
        }
    }
    return values;
}

void writeUniformValues(const UniformValues& values, GlslProgram& to) {
    for (const auto& [name, info] : defaultBlockUniforms(to.program)) {
        // A uniform that changed from vec3 to vec4 finds no match and keeps the value it has in
        // `to`.
        const auto found = values.find({name, info.type});
        if (found == values.end()) {
            continue;
        }
        const std::vector<UniformElement>& elements = found->second;
        // The shorter side sets the limit: four stored values for an array of six fill elements 0
        // to 3 and leave 4 and 5 alone. A plain uniform that became an array fills element 0.
        for (GLint e = 0; e < info.size && e < GLint(elements.size()); ++e) {
            const GLint location =
                glGetUniformLocation(to.program, elementName(name, info.size, e).c_str());
            // An element without a location is passed over, and the later ones are still tried,
            // since the index does not depend on it.
            if (location >= 0) {
                writeElement(to.program, location, info.type, elements[size_t(e)]);
            }
        }
    }
}

// Everything is read before anything is written, and neither step changes which program is bound.
void copyUniformValues(GlslProgram& from, GlslProgram& to) {
    writeUniformValues(readUniformValues(from), to);
}

} // namespace glframework
