/*
 * Turns GL error and framebuffer status codes into fixed strings, with null standing for no
 * problem. The functions without a code argument fetch it from the current context and pass it to
 * the matching table; reportGlError builds on that to print. Reading an error consumes it, so the
 * order of these calls decides who sees it.
 */
#include "glframework/gl/GlDiagnostics.h"

#include <cstdio>

namespace glframework {

const char* glErrorCodeName(GLenum code) {
    switch (code) {
    case GL_NO_ERROR:
        return nullptr;
    case GL_INVALID_ENUM:
        return "GL_INVALID_ENUM";
    case GL_INVALID_VALUE:
        return "GL_INVALID_VALUE";
    case GL_INVALID_OPERATION:
        return "GL_INVALID_OPERATION";
    case GL_OUT_OF_MEMORY:
        return "GL_OUT_OF_MEMORY";
    case GL_INVALID_FRAMEBUFFER_OPERATION:
        return "GL_INVALID_FRAMEBUFFER_OPERATION";
    default:
        return "UNKNOWN ERROR";
    }
}

const char* glErrorName() {
    return glErrorCodeName(glGetError());
}

void reportGlError(const char* place) {
    // Handles one error per call; if several flags are set, the others stay pending for later
    // calls.
    if (const char* name = glErrorName()) {
        // printf's %s has no meaning for a null place.
        std::printf("%s - OpenGL error: %s\n", place != nullptr ? place : "", name);
    }
}

const char* framebufferStatusCodeName(GLenum status) {
    switch (status) {
    case GL_FRAMEBUFFER_COMPLETE:
        return nullptr;
    case GL_FRAMEBUFFER_UNDEFINED:
        return "GL_FRAMEBUFFER_UNDEFINED";
    case GL_FRAMEBUFFER_INCOMPLETE_ATTACHMENT:
        return "GL_FRAMEBUFFER_INCOMPLETE_ATTACHMENT";
    case GL_FRAMEBUFFER_INCOMPLETE_MISSING_ATTACHMENT:
        return "GL_FRAMEBUFFER_INCOMPLETE_MISSING_ATTACHMENT";
    case GL_FRAMEBUFFER_INCOMPLETE_DRAW_BUFFER:
        return "GL_FRAMEBUFFER_INCOMPLETE_DRAW_BUFFER";
    case GL_FRAMEBUFFER_INCOMPLETE_READ_BUFFER:
        return "GL_FRAMEBUFFER_INCOMPLETE_READ_BUFFER";
    case GL_FRAMEBUFFER_UNSUPPORTED:
        return "GL_FRAMEBUFFER_UNSUPPORTED";
    case GL_FRAMEBUFFER_INCOMPLETE_MULTISAMPLE:
        return "GL_FRAMEBUFFER_INCOMPLETE_MULTISAMPLE";
    case GL_FRAMEBUFFER_INCOMPLETE_LAYER_TARGETS:
        return "GL_FRAMEBUFFER_INCOMPLETE_LAYER_TARGETS";
    default:
        // A status of 0 lands here: the check itself failed, and its GL error is still pending.
        return "UNKNOWN ERROR";
    }
}

const char* framebufferStatusName() {
    // As a target for this check, GL_FRAMEBUFFER means the draw framebuffer, so a different one
    // bound for reading is not examined.
    return framebufferStatusCodeName(glCheckFramebufferStatus(GL_FRAMEBUFFER));
}

std::string glslVersion() {
    // Clears one flag only; a second pending error would still be seen after the query and select
    // the fallback.
    glGetError();
    const GLubyte* version = glGetString(GL_SHADING_LANGUAGE_VERSION);
    // The fallback is the version every GLSL-capable driver understands; it is
    // also used when the GL reports success but hands back no string.
    if (glGetError() != GL_NO_ERROR || version == nullptr) {
        return "1.051";
    }
    // The GL owns this string, so the returned std::string holds a copy.
    return reinterpret_cast<const char*>(version);
}

} // namespace glframework
