/*
 * Masks writes after the saved member, constructed first, has recorded the earlier state.
 */
#include "glframework/gl/MaskedDrawState.h"

namespace glframework {

MaskedDrawState::MaskedDrawState() {
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glDepthMask(GL_FALSE);
    glDisable(GL_DEPTH_TEST);
}

} // namespace glframework
