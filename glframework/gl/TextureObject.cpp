/*
 * Keeps the name and its last bound target as a pair: bind sets the target that unbind later
 * clears, and destroy zeroes both.
 */
#include "glframework/gl/TextureObject.h"

namespace glframework {

TextureObject::~TextureObject() {
    destroy();
}

bool TextureObject::create() {
    glGenTextures(1, &id);
    return id != 0;
}

void TextureObject::bind(GLenum newTarget) {
    target = newTarget;
    glBindTexture(target, id);
}

void TextureObject::unbind() {
    glBindTexture(target, 0);
}

void TextureObject::destroy() {
    if (id != 0) {
        glDeleteTextures(1, &id);
    }
    id = 0;
    target = 0;
}

} // namespace glframework
