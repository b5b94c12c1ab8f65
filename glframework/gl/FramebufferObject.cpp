/*
 * Generates, binds and deletes one framebuffer name, with attachments and status checks going
 * through the target stored by bind.
 */
#include "glframework/gl/FramebufferObject.h"

namespace glframework {

FramebufferObject::~FramebufferObject() {
    destroy();
}

bool FramebufferObject::create() {
    glGenFramebuffers(1, &id);
    return id != 0;
}

void FramebufferObject::bind(GLenum newTarget) {
    target = newTarget;
    glBindFramebuffer(target, id);
}

void FramebufferObject::attachTexture(GLenum attachment, GLuint texture, GLint level) {
    // No id is passed, so this framebuffer must still be the one bound to the target.
    glFramebufferTexture(target, attachment, texture, level);
}

GLenum FramebufferObject::status() const {
    return glCheckFramebufferStatus(target);
}

void FramebufferObject::destroy() {
    if (id != 0) {
        glDeleteFramebuffers(1, &id);
    }
    id = 0;
    target = 0;
}

} // namespace glframework
