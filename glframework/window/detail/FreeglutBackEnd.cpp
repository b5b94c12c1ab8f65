#include "glframework/window/detail/FreeglutBackEnd.h"

#include "glframework/window/GlutWindow.h"
#include "glframework/window/RunEnd.h"
#include "glframework/window/detail/FrameEnd.h"
#include "glframework/window/detail/StartFailure.h"

#ifdef GLFRAMEWORK_WITH_X11
#include <GL/glx.h>
#include <GL/glxext.h>
#include <X11/Xlib.h>
#endif

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace glframework::detail {

FreeglutBackEnd::Start* FreeglutBackEnd::reported = nullptr;

namespace {

// The toolkit's own fatal errors (no display, ...) when the program chose an
// exit code for them.
void toolkitError(const char* format, va_list arguments) {
    std::fprintf(stderr, "%s: ", programName());
    std::vfprintf(stderr, format, arguments);
    std::fputc('\n', stderr);
    std::exit(startFailureExitCode());
}

// A start that ends inside the toolkit's init could not open the display: the
// toolkit has said so in its own line, and this one says how to run anyway.
void hintAtRunWithoutDisplay(const FreeglutBackEnd::Start& start) {
    if (start.openingDisplay) {
        std::fprintf(stderr,
                     "%s: to run without a display, give --headless or set "
                     "GLFRAMEWORK_HEADLESS=1\n",
                     programName());
    }
}

#ifdef GLFRAMEWORK_WITH_X11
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

// The line for a context the driver refused. What the driver offers is the
// offer of a direct context; an indirect one (-indirect) goes through the X
// server's own GLX, which cannot give a core context of this version, so
// there the request itself is what failed.
std::string contextFailure(const FreeglutBackEnd::Start& start, Display* display,
                           const char* xError) {
    const std::string version = std::to_string(start.major) + "." + std::to_string(start.minor);
    if (start.indirect) {
        return "an indirect context (-indirect) cannot be an OpenGL " + version +
               " core context here (X error " + xError + ")";
    }
    return "no OpenGL " + version + " core context (" + driverOffer(display) + "; X error " +
           xError + ")";
}
#endif

} // namespace

void FreeglutBackEnd::init(int* argc, char** argv, int major, int minor, unsigned displayMode,
                           bool debug) {
    reported = &start;
    start.major = major;
    start.minor = minor;
    for (int i = 1; argc != nullptr && argv != nullptr && i < *argc; ++i) {
        start.indirect = start.indirect || std::strcmp(argv[i], "-indirect") == 0;
    }
    if (startFailureExitCode() != 0) {
        glutInitErrorFunc(toolkitError);
    }
#ifdef GLFRAMEWORK_WITH_X11
    // A driver that cannot make a context of the requested version answers
    // the toolkit's context request with an X error (GLXBadFBConfig from
    // Mesa), and Xlib's default handler would end the process with a
    // multi-line dump and exit code 1. While a window is being created, an X
    // error is that failure and gets one line; other X errors go to the
    // handler that was there before, as they always did.
    if (start.previousXHandler == nullptr) {
        start.previousXHandler = reinterpret_cast<void (*)()>(
            XSetErrorHandler([](Display* display, XErrorEvent* event) -> int {
                const Start& failing = *reported;
                auto previous = reinterpret_cast<XErrorHandler>(failing.previousXHandler);
                if (!failing.creatingWindow) {
                    return previous != nullptr ? previous(display, event) : 0;
                }
                char text[256] = "";
                XGetErrorText(display, event->error_code, text, sizeof text);
                failToStart(contextFailure(failing, display, text).c_str());
            }));
    }
#endif
    // The toolkit ends the process itself when it cannot open the display,
    // after its own line; the run-end action adds the hint after that line.
    RunEndAction hint([] { hintAtRunWithoutDisplay(*reported); });
    start.openingDisplay = true;
    glutInit(argc, argv);
    start.openingDisplay = false;
    glutInitDisplayMode(displayMode);
    glutInitContextVersion(major, minor);
    glutInitContextProfile(GLUT_CORE_PROFILE);
    glutInitContextFlags(debug ? GLUT_FORWARD_COMPATIBLE | GLUT_DEBUG : GLUT_FORWARD_COMPATIBLE);
}

int FreeglutBackEnd::createWindow(int x, int y, int width, int height, const char* title) {
    glutInitWindowPosition(x, y);
    glutInitWindowSize(width, height);
    start.creatingWindow = true;
    int windowId = glutCreateWindow(title);
    start.creatingWindow = false;
    return windowId;
}

void FreeglutBackEnd::connectWindow(int) {
    glutDisplayFunc(GlutWindow::displayCallback);
    glutReshapeFunc(GlutWindow::reshapeCallback);
    glutWindowStatusFunc(GlutWindow::windowStatusCallback);
    glutMouseFunc(GlutWindow::mouseCallback);
    glutMotionFunc(GlutWindow::motionCallback);
    glutPassiveMotionFunc(GlutWindow::passiveMotionCallback);
    glutKeyboardFunc(GlutWindow::keyboardCallback);
    glutKeyboardUpFunc(GlutWindow::keyboardUpCallback);
    glutSpecialFunc(GlutWindow::specialCallback);
    glutSpecialUpFunc(GlutWindow::specialUpCallback);
    glutMouseWheelFunc(GlutWindow::mouseWheelCallback);
    // A window the user closes is destroyed by the toolkit before it ends the
    // process, so the run ends here, while the window still exists and can be
    // read (the run-end actions find it current). The toolkit calls the same
    // function for every destruction, so the program's own is told apart.
    glutCloseFunc([] {
        if (!reported->destroyingWindow) {
            endRunActionsNow();
        }
    });
}

void FreeglutBackEnd::destroyWindow(int windowId) {
    start.destroyingWindow = true;
    glutDestroyWindow(windowId);
    start.destroyingWindow = false;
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

bool FreeglutBackEnd::showsFrames() const {
    return true;
}

// GL_FRONT and GL_BACK of the one framebuffer 0 are the choice here.
void FreeglutBackEnd::readShownSurface(bool) {}

void FreeglutBackEnd::postRedisplay(int windowId) {
    glutPostWindowRedisplay(windowId);
}

void FreeglutBackEnd::scheduleFrameDue(int windowId) {
    glutTimerFunc(0, GlutWindow::frameDueCallback, windowId);
}

void FreeglutBackEnd::resizeWindow(int windowId, int width, int height) {
    const int current = glutGetWindow();
    glutSetWindow(windowId);
    glutReshapeWindow(width, height);
    if (current != 0 && current != windowId) {
        glutSetWindow(current);
    }
}

void FreeglutBackEnd::setIdleRunning(bool running) {
    glutIdleFunc(running ? GlutWindow::idleCallback : nullptr);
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
