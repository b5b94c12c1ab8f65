#include "app/CompanionProgram.h"

#include "glframework/shaders/composite/CompositeSections.h"
#include "glframework/util/DataBuffer.h"

using namespace glframework;

bool buildCompanionProgram(GlslProgram& program, const std::string& compositeFile,
                           const std::string& fragmentSource) {
    DataBuffer file(compositeFile);
    const auto* bytes = static_cast<const unsigned char*>(file.getPtr(0));
    const SectionRange vertex =
        bytes == nullptr ? SectionRange()
                         : splitCompositeSections(bytes, 0, file.getLength())[compositeVertex];
    if (vertex.isEmpty()) {
        program.log += "No vertex section in " + compositeFile + "\n";
        return false;
    }
    std::string composite = "--vertex\n";
    composite.append(reinterpret_cast<const char*>(bytes) + vertex.start,
                     static_cast<std::size_t>(vertex.end - vertex.start));
    if (composite.back() != '\n') {
        composite += '\n';
    }
    composite += "--fragment\n" + fragmentSource;
    return program.loadCompositeSource(composite);
}

bool rebuildCompanionProgram(GlslProgram& program, const std::string& compositeFile,
                             const std::string& fragmentSource) {
    GlslProgram rebuilt;
    if (!buildCompanionProgram(rebuilt, compositeFile, fragmentSource)) {
        return false;
    }
    program.swap(rebuilt);
    return true;
}

void drawWithUniforms(GlslProgram& program, Mesh& mesh, const FrameUniforms& uniforms) {
    program.bind();
    program.setUniformMat4("mv", uniforms.mv);
    program.setUniformMat3("nm", uniforms.nm);
    program.setUniformMat4("proj", uniforms.proj);
    program.setUniformVec3("eye", uniforms.eye);
    program.setUniformVec3("light", uniforms.light);
    mesh.draw();
    program.unbind();
}

SavedDrawState::SavedDrawState() {
    glGetBooleanv(GL_COLOR_WRITEMASK, colourMask);
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthMask);
    depthTest = glIsEnabled(GL_DEPTH_TEST);
}

SavedDrawState::~SavedDrawState() {
    glColorMask(colourMask[0], colourMask[1], colourMask[2], colourMask[3]);
    glDepthMask(depthMask);
    if (depthTest) {
        glEnable(GL_DEPTH_TEST);
    } else {
        glDisable(GL_DEPTH_TEST);
    }
}

MaskedDrawState::MaskedDrawState() {
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glDepthMask(GL_FALSE);
    glDisable(GL_DEPTH_TEST);
}
