#include "glframework/window/detail/EglBackEnd.h"

#include "glframework/gl/detail/WindowFramebuffers.h"
#include "glframework/window/GlutWindow.h"
#include "glframework/window/detail/StartFailure.h"

#include <EGL/eglext.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace glframework::detail {

namespace {

bool hasExtension(const char* extensions, const char* name) {
    if (extensions == nullptr) {
        return false;
    }
    const std::size_t length = std::strlen(name);
    for (const char* at = std::strstr(extensions, name); at != nullptr;
         at = std::strstr(at + length, name)) {
        const bool starts = at == extensions || at[-1] == ' ';
        const bool ends = at[length] == '\0' || at[length] == ' ';
        if (starts && ends) {
            return true;
        }
    }
    return false;
}

std::string eglErrorText() {
    char text[32];
    std::snprintf(text, sizeof text, "EGL error 0x%04X", static_cast<unsigned>(eglGetError()));
    return text;
}

std::string versionText(int major, int minor) {
    return std::to_string(major) + "." + std::to_string(minor);
}

} // namespace

void EglBackEnd::init(int*, char**, int major, int minor, unsigned displayMode, bool debug) {
    started = std::chrono::steady_clock::now();
    requestedMajor = major;
    requestedMinor = minor;
    mode = displayMode;
    debugContext = debug;

    // The surfaceless platform needs no window system at all; it is reached
    // through the platform-display entry point of the client extensions.
    const char* clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
        eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!hasExtension(clientExtensions, "EGL_MESA_platform_surfaceless") ||
        getPlatformDisplay == nullptr) {
        failToStart("no EGL display (EGL offers no surfaceless platform)");
    }
    display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    EGLint eglMajor = 0;
    EGLint eglMinor = 0;
    if (display == EGL_NO_DISPLAY || !eglInitialize(display, &eglMajor, &eglMinor)) {
        failToStart(("no EGL display (" + eglErrorText() + ")").c_str());
    }
    const char* extensions = eglQueryString(display, EGL_EXTENSIONS);
    if (!hasExtension(extensions, "EGL_KHR_create_context") ||
        !hasExtension(extensions, "EGL_KHR_surfaceless_context") || !eglBindAPI(EGL_OPENGL_API)) {
        failToStart("no EGL display for OpenGL contexts without a surface");
    }
    configless = hasExtension(extensions, "EGL_KHR_no_config_context");
}

int EglBackEnd::createWindow(int, int, int width, int height, const char*) {
    EGLConfig config = EGL_NO_CONFIG_KHR;
    if (!configless) {
        const EGLint wanted[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT, EGL_SURFACE_TYPE,
                                 EGL_DONT_CARE, EGL_NONE};
        EGLint found = 0;
        if (!eglChooseConfig(display, wanted, &config, 1, &found) || found < 1) {
            failToCreateContext();
        }
    }
    EGLint flags = EGL_CONTEXT_OPENGL_FORWARD_COMPATIBLE_BIT_KHR;
    if (debugContext) {
        flags |= EGL_CONTEXT_OPENGL_DEBUG_BIT_KHR;
    }
    const EGLint attributes[] = {EGL_CONTEXT_MAJOR_VERSION_KHR,
                                 requestedMajor,
                                 EGL_CONTEXT_MINOR_VERSION_KHR,
                                 requestedMinor,
                                 EGL_CONTEXT_OPENGL_PROFILE_MASK_KHR,
                                 EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT_KHR,
                                 EGL_CONTEXT_FLAGS_KHR,
                                 flags,
                                 EGL_NONE};
    Window window;
    window.context = eglCreateContext(display, config, EGL_NO_CONTEXT, attributes);
    if (window.context == EGL_NO_CONTEXT) {
        failToCreateContext();
    }
    if (!eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, window.context)) {
        failToStart(("no current EGL context (" + eglErrorText() + ")").c_str());
    }
    window.width = width;
    window.height = height;
    const int windowId = nextId++;
    windows[windowId] = window;
    current = windowId;
    publishFramebuffers();
    return windowId;
}

// Says what the driver offers instead: the version of a 3.2 core context,
// the oldest core profile, which drivers answer with their newest one.
void EglBackEnd::failToCreateContext() {
    std::string offer = "the driver offers no OpenGL core context";
    const EGLint attributes[] = {EGL_CONTEXT_MAJOR_VERSION_KHR,
                                 3,
                                 EGL_CONTEXT_MINOR_VERSION_KHR,
                                 2,
                                 EGL_CONTEXT_OPENGL_PROFILE_MASK_KHR,
                                 EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT_KHR,
                                 EGL_NONE};
    EGLContext probe = eglCreateContext(display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, attributes);
    if (probe != EGL_NO_CONTEXT && eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, probe)) {
        GLint major = 0;
        GLint minor = 0;
        glGetIntegerv(GL_MAJOR_VERSION, &major);
        glGetIntegerv(GL_MINOR_VERSION, &minor);
        offer = "the driver offers OpenGL " + versionText(major, minor) + " core";
    }
    failToStart(("no OpenGL " + versionText(requestedMajor, requestedMinor) +
                 " core context from EGL (" + offer + ")")
                    .c_str());
}

void EglBackEnd::connectWindow(int windowId) {
    idleEnabled = true;
    auto found = windows.find(windowId);
    // Framebuffer objects need OpenGL 3.0; without it the window's own check
    // for 3.3 ends the process next.
    if (found != windows.end() && glGenFramebuffers != nullptr) {
        createFramebuffers(found->second);
        publishFramebuffers();
    }
}

