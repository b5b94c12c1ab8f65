/*
 * Wraps one vertex array name, which create must generate before bind selects it and which the
 * destructor deletes through destroy.
 */
#include "glframework/gl/VertexArray.h"

namespace glframework {

VertexArray::~VertexArray() {
    destroy();
}

void VertexArray::create() {
    glGenVertexArrays(1, &id);
}

void VertexArray::bind() {
    glBindVertexArray(id);
}

void VertexArray::unbind() {
    glBindVertexArray(0);
}

void VertexArray::destroy() {
    if (id != 0) {
        glDeleteVertexArrays(1, &id);
    }
    id = 0;
}

} // namespace glframework
