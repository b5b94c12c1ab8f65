#pragma once

// Uniform values carried from one program to another, such as a rebuilt one.

#include "glframework/shaders/GlslProgram.h"

#include <array>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace glframework {

/// One array element of a uniform (the whole of a plain uniform) as the GL
/// reads it back, matrices by column. Only the array of the type's scalar
/// kind holds the value: `floats` for float vectors and matrices, `uints` for
/// unsigned vectors, `ints` for int and bool vectors and the opaque types
/// (samplers and images), whose value is a unit number.
struct UniformElement {
    std::array<GLfloat, 16> floats{}; ///< float components
    std::array<GLint, 4> ints{};      ///< int, bool and unit components
    std::array<GLuint, 4> uints{};    ///< unsigned components
};

/// Uniform values by name and GL type: a uniform's name (an array under its
/// name without "[0]") and type, then its elements in order. The type is part
/// of the key, so that values of a name redeclared with another type are
/// kept apart.
using UniformValues = std::map<std::pair<std::string, GLenum>, std::vector<UniformElement>>;

/// The values of the active uniforms of `program`'s default block, read back
/// from the GL. Uniforms in blocks, atomic counters and double-precision
/// uniforms are left out. A value that came from a GLSL initialiser is read
/// too: the GL cannot tell it from one the program was given. `program` must
/// be linked; it need not be bound.
UniformValues readUniformValues(const GlslProgram& program);

/// Gives every active uniform of `to`'s default block the value that `values`
/// holds for its name and type, element by element as far as both have
/// elements; uniforms that `values` has no value for are left as they are.
/// `to` must be linked; it need not be bound (glProgramUniform).
void writeUniformValues(const UniformValues& values, GlslProgram& to);

/// Gives every active uniform of `to`'s default block the value that the
/// uniform of the same name, type and array element has in `from`:
/// writeUniformValues(readUniformValues(from), to). The values a program was
/// given carry over to a rebuilt one.
void copyUniformValues(GlslProgram& from, GlslProgram& to);

} // namespace glframework