void EglBackEnd::createFramebuffers(Window& window) {
    const bool doubleBuffered = (mode & GLUT_DOUBLE) != 0;
    glGenRenderbuffers(3, window.renderbuffers);
    auto storage = [&](GLuint renderbuffer, GLenum format) {
        glBindRenderbuffer(GL_RENDERBUFFER, renderbuffer);
        glRenderbufferStorage(GL_RENDERBUFFER, format, window.width, window.height);
    };
    storage(window.renderbuffers[0], GL_RGBA8);
    glGenFramebuffers(1, &window.drawing);
    glBindFramebuffer(GL_FRAMEBUFFER, window.drawing);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                              window.renderbuffers[0]);
    if ((mode & GLUT_STENCIL) != 0) {
        storage(window.renderbuffers[2], GL_DEPTH24_STENCIL8);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                  window.renderbuffers[2]);
    } else if ((mode & GLUT_DEPTH) != 0) {
        storage(window.renderbuffers[2], GL_DEPTH_COMPONENT24);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER,
                                  window.renderbuffers[2]);
    }
    // Renderbuffers start undefined; the window starts black instead.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    window.shown = window.drawing;
    if (doubleBuffered) {
        storage(window.renderbuffers[1], GL_RGBA8);
        glGenFramebuffers(1, &window.shown);
        glBindFramebuffer(GL_FRAMEBUFFER, window.shown);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                  window.renderbuffers[1]);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, window.drawing);
    // A context made current on a window starts with the viewport and the
    // scissor box of the window's size; one without a surface starts at 0 x 0.
    glViewport(0, 0, window.width, window.height);
    glScissor(0, 0, window.width, window.height);
}

void EglBackEnd::publishFramebuffers() {
    WindowFramebuffers framebuffers;
    auto found = windows.find(current);
    if (found != windows.end()) {
        framebuffers.drawing = found->second.drawing;
        framebuffers.shown = found->second.shown;
    }
    setCurrentWindowFramebuffers(framebuffers);
}

void EglBackEnd::destroyWindow(int windowId) {
    auto found = windows.find(windowId);
    if (found == windows.end()) {
        return;
    }
    // The framebuffers and renderbuffers go with the context, which shares
    // nothing with the others.
    if (current == windowId) {
        eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        current = 0;
        publishFramebuffers();
    }
    eglDestroyContext(display, found->second.context);
    windows.erase(found);
}

void EglBackEnd::makeCurrent(int windowId) {
    auto found = windows.find(windowId);
    if (found == windows.end() || windowId == current) {
        return;
    }
    eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, found->second.context);
    current = windowId;
    publishFramebuffers();
}

int EglBackEnd::currentWindow() {
    return current;
}

int EglBackEnd::modifiers() {
    return 0;
}

int EglBackEnd::elapsedMilliseconds() {
    return static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                std::chrono::steady_clock::now() - started)
                                .count());
}

void EglBackEnd::postRedisplay(int windowId) {
    auto found = windows.find(windowId);
    if (found != windows.end()) {
        found->second.redisplayPending = true;
    }
}

void EglBackEnd::postRedisplayOfCurrent() {
    postRedisplay(current);
}

void EglBackEnd::setIdleEnabled(bool enabled) {
    idleEnabled = enabled;
}

// Copies the finished frame into "what the window shows". The copy is a blit,
// which the scissor test would clip, so the test is off for it; the caller's
// framebuffer bindings come back afterwards.
void EglBackEnd::swapBuffers() {
    auto found = windows.find(current);
    if (found == windows.end() || found->second.shown == found->second.drawing) {
        glFlush();
        return;
    }
    const Window& window = found->second;
    GLint readFramebuffer = 0;
    GLint drawFramebuffer = 0;
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &readFramebuffer);
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawFramebuffer);
    const GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, window.drawing);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, window.shown);
    glBlitFramebuffer(0, 0, window.width, window.height, 0, 0, window.width, window.height,
                      GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(readFramebuffer));
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(drawFramebuffer));
    if (scissor) {
        glEnable(GL_SCISSOR_TEST);
    }
    glFlush();
}

// One turn: pending reshapes, pending redisplays (each window made current
// first, as the toolkit does), then the idle handler. Windows may come and go
// inside any handler, so each turn works from a copy of the identifiers.
void EglBackEnd::mainLoop() {
    // A window destroyed before the loop asked it to stop; like the toolkit,
    // a loop that starts runs.
    leaving = false;
    while (!leaving && !windows.empty()) {
        std::vector<int> ids;
        for (const auto& entry : windows) {
            ids.push_back(entry.first);
        }
        for (int id : ids) {
            auto found = windows.find(id);
            if (found != windows.end() && found->second.reshapePending) {
                found->second.reshapePending = false;
                makeCurrent(id);
                GlutWindow::reshapeCallback(found->second.width, found->second.height);
            }
        }
        for (int id : ids) {
            auto found = windows.find(id);
            if (found != windows.end() && found->second.redisplayPending) {
                found->second.redisplayPending = false;
                makeCurrent(id);
                GlutWindow::displayCallback();
            }
        }
        if (idleEnabled) {
            GlutWindow::idleCallback();
            continue;
        }
        bool pending = false;
        for (const auto& entry : windows) {
            pending = pending || entry.second.redisplayPending || entry.second.reshapePending;
        }
        if (!pending) {
            break;
        }
    }
    std::exit(0);
}

void EglBackEnd::leaveMainLoop() {
    leaving = true;
}

} // namespace glframework::detail
