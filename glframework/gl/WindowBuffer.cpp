/*
 * Points GL reads or draws at one of the current window's two pictures. The shown one may live in
 * a framebuffer object, whose name is held in one process-wide variable that must be set again
 * when another window becomes current.
 */
#include "glframework/gl/WindowBuffer.h"

#include "glframework/gl/GlHeaders.h"
#include "glframework/gl/detail/WindowFramebuffers.h"

namespace glframework {

namespace detail {

namespace {
GLuint shownFramebuffer = 0;
}

void setCurrentShownFramebuffer(GLuint framebuffer) {
    shownFramebuffer = framebuffer;
}

GLuint currentShownFramebuffer() {
    return shownFramebuffer;
}

} // namespace detail

namespace {

// The framebuffer holding `buffer` of the current window; 0 is the window's own.
GLuint framebufferOf(WindowBuffer buffer) {
    return buffer == WindowBuffer::shown ? detail::currentShownFramebuffer() : 0;
}

GLenum colourBufferOf(WindowBuffer buffer) {
    return buffer == WindowBuffer::shown ? GL_FRONT : GL_BACK;
}

} // namespace

void readFromWindow(WindowBuffer buffer) {
    const GLuint framebuffer = framebufferOf(buffer);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    // GL_FRONT and GL_BACK name buffers of framebuffer 0 only; a framebuffer object rejects them
    // and keeps its own read buffer selection.
    if (framebuffer == 0) {
        glReadBuffer(colourBufferOf(buffer));
    }
}

void drawToWindow(WindowBuffer buffer) {
    const GLuint framebuffer = framebufferOf(buffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
    if (framebuffer == 0) {
        glDrawBuffer(colourBufferOf(buffer));
    }
}

} // namespace glframework
