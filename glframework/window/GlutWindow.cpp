#include "glframework/window/GlutWindow.h"

#include "glframework/util/StandardStreams.h"
#include "glframework/window/detail/FreeglutBackEnd.h"
#ifdef GLFRAMEWORK_WITH_EGL
#include "glframework/window/detail/EglBackEnd.h"
#endif
#include "glframework/window/detail/StartFailure.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <set>

namespace glframework {

std::map<int, GlutWindow*> GlutWindow::windows;
bool GlutWindow::loaderInitialised = false;
double GlutWindow::fixedTimeStep = 0;
long long GlutWindow::framesDrawn = 0;

void GlutWindow::setFixedTimeStep(double seconds) {
    fixedTimeStep = seconds > 0 ? seconds : 0;
}

namespace {

// The toolkit until init chooses.
std::unique_ptr<detail::WindowBackEnd> chosenBackEnd;

detail::WindowBackEnd& backEnd() {
    if (!chosenBackEnd) {
        chosenBackEnd = std::make_unique<detail::FreeglutBackEnd>();
    }
    return *chosenBackEnd;
}

// Windows that have not been told their size yet. A window gets a reshape before
// its first frame whatever order the toolkit's events arrive in: a loaded X
// server can deliver the first redisplay (requested by the idle handler) before
// the first reshape, and a frame drawn then would use a projection that was
// never set (the demo printed "0 0 0 0").
std::set<int> windowsAwaitingSize;

bool headlessFromEnvironment() {
    const char* value = std::getenv("GLFRAMEWORK_HEADLESS");
    return value != nullptr && std::strcmp(value, "1") == 0;
}

} // namespace

void GlutWindow::setFatalErrorExitCode(int code) {
    detail::setStartFailureExitCode(code);
}

void GlutWindow::init(int* argc, char** argv, int major, int minor, unsigned displayMode,
                      bool debug, BackEnd kind) {
    // Before the toolkit opens its display connection, so that it can never
    // become the program's standard output.
    openMissingStandardStreams();
    detail::setProgramName(argv != nullptr ? argv[0] : nullptr);
    const bool headless =
        kind == BackEnd::headless || (kind == BackEnd::automatic && headlessFromEnvironment());
    if (headless) {
#ifdef GLFRAMEWORK_WITH_EGL
        chosenBackEnd = std::make_unique<detail::EglBackEnd>();
#else
        detail::failToStart("no EGL display (built without EGL)");
#endif
    } else {
        chosenBackEnd = std::make_unique<detail::FreeglutBackEnd>();
    }
    backEnd().init(argc, argv, major, minor, displayMode, debug);
    // No context exists yet, so this glewInit reports "Missing GL version" and
    // loads nothing; the first window repeats it in its own context.
    glewExperimental = GL_TRUE;
    glewInit();
    glGetError();
}

// A null title gives an untitled window rather than an exception from std::string.
GlutWindow::GlutWindow(int x, int y, int width, int height, const char* title)
    : title(title != nullptr ? title : "") {
    this->height = height;
    this->width = width;
    windowId = backEnd().createWindow(x, y, width, height, this->title.c_str());
    windows[windowId] = this;
    windowsAwaitingSize.insert(windowId);
    if (!loaderInitialised) {
        glewExperimental = GL_TRUE;
        loaderInitialised = true;
        // In an EGL context, GLEW (built for GLX) loads every entry point and
        // then reports that it found no GLX display; that is success here.
        glewInit();
        glGetError();
    }
    backEnd().connectWindow(windowId);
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
    backEnd().destroyWindow(windowId);
    backEnd().leaveMainLoop();
    windows.erase(windowId);
    windowsAwaitingSize.erase(windowId);
}

void GlutWindow::run() {
    backEnd().mainLoop();
}

void GlutWindow::makeCurrent() {
    backEnd().makeCurrent(windowId);
}

void GlutWindow::requestRedisplay() {
    backEnd().postRedisplay(windowId);
}

void GlutWindow::setIdleEnabled(bool enabled) {
    backEnd().setIdleEnabled(enabled);
}

void GlutWindow::updateTime() {
    time = currentTime();
}

float GlutWindow::currentTime() const {
    if (fixedTimeStep > 0) {
        return float(double(framesDrawn) * fixedTimeStep);
    }
    return 0.001f * backEnd().elapsedMilliseconds();
}

void GlutWindow::onReshape(int newWidth, int newHeight) {
    width = newWidth;
    height = newHeight;
}

void GlutWindow::onKeyDown(unsigned char key, int, int, int) {
    if (key == 27 || key == 'q' || key == 'Q') {
        std::exit(0);
    }
}

void GlutWindow::onIdle() {
    requestRedisplay();
}

GlutWindow* GlutWindow::currentWindow() {
    auto found = windows.find(backEnd().currentWindow());
    return found == windows.end() ? nullptr : found->second;
}

void GlutWindow::displayCallback() {
    if (GlutWindow* window = currentWindow()) {
        if (windowsAwaitingSize.erase(window->windowId) != 0) {
            window->onReshape(window->width, window->height);
        }
        window->onRedisplay();
        ++framesDrawn;
        window->updateTime();
        backEnd().swapBuffers();
    }
}

void GlutWindow::reshapeCallback(int newWidth, int newHeight) {
    if (GlutWindow* window = currentWindow()) {
        windowsAwaitingSize.erase(window->windowId);
        window->onReshape(newWidth, newHeight);
    }
}

void GlutWindow::idleCallback() {
    if (GlutWindow* window = currentWindow()) {
        window->onIdle();
    }
}

// Buttons 3 and 4 are the wheel when the toolkit delivers it as buttons; the
// state is not examined, so press and release give one wheel call each.
void GlutWindow::mouseCallback(int button, int state, int x, int y) {
    int modifiers = backEnd().modifiers();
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
    int modifiers = backEnd().modifiers();
    if (GlutWindow* window = currentWindow()) {
        window->onKeyDown(key, modifiers, x, y);
    }
}

void GlutWindow::keyboardUpCallback(unsigned char key, int x, int y) {
    int modifiers = backEnd().modifiers();
    if (GlutWindow* window = currentWindow()) {
        window->onKeyUp(key, modifiers, x, y);
    }
}

void GlutWindow::specialCallback(int key, int x, int y) {
    int modifiers = backEnd().modifiers();
    if (GlutWindow* window = currentWindow()) {
        window->onSpecialKeyDown(key, modifiers, x, y);
    }
}

void GlutWindow::specialUpCallback(int key, int x, int y) {
    int modifiers = backEnd().modifiers();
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
