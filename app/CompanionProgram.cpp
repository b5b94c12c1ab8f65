/*
 * Fills in a program whose fragment stage replaces the composite file's own, and draws a mesh with
 * such a program. Both build forms and the rebuild end in the same loader call.
 */
#include "app/CompanionProgram.h"

#include "glframework/shaders/LoadCompositeWithStage.h"

using namespace glframework;

bool buildCompanionProgram(GlslProgram& program, const std::string& compositeFile,
                           const std::string& fragmentSource) {
    return loadCompositeWithStage(program, compositeFile, CompositeStage::fragment, fragmentSource);
}

bool buildCompanionProgram(GlslProgram& program, const std::string& compositeFile,
                           const FragmentFromFile& makeFragment) {
    return loadCompositeWithStage(program, compositeFile, CompositeStage::fragment, makeFragment);
}

bool rebuildCompanionProgram(GlslProgram& program, const std::string& compositeFile,
                             const std::string& fragmentSource) {
    GlslProgram rebuilt;
    if (!buildCompanionProgram(rebuilt, compositeFile, fragmentSource)) {
        return false;
    }
    // After the swap `rebuilt` holds the old program, which goes out of scope on return.
    program.swap(rebuilt);
    return true;
}

void drawWithUniforms(GlslProgram& program, Mesh& mesh, const FrameUniforms& uniforms) {
    // The draw ends with unbind, not with the program bound before, so a caller that needs its own
    // must bind it again.
    program.bind();
    program.setUniformMat4("mv", uniforms.mv);
    program.setUniformMat3("nm", uniforms.nm);
    program.setUniformMat4("proj", uniforms.proj);
    program.setUniformVec3("eye", uniforms.eye);
    program.setUniformVec3("light", uniforms.light);
    mesh.draw();
    program.unbind();
}
