#pragma once

#include "glframework/gl/GlHeaders.h"
#include "glframework/window/WindowBuffer.h"

#include <GL/freeglut.h>

#include <map>
#include <memory>
#include <string>

namespace glframework {

namespace detail {
enum class FrameAction;
class ShownFrame;
class WindowBackEnd;
class WindowStates;
} // namespace detail

/// Window base class over freeglut. An application window derives from it and
/// overrides the event handlers it needs; the toolkit's callbacks arrive at the
/// static trampolines below, which find the toolkit's current window in
/// `windows` and call its handler.
///
///   GlutWindow::init(&argc, argv, 4, 2, GLUT_DOUBLE | GLUT_DEPTH, true);
///   MyWindow window;            // derives from GlutWindow
///   GlutWindow::run();          // never returns: the process ends in the loop
///
/// Modifier masks are glutGetModifiers' bits: GLUT_ACTIVE_SHIFT 1,
/// GLUT_ACTIVE_CTRL 2, GLUT_ACTIVE_ALT 4.
///
/// The same windows also run without any window system (BackEnd::headless in
/// init, or GLFRAMEWORK_HEADLESS=1): the handlers come in the same order, no
/// input arrives, and the picture stays off-screen (read it with
/// saveScreenshot or readFromWindow, glframework/window/WindowBuffer.h).
///
/// Every window's state (its size known or not, a frame requested, shown,
/// covered or hidden) and every rule over it live here once, whichever back
/// end runs the windows; the back end only delivers the events.
class GlutWindow {
public:
    int width;         ///< Client width in pixels, as the last onReshape recorded it.
    int height;        ///< Client height in pixels, as the last onReshape recorded it.
    std::string title; ///< The title the window was created with.
    int windowId;      ///< The toolkit's identifier of the window (the key in `windows`).
    /// Seconds of toolkit time at construction and after every drawn frame
    /// (taken after onRedisplay, before the buffers are swapped).
    float time;

    /// Every open window by toolkit window identifier; not owning. A window
    /// enters in its constructor and leaves in its destructor.
    static std::map<int, GlutWindow*> windows;
    /// Set by the first window constructor, which initialises GLEW in its new
    /// context; later windows reuse those entry points.
    static bool loaderInitialised;

    /// What runs the windows, chosen once in init.
    enum class BackEnd {
        /// headless when the environment variable GLFRAMEWORK_HEADLESS is "1",
        /// the toolkit otherwise
        automatic,
        /// freeglut: windows on the X display
        toolkit,
        /// no window system: each window an off-screen surface with an OpenGL
        /// context of its own from EGL, no input events, the same handler order
        headless,
    };

    /// Once per process, before any window: the toolkit, the display mode and a
    /// core-profile, forward-compatible context request of the given version
    /// (plus the debug flag when `debug` is true), on the chosen back end. GLEW
    /// is initialised here too, but without a context that cannot succeed; the
    /// first window does it again. Before anything else it gives the main
    /// thread's stack room for the driver's shader compiler (1 GiB: on Linux
    /// the soft RLIMIT_STACK is raised, up to the hard limit; on Windows the
    /// window module links every program with that stack size), so that a
    /// valid shader with a very deep expression compiles instead of ending
    /// the process.
    static void init(int* argc, char** argv, int major, int minor, unsigned displayMode, bool debug,
                     BackEnd backEnd = BackEnd::automatic);
    /// The exit code for fatal start-up errors (no display, no context of the
    /// requested version), for a program whose code 1 means something else; call it
    /// before init. Such an error is printed as one line "PROGRAM: MESSAGE" on
    /// standard error. Without this call the code is 1, and the toolkit reports
    /// its own errors (no display) in its own words.
    static void setFatalErrorExitCode(int code);

    /// Creates the toolkit window and its context and makes it current. Ends
    /// the process with exit code 1 ("OpenGL 3.3 not supported.") when the
    /// context lacks OpenGL 3.3, and with the fatal error code when no context
    /// of the version asked in init can be made (one line on standard error
    /// naming that version and what the driver offers). A size past what the
    /// driver can draw (GL_MAX_VIEWPORT_DIMS, GL_MAX_RENDERBUFFER_SIZE) is
    /// shrunk to the largest it can, on either back end, with one line on
    /// standard error naming the size asked and the size used; `width`,
    /// `height` and the first onReshape then have the size used.
    GlutWindow(int x, int y, int width, int height, const char* title);
    /// Virtual, so that a subclass destroyed through a GlutWindow pointer runs
    /// its own destructor too (the class has virtual handlers, and deleting a
    /// subclass through a base without one is undefined). Windows held by their
    /// concrete type, as the demo's is, behave the same either way.
    virtual ~GlutWindow();
    GlutWindow(const GlutWindow&) = delete;
    GlutWindow& operator=(const GlutWindow&) = delete;

