#pragma once

// Uniform values carried from one program to another, such as a rebuilt one.

#include "glframework/shaders/GlslProgram.h"

namespace glframework {

/// Gives every active uniform of `to`'s default block the value that the
/// uniform of the same name, type and array element has in `from`, as read
/// back from the GL: the values a program was given carry over to a rebuilt
/// one. Uniforms of only one program, of another type, in blocks, atomic
/// counters and double-precision uniforms are left as they are. A value that
/// came from a GLSL initialiser in `from` is copied too: the GL cannot tell it
/// from one the program was given. Both programs must be linked; no program
/// needs to be bound (glProgramUniform).
void copyUniformValues(GlslProgram& from, GlslProgram& to);

} // namespace glframework
