#pragma once

#include "glframework/gl/GlHeaders.h"

namespace glframework {

/// Owner of one OpenGL vertex array object name. Held by value and never
/// copied, so the name is deleted exactly once.
class VertexArray {
public:
    GLuint id = 0; ///< The object name; 0 before create and after destroy.

    VertexArray() = default;
    ~VertexArray();
    VertexArray(const VertexArray&) = delete;
    VertexArray& operator=(const VertexArray&) = delete;

    /// Generates the name; the result is not checked (errors stay pending).
    void create();
    /// Binds this vertex array; on an empty object that binds vertex array 0.
    void bind();
    /// Leaves no vertex array bound, whatever was bound before.
    void unbind();
    /// Deletes the name if there is one; safe to call twice.
    void destroy();
};

} // namespace glframework
