#include "glframework/window/detail/FreeglutBackEnd.h"

#include "glframework/window/GlutWindow.h"
#include "glframework/window/detail/StartFailure.h"

#ifdef GLFRAMEWORK_WITH_X11
#include <GL/glx.h>
#include <GL/glxext.h>
#include <X11/Xlib.h>
#endif

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>

namespace glframework::detail {

namespace {

// --- idle only while something can be seen

// The idle loop the program asked for (setIdleEnabled; every new window turns
// it on), and the windows that are not hidden. The toolkit's idle callback is
// registered only when both hold: an unmapped or minimised window would
// otherwise keep a core busy calling onIdle for frames nobody sees, and the
// program's own choice to switch idle off is never overridden.
bool idleWanted = false;
std::set<int> shownWindows;

void applyIdle() {
    glutIdleFunc(idleWanted && !shownWindows.empty() ? GlutWindow::idleCallback : nullptr);
}

// --- frames for windows that others cover

// The toolkit skips the frames of a window that other windows cover
// completely, and drops the requests for them, so a program that counts or
// records its frames (a frame limit, a frame log) would stand still, drawing
// nothing, until it is uncovered. The frames requested for such a window are
// drawn from a timer of no delay instead: one frame for any number of
// requests, as the toolkit's own. A request the toolkit took before it
// reported the window covered is lost to it, so the windows with a frame
// requested and not yet drawn (a new window's first frame included) are
// remembered, and get it from the timer once covered.
std::set<int> coveredWindows;
std::set<int> framesWanted;
std::set<int> coveredFramesDue;

// --- never draw a window larger than the driver can

// Windows whose size passes what the driver can draw, from the reshape that
// reported it until the toolkit reports the size they were shrunk to.
std::set<int> oversizedWindows;

// The largest side the driver can draw: the window's buffers are a viewport
// and renderbuffers of the driver. 0 when it does not say.
int drawableLimit(GLint viewport, GLint renderbuffer) {
    if (viewport > 0 && renderbuffer > 0) {
        return std::min(viewport, renderbuffer);
    }
    return std::max(std::max(viewport, renderbuffer), 0);
}

// A window enlarged past the driver's limits (any X client can ask for
// 32705 x 32705) crashes the driver when it allocates the drawable for the next
// frame. Such a size never reaches the window's handlers: the toolkit is asked
// to shrink the window to the largest drawable size, and nothing is drawn until
// it reports that size.
void reshape(int width, int height) {
    GLint viewport[2] = {0, 0};
    GLint renderbuffer = 0;
    glGetIntegerv(GL_MAX_VIEWPORT_DIMS, viewport);
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &renderbuffer);
    const int maxWidth = drawableLimit(viewport[0], renderbuffer);
    const int maxHeight = drawableLimit(viewport[1], renderbuffer);
    const bool tooWide = maxWidth > 0 && width > maxWidth;
    const bool tooHigh = maxHeight > 0 && height > maxHeight;
    if (tooWide || tooHigh) {
        oversizedWindows.insert(glutGetWindow());
        glutReshapeWindow(tooWide ? maxWidth : width, tooHigh ? maxHeight : height);
        return;
    }
    oversizedWindows.erase(glutGetWindow());
    GlutWindow::reshapeCallback(width, height);
}

void display() {
    framesWanted.erase(glutGetWindow());
    if (oversizedWindows.count(glutGetWindow()) == 0) {
        GlutWindow::displayCallback();
    }
}

void drawCoveredFrame(int windowId) {
    if (coveredFramesDue.erase(windowId) == 0) {
        return; // destroyed since the request
    }
    if (coveredWindows.count(windowId) == 0) {
        glutPostWindowRedisplay(windowId); // uncovered since: the toolkit draws it
        return;
    }
    const int current = glutGetWindow();
    glutSetWindow(windowId);
    display();
    if (current != 0 && current != windowId) {
        glutSetWindow(current);
    }
}

void scheduleCoveredFrame(int windowId) {
    if (coveredFramesDue.insert(windowId).second) {
        glutTimerFunc(0, drawCoveredFrame, windowId);
    }
}

void requestFrame(int windowId) {
    framesWanted.insert(windowId);
    if (coveredWindows.count(windowId) == 0) {
        glutPostWindowRedisplay(windowId);
    } else {
        scheduleCoveredFrame(windowId);
    }
}

// The toolkit reports GLUT_HIDDEN when the window is unmapped or minimised,
// GLUT_FULLY_COVERED when other windows hide all of it, and a retained state
// when it can be seen again. A hidden window draws nothing; a covered one goes
// on drawing (above).
void windowStatus(int state) {
    const int windowId = glutGetWindow();
    if (state == GLUT_HIDDEN) {
        shownWindows.erase(windowId);
    } else {
        shownWindows.insert(windowId);
    }
    if (state == GLUT_FULLY_COVERED) {
        coveredWindows.insert(windowId);
        if (framesWanted.count(windowId) != 0) {
            scheduleCoveredFrame(windowId);
        }
    } else {
        coveredWindows.erase(windowId);
    }
    applyIdle();
}

// The toolkit's own fatal errors (no display, ...) when the program chose an
// exit code for them.
void toolkitError(const char* format, va_list arguments) {
    std::fprintf(stderr, "%s: ", programName());
    std::vfprintf(stderr, format, arguments);
    std::fputc('\n', stderr);
    std::exit(startFailureExitCode());
}

#ifdef GLFRAMEWORK_WITH_X11
// A driver that cannot make a context of the requested version answers the
// toolkit's context request with an X error (GLXBadFBConfig from Mesa), and
// Xlib's default handler would end the process with a multi-line dump and
// exit code 1. While a window is being created, an X error is that failure
// and gets one line naming the version asked and what the driver offers;
// other X errors go to the handler that was there before, as they always did.
int requestedMajor = 0;
int requestedMinor = 0;
bool creatingWindow = false;
XErrorHandler previousHandler = nullptr;

// "the driver offers OpenGL M.m core" from Mesa's renderer query, asked on a
// connection of its own: an error handler must not send requests on the
// display that failed.
std::string driverOffer(Display* failed) {
    Display* display = XOpenDisplay(DisplayString(failed));
    if (display == nullptr) {
        return "the driver does not say what it offers";
    }
    unsigned version[2] = {0, 0};
    auto query = reinterpret_cast<PFNGLXQUERYRENDERERINTEGERMESAPROC>(
        glXGetProcAddressARB(reinterpret_cast<const GLubyte*>("glXQueryRendererIntegerMESA")));
    bool known = query != nullptr &&
                 query(display, DefaultScreen(display), 0,
                       GLX_RENDERER_OPENGL_CORE_PROFILE_VERSION_MESA, version) &&
                 version[0] != 0;
    XCloseDisplay(display);
    if (!known) {
        return "the driver does not say what it offers";
    }
    return "the driver offers OpenGL " + std::to_string(version[0]) + "." +
           std::to_string(version[1]) + " core";
}

int xError(Display* display, XErrorEvent* event) {
    if (!creatingWindow) {
        return previousHandler != nullptr ? previousHandler(display, event) : 0;
    }
    char text[256] = "";
    XGetErrorText(display, event->error_code, text, sizeof text);
    std::string message = "no OpenGL " + std::to_string(requestedMajor) + "." +
                          std::to_string(requestedMinor) + " core context (" +
                          driverOffer(display) + "; X error " + text + ")";
    failToStart(message.c_str());
}
#endif

} // namespace

