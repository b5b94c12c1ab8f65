/*
 * Ties one GL buffer name to the target it was last bound to: create generates the name, a bind
 * variant stores the target, and the data and mapping calls hand only that target to the GL. They
 * act on whatever buffer is bound there at that moment, so binding another buffer to the same
 * target in between redirects them. The destructor goes through destroy, which needs the context
 * to be current while a name is held.
 */
#include "glframework/gl/BufferObject.h"

namespace glframework {

BufferObject::~BufferObject() {
    destroy();
}

bool BufferObject::create() {
    // Names come from the ARB_vertex_buffer_object entry point (the same name
    // space as glGenBuffers). Core-profile drivers need not export the ARB
    // alias, so the core entry point stands in when GLEW found none.
    PFNGLGENBUFFERSPROC genBuffers = glGenBuffersARB ? glGenBuffersARB : glGenBuffers;
    genBuffers(1, &id);
    ok = glIsBuffer(id) == GL_TRUE;
    return ok;
}

void BufferObject::bind(GLenum newTarget) {
    target = newTarget;
    glBindBuffer(target, id);
}

void BufferObject::unbind() {
    // Clears the generic binding only; an indexed binding made by bindBase or bindRange stays in
    // place.
    glBindBuffer(target, 0);
}

void BufferObject::setData(GLsizeiptr size, const void* data, GLenum usage) {
    glBufferData(target, size, data, usage);
}

void BufferObject::setSubData(GLintptr offset, GLsizeiptr size, const void* data) {
    glBufferSubData(target, offset, size, data);
}

void BufferObject::getSubData(GLintptr offset, GLsizeiptr size, void* destination) {
    glGetBufferSubData(target, offset, size, destination);
}

void* BufferObject::map(GLenum access) {
    return glMapBuffer(target, access);
}

bool BufferObject::unmap() {
    return glUnmapBuffer(target) == GL_TRUE;
}

void BufferObject::bindBase(GLenum newTarget, GLuint index) {
    target = newTarget;
    glBindBufferBase(target, index, id);
}

void BufferObject::bindRange(GLenum newTarget, GLuint index, GLintptr offset, GLsizeiptr size) {
    target = newTarget;
    glBindBufferRange(target, index, id, offset, size);
}

void BufferObject::destroy() {
    if (id != 0) {
        glDeleteBuffers(1, &id);
    }
    // Zeroing the name makes a later destroy, including the destructor's, skip the delete.
    id = 0;
    ok = false;
    target = 0;
}

void BufferObject::setAttribPointer(GLuint index, int components, int stride, GLintptr offset,
                                    GLenum type, bool normalized) {
    // With a buffer bound, the GL takes this pointer as a byte offset: offset 12 with stride 32
    // puts vertex 2 at byte 76.
    glVertexAttribPointer(index, components, type, normalized ? GL_TRUE : GL_FALSE, stride,
                          reinterpret_cast<const void*>(offset));
    glEnableVertexAttribArray(index);
}

bool BufferObject::isSupported() {
    return GLEW_ARB_vertex_buffer_object;
}

} // namespace glframework
