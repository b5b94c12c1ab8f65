/*
 * Reads the masks and depth test in the constructor and writes them back in the destructor, so the
 * same context must be current at both.
 */
#include "glframework/gl/SavedDrawState.h"

namespace glframework {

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

} // namespace glframework
