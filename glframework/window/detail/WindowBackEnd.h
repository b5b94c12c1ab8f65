#pragma once

namespace glframework::detail {

// What GlutWindow needs from a window system: windows with a current OpenGL
// context each, a current window, a clock, redisplay requests and a main loop
// that calls GlutWindow's static callbacks. Two implement it: the toolkit
// (freeglut, on X) and the headless one (EGL with no window system). GlutWindow
// holds one, chosen in GlutWindow::init, and never says which to its windows.
class WindowBackEnd {
public:
    virtual ~WindowBackEnd() = default;

    // The toolkit's one-time start: command line, display mode and the request
    // for a core-profile, forward-compatible context of this version.
    virtual void init(int* argc, char** argv, int major, int minor, unsigned displayMode,
                      bool debug) = 0;
    // A new window of that client size with its context; it becomes the
    // current window. Returns its identifier (1, 2, ...).
    virtual int createWindow(int x, int y, int width, int height, const char* title) = 0;
    // After the loader is initialised in the new current window's context:
    // routes the window's events to GlutWindow's callbacks.
    virtual void connectWindow(int windowId) = 0;
    virtual void destroyWindow(int windowId) = 0;
    virtual void makeCurrent(int windowId) = 0;
    // The current window's identifier; 0 when there is none.
    virtual int currentWindow() = 0;
    // The modifier mask of the input event being handled (GLUT_ACTIVE_*).
    virtual int modifiers() = 0;
    // Milliseconds since init.
    virtual int elapsedMilliseconds() = 0;
    virtual void postRedisplay(int windowId) = 0;
    virtual void setIdleEnabled(bool enabled) = 0;
    // Shows the frame drawn in the current window.
    virtual void swapBuffers() = 0;
    // Runs the main loop. With the toolkit's default close action it does not
    // return: the process ends inside it.
    virtual void mainLoop() = 0;
    virtual void leaveMainLoop() = 0;
};

} // namespace glframework::detail