    /// Enters the toolkit's main loop. With the toolkit's default close action
    /// it does not return: closing the last window ends the process with 0.
    /// On the headless back end nothing closes a window; the loop ends the
    /// process with 0 when nothing can draw again (idle off, no redisplay
    /// requested) or after a destructor asked it to stop.
    static void run();

    /// Makes this window and its context current, so that GL calls and
    /// requests without a window argument go to it.
    void makeCurrent();

    /// Asks for one onRedisplay of this window at the next turn of the main loop;
    /// several requests before then still give one frame.
    void requestRedisplay();
    /// From the next buffer swap on, keeps what this window shows, so that
    /// saveScreenshot and readFromWindow(WindowBuffer::shown) read it truly:
    /// each swap then copies the finished frame first. A window that is never
    /// asked pays nothing; a headless double-buffered window always keeps it, at
    /// no cost a frame (its swap leaves the frame apart, copied when read).
    /// saveScreenshot calls it on a window that did not keep its picture.
    void keepShownFrame();

    /// Switches the idle handler on or off for the whole process. Every window
    /// constructor switches it on; with it off, frames are drawn only when
    /// requested (requestRedisplay) or when the window needs repainting. While
    /// no window is visible (all unmapped or minimised) the toolkit back end
    /// does not run it either, and runs it again once one is shown, if it is on.
    static void setIdleEnabled(bool enabled);

    /// Makes the framework's clock a frame clock: currentTime (and so `time`)
    /// then reads `seconds` times the number of frames drawn so far in the
    /// process, whatever the wall clock does, so frame k sees the same time on
    /// every run and every machine. 0, the default, follows the toolkit's
    /// elapsed time. Call it before the first window; negative steps count as 0.
    static void setFixedTimeStep(double seconds);

    /// Sets `time` to currentTime(); the display callback calls it after every
    /// frame.
    void updateTime();
    /// The framework's clock in seconds, read afresh: the toolkit's elapsed
    /// time, or the frame clock of setFixedTimeStep. Leaves `time` alone.
    float currentTime() const;

    /// Draws a frame; the buffers are swapped after it returns. Does nothing
    /// by default.
    virtual void onRedisplay() {}
    /// Records the new client size; the viewport is left to the subclass. A
    /// size past what the driver can draw never arrives here: the toolkit back
    /// end shrinks the window to the largest drawable size first, and draws
    /// nothing until it has that size.
    virtual void onReshape(int newWidth, int newHeight);
    /// A mouse button went down or up: (button GLUT_LEFT_BUTTON..., state
    /// GLUT_DOWN or GLUT_UP, modifier mask, x, y in window pixels from the top
    /// left). Does nothing by default.
    virtual void onMouseButton(int /*button*/, int /*state*/, int /*modifiers*/, int /*x*/,
                               int /*y*/) {}
    /// From the toolkit's wheel callback: (wheel number, direction, x, y). From
    /// mouse buttons 3 and 4: (+1 or -1, modifier mask, x, y), once for the
    /// press and once for the release.
    virtual void onMouseWheel(int /*wheel*/, int /*direction*/, int /*x*/, int /*y*/) {}
    /// The pointer moved with a button held, to (x, y). Does nothing by default.
    virtual void onMouseMotion(int /*x*/, int /*y*/) {}
    /// The pointer moved with no button held, to (x, y). Does nothing by default.
    virtual void onMousePassiveMotion(int /*x*/, int /*y*/) {}
    /// Esc, q and Q end the process with exit code 0 (or the code of a failed
    /// run, failRun in RunEnd.h), after the run-end actions; other keys do
    /// nothing.
    virtual void onKeyDown(unsigned char key, int modifiers, int x, int y);
    /// A key was released: (character, modifier mask, pointer x, y). Does nothing
    /// by default.
    virtual void onKeyUp(unsigned char /*key*/, int /*modifiers*/, int /*x*/, int /*y*/) {}
    /// A special key (GLUT_KEY_F1, GLUT_KEY_LEFT, ...) was pressed. Does nothing
    /// by default.
    virtual void onSpecialKeyDown(int /*key*/, int /*modifiers*/, int /*x*/, int /*y*/) {}
    /// A special key was released. Does nothing by default.
    virtual void onSpecialKeyUp(int /*key*/, int /*modifiers*/, int /*x*/, int /*y*/) {}
    /// Requests a redisplay of the toolkit's current window.
    virtual void onIdle();

