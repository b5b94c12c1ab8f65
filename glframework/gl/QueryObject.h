#pragma once

#include "glframework/gl/GlHeaders.h"

namespace glframework {

/// Owner of one OpenGL query object name: an occlusion query (GL_SAMPLES_PASSED),
/// a timer (GL_TIME_ELAPSED), a pipeline statistic or any other target that
/// glBeginQuery takes. Held by value and never copied, so the name is deleted
/// exactly once.
///
/// A generated name becomes a query object at its first begin; asking for a
/// result before then is a GL_INVALID_OPERATION, left pending for the caller.
class QueryObject {
public:
    GLuint id = 0; ///< The object name; 0 before create and after destroy.
    /// The target of the last begin; 0 before the first one and after destroy.
    GLenum target = 0;

    QueryObject() = default;
    ~QueryObject();
    QueryObject(const QueryObject&) = delete;
    QueryObject& operator=(const QueryObject&) = delete;

    /// Generates the name. Returns true when the GL handed out one (id is not 0).
    bool create();
    /// Starts counting on `newTarget` (glBeginQuery) and remembers the target.
    void begin(GLenum newTarget);
    /// Stops counting on the target of the last begin (glEndQuery).
    void end();
    /// True when the result of the last ended query is ready; never waits.
    bool isResultAvailable() const;
    /// The result of the last ended query, 64 bits wide (samples, nanoseconds
    /// or invocations, as the target counts). Waits for the GPU when the result
    /// is not ready yet; 0 when the GL refuses (the error stays pending).
    GLuint64 result() const;
    /// Deletes the name if there is one; safe to call twice.
    void destroy();
};

} // namespace glframework
