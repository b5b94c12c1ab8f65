#pragma once

#include "glframework/gl/GlHeaders.h"

namespace glframework {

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
// glGetIntegerv writes for its enum (the function's name in upper case with a
// GL_ prefix, for example maxVertexAttribs for GL_MAX_VERTEX_ATTRIBS), or 0
// when the GL rejects the query.
int maxVertexUniformComponents();
int maxVertexAttribs();
int maxTextureImageUnits();
int maxVertexTextureImageUnits();
int maxCombinedTextureImageUnits();
int maxVaryingFloats();
int maxFragmentUniformComponents();
int maxGeometryOutputVertices();
int maxTessEvaluationOutputComponents();
int maxVertexOutputComponents();
int maxGeometryUniformComponents();
int maxGeometryInputComponents();
int maxGeometryTotalOutputComponents();
int maxGeometryOutputComponents();
int maxTessControlUniformComponents();
int maxCombinedTessControlUniformComponents();
int maxTessControlInputComponents();
int maxTessControlOutputComponents();
int maxTessPatchComponents();
int maxTessControlTotalOutputComponents();
int maxTessGenLevel();
int maxTessEvaluationUniformComponents();
int maxCombinedTessEvaluationUniformComponents();
int maxTessEvaluationInputComponents();
int maxTransformFeedbackSeparateAttribs();
int maxTransformFeedbackInterleavedComponents();
int maxUniformBufferBindings();

} // namespace glframework
