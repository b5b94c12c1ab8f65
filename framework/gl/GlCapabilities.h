#pragma once

#include "framework/gl/GlHeaders.h"

// Feature tests and implementation limits of the current context. The feature
// tests read the flags GLEW fills in when it is initialised in a context (the
// first GlutWindow does that), so before then they answer false.

// GL_ARB_shading_language_100, GL_ARB_shader_objects, GL_ARB_vertex_shader and
// GL_ARB_fragment_shader, tested in this order. A core-profile context need
// not list GL_ARB_shading_language_100 (Mesa's does not), so there this
// answers false although GLSL works.
bool isGlslSupported();
// GL_EXT_geometry_shader4. GLEW, run with glewExperimental, also reports an
// unlisted extension whose entry points all load, so this can answer true on
// a core context that lists only the core geometry shaders.
bool isGeometryShaderSupported();
// GL_ARB_tessellation_shader.
bool isTessellationSupported();
// Asks glewGetExtension for "GL_ARB_separate_shader_objects". GLEW 2.2 answers
// from the extension list it read at glewInit (through glGetStringi on core
// contexts), so this makes no GL call and leaves no error pending.
bool isSeparateShaderObjectsSupported();

// Default tessellation levels of patches drawn without a control shader: four
// outer and two inner levels. Without tessellation support they do nothing,
// not even a GL call.
void setDefaultOuterTessLevels(const float* levels);
void setDefaultInnerTessLevels(const float* levels);

// The implementation limits: one function per limit, returning the single int
// glGetIntegerv writes for its enum, or 0 when the GL rejects the query.
// The table is written once here: FRAMEWORK_GL_LIMITS(X) calls X(function,
// enum) for every limit.
#define FRAMEWORK_GL_LIMITS(X)                                                                     \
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

#define FRAMEWORK_DECLARE_GL_LIMIT(function, limit) int function();
FRAMEWORK_GL_LIMITS(FRAMEWORK_DECLARE_GL_LIMIT)
#undef FRAMEWORK_DECLARE_GL_LIMIT
