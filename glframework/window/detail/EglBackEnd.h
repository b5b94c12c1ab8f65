#pragma once

#include "glframework/gl/GlHeaders.h"
#include "glframework/window/detail/WindowBackEnd.h"
#include "glframework/window/detail/WindowStates.h"

#include <EGL/egl.h>

#include <chrono>
#include <map>

namespace glframework::detail {

// Windows with no window system: each one is an OpenGL context of its own
// from EGL (Mesa's surfaceless platform, so no X server is needed) drawing
// into a pbuffer of the window's size with the colour, depth and stencil the
// display mode asks for. Framebuffer 0 is the window, as on a desktop, and its
// back buffer the frame being drawn. A pbuffer's swap shows nothing
// (showsFrames is false), so a double-buffered window has two pbuffers that
// trade places at every swap: the one drawn last holds what the window shows,
// untouched while the next frame is drawn into the other, and nothing is
// copied unless a program reads it (readShownSurface). Every swap still calls
// eglSwapBuffers, the frame boundary that capture tools look for.
//
// There is no input: the input handlers are never called, and the modifier
// mask is 0. The main loop draws from GlutWindow's window states in the
// toolkit's order without its events: each turn, the windows awaiting their
// size get onReshape with it, then every window with a frame requested is
// drawn, then the idle handler runs if it runs. When the idle handler is off
// and no window waits for anything, nothing can ever draw again: the loop ends
// the process with exit code 0, as the toolkit does when its last window
// closes.
class EglBackEnd : public WindowBackEnd {
public:
    explicit EglBackEnd(const WindowStates& states);

    void init(int* argc, char** argv, int major, int minor, unsigned displayMode,
              bool debug) override;
    int createWindow(int x, int y, int width, int height, const char* title) override;
    void connectWindow(int windowId) override;
    void destroyWindow(int windowId) override;
    void makeCurrent(int windowId) override;
    int currentWindow() override;
    int modifiers() override;
    int elapsedMilliseconds() override;
    bool showsFrames() const override;
    void readShownSurface(bool shown) override;
    void postRedisplay(int windowId) override;
    void scheduleFrameDue(int windowId) override;
    void resizeWindow(int windowId, int width, int height) override;
    void setIdleRunning(bool running) override;
    void swapBuffers() override;
    void mainLoop() override;
    void leaveMainLoop() override;

private:
    struct Window {
        EGLContext context = EGL_NO_CONTEXT;
        EGLConfig config = nullptr;
        // The frame being drawn is surfaces[drawing]; in a double-buffered
        // window the other one holds what it shows (single-buffered: none).
        EGLSurface surfaces[2] = {EGL_NO_SURFACE, EGL_NO_SURFACE};
        int drawing = 0;

        EGLSurface drawSurface() const;
        EGLSurface shownSurface() const;
    };

    EGLSurface createSurface(EGLConfig config, int width, int height);
    // The window's pbuffers of that size (two for a double-buffered window),
    // the last made current with its context; and their destruction.
    void createSurfaces(Window& window, int width, int height);
    void destroySurfaces(Window& window);
    void bind(const Window& window, EGLSurface read);

    [[noreturn]] void failToCreateContext(EGLConfig config);

    EGLDisplay display = EGL_NO_DISPLAY;
    int requestedMajor = 0;
    int requestedMinor = 0;
    unsigned mode = 0;
    bool debugContext = false;
    const WindowStates& states;
    std::map<int, Window> windows;
    int current = 0;
    int nextId = 1;
    bool leaving = false;
    bool entryPointsFromEgl = false; // GLEW's pointers refilled (connectWindow)
    std::chrono::steady_clock::time_point started;
};

} // namespace glframework::detail
