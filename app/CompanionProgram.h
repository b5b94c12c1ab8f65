#pragma once

#include "glframework/math/Mat3.h"
#include "glframework/math/Mat4.h"
#include "glframework/math/Vector.h"
#include "glframework/mesh/Mesh.h"
#include "glframework/shaders/GlslProgram.h"

#include <functional>
#include <string>

// Extra draws of the demo's torus (the heat view, the sample count check) use
// the vertex stage of the demo's own composite file, so that they rasterise
// exactly the fragments the demo's program does, whatever that stage does to
// the torus; only the fragment stage is theirs.

// The uniforms the demo's program gets, as one frame sees them.
struct FrameUniforms {
    glframework::Mat4 mv;   // model-view rotation
    glframework::Mat3 nm;   // normal matrix of mv
    glframework::Mat4 proj; // projection x view
    glframework::Vec3 eye;
    glframework::Vec3 light;
};

// Builds `program` from the composite file `compositeFile` with the GLSL text
// `fragmentSource` in place of its fragment stage (loadCompositeWithStage).
// Returns false, with the reason in the program's log, when the file has no
// vertex section or the program does not build.
bool buildCompanionProgram(glframework::GlslProgram& program, const std::string& compositeFile,
                           const std::string& fragmentSource);

// The fragment stage a companion program uses, made from the file's own one
// (loadCompositeWithStage's second form).
using FragmentFromFile = std::function<std::string(const std::string& fileFragment)>;

// Builds `program` as the form above does, with the fragment stage
// `makeFragment` makes from the file's own.
bool buildCompanionProgram(glframework::GlslProgram& program, const std::string& compositeFile,
                           const FragmentFromFile& makeFragment);

// Builds a new program as buildCompanionProgram does and, when it builds, puts
// it in place of `program`; on failure `program` stays as it was. Returns
// whether it built.
bool rebuildCompanionProgram(glframework::GlslProgram& program, const std::string& compositeFile,
                             const std::string& fragmentSource);

// Draws `mesh` with `program`, after handing it the five uniforms (those its
// stages do not use are ignored by the GL).
void drawWithUniforms(glframework::GlslProgram& program, glframework::Mesh& mesh,
                      const FrameUniforms& uniforms);
