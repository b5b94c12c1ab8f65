/*
 * Checks the functions that turn OpenGL error and framebuffer status codes into names, print a
 * pending error and report the GLSL version. The two table tests pass codes in directly, while the
 * others raise real errors or change bindings on the current context. Pending errors are state
 * held by the context and reading one clears it, so the order of raising and reading matters in
 * these tests. One test takes the context away for a moment to reach the version fallback, then
 * has it restored.
 */
#include "glframework/gl/GlDiagnostics.h"

#include "tests/support/GlErrorDrain.h"
#include "tests/support/XDisplay.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <EGL/egl.h>
#include <GL/glx.h>
#endif
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

using namespace glframework;

namespace {

// One row of a table: a code and the name expected for it, where null means that there is nothing
// to report.
struct CodeName {
    GLenum code;
    const char* name;
};

// Lets a null name be compared and printed like any other. Building a std::string from null is
// undefined, and comparing two const char pointers with EXPECT_EQ would compare addresses instead
// of text.
std::string orNull(const char* text) {
    return text ? text : "(null)";
}

TEST(GlErrorCodeName, NamesEveryCodeTheTableKnowsAndNoOther) {
    // Only GL_NO_ERROR gives null. The last four rows must share the fallback text, whether the
    // code is a real OpenGL error without a name of its own or no error code at all.
    const CodeName table[] = {
        {GL_NO_ERROR, nullptr},
        {GL_INVALID_ENUM, "GL_INVALID_ENUM"},
        {GL_INVALID_VALUE, "GL_INVALID_VALUE"},
        {GL_INVALID_OPERATION, "GL_INVALID_OPERATION"},
        {GL_OUT_OF_MEMORY, "GL_OUT_OF_MEMORY"},
        {GL_INVALID_FRAMEBUFFER_OPERATION, "GL_INVALID_FRAMEBUFFER_OPERATION"},
        {GL_STACK_OVERFLOW, "UNKNOWN ERROR"},
        {GL_STACK_UNDERFLOW, "UNKNOWN ERROR"},
        {0x0507, "UNKNOWN ERROR"}, // GL_CONTEXT_LOST
        {0xFFFF, "UNKNOWN ERROR"},
    };
    for (const CodeName& entry : table) {
        EXPECT_EQ(orNull(entry.name), orNull(glErrorCodeName(entry.code)))
            << "code 0x" << std::hex << entry.code;
    }
}

TEST(FramebufferStatusCodeName, NamesEveryStatusTheTableKnowsAndNoOther) {
    // A complete framebuffer gives null, as there is nothing to report. The 0 row matters because
    // glCheckFramebufferStatus returns 0 when the check itself fails.
    const CodeName table[] = {
        {GL_FRAMEBUFFER_COMPLETE, nullptr},
        {GL_FRAMEBUFFER_UNDEFINED, "GL_FRAMEBUFFER_UNDEFINED"},
        {GL_FRAMEBUFFER_INCOMPLETE_ATTACHMENT, "GL_FRAMEBUFFER_INCOMPLETE_ATTACHMENT"},
        {GL_FRAMEBUFFER_INCOMPLETE_MISSING_ATTACHMENT,
         "GL_FRAMEBUFFER_INCOMPLETE_MISSING_ATTACHMENT"},
        {GL_FRAMEBUFFER_INCOMPLETE_DRAW_BUFFER, "GL_FRAMEBUFFER_INCOMPLETE_DRAW_BUFFER"},
        {GL_FRAMEBUFFER_INCOMPLETE_READ_BUFFER, "GL_FRAMEBUFFER_INCOMPLETE_READ_BUFFER"},
        {GL_FRAMEBUFFER_UNSUPPORTED, "GL_FRAMEBUFFER_UNSUPPORTED"},
        {GL_FRAMEBUFFER_INCOMPLETE_MULTISAMPLE, "GL_FRAMEBUFFER_INCOMPLETE_MULTISAMPLE"},
        {GL_FRAMEBUFFER_INCOMPLETE_LAYER_TARGETS, "GL_FRAMEBUFFER_INCOMPLETE_LAYER_TARGETS"},
        {0, "UNKNOWN ERROR"},
        {GL_INVALID_ENUM, "UNKNOWN ERROR"},
    };
    for (const CodeName& entry : table) {
        EXPECT_EQ(orNull(entry.name), orNull(framebufferStatusCodeName(entry.code)))
            << "status 0x" << std::hex << entry.code;
    }
}

using GlDiagnosticsTest = GlErrorDrain;

// Two errors of different kinds, made on purpose.
void raiseInvalidEnumThenInvalidValue() {
    // 0xFFFF is no capability, which raises GL_INVALID_ENUM; the negative count below raises
    // GL_INVALID_VALUE and generates no name.
    glEnable(0xFFFF);
    GLuint names = 0;
    glGenBuffers(-1, &names);
}

TEST_F(GlDiagnosticsTest, GlErrorNameReportsRealErrorsInTheDriversOrderThenNull) {
    // How the GL itself reports the two errors (a driver may keep only the
    // first one recorded, as Mesa does).
    raiseInvalidEnumThenInvalidValue();
    std::vector<std::string> fromDriver;
    // Reads until no error is left, so the second round below starts with none pending.
    for (GLenum code; (code = glGetError()) != GL_NO_ERROR;) {
        fromDriver.push_back(glErrorCodeName(code));
    }
    ASSERT_FALSE(fromDriver.empty());
    EXPECT_EQ("GL_INVALID_ENUM", fromDriver.front());

    raiseInvalidEnumThenInvalidValue();
    // The same two errors are collected through glErrorName(). Comparing whole lists works whether
    // the driver kept one error or both, and also checks their order.
    std::vector<std::string> named;
    for (const char* name; (name = glErrorName()) != nullptr;) {
        named.push_back(name);
    }
    EXPECT_EQ(fromDriver, named);
    EXPECT_EQ(nullptr, glErrorName());
}

// Returns what reportGlError() prints for the place. The flush before the capture keeps text
// already buffered out of the result, and the one after the call pushes the report into it.
std::string reportOutput(const char* place) {
    std::fflush(stdout);
    testing::internal::CaptureStdout();
    reportGlError(place);
    std::fflush(stdout);
    return testing::internal::GetCapturedStdout();
}

TEST_F(GlDiagnosticsTest, ReportGlErrorPrintsOneLineOnlyWhenAnErrorIsPending) {
    EXPECT_EQ("", reportOutput("init"));
    GLuint names = 0;
    glGenBuffers(-1, &names);
    EXPECT_EQ("init - OpenGL error: GL_INVALID_VALUE\n", reportOutput("init"));
    EXPECT_EQ(nullptr, glErrorName()) << "the report consumes the error";
    // A null place is printed as an empty one, not handed to printf's %s.
    glGenBuffers(-1, &names);
    EXPECT_EQ(" - OpenGL error: GL_INVALID_VALUE\n", reportOutput(nullptr));
}

TEST_F(GlDiagnosticsTest, GlslVersionConsumesOnePendingErrorAndStillAnswers) {
    // Asked directly and before the error is raised, so the expected text does not depend on the
    // function under test.
    const std::string expected =
        reinterpret_cast<const char*>(glGetString(GL_SHADING_LANGUAGE_VERSION));
    glEnable(0xFFFF);
    EXPECT_EQ(expected, glslVersion());
    // Rules out the fallback text, which would mean that the pending error had kept the real
    // version from being returned.
    EXPECT_NE("1.051", glslVersion());
}

// Releases the harness's context (WGL on Windows, GLX on a display, EGL
// headless) while it lives, and makes it current again when it goes.
class NoCurrentContext {
public:
    // The private members are initialised before this body runs, so they already hold the current
    // handles when the context is released.
    NoCurrentContext() {
#ifdef _WIN32
        released = wglMakeCurrent(nullptr, nullptr);
#else
        if (haveXDisplay()) {
            released = glXMakeCurrent(glxDisplay, None, nullptr);
        } else {
            // EGL accepts a release only when both surfaces are given as none together with the
            // context.
            released = eglMakeCurrent(eglDisplay, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        }
#endif
    }
    // Runs on every way out of the scope, including an ASSERT that returns early, so later tests
    // find their context current again.
    ~NoCurrentContext() {
#ifdef _WIN32
        wglMakeCurrent(deviceContext, wglContext);
#else
        if (haveXDisplay()) {
            glXMakeCurrent(glxDisplay, glxDrawable, glxContext);
        } else {
            eglMakeCurrent(eglDisplay, eglDraw, eglRead, eglContext);
        }
#endif
    }
    // A copy would make the saved context current a second time when it was destroyed.
    NoCurrentContext(const NoCurrentContext&) = delete;
    NoCurrentContext& operator=(const NoCurrentContext&) = delete;
    // Holds the result of the release, since a constructor cannot return it; the test checks it
    // before relying on the missing context.
    bool released = false;

private:
#ifdef _WIN32
    HDC deviceContext = wglGetCurrentDC();
    HGLRC wglContext = wglGetCurrentContext();
#else
    // Only the handles of the interface in use are queried. The others stay at their empty values,
    // so GLX is not asked without a display, nor EGL with one.
    Display* glxDisplay = haveXDisplay() ? glXGetCurrentDisplay() : nullptr;
    GLXDrawable glxDrawable = haveXDisplay() ? glXGetCurrentDrawable() : None;
    GLXContext glxContext = haveXDisplay() ? glXGetCurrentContext() : nullptr;
    EGLDisplay eglDisplay = haveXDisplay() ? EGL_NO_DISPLAY : eglGetCurrentDisplay();
    EGLSurface eglDraw = haveXDisplay() ? EGL_NO_SURFACE : eglGetCurrentSurface(EGL_DRAW);
    EGLSurface eglRead = haveXDisplay() ? EGL_NO_SURFACE : eglGetCurrentSurface(EGL_READ);
    EGLContext eglContext = haveXDisplay() ? EGL_NO_CONTEXT : eglGetCurrentContext();
#endif
};

TEST_F(GlDiagnosticsTest, GlslVersionFallsBackWhenTheGlGivesNoString) {
    // Without a current context the GL reports no error but hands back null.
    std::string version;
    {
        NoCurrentContext none;
        ASSERT_TRUE(none.released);
        // Stored in a variable outside the block, so that the comparison is made after the context
        // has come back.
        version = glslVersion();
    }
    EXPECT_EQ("1.051", version);
    EXPECT_NE("1.051", glslVersion()) << "the context is current again";
}

TEST_F(GlDiagnosticsTest, FramebufferStatusNamesTheBoundFramebuffer) {
    EXPECT_EQ(nullptr, framebufferStatusName()) << "the window's framebuffer is complete";
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    // A new framebuffer has nothing attached, which is the incomplete state expected below.
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    EXPECT_EQ(std::string("GL_FRAMEBUFFER_INCOMPLETE_MISSING_ATTACHMENT"),
              orNull(framebufferStatusName()));
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &framebuffer);
}

} // namespace
