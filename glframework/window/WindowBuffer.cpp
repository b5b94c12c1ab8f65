/*
 * Selects which colour buffer of the current window GL reads or draws, and saves the shown one to
 * a file. Both selectors bind the window's own framebuffer for its shown frame, or framebuffer 0
 * if there is none or no window is current. saveScreenshot reads through the first selector and
 * records failures in one string that screenshotFailure returns.
 */
#include "glframework/window/WindowBuffer.h"

#include "glframework/gl/GlHeaders.h"
#include "glframework/gl/Screenshot.h"
#include "glframework/util/StringUtils.h"
#include "glframework/window/GlutWindow.h"

namespace glframework {

namespace {

std::string& failure() {
    static std::string reason;
    return reason;
}

} // namespace

void readFromWindow(WindowBuffer buffer) {
    GlutWindow* window = GlutWindow::currentWindow();
    const GLuint framebuffer =
        buffer == WindowBuffer::shown && window != nullptr ? window->shownFramebuffer() : 0;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    // GL_FRONT and GL_BACK exist only in framebuffer 0; selecting them with a framebuffer object
    // bound is a GL error.
    if (framebuffer == 0) {
        glReadBuffer(buffer == WindowBuffer::shown ? GL_FRONT : GL_BACK);
    }
}

void drawToWindow(WindowBuffer buffer) {
    GlutWindow* window = GlutWindow::currentWindow();
    GLuint framebuffer = 0;
    if (buffer == WindowBuffer::shown && window != nullptr) {
        framebuffer = window->drawShownFrame();
    }
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
    if (framebuffer == 0) {
        glDrawBuffer(buffer == WindowBuffer::shown ? GL_FRONT : GL_BACK);
    }
}

bool canReadShownFrame() {
    const GlutWindow* window = GlutWindow::currentWindow();
    return window != nullptr && window->shownFrameReadable();
}

bool saveScreenshot(const char* fileName, int width, int height) {
    failure().clear();
    GlutWindow* window = GlutWindow::currentWindow();
    if (fileName == nullptr) {
        failure() = "no file name";
        return false;
    }
    if (window == nullptr) {
        failure() = "no window of the framework is current";
        return false;
    }
    if (!window->shownFrameReadable()) {
        window->keepShownFrame();
        failure() = "the window did not keep what it shows (its GL_FRONT need not hold the "
                    "swapped frame); it keeps it from its next frame on, or call "
                    "keepShownFrame before the first frame";
        return false;
    }
    // The early returns above leave the read binding as it was; from here it changes, even if the
    // write fails.
    readFromWindow(WindowBuffer::shown);
    std::string reason;
    if (!saveReadBuffer(fileName, width, height, &reason)) {
        failure() = "cannot write " + printableName(fileName) + ": " + reason;
        return false;
    }
    return true;
}

// Returns a reference to the shared string, so the next saveScreenshot overwrites the text; copy
// it to keep it.
const std::string& screenshotFailure() {
    return failure();
}

} // namespace glframework
