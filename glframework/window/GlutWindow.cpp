#include "glframework/window/GlutWindow.h"

#include "glframework/util/StandardStreams.h"
#include "glframework/window/detail/FrameEnd.h"
#include "glframework/window/detail/FreeglutBackEnd.h"
#include "glframework/window/detail/LeakCheckSupport.h"
#include "glframework/window/detail/MainThreadStack.h"
#ifdef GLFRAMEWORK_WITH_EGL
#include "glframework/window/detail/EglBackEnd.h"
#endif
#include "glframework/window/detail/ShownFrame.h"
#include "glframework/window/detail/StartFailure.h"
#include "glframework/window/detail/WindowStates.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace glframework {

std::map<int, GlutWindow*> GlutWindow::windows;
bool GlutWindow::loaderInitialised = false;
double GlutWindow::fixedTimeStep = 0;
long long GlutWindow::framesDrawn = 0;
unsigned GlutWindow::chosenDisplayMode = 0;
std::unique_ptr<detail::WindowBackEnd> GlutWindow::backEnd =
    std::make_unique<detail::FreeglutBackEnd>();
detail::WindowStates GlutWindow::states;

void GlutWindow::setFixedTimeStep(double seconds) {
    fixedTimeStep = seconds > 0 ? seconds : 0;
}

namespace {

bool headlessFromEnvironment() {
    const char* value = std::getenv("GLFRAMEWORK_HEADLESS");
    return value != nullptr && std::strcmp(value, "1") == 0;
}

// The largest side the driver can draw: the window's buffers are a viewport
// and renderbuffers of the driver. 0 when it does not say.
int drawableLimit(GLint viewport, GLint renderbuffer) {
    if (viewport > 0 && renderbuffer > 0) {
        return std::min(viewport, renderbuffer);
    }
    return std::max(std::max(viewport, renderbuffer), 0);
}

struct Size {
    int width;
    int height;
};

// `wanted` shrunk to what the driver of the current context can draw. The
// same limits hold for a headless window's pbuffers: Mesa's EGL reports a
// largest pbuffer of 4096 x 4096, but makes and draws them up to these
// limits, with the same counts as a window of that size.
Size drawableSize(Size wanted) {
    GLint viewport[2] = {0, 0};
    GLint renderbuffer = 0;
    glGetIntegerv(GL_MAX_VIEWPORT_DIMS, viewport);
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &renderbuffer);
    const int maxWidth = drawableLimit(viewport[0], renderbuffer);
    const int maxHeight = drawableLimit(viewport[1], renderbuffer);
    return {maxWidth > 0 && wanted.width > maxWidth ? maxWidth : wanted.width,
            maxHeight > 0 && wanted.height > maxHeight ? maxHeight : wanted.height};
}

// The largest side a window is created with, before its context can tell
// what the driver draws. Created larger, the driver may already allocate
// its drawable at that size when the context first becomes current, and
// llvmpipe then crashes at the first frame (32705 x 32705 does) however
// soon the window is shrunk. 16384 is llvmpipe's limit and the least that
// OpenGL 4 drivers commonly offer; a driver that draws more gets the
// window enlarged to the size asked right after.
constexpr int kLargestSideBeforeContext = 16384;

} // namespace

void GlutWindow::setFatalErrorExitCode(int code) {
    detail::setStartFailureExitCode(code);
}

void GlutWindow::init(int* argc, char** argv, int major, int minor, unsigned displayMode,
                      bool debug, BackEnd kind) {
    // Before the toolkit opens its display connection, so that it can never
    // become the program's standard output.
    openMissingStandardStreams();
    // Before any context exists, so that the driver's compiler, which runs on
    // this thread, has the stack a deep expression needs (MainThreadStack.h).
    detail::raiseMainThreadStack();
    detail::setProgramName(argv != nullptr ? argv[0] : nullptr);
    const bool headless =
        kind == BackEnd::headless || (kind == BackEnd::automatic && headlessFromEnvironment());
    if (headless) {
#ifdef GLFRAMEWORK_WITH_EGL
        backEnd = std::make_unique<detail::EglBackEnd>(states);
#else
        detail::failToStart("no EGL display (built without EGL)");
#endif
    }
    chosenDisplayMode = displayMode;
    backEnd->init(argc, argv, major, minor, displayMode, debug);
    // No context exists yet, so this glewInit reports "Missing GL version" and
    // loads nothing; the first window repeats it in its own context.
    glewExperimental = GL_TRUE;
    glewInit();
    glGetError();
}

