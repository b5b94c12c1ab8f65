#pragma once

// The write masks and the depth test, kept across an extra draw that changes them.

#include "glframework/gl/GlHeaders.h"

namespace glframework {

/// Saves the colour and depth write masks and the depth test of the current
/// context at construction and puts them back on destruction: a scope guard
/// around an extra draw (an instrument's pass) that changes them, so that the
/// frame's own draws find the state as they left it.
class SavedDrawState {
public:
    /// Reads the state from the current context.
    SavedDrawState();
    /// Puts the saved state back.
    ~SavedDrawState();
    SavedDrawState(const SavedDrawState&) = delete;
    SavedDrawState& operator=(const SavedDrawState&) = delete;

private:
    GLboolean colourMask[4] = {GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE};
    GLboolean depthMask = GL_TRUE;
    GLboolean depthTest = GL_FALSE;
};

} // namespace glframework
