#pragma once

#include "glframework/gl/GlHeaders.h"

namespace glframework {

/// Owner of one OpenGL buffer object name. The object remembers the target of
/// its last bind, bindBase or bindRange, so the data operations take no target:
/// they act on that target's generic binding point. Before the first bind the
/// remembered target is 0 and the GL rejects them with GL_INVALID_ENUM.
/// Held by value and never copied, so the name is deleted exactly once.
class BufferObject {
public:
    GLuint id = 0;     ///< The buffer name; 0 before create and after destroy.
    GLenum target = 0; ///< The target of the last bind, bindBase or bindRange; 0 before.
    /// The verdict of glIsBuffer right after create. A name that was generated
    /// but never bound is no buffer object under the OpenGL rules, so this is
    /// false on conforming drivers although the name is usable; a later bind
    /// does not update it. Kept as the historical meaning of the flag.
    bool ok = false;

    BufferObject() = default;
    ~BufferObject();
    BufferObject(const BufferObject&) = delete;
    BufferObject& operator=(const BufferObject&) = delete;

    /// Generates the name (through glGenBuffersARB when the driver has it,
    /// glGenBuffers otherwise) and returns `ok`, which is false on a conforming
    /// driver (see ok): the result does not tell whether a name was made.
    bool create();
    /// Binds the buffer to `newTarget` and remembers that target.
    void bind(GLenum newTarget);
    /// Unbinds the remembered target; the remembered target stays as it was.
    void unbind();
    /// glBufferData on the remembered target: a new store of `size` bytes,
    /// copied from `data` (or uninitialised for a null `data`).
    void setData(GLsizeiptr size, const void* data, GLenum usage);
    /// glBufferSubData on the remembered target: `size` bytes at `offset`.
    void setSubData(GLintptr offset, GLsizeiptr size, const void* data);
    /// glGetBufferSubData on the remembered target: copies `size` bytes from
    /// `offset` into `destination`.
    void getSubData(GLintptr offset, GLsizeiptr size, void* destination);
    /// The GL's pointer to the buffer's store, or null when the GL refuses.
    void* map(GLenum access);
    /// True only when the GL reports the store intact (GL_TRUE).
    bool unmap();
    /// Binds the whole buffer to binding point `index` of the indexed target
    /// `newTarget` (and its generic binding point) and remembers the target.
    void bindBase(GLenum newTarget, GLuint index);
    /// Binds `size` bytes from `offset` to binding point `index` of `newTarget`
    /// and remembers the target.
    void bindRange(GLenum newTarget, GLuint index, GLintptr offset, GLsizeiptr size);
    /// Deletes the name if there is one; safe to call twice.
    void destroy();

    /// Describes and enables vertex attribute `index` on the buffer bound to
    /// GL_ARRAY_BUFFER and the bound vertex array. Note the argument order:
    /// stride and offset come before the component type and normalized flag.
    static void setAttribPointer(GLuint index, int components, int stride, GLintptr offset,
                                 GLenum type, bool normalized);
    /// GLEW's flag for GL_ARB_vertex_buffer_object in the current context.
    static bool isSupported();
};

} // namespace glframework
