#include "tests/support/GlTestContext.h"
#include "tests/support/KeepGlDriverLoaded.h"
#include "tests/support/XDisplay.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

using namespace glframework;

namespace {
GlutWindow* harnessWindow = nullptr;
}

GlutWindow& glTestWindow() {
    return *harnessWindow;
}

void makeTestWindowCurrent() {
    harnessWindow->makeCurrent();
}

void pumpEvents() {
    if (haveXDisplay()) {
        glutMainLoopEvent();
    }
}

void drainGlErrors() {
    while (glGetError() != GL_NO_ERROR) {
    }
}

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    // Listing the tests (gtest_discover_tests does so at build time, often
    // without a display) needs no context.
    if (GTEST_FLAG_GET(list_tests)) {
        return RUN_ALL_TESTS();
    }
    // Without an X display the harness runs on the headless back end, and with
    // one on the toolkit whatever GLFRAMEWORK_HEADLESS says: the tests pick the
    // window system they talk to (GLX or EGL) by the display alone.
    GlutWindow::init(&argc, argv, 4, 2, GLUT_DOUBLE | GLUT_DEPTH, true,
                     haveXDisplay() ? GlutWindow::BackEnd::toolkit : GlutWindow::BackEnd::headless);
    auto window = std::make_unique<GlutWindow>(0, 0, 400, 400, "GL test context");
    GLint major = 0;
    GLint minor = 0;
    glGetIntegerv(GL_MAJOR_VERSION, &major);
    glGetIntegerv(GL_MINOR_VERSION, &minor);
    if (major < 4 || (major == 4 && minor < 2)) {
        std::fprintf(stderr, "GL test harness: need an OpenGL 4.2 core context, got %d.%d (%s)\n",
                     major, minor, reinterpret_cast<const char*>(glGetString(GL_VERSION)));
        return 1;
    }
    keepGlDriverLoaded();
    // Let the toolkit map the window and deliver its first reshape.
    pumpEvents();
    harnessWindow = window.get();
    const int result = RUN_ALL_TESTS();
    window.reset();
    // freeglut destroys windows at its next event processing; let it, so the
    // context and its drawable are released before the process ends.
    pumpEvents();
    return result;
}