    /// @name Toolkit callbacks
    /// Each looks up the toolkit's current window in `windows`; a window the
    /// framework did not create (not in the registry) gets no handler call at
    /// all, and its display callback neither stamps a time nor swaps buffers,
    /// since there is no object to hold them.
    /// @{

    /// onRedisplay, then the frame time (updateTime) and the buffer swap. A window
    /// that has had no reshape yet first gets onReshape with its current size, so
    /// no frame is drawn before the window knows its size. After the swap the run
    /// ends if endRunAfterFrame or a stop signal asked for it (RunEnd.h).
    static void displayCallback();
    /// onReshape; a size past what the driver can draw is not passed on: the
    /// window is asked to shrink to the largest drawable size instead, and
    /// draws nothing until that size is reported.
    static void reshapeCallback(int newWidth, int newHeight);
    /// The toolkit's window status (GLUT_HIDDEN, GLUT_FULLY_COVERED or a
    /// visible state). A covered window's requested frames are still drawn
    /// (the toolkit would skip them, and a program that counts its frames
    /// would stand still); while every window is hidden the idle handler
    /// does not run.
    static void windowStatusCallback(int state);
    /// Draws the frame requested for a covered window (from a timer of the
    /// back end).
    static void frameDueCallback(int windowId);
    /// onIdle.
    static void idleCallback();
    /// onMouseButton with the modifier mask; buttons 3 and 4 become onMouseWheel.
    static void mouseCallback(int button, int state, int x, int y);
    /// onMouseMotion.
    static void motionCallback(int x, int y);
    /// onMousePassiveMotion.
    static void passiveMotionCallback(int x, int y);
    /// onKeyDown with the modifier mask.
    static void keyboardCallback(unsigned char key, int x, int y);
    /// onKeyUp with the modifier mask.
    static void keyboardUpCallback(unsigned char key, int x, int y);
    /// onSpecialKeyDown with the modifier mask.
    static void specialCallback(int key, int x, int y);
    /// onSpecialKeyUp with the modifier mask.
    static void specialUpCallback(int key, int x, int y);
    /// onMouseWheel.
    static void mouseWheelCallback(int wheel, int direction, int x, int y);
    /// @}

private:
    friend void readFromWindow(WindowBuffer buffer);
    friend void drawToWindow(WindowBuffer buffer);
    friend bool saveScreenshot(const char* fileName, int width, int height);
    friend bool canReadShownFrame();

    static GlutWindow* currentWindow();
    static void carryOut(int windowId, detail::FrameAction action);
    static void applyIdle();
    // Swaps the buffers, keeping what the window shows first where it does.
    void present();
    // Whether what the window shows can be read back as it is.
    bool shownFrameReadable() const;
    // The kept shown frame (null when not kept), holding what the window
    // shows now.
    detail::ShownFrame* upToDateShownFrame();
    // The framebuffer holding what the window shows; 0 for the window's own.
    unsigned shownFramebuffer();
    // The program is about to draw what the window shows: the framebuffer to
    // draw into (0 for the window's own GL_FRONT), which then holds it.
    unsigned drawShownFrame();

    static double fixedTimeStep;
    static long long framesDrawn;
    static unsigned chosenDisplayMode;
    // The back end init chose (the toolkit until then), and the state of every
    // open window, by identifier, beside `windows`.
    static std::unique_ptr<detail::WindowBackEnd> backEnd;
    static detail::WindowStates states;

    // What the window shows, once it keeps it; null before.
    std::unique_ptr<detail::ShownFrame> shownFrame;
    // A swap has shown a newer frame than shownFrame holds, which the back end
    // keeps in a surface of its own until it is copied (headless).
    bool shownFrameBehind = false;
    // The program drew into GL_FRONT itself since the last swap.
    bool frontDrawnSinceSwap = false;
};

} // namespace glframework
