#pragma once

#include "glframework/gl/GlHeaders.h"

namespace glframework {

// Feature tests and implementation limits of the current context. The feature
// tests read the flags GLEW fills in when it is initialised in a context (the
// first GlutWindow does that), so before then they answer false.

/// GL_ARB_shading_language_100, GL_ARB_shader_objects, GL_ARB_vertex_shader and
/// GL_ARB_fragment_shader, tested in this order. A core-profile context need
/// not list GL_ARB_shading_language_100 (Mesa's does not), so there this
/// answers false although GLSL works.
bool isGlslSupported();
/// GL_EXT_geometry_shader4. GLEW, run with glewExperimental, also reports an
/// unlisted extension whose entry points all load, so this can answer true on
/// a core context that lists only the core geometry shaders.
bool isGeometryShaderSupported();
/// GL_ARB_tessellation_shader.
bool isTessellationSupported();
/// Asks glewGetExtension for "GL_ARB_separate_shader_objects". GLEW 2.2 answers
/// from the extension list it read at glewInit (through glGetStringi on core
/// contexts), so this makes no GL call and leaves no error pending.
bool isSeparateShaderObjectsSupported();

/// Sets the four default outer tessellation levels (GL_PATCH_DEFAULT_OUTER_LEVEL)
/// of patches drawn without a control shader from `levels[0..3]`. Without
/// tessellation support it does nothing, not even a GL call.
void setDefaultOuterTessLevels(const float* levels);
/// Sets the two default inner tessellation levels (GL_PATCH_DEFAULT_INNER_LEVEL)
/// from `levels[0..1]`; like setDefaultOuterTessLevels otherwise.
void setDefaultInnerTessLevels(const float* levels);

// The implementation limits: one function per limit, returning the single int
// glGetIntegerv writes for its enum (the function's name in upper case with a
// GL_ prefix, for example maxVertexAttribs for GL_MAX_VERTEX_ATTRIBS), or 0
// when the GL rejects the query.
int maxVertexUniformComponents(); ///< glGetIntegerv(GL_MAX_VERTEX_UNIFORM_COMPONENTS), or 0 when
                                  ///< rejected.
int maxVertexAttribs();           ///< glGetIntegerv(GL_MAX_VERTEX_ATTRIBS), or 0 when rejected.
int maxTextureImageUnits(); ///< glGetIntegerv(GL_MAX_TEXTURE_IMAGE_UNITS), or 0 when rejected.
int maxVertexTextureImageUnits();   ///< glGetIntegerv(GL_MAX_VERTEX_TEXTURE_IMAGE_UNITS), or 0 when
                                    ///< rejected.
int maxCombinedTextureImageUnits(); ///< glGetIntegerv(GL_MAX_COMBINED_TEXTURE_IMAGE_UNITS), or 0
                                    ///< when rejected.
int maxVaryingFloats();             ///< glGetIntegerv(GL_MAX_VARYING_FLOATS), or 0 when rejected.
int maxFragmentUniformComponents(); ///< glGetIntegerv(GL_MAX_FRAGMENT_UNIFORM_COMPONENTS), or 0
                                    ///< when rejected.
int maxGeometryOutputVertices();    ///< glGetIntegerv(GL_MAX_GEOMETRY_OUTPUT_VERTICES), or 0 when
                                    ///< rejected.
int maxTessEvaluationOutputComponents(); ///< glGetIntegerv(GL_MAX_TESS_EVALUATION_OUTPUT_COMPONENTS),
                                         ///< or 0 when rejected.
int maxVertexOutputComponents();    ///< glGetIntegerv(GL_MAX_VERTEX_OUTPUT_COMPONENTS), or 0 when
                                    ///< rejected.
int maxGeometryUniformComponents(); ///< glGetIntegerv(GL_MAX_GEOMETRY_UNIFORM_COMPONENTS), or 0
                                    ///< when rejected.
int maxGeometryInputComponents();   ///< glGetIntegerv(GL_MAX_GEOMETRY_INPUT_COMPONENTS), or 0 when
                                    ///< rejected.
int maxGeometryTotalOutputComponents(); ///< glGetIntegerv(GL_MAX_GEOMETRY_TOTAL_OUTPUT_COMPONENTS),
                                        ///< or 0 when rejected.
int maxGeometryOutputComponents(); ///< glGetIntegerv(GL_MAX_GEOMETRY_OUTPUT_COMPONENTS), or 0 when
                                   ///< rejected.
int maxTessControlUniformComponents(); ///< glGetIntegerv(GL_MAX_TESS_CONTROL_UNIFORM_COMPONENTS),
                                       ///< or 0 when rejected.
int maxCombinedTessControlUniformComponents(); ///< glGetIntegerv(GL_MAX_COMBINED_TESS_CONTROL_UNIFORM_COMPONENTS),
                                               ///< or 0 when rejected.
int maxTessControlInputComponents();  ///< glGetIntegerv(GL_MAX_TESS_CONTROL_INPUT_COMPONENTS), or 0
                                      ///< when rejected.
int maxTessControlOutputComponents(); ///< glGetIntegerv(GL_MAX_TESS_CONTROL_OUTPUT_COMPONENTS), or
                                      ///< 0 when rejected.
int maxTessPatchComponents(); ///< glGetIntegerv(GL_MAX_TESS_PATCH_COMPONENTS), or 0 when rejected.
int maxTessControlTotalOutputComponents(); ///< glGetIntegerv(GL_MAX_TESS_CONTROL_TOTAL_OUTPUT_COMPONENTS),
                                           ///< or 0 when rejected.
int maxTessGenLevel(); ///< glGetIntegerv(GL_MAX_TESS_GEN_LEVEL), or 0 when rejected.
int maxTessEvaluationUniformComponents(); ///< glGetIntegerv(GL_MAX_TESS_EVALUATION_UNIFORM_COMPONENTS),
                                          ///< or 0 when rejected.
int maxCombinedTessEvaluationUniformComponents(); ///< glGetIntegerv(GL_MAX_COMBINED_TESS_EVALUATION_UNIFORM_COMPONENTS),
                                                  ///< or 0 when rejected.
int maxTessEvaluationInputComponents(); ///< glGetIntegerv(GL_MAX_TESS_EVALUATION_INPUT_COMPONENTS),
                                        ///< or 0 when rejected.
int maxTransformFeedbackSeparateAttribs(); ///< glGetIntegerv(GL_MAX_TRANSFORM_FEEDBACK_SEPARATE_ATTRIBS),
                                           ///< or 0 when rejected.
int maxTransformFeedbackInterleavedComponents(); ///< glGetIntegerv(GL_MAX_TRANSFORM_FEEDBACK_INTERLEAVED_COMPONENTS),
                                                 ///< or 0 when rejected.
int maxUniformBufferBindings(); ///< glGetIntegerv(GL_MAX_UNIFORM_BUFFER_BINDINGS), or 0 when
                                ///< rejected.

} // namespace glframework
