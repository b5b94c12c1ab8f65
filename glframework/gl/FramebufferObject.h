#pragma once

#include "glframework/gl/GlHeaders.h"

namespace glframework {

/// Owner of one OpenGL framebuffer object name. Held by value and never
/// copied, so the name is deleted exactly once.
///
/// Binding one replaces whatever framebuffer the target held, which need not
/// be the window's (0): a program that renders into a framebuffer of its own
/// reads GL_DRAW_FRAMEBUFFER_BINDING first and binds that back afterwards.
class FramebufferObject {
public:
    GLuint id = 0; ///< The object name; 0 before create and after destroy.
    /// The target of the last bind; 0 before the first one and after destroy.
    GLenum target = 0;

    FramebufferObject() = default;
    ~FramebufferObject();
    FramebufferObject(const FramebufferObject&) = delete;
    FramebufferObject& operator=(const FramebufferObject&) = delete;

    /// Generates the name. Returns true when the GL handed out one (id is not 0).
    bool create();
    /// Binds the framebuffer to `newTarget` (GL_FRAMEBUFFER, GL_DRAW_FRAMEBUFFER
    /// or GL_READ_FRAMEBUFFER) and remembers the target.
    void bind(GLenum newTarget);
    /// Attaches level `level` of `texture` at `attachment` (for example
    /// GL_COLOR_ATTACHMENT0) of the framebuffer bound to the remembered target.
    void attachTexture(GLenum attachment, GLuint texture, GLint level);
    /// The completeness of the framebuffer bound to the remembered target:
    /// GL_FRAMEBUFFER_COMPLETE when it can be drawn to, another status otherwise.
    GLenum status() const;
    /// Deletes the name if there is one; safe to call twice. A bound
    /// framebuffer that is deleted leaves its target bound to 0.
    void destroy();
};

} // namespace glframework