// A null title gives an untitled window rather than an exception from std::string.
GlutWindow::GlutWindow(int x, int y, int width, int height, const char* title)
    : title(title != nullptr ? title : "") {
    const Size created{std::min(width, kLargestSideBeforeContext),
                       std::min(height, kLargestSideBeforeContext)};
    windowId = backEnd->createWindow(x, y, created.width, created.height, this->title.c_str());
    // A size past the driver's drawable would crash it at the first frame, so
    // the window opens at the largest size it can draw instead, on either
    // back end, and says so.
    const Size size = drawableSize({width, height});
    if (size.width != width || size.height != height) {
        std::fprintf(stderr,
                     "%s: a window of %d x %d pixels is more than the driver can draw; "
                     "it opens at %d x %d\n",
                     detail::programName(), width, height, size.width, size.height);
    }
    if (size.width != created.width || size.height != created.height) {
        backEnd->resizeWindow(windowId, size.width, size.height);
    }
    this->width = size.width;
    this->height = size.height;
    windows[windowId] = this;
    states.add(windowId, size.width, size.height);
    if (!loaderInitialised) {
        glewExperimental = GL_TRUE;
        loaderInitialised = true;
        // In an EGL context, GLEW (built for GLX) loads every entry point and
        // then reports that it found no GLX display; that is success here.
        glewInit();
        glGetError();
        detail::keepDriverForLeakCheck();
    }
    backEnd->connectWindow(windowId);
    applyIdle();
    // Framebuffer objects need OpenGL 3.0; without it the check for 3.3 below
    // ends the process next.
    if (!backEnd->showsFrames() && (chosenDisplayMode & GLUT_DOUBLE) != 0 &&
        glGenFramebuffers != nullptr) {
        keepShownFrame();
        shownFrame->startBlack(this->width, this->height);
    }
    updateTime();
    // With glewExperimental, GLEW also sets this flag when the 3.3 entry
    // points load. Mesa loads them for any context, so there a 3.2 context
    // passes as well; drivers that load only what they offer answer truly.
    if (!GLEW_VERSION_3_3) {
        std::printf("OpenGL 3.3 not supported.\n");
        std::exit(1);
    }
    glClearColor(0.5f, 0.5f, 0.5f, 1.0f);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
}

GlutWindow::~GlutWindow() {
    backEnd->destroyWindow(windowId);
    states.remove(windowId);
    applyIdle();
    backEnd->leaveMainLoop();
    windows.erase(windowId);
}

void GlutWindow::run() {
    detail::runEndBeforeToolkitExit();
    backEnd->mainLoop();
}

void GlutWindow::makeCurrent() {
    backEnd->makeCurrent(windowId);
}

void GlutWindow::requestRedisplay() {
    carryOut(windowId, states.requestFrame(windowId));
}

void GlutWindow::keepShownFrame() {
    if (!shownFrame) {
        shownFrame = std::make_unique<detail::ShownFrame>();
    }
}

void GlutWindow::setIdleEnabled(bool enabled) {
    states.setIdleWanted(enabled);
    applyIdle();
}

void GlutWindow::applyIdle() {
    backEnd->setIdleRunning(states.idleRuns());
}

void GlutWindow::updateTime() {
    time = currentTime();
}

float GlutWindow::currentTime() const {
    if (fixedTimeStep > 0) {
        return float(double(framesDrawn) * fixedTimeStep);
    }
    return 0.001f * backEnd->elapsedMilliseconds();
}

void GlutWindow::onReshape(int newWidth, int newHeight) {
    width = newWidth;
    height = newHeight;
}

void GlutWindow::onKeyDown(unsigned char key, int, int, int) {
    if (key == 27 || key == 'q' || key == 'Q') {
        detail::endRunNow(0);
    }
}

void GlutWindow::onIdle() {
    requestRedisplay();
}

GlutWindow* GlutWindow::currentWindow() {
    auto found = windows.find(backEnd->currentWindow());
    return found == windows.end() ? nullptr : found->second;
}

void GlutWindow::carryOut(int windowId, detail::FrameAction action) {
    switch (action) {
    case detail::FrameAction::none:
        break;
    case detail::FrameAction::askToolkit:
        backEnd->postRedisplay(windowId);
        break;
    case detail::FrameAction::scheduleDue:
        backEnd->scheduleFrameDue(windowId);
        break;
    case detail::FrameAction::drawNow: {
        const int current = backEnd->currentWindow();
        backEnd->makeCurrent(windowId);
        displayCallback();
        if (current != 0 && current != windowId && windows.count(current) != 0) {
            backEnd->makeCurrent(current);
        }
        break;
    }
    }
}

void GlutWindow::present() {
    const bool screenShows = backEnd->showsFrames();
    if (shownFrame && screenShows) {
        shownFrame->copyFinishedFrame(states.width(windowId), states.height(windowId));
    }
    frontDrawnSinceSwap = false;
    backEnd->swapBuffers();
    // Without a screen the finished frame stays in a surface of its own, so
    // the kept copy is brought up to date only when something reads it: a
    // run that never looks pays nothing a frame.
    shownFrameBehind = shownFrame && !screenShows;
}

detail::ShownFrame* GlutWindow::upToDateShownFrame() {
    if (shownFrameBehind) {
        backEnd->readShownSurface(true);
        shownFrame->copyFinishedFrame(states.width(windowId), states.height(windowId));
        backEnd->readShownSurface(false);
        shownFrameBehind = false;
    }
    return shownFrame.get();
}

