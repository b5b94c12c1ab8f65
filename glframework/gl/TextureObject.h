#pragma once

#include "glframework/gl/GlHeaders.h"

namespace glframework {

/// Owner of one OpenGL texture name, for textures that are sampled, bound to
/// an image unit or attached to a framebuffer. It remembers the target of its
/// last bind. Held by value and never copied, so the name is deleted exactly once.
class TextureObject {
public:
    GLuint id = 0; ///< The object name; 0 before create and after destroy.
    /// The target of the last bind; 0 before the first one and after destroy.
    GLenum target = 0;

    TextureObject() = default;
    ~TextureObject();
    TextureObject(const TextureObject&) = delete;
    TextureObject& operator=(const TextureObject&) = delete;

    /// Generates the name. Returns true when the GL handed out one (id is not 0).
    /// The name gets its target, and so becomes a texture, at its first bind.
    bool create();
    /// Binds the texture to `newTarget` of the active texture unit and
    /// remembers the target.
    void bind(GLenum newTarget);
    /// Binds texture 0 to the remembered target; the target stays remembered.
    void unbind();
    /// Deletes the name if there is one; safe to call twice.
    void destroy();
};

} // namespace glframework
