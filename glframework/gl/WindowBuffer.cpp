#include "glframework/gl/WindowBuffer.h"

#include "glframework/gl/GlHeaders.h"
#include "glframework/gl/detail/WindowFramebuffers.h"

namespace glframework {

namespace detail {

namespace {
WindowFramebuffers current;
}

void setCurrentWindowFramebuffers(const WindowFramebuffers& framebuffers) {
    current = framebuffers;
}

const WindowFramebuffers& currentWindowFramebuffers() {
    return current;
}

} // namespace detail

namespace {

// The framebuffer object holding `buffer`, 0 on a window-system framebuffer.
GLuint framebufferOf(WindowBuffer buffer) {
    const detail::WindowFramebuffers& window = detail::currentWindowFramebuffers();
    return buffer == WindowBuffer::shown ? window.shown : window.drawing;
}

GLenum colourBufferOf(WindowBuffer buffer) {
    return buffer == WindowBuffer::shown ? GL_FRONT : GL_BACK;
}

} // namespace

void readFromWindow(WindowBuffer buffer) {
    const GLuint framebuffer = framebufferOf(buffer);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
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
