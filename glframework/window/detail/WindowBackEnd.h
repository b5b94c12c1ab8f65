#pragma once

namespace glframework::detail {

// What GlutWindow needs from a window system: windows with a current OpenGL
// context each, a current window, a clock and a main loop. Two implement it:
// the toolkit (freeglut, on X) and the headless one (EGL with no window
// system). GlutWindow holds one, chosen in GlutWindow::init, never says which
// to its windows, and keeps every window's state and every rule over it
// (WindowStates) itself: a back end keeps only what is its own (an X window, an
// EGL surface) and carries out what GlutWindow decides.
//
// The events a back end delivers, each to GlutWindow's static callback of the
// same name with the window concerned made current first:
// - reshapeCallback with a window's size: the toolkit when it reports one; the
//   headless loop once for each new window, before its first frame.
// - displayCallback when a window's frame is to be drawn: after a postRedisplay
//   (the toolkit may merge several into one, or draw on its own to repaint);
//   the headless loop draws every window that WindowStates lists as having a
//   frame requested, after the sizes of its turn.
// - idleCallback between turns of the loop while setIdleRunning(true) holds.
// - windowStatusCallback with the toolkit's GLUT_HIDDEN, GLUT_FULLY_COVERED or
//   a visible state whenever that changes (the headless back end has no other
//   windows and never hides one, so it sends none).
// - frameDueCallback(windowId) from the timer of scheduleFrameDue.
// - the input callbacks (mouse, keys, wheel), toolkit only, in the order of the
//   input, with modifiers() answering for the event being handled.
// A reshape may come before or after the first display event: GlutWindow
// gives the window its size first either way.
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
    // Whether a buffer swap puts the frame on a screen that the program can
    // read back. False for the headless back end, whose swap shows nothing:
    // there a double-buffered window's swap leaves the finished frame in a
    // surface of its own, which GlutWindow copies into its kept shown frame
    // when a program asks for it (readShownSurface).
    virtual bool showsFrames() const = 0;
    // In the current window, makes framebuffer 0 read from the surface that
    // holds what the window shows (true) or from the frame being drawn
    // (false, where every read starts and ends). Drawing is not affected.
    // The toolkit's windows have one surface with both buffers: nothing to do.
    virtual void readShownSurface(bool shown) = 0;
    // The window's frame is to be drawn in the toolkit's own time.
    virtual void postRedisplay(int windowId) = 0;
    // frameDueCallback(windowId) from a timer of no delay.
    virtual void scheduleFrameDue(int windowId) = 0;
    // Asks the toolkit to give the window this size (the reshape follows);
    // the headless back end makes the window's surfaces again at that size.
    virtual void resizeWindow(int windowId, int width, int height) = 0;
    // Whether idleCallback runs between turns.
    virtual void setIdleRunning(bool running) = 0;
    // Shows the frame drawn in the current window.
    virtual void swapBuffers() = 0;
    // Runs the main loop. With the toolkit's default close action it does not
    // return: the process ends inside it.
    virtual void mainLoop() = 0;
    virtual void leaveMainLoop() = 0;
};

} // namespace glframework::detail
