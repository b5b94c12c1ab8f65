#include "glframework/window/GlutWindow.h"

#include <cstdio>
#include <cstdlib>

namespace glframework {

std::map<int, GlutWindow*> GlutWindow::windows;
bool GlutWindow::loaderInitialised = false;
int GlutWindow::fatalErrorExitCode = 0;
std::string GlutWindow::programName;

void GlutWindow::setFatalErrorExitCode(int code) {
    fatalErrorExitCode = code;
}

void GlutWindow::fatalError(const char* format, va_list arguments) {
    std::fprintf(stderr, "%s: ", programName.c_str());
    std::vfprintf(stderr, format, arguments);
    std::fputc('\n', stderr);
    std::exit(fatalErrorExitCode);
}

void GlutWindow::init(int* argc, char** argv, int major, int minor, unsigned displayMode,
                      bool debug) {
    if (fatalErrorExitCode != 0) {
        programName = argv != nullptr && argv[0] != nullptr ? argv[0] : "glframework";
        programName = programName.substr(programName.find_last_of("/\\") + 1);
        glutInitErrorFunc(fatalError);
    }
    glutInit(argc, argv);
    glutInitDisplayMode(displayMode);
    glutInitContextVersion(major, minor);
    glutInitContextProfile(GLUT_CORE_PROFILE);
    glutInitContextFlags(debug ? GLUT_FORWARD_COMPATIBLE | GLUT_DEBUG : GLUT_FORWARD_COMPATIBLE);
    // No context exists yet, so this glewInit reports "Missing GL version" and
    // loads nothing; the first window repeats it in its own context.
    glewExperimental = GL_TRUE;
    glewInit();
    glGetError();
}

GlutWindow::GlutWindow(int x, int y, int width, int height, const char* title) : title(title) {
    glutInitWindowPosition(x, y);
    this->height = height;
    this->width = width;
    glutInitWindowSize(width, height);
    windowId = glutCreateWindow(this->title.c_str());
    windows[windowId] = this;
    if (!loaderInitialised) {
        glewExperimental = GL_TRUE;
        loaderInitialised = true;
        glewInit();
        glGetError();
    }
    glutDisplayFunc(displayCallback);
    glutReshapeFunc(reshapeCallback);
    glutIdleFunc(idleCallback);
    glutMouseFunc(mouseCallback);
    glutMotionFunc(motionCallback);
    glutPassiveMotionFunc(passiveMotionCallback);
    glutKeyboardFunc(keyboardCallback);
    glutKeyboardUpFunc(keyboardUpCallback);
    glutSpecialFunc(specialCallback);
    glutSpecialUpFunc(specialUpCallback);
    glutMouseWheelFunc(mouseWheelCallback);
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
    glutDestroyWindow(windowId);
    glutLeaveMainLoop();
    windows.erase(windowId);
}

void GlutWindow::run() {
    glutMainLoop();
}

void GlutWindow::requestRedisplay() {
    glutPostWindowRedisplay(windowId);
}

void GlutWindow::setIdleEnabled(bool enabled) {
    glutIdleFunc(enabled ? idleCallback : nullptr);
}

void GlutWindow::updateTime() {
    time = currentTime();
}

float GlutWindow::currentTime() const {
    return 0.001f * glutGet(GLUT_ELAPSED_TIME);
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
    glutPostRedisplay();
}

GlutWindow* GlutWindow::currentWindow() {
    auto found = windows.find(glutGetWindow());
    return found == windows.end() ? nullptr : found->second;
}

void GlutWindow::displayCallback() {
    if (GlutWindow* window = currentWindow()) {
        window->onRedisplay();
        window->updateTime();
        glutSwapBuffers();
    }
}

void GlutWindow::reshapeCallback(int newWidth, int newHeight) {
    if (GlutWindow* window = currentWindow()) {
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
    int modifiers = glutGetModifiers();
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
    int modifiers = glutGetModifiers();
    if (GlutWindow* window = currentWindow()) {
        window->onKeyDown(key, modifiers, x, y);
    }
}

void GlutWindow::keyboardUpCallback(unsigned char key, int x, int y) {
    int modifiers = glutGetModifiers();
    if (GlutWindow* window = currentWindow()) {
        window->onKeyUp(key, modifiers, x, y);
    }
}

void GlutWindow::specialCallback(int key, int x, int y) {
    int modifiers = glutGetModifiers();
    if (GlutWindow* window = currentWindow()) {
        window->onSpecialKeyDown(key, modifiers, x, y);
    }
}

void GlutWindow::specialUpCallback(int key, int x, int y) {
    int modifiers = glutGetModifiers();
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
