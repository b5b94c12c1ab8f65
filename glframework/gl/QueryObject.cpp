/*
 * Runs a query on the target stored by begin, then reads its outcome by name, so reading needs no
 * target.
 */
#include "glframework/gl/QueryObject.h"

namespace glframework {

QueryObject::~QueryObject() {
    destroy();
}

bool QueryObject::create() {
    glGenQueries(1, &id);
    return id != 0;
}

void QueryObject::begin(GLenum newTarget) {
    target = newTarget;
    glBeginQuery(target, id);
}

void QueryObject::end() {
    // Takes no name: it ends whichever query is active on the target.
    glEndQuery(target);
}

bool QueryObject::isResultAvailable() const {
    // Stays GL_FALSE if the GL rejects the call, which then reads as not ready.
    GLuint available = GL_FALSE;
    glGetQueryObjectuiv(id, GL_QUERY_RESULT_AVAILABLE, &available);
    return available == GL_TRUE;
}

GLuint64 QueryObject::result() const {
    GLuint64 value = 0;
    glGetQueryObjectui64v(id, GL_QUERY_RESULT, &value);
    return value;
}

void QueryObject::destroy() {
    if (id != 0) {
        glDeleteQueries(1, &id);
    }
    id = 0;
    target = 0;
}

} // namespace glframework
