#pragma once

#include "glframework/gl/GlHeaders.h"
#include "glframework/window/detail/WindowBackEnd.h"

#include <EGL/egl.h>

#include <chrono>
#include <map>

namespace glframework::detail {

// Windows with no window system: each one is an OpenGL context of its own
// from EGL (Mesa's surfaceless platform, so no X server is needed) drawing
// into a pbuffer of the window's size with the colour, depth and stencil the
// display mode asks for. Framebuffer 0 is the window, as on a desktop, and its
// back buffer the frame being drawn. A double-buffered window also keeps "what
// the window shows" in a framebuffer object: every buffer swap copies the
// finished frame there (a pbuffer's own swap does nothing), and
// readFromWindow/drawToWindow (WindowBuffer.h) reach it.
//
// There is no input: the input handlers are never called, and the modifier
// mask is 0. The main loop runs the toolkit's order without its events: a new
// window gets onReshape with its size, then its first onRedisplay; after that
// frames come from redisplay requests, and the idle handler runs between turns
// while it is enabled. When the idle handler is off and no redisplay is
// pending, nothing can ever draw again: the loop ends the process with exit
// code 0, as the toolkit does when its last window closes.
class EglBackEnd : public WindowBackEnd {
public:
    void init(int* argc, char** argv, int major, int minor, unsigned displayMode,
              bool debug) override;
    int createWindow(int x, int y, int width, int height, const char* title) override;
    void connectWindow(int windowId) override;
    void destroyWindow(int windowId) override;
    void makeCurrent(int windowId) override;
    int currentWindow() override;
    int modifiers() override;
    int elapsedMilliseconds() override;
    void postRedisplay(int windowId) override;
    void setIdleEnabled(bool enabled) override;
    void swapBuffers() override;
    void mainLoop() override;
    void leaveMainLoop() override;

private:
    struct Window {
        EGLContext context = EGL_NO_CONTEXT;
        EGLSurface surface = EGL_NO_SURFACE;
        int width = 0;
        int height = 0;
        GLuint shown = 0;       // framebuffer of the last swapped frame; 0 when single-buffered
        GLuint shownColour = 0; // its colour renderbuffer
        bool reshapePending = true;
        bool redisplayPending = true;
    };

    void createShownFrame(Window& window);
    void publishFramebuffers();
    [[noreturn]] void failToCreateContext(EGLConfig config);

    EGLDisplay display = EGL_NO_DISPLAY;
    int requestedMajor = 0;
    int requestedMinor = 0;
    unsigned mode = 0;
    bool debugContext = false;
    std::map<int, Window> windows;
    int current = 0;
    int nextId = 1;
    bool idleEnabled = false;
    bool leaving = false;
    std::chrono::steady_clock::time_point started;
};

} // namespace glframework::detail
