#pragma once

#include "glframework/gl/GlHeaders.h"

#include <string>

namespace glframework {

// Names of OpenGL error and framebuffer status codes, a one-line error report
// and the GLSL version string. All act on the current context.

/// Calls glGetError once and names what it returned, or returns null for
/// GL_NO_ERROR. Each call clears exactly the one error flag it reports.
const char* glErrorName();

/// The name glErrorName gives for one glGetError code. Stack overflow and
/// underflow are deliberately "UNKNOWN ERROR", although the debug-group stack
/// can raise them: the table has always named only these five errors, and logs
/// and callers that compare names expect exactly that.
const char* glErrorCodeName(GLenum code);

/// When an error is pending, prints "<place> - OpenGL error: <name>" and a line
/// end to standard output (the framework's only diagnostic print); otherwise
/// prints nothing.
void reportGlError(const char* place);

/// Null when the framebuffer bound to GL_FRAMEBUFFER is complete, otherwise the
/// name of its status.
const char* framebufferStatusName();

/// The name framebufferStatusName gives for one glCheckFramebufferStatus value
/// (null for GL_FRAMEBUFFER_COMPLETE, "UNKNOWN ERROR" for 0 and unknown values).
const char* framebufferStatusCodeName(GLenum status);

/// The context's GLSL version string, or "1.051" when the query fails. One
/// error pending before the call is consumed first, so it cannot force the
/// fallback.
std::string glslVersion();

} // namespace glframework