bool GlutWindow::shownFrameReadable() const {
    if (shownFrame && shownFrame->holdsFrame()) {
        return true;
    }
    // A single-buffered window shows what is drawn, where it is drawn.
    return (chosenDisplayMode & GLUT_DOUBLE) == 0 || frontDrawnSinceSwap;
}

unsigned GlutWindow::shownFramebuffer() {
    const detail::ShownFrame* kept = upToDateShownFrame();
    return kept != nullptr && kept->holdsFrame() ? kept->framebuffer() : 0;
}

unsigned GlutWindow::drawShownFrame() {
    detail::ShownFrame* kept = upToDateShownFrame();
    if (kept != nullptr && kept->framebuffer() != 0) {
        kept->markDrawn();
        return kept->framebuffer();
    }
    frontDrawnSinceSwap = true;
    return 0;
}

void GlutWindow::displayCallback() {
    GlutWindow* window = currentWindow();
    if (window == nullptr) {
        return;
    }
    const detail::FrameStart start = states.startFrame(window->windowId);
    if (!start.draw) {
        return;
    }
    if (start.reshapeFirst) {
        window->onReshape(window->width, window->height);
    }
    window->onRedisplay();
    ++framesDrawn;
    window->updateTime();
    window->present();
    detail::endRunIfAsked();
}

// A window enlarged past the driver's limits (any X client can ask for
// 32705 x 32705) crashes the driver when it allocates the drawable for the next
// frame, so such a size never reaches the window's handlers.
void GlutWindow::reshapeCallback(int newWidth, int newHeight) {
    GlutWindow* window = currentWindow();
    if (window == nullptr) {
        return;
    }
    const Size size = drawableSize({newWidth, newHeight});
    if (size.width != newWidth || size.height != newHeight) {
        states.sizeRefused(window->windowId);
        backEnd->resizeWindow(window->windowId, size.width, size.height);
        return;
    }
    states.sized(window->windowId, newWidth, newHeight);
    window->onReshape(newWidth, newHeight);
}

// The toolkit reports GLUT_HIDDEN when the window is unmapped or minimised,
// GLUT_FULLY_COVERED when other windows hide all of it, and a retained state
// when it can be seen again.
void GlutWindow::windowStatusCallback(int state) {
    GlutWindow* window = currentWindow();
    if (window == nullptr) {
        return;
    }
    const detail::Visibility visibility = state == GLUT_HIDDEN ? detail::Visibility::hidden
                                          : state == GLUT_FULLY_COVERED
                                              ? detail::Visibility::covered
                                              : detail::Visibility::shown;
    carryOut(window->windowId, states.visibilityChanged(window->windowId, visibility));
    applyIdle();
}

void GlutWindow::frameDueCallback(int windowId) {
    carryOut(windowId, states.frameDue(windowId));
}

void GlutWindow::idleCallback() {
    if (GlutWindow* window = currentWindow()) {
        window->onIdle();
    }
}

// Buttons 3 and 4 are the wheel when the toolkit delivers it as buttons; the
// state is not examined, so press and release give one wheel call each.
void GlutWindow::mouseCallback(int button, int state, int x, int y) {
    int modifiers = backEnd->modifiers();
    GlutWindow* window = currentWindow();
    if (window == nullptr) {
        return;
    }
    if (button == 3) {
        window->onMouseWheel(+1, modifiers, x, y);
    } else if (button == 4) {
        window->onMouseWheel(-1, modifiers, x, y);
    } else {
        window->onMouseButton(button, state, modifiers, x, y);
    }
}

void GlutWindow::motionCallback(int x, int y) {
    if (GlutWindow* window = currentWindow()) {
        window->onMouseMotion(x, y);
    }
}

void GlutWindow::passiveMotionCallback(int x, int y) {
    if (GlutWindow* window = currentWindow()) {
        window->onMousePassiveMotion(x, y);
    }
}

void GlutWindow::keyboardCallback(unsigned char key, int x, int y) {
    int modifiers = backEnd->modifiers();
    if (GlutWindow* window = currentWindow()) {
        window->onKeyDown(key, modifiers, x, y);
    }
}

void GlutWindow::keyboardUpCallback(unsigned char key, int x, int y) {
    int modifiers = backEnd->modifiers();
    if (GlutWindow* window = currentWindow()) {
        window->onKeyUp(key, modifiers, x, y);
    }
}

void GlutWindow::specialCallback(int key, int x, int y) {
    int modifiers = backEnd->modifiers();
    if (GlutWindow* window = currentWindow()) {
        window->onSpecialKeyDown(key, modifiers, x, y);
    }
}

void GlutWindow::specialUpCallback(int key, int x, int y) {
    int modifiers = backEnd->modifiers();
    if (GlutWindow* window = currentWindow()) {
        window->onSpecialKeyUp(key, modifiers, x, y);
    }
}

void GlutWindow::mouseWheelCallback(int wheel, int direction, int x, int y) {
    if (GlutWindow* window = currentWindow()) {
        window->onMouseWheel(wheel, direction, x, y);
    }
}

} // namespace glframework
