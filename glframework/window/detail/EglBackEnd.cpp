#include "glframework/window/detail/EglBackEnd.h"

#include "glframework/window/GlutWindow.h"
#include "glframework/window/detail/EglEntryPoints.h"
#include "glframework/window/detail/FrameEnd.h"
#include "glframework/window/detail/StartFailure.h"

#include <EGL/eglext.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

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

EglBackEnd::EglBackEnd(const WindowStates& states_) : states(states_) {}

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
}

int EglBackEnd::createWindow(int, int, int width, int height, const char*) {
    // The colour, depth and stencil the display mode asks for, on a pbuffer.
    const EGLint wanted[] = {EGL_SURFACE_TYPE,
                             EGL_PBUFFER_BIT,
                             EGL_RENDERABLE_TYPE,
                             EGL_OPENGL_BIT,
                             EGL_RED_SIZE,
                             8,
                             EGL_GREEN_SIZE,
                             8,
                             EGL_BLUE_SIZE,
                             8,
                             EGL_ALPHA_SIZE,
                             (mode & GLUT_ALPHA) != 0 ? 8 : 0,
                             EGL_DEPTH_SIZE,
                             (mode & GLUT_DEPTH) != 0 ? 24 : 0,
                             EGL_STENCIL_SIZE,
                             (mode & GLUT_STENCIL) != 0 ? 8 : 0,
                             EGL_NONE};
    // EGL lists deeper colour first; a desktop window has 8 bits a channel,
    // and deeper channels round colours differently, so the first with exactly
    // 8 is taken.
    EGLConfig configs[64];
    EGLint found = 0;
    if (!eglChooseConfig(display, wanted, configs, 64, &found) || found < 1) {
        failToStart("no EGL configuration for an off-screen window of this display mode");
    }
    EGLConfig config = configs[0];
    for (EGLint i = found - 1; i >= 0; --i) {
        EGLint red = 0;
        EGLint green = 0;
        EGLint blue = 0;
        eglGetConfigAttrib(display, configs[i], EGL_RED_SIZE, &red);
        eglGetConfigAttrib(display, configs[i], EGL_GREEN_SIZE, &green);
        eglGetConfigAttrib(display, configs[i], EGL_BLUE_SIZE, &blue);
        if (red == 8 && green == 8 && blue == 8) {
            config = configs[i];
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
        failToCreateContext(config);
    }
    window.config = config;
    createSurfaces(window, width, height);
    const int windowId = nextId++;
    windows[windowId] = window;
    current = windowId;
    return windowId;
}

void EglBackEnd::createSurfaces(Window& window, int width, int height) {
    window.surfaces[0] = createSurface(window.config, width, height);
    if ((mode & GLUT_DOUBLE) != 0) {
        window.surfaces[1] = createSurface(window.config, width, height);
    }
    window.drawing = 0;
    // Each pbuffer current once with the viewport of its size, which a fresh
    // context gets anyway: a replay of a trace learns a pbuffer's size only
    // from the viewport set while it is current, and would draw the frames
    // of the second one at a guessed size.
    for (int i = 1; i >= 0; --i) {
        EGLSurface surface = window.surfaces[i];
        if (surface == EGL_NO_SURFACE) {
            continue;
        }
        if (!eglMakeCurrent(display, surface, surface, window.context)) {
            failToStart(("no current EGL context (" + eglErrorText() + ")").c_str());
        }
        glViewport(0, 0, width, height);
    }
}

void EglBackEnd::destroySurfaces(Window& window) {
    for (EGLSurface& surface : window.surfaces) {
        if (surface != EGL_NO_SURFACE) {
            eglDestroySurface(display, surface);
            surface = EGL_NO_SURFACE;
        }
    }
}

EGLSurface EglBackEnd::createSurface(EGLConfig config, int width, int height) {
    const EGLint size[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
    EGLSurface surface = eglCreatePbufferSurface(display, config, size);
    if (surface == EGL_NO_SURFACE) {
        failToStart(("no off-screen surface of " + std::to_string(width) + " x " +
                     std::to_string(height) + " pixels from EGL (" + eglErrorText() + ")")
                        .c_str());
    }
    return surface;
}

EGLSurface EglBackEnd::Window::drawSurface() const {
    return surfaces[drawing];
}

EGLSurface EglBackEnd::Window::shownSurface() const {
    return surfaces[1 - drawing];
}

void EglBackEnd::bind(const Window& window, EGLSurface read) {
    eglMakeCurrent(display, window.drawSurface(), read, window.context);
}

// Says what the driver offers instead: the version of a 3.2 core context,
// the oldest core profile, which drivers answer with their newest one.
void EglBackEnd::failToCreateContext(EGLConfig config) {
    std::string offer = "the driver offers no OpenGL core context";
    const EGLint attributes[] = {EGL_CONTEXT_MAJOR_VERSION_KHR,
                                 3,
                                 EGL_CONTEXT_MINOR_VERSION_KHR,
                                 2,
                                 EGL_CONTEXT_OPENGL_PROFILE_MASK_KHR,
                                 EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT_KHR,
                                 EGL_NONE};
    EGLContext probe = eglCreateContext(display, config, EGL_NO_CONTEXT, attributes);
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

// GLEW's pointers are process-wide and EGL's entry points serve every
// context, so the first window's refill serves all.
void EglBackEnd::connectWindow(int) {
    if (!entryPointsFromEgl) {
        loadGlewEntryPointsFromEgl();
        entryPointsFromEgl = true;
    }
}

void EglBackEnd::destroyWindow(int windowId) {
    auto found = windows.find(windowId);
    if (found == windows.end()) {
        return;
    }
    // The window's GL objects go with the context, which shares nothing with
    // the others.
    if (current == windowId) {
        eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        current = 0;
    }
    destroySurfaces(found->second);
    eglDestroyContext(display, found->second.context);
    windows.erase(found);
}

void EglBackEnd::makeCurrent(int windowId) {
    auto found = windows.find(windowId);
    if (found == windows.end() || windowId == current) {
        return;
    }
    bind(found->second, found->second.drawSurface());
    current = windowId;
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

bool EglBackEnd::showsFrames() const {
    return false;
}

// The loop draws every window that the window states list as having a frame
// requested.
void EglBackEnd::postRedisplay(int) {}

// No window covers another here, so no frame is ever due from a timer.
void EglBackEnd::scheduleFrameDue(int) {}

// Only a window just created changes its size (to what the driver can
// draw), before anything is drawn in it: its pbuffers are made again at the
// new size, and it stays the current window if it was.
void EglBackEnd::resizeWindow(int windowId, int width, int height) {
    auto found = windows.find(windowId);
    if (found == windows.end()) {
        return;
    }
    Window& window = found->second;
    eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, window.context);
    destroySurfaces(window);
    createSurfaces(window, width, height);
    if (current != 0 && current != windowId) {
        const Window& previous = windows.at(current);
        bind(previous, previous.drawSurface());
    }
}

// The loop asks the window states whether idle runs.
void EglBackEnd::setIdleRunning(bool) {}

// What a program reads of framebuffer 0 comes from EGL's read surface, so
// reading what the window shows makes the shown pbuffer that surface for a
// moment; drawing always goes to the frame being drawn.
void EglBackEnd::readShownSurface(bool shown) {
    auto found = windows.find(current);
    if (found == windows.end() || found->second.shownSurface() == EGL_NO_SURFACE) {
        return;
    }
    const Window& window = found->second;
    bind(window, shown ? window.shownSurface() : window.drawSurface());
}

// The swap itself does nothing to a pbuffer but marks the end of the frame;
// the finished frame then becomes what the window shows, and the next one is
// drawn into the other pbuffer.
void EglBackEnd::swapBuffers() {
    auto found = windows.find(current);
    if (found == windows.end()) {
        return;
    }
    Window& window = found->second;
    eglSwapBuffers(display, window.drawSurface());
    if (window.shownSurface() != EGL_NO_SURFACE) {
        window.drawing = 1 - window.drawing;
        bind(window, window.drawSurface());
    } else {
        glFlush(); // a single-buffered window shows what is drawn, once it is done
    }
}

// One turn: the sizes, then the frames (each window made current first, as
// the toolkit does), then the idle handler. Windows may come and go inside any
// handler, so each list is taken before it is worked through and every window
// is looked up again before its event.
void EglBackEnd::mainLoop() {
    // A window destroyed before the loop asked it to stop; like the toolkit,
    // a loop that starts runs.
    leaving = false;
    while (!leaving && !windows.empty()) {
        for (int id : states.awaitingSize()) {
            if (windows.count(id) != 0) {
                makeCurrent(id);
                GlutWindow::reshapeCallback(states.width(id), states.height(id));
            }
        }
        for (int id : states.framesRequested()) {
            if (windows.count(id) != 0) {
                makeCurrent(id);
                GlutWindow::displayCallback();
            }
        }
        if (states.idleRuns()) {
            GlutWindow::idleCallback();
            continue;
        }
        if (states.framesRequested().empty() && states.awaitingSize().empty()) {
            break;
        }
    }
    endRunNow(0);
}

void EglBackEnd::leaveMainLoop() {
    leaving = true;
}

} // namespace glframework::detail
