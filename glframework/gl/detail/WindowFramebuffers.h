#pragma once

#include "glframework/gl/GlHeaders.h"

namespace glframework::detail {

// Where the current window keeps what it shows: 0 when that is GL_FRONT of
// framebuffer 0 (a window-system window), or the framebuffer object the
// headless back end copies each finished frame into. The window back end sets
// it whenever it makes a window current.
void setCurrentShownFramebuffer(GLuint framebuffer);
GLuint currentShownFramebuffer();

} // namespace glframework::detail
