#pragma once

#include "glframework/gl/GlHeaders.h"

namespace glframework::detail {

// The framebuffer objects that stand for the current window's colour buffers
// on a back end without a window system; both 0 for a window-system
// framebuffer, whose GL_BACK and GL_FRONT are used instead. The window back
// end sets them whenever it makes a window current.
struct WindowFramebuffers {
    GLuint drawing = 0;
    GLuint shown = 0;
};

void setCurrentWindowFramebuffers(const WindowFramebuffers& framebuffers);
const WindowFramebuffers& currentWindowFramebuffers();

} // namespace glframework::detail