void FreeglutBackEnd::init(int* argc, char** argv, int major, int minor, unsigned displayMode,
                           bool debug) {
    if (startFailureExitCode() != 0) {
        glutInitErrorFunc(toolkitError);
    }
#ifdef GLFRAMEWORK_WITH_X11
    requestedMajor = major;
    requestedMinor = minor;
    if (previousHandler == nullptr) {
        previousHandler = XSetErrorHandler(xError);
    }
#endif
    glutInit(argc, argv);
    glutInitDisplayMode(displayMode);
    glutInitContextVersion(major, minor);
    glutInitContextProfile(GLUT_CORE_PROFILE);
    glutInitContextFlags(debug ? GLUT_FORWARD_COMPATIBLE | GLUT_DEBUG : GLUT_FORWARD_COMPATIBLE);
}

int FreeglutBackEnd::createWindow(int x, int y, int width, int height, const char* title) {
    glutInitWindowPosition(x, y);
    glutInitWindowSize(width, height);
#ifdef GLFRAMEWORK_WITH_X11
    creatingWindow = true;
#endif
    int windowId = glutCreateWindow(title);
#ifdef GLFRAMEWORK_WITH_X11
    creatingWindow = false;
#endif
    return windowId;
}

void FreeglutBackEnd::connectWindow(int windowId) {
    glutDisplayFunc(display);
    glutReshapeFunc(reshape);
    // A new window counts as shown until the toolkit says otherwise; every
    // window constructor switches idle on.
    shownWindows.insert(windowId);
    framesWanted.insert(windowId);
    idleWanted = true;
    applyIdle();
    glutWindowStatusFunc(windowStatus);
    glutMouseFunc(GlutWindow::mouseCallback);
    glutMotionFunc(GlutWindow::motionCallback);
    glutPassiveMotionFunc(GlutWindow::passiveMotionCallback);
    glutKeyboardFunc(GlutWindow::keyboardCallback);
    glutKeyboardUpFunc(GlutWindow::keyboardUpCallback);
    glutSpecialFunc(GlutWindow::specialCallback);
    glutSpecialUpFunc(GlutWindow::specialUpCallback);
    glutMouseWheelFunc(GlutWindow::mouseWheelCallback);
}

void FreeglutBackEnd::destroyWindow(int windowId) {
    glutDestroyWindow(windowId);
    shownWindows.erase(windowId);
    coveredWindows.erase(windowId);
    framesWanted.erase(windowId);
    coveredFramesDue.erase(windowId);
    oversizedWindows.erase(windowId);
    applyIdle();
}

void FreeglutBackEnd::makeCurrent(int windowId) {
    glutSetWindow(windowId);
}

int FreeglutBackEnd::currentWindow() {
    return glutGetWindow();
}

int FreeglutBackEnd::modifiers() {
    return glutGetModifiers();
}

int FreeglutBackEnd::elapsedMilliseconds() {
    return glutGet(GLUT_ELAPSED_TIME);
}

void FreeglutBackEnd::postRedisplay(int windowId) {
    requestFrame(windowId);
}

void FreeglutBackEnd::setIdleEnabled(bool enabled) {
    idleWanted = enabled;
    applyIdle();
}

void FreeglutBackEnd::swapBuffers() {
    glutSwapBuffers();
}

void FreeglutBackEnd::mainLoop() {
    glutMainLoop();
}

void FreeglutBackEnd::leaveMainLoop() {
    glutLeaveMainLoop();
}

} // namespace glframework::detail
