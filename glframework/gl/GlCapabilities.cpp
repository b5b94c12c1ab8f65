/*
 * Answers feature questions from what GLEW recorded and reads integer limits through one shared
 * query. The tessellation setters test for support first, while the limit functions query
 * unconditionally and rely on a zero default.
 */
#include "glframework/gl/GlCapabilities.h"

#include "glframework/gl/detail/GlLimitTable.h"

namespace glframework {

bool isGlslSupported() {
    return GLEW_ARB_shading_language_100 && GLEW_ARB_shader_objects && GLEW_ARB_vertex_shader &&
           GLEW_ARB_fragment_shader;
}

bool isGeometryShaderSupported() {
    return GLEW_EXT_geometry_shader4;
}

bool isTessellationSupported() {
    return GLEW_ARB_tessellation_shader;
}

bool isSeparateShaderObjectsSupported() {
    return glewGetExtension("GL_ARB_separate_shader_objects");
}

void setDefaultOuterTessLevels(const float* levels) {
    // Without tessellation GLEW may have left the glPatchParameterfv pointer null, so the test
    // protects the call itself.
    if (isTessellationSupported()) {
        glPatchParameterfv(GL_PATCH_DEFAULT_OUTER_LEVEL, levels);
    }
}

void setDefaultInnerTessLevels(const float* levels) {
    if (isTessellationSupported()) {
        glPatchParameterfv(GL_PATCH_DEFAULT_INNER_LEVEL, levels);
    }
}

namespace {
// The value starts at 0, so a query the GL rejects answers 0.
int integerLimit(GLenum limit) {
    GLint value = 0;
    // A rejected query also leaves its error pending for the next glGetError.
    glGetIntegerv(limit, &value);
    return value;
}
} // namespace

// Given maxVertexAttribs and GL_MAX_VERTEX_ATTRIBS, this defines maxVertexAttribs() returning
// integerLimit(GL_MAX_VERTEX_ATTRIBS).
#define GLFRAMEWORK_DEFINE_GL_LIMIT(function, limit)                                               \
    int function() {                                                                               \
        return integerLimit(limit);                                                                \
    }
GLFRAMEWORK_DETAIL_GL_LIMITS(GLFRAMEWORK_DEFINE_GL_LIMIT)
#undef GLFRAMEWORK_DEFINE_GL_LIMIT

} // namespace glframework
