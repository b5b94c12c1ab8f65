/*
 * Keeps a copy of a window's finished picture in a framebuffer object with one colour
 * renderbuffer. startBlack and copyFinishedFrame both take their storage from allocate and then
 * fill it, and from then on the frame counts as held. The calls that use GL need the window's
 * context current, and they put back the framebuffer bindings they found.
 */
#include "glframework/window/detail/ShownFrame.h"

namespace glframework::detail {

void ShownFrame::allocate(int width, int height) {
    // The names are generated once. A later call only gives the same renderbuffer new storage, so
    // framebuffer() returns the same value across a resize.
    if (frame == 0) {
        glGenRenderbuffers(1, &colour);
        glGenFramebuffers(1, &frame);
    }
    GLint drawFramebuffer = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawFramebuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, colour);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, frame);
    glFramebufferRenderbuffer(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(drawFramebuffer));
    frameWidth = width;
    frameHeight = height;
}

void ShownFrame::startBlack(int width, int height) {
    allocate(width, height);
    GLint drawFramebuffer = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawFramebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, frame);
    // A renderbuffer starts undefined.
    glClear(GL_COLOR_BUFFER_BIT);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(drawFramebuffer));
    holds = true;
}

// The copy is a blit from the back buffer of framebuffer 0, which the scissor
// test would clip, so the test is off for it; the caller's bindings and
// framebuffer 0's read buffer come back afterwards.
void ShownFrame::copyFinishedFrame(int width, int height) {
    if (width < 1 || height < 1) {
        return;
    }
    // New storage loses the old picture, which the blit below replaces in full.
    if (frame == 0 || width != frameWidth || height != frameHeight) {
        allocate(width, height);
    }
    GLint readFramebuffer = 0;
    GLint drawFramebuffer = 0;
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &readFramebuffer);
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawFramebuffer);
    const GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    GLint readBuffer = GL_BACK;
    // The read buffer belongs to the bound read framebuffer, so it is queried after binding 0 and
    // must be restored before that binding changes.
    glGetIntegerv(GL_READ_BUFFER, &readBuffer);
    glReadBuffer(GL_BACK);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, frame);
    glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glReadBuffer(static_cast<GLenum>(readBuffer));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(readFramebuffer));
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(drawFramebuffer));
    if (scissor) {
        glEnable(GL_SCISSOR_TEST);
    }
    holds = true;
}

void ShownFrame::markDrawn() {
    // Without a frame object nothing can have been drawn into it, so this stays false.
    holds = frame != 0;
}

GLuint ShownFrame::framebuffer() const {
    return frame;
}

bool ShownFrame::holdsFrame() const {
    return holds;
}

} // namespace glframework::detail
