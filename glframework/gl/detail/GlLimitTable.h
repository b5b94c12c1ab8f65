#pragma once

// The table of implementation limits, written once: GLFRAMEWORK_DETAIL_GL_LIMITS(X)
// calls X(function, enum) for every limit that GlCapabilities.h declares, so the
// definitions and the tests walk the same list.

#define GLFRAMEWORK_DETAIL_GL_LIMITS(X)                                                            \
    X(maxVertexUniformComponents, GL_MAX_VERTEX_UNIFORM_COMPONENTS)                                \
    X(maxVertexAttribs, GL_MAX_VERTEX_ATTRIBS)                                                     \
    X(maxTextureImageUnits, GL_MAX_TEXTURE_IMAGE_UNITS)                                            \
    X(maxVertexTextureImageUnits, GL_MAX_VERTEX_TEXTURE_IMAGE_UNITS)                               \
    X(maxCombinedTextureImageUnits, GL_MAX_COMBINED_TEXTURE_IMAGE_UNITS)                           \
    X(maxVaryingFloats, GL_MAX_VARYING_FLOATS)                                                     \
    X(maxFragmentUniformComponents, GL_MAX_FRAGMENT_UNIFORM_COMPONENTS)                            \
    X(maxGeometryOutputVertices, GL_MAX_GEOMETRY_OUTPUT_VERTICES)                                  \
    X(maxTessEvaluationOutputComponents, GL_MAX_TESS_EVALUATION_OUTPUT_COMPONENTS)                 \
    X(maxVertexOutputComponents, GL_MAX_VERTEX_OUTPUT_COMPONENTS)                                  \
    X(maxGeometryUniformComponents, GL_MAX_GEOMETRY_UNIFORM_COMPONENTS)                            \
    X(maxGeometryInputComponents, GL_MAX_GEOMETRY_INPUT_COMPONENTS)                                \
    X(maxGeometryTotalOutputComponents, GL_MAX_GEOMETRY_TOTAL_OUTPUT_COMPONENTS)                   \
    X(maxGeometryOutputComponents, GL_MAX_GEOMETRY_OUTPUT_COMPONENTS)                              \
    X(maxTessControlUniformComponents, GL_MAX_TESS_CONTROL_UNIFORM_COMPONENTS)                     \
    X(maxCombinedTessControlUniformComponents, GL_MAX_COMBINED_TESS_CONTROL_UNIFORM_COMPONENTS)    \
    X(maxTessControlInputComponents, GL_MAX_TESS_CONTROL_INPUT_COMPONENTS)                         \
    X(maxTessControlOutputComponents, GL_MAX_TESS_CONTROL_OUTPUT_COMPONENTS)                       \
    X(maxTessPatchComponents, GL_MAX_TESS_PATCH_COMPONENTS)                                        \
    X(maxTessControlTotalOutputComponents, GL_MAX_TESS_CONTROL_TOTAL_OUTPUT_COMPONENTS)            \
    X(maxTessGenLevel, GL_MAX_TESS_GEN_LEVEL)                                                      \
    X(maxTessEvaluationUniformComponents, GL_MAX_TESS_EVALUATION_UNIFORM_COMPONENTS)               \
    X(maxCombinedTessEvaluationUniformComponents,                                                  \
      GL_MAX_COMBINED_TESS_EVALUATION_UNIFORM_COMPONENTS)                                          \
    X(maxTessEvaluationInputComponents, GL_MAX_TESS_EVALUATION_INPUT_COMPONENTS)                   \
    X(maxTransformFeedbackSeparateAttribs, GL_MAX_TRANSFORM_FEEDBACK_SEPARATE_ATTRIBS)             \
    X(maxTransformFeedbackInterleavedComponents, GL_MAX_TRANSFORM_FEEDBACK_INTERLEAVED_COMPONENTS) \
    X(maxUniformBufferBindings, GL_MAX_UNIFORM_BUFFER_BINDINGS)
