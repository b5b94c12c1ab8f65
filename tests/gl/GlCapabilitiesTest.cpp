#include "glframework/gl/GlCapabilities.h"

#include "glframework/gl/detail/GlLimitTable.h"
#include "tests/support/GlErrorDrain.h"

#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>

using namespace glframework;

namespace {

using GlCapabilitiesTest = GlErrorDrain;

// The context's extensions as a core context lists them, one by one.
std::set<std::string> driverExtensions() {
    GLint count = 0;
    glGetIntegerv(GL_NUM_EXTENSIONS, &count);
    std::set<std::string> names;
    for (GLint i = 0; i < count; ++i) {
        names.insert(reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, GLuint(i))));
    }
    return names;
}

TEST_F(GlCapabilitiesTest, FeatureTestsReportWhatTheDriverLists) {
    const std::set<std::string> extensions = driverExtensions();
    auto has = [&](const char* name) { return extensions.count(name) == 1; };
    // GL_ARB_shading_language_100 has no entry points, so only the list decides
    // (core contexts need not list it; Mesa does not).
    EXPECT_EQ(has("GL_ARB_shading_language_100") && has("GL_ARB_shader_objects") &&
                  has("GL_ARB_vertex_shader") && has("GL_ARB_fragment_shader"),
              isGlslSupported());
    // With glewExperimental GLEW also sets a flag when the extension's entry
    // points load, so a listed extension is always reported and an unlisted
    // one may be (Mesa's core context: GL_EXT_geometry_shader4).
    if (has("GL_EXT_geometry_shader4")) {
        EXPECT_TRUE(isGeometryShaderSupported());
    }
    if (has("GL_ARB_tessellation_shader")) {
        EXPECT_TRUE(isTessellationSupported());
    }
    EXPECT_EQ(has("GL_ARB_separate_shader_objects"), isSeparateShaderObjectsSupported());
}

TEST_F(GlCapabilitiesTest, SeparateShaderObjectsTestLeavesNoErrorInACoreContext) {
    // A core context has no single extension string... (Wine's opengl32
    // answers this query itself, without the error.)
    glGetString(GL_EXTENSIONS);
#ifdef _WIN32
    drainGlErrors();
#else
    EXPECT_STREQ("GL_INVALID_ENUM", glErrorName());
#endif
    // ...but GLEW 2.2 answers from the list it read with glGetStringi.
    isSeparateShaderObjectsSupported();
    EXPECT_EQ(nullptr, glErrorName());
}

template <std::size_t N> std::array<float, N> patchLevels(GLenum which) {
    std::array<float, N> levels{};
    glGetFloatv(which, levels.data());
    return levels;
}

TEST_F(GlCapabilitiesTest, TessellationHelpersSetThePatchDefaultLevels) {
    ASSERT_TRUE(isTessellationSupported());
    const std::array<float, 4> outer = {2, 3, 4, 5};
    const std::array<float, 2> inner = {6, 7};
    setDefaultOuterTessLevels(outer.data());
    setDefaultInnerTessLevels(inner.data());
    EXPECT_EQ(outer, patchLevels<4>(GL_PATCH_DEFAULT_OUTER_LEVEL));
    EXPECT_EQ(inner, patchLevels<2>(GL_PATCH_DEFAULT_INNER_LEVEL));
}

TEST_F(GlCapabilitiesTest, TessellationHelpersDoNothingWithoutTessellationSupport) {
    const std::array<float, 4> outer = {1, 1, 1, 1};
    const std::array<float, 2> inner = {1, 1};
    setDefaultOuterTessLevels(outer.data());
    setDefaultInnerTessLevels(inner.data());
    // Pretend the loader found no tessellation shaders.
    const GLboolean saved = __GLEW_ARB_tessellation_shader;
    __GLEW_ARB_tessellation_shader = GL_FALSE;
    const std::array<float, 4> otherOuter = {9, 9, 9, 9};
    const std::array<float, 2> otherInner = {9, 9};
    setDefaultOuterTessLevels(otherOuter.data());
    setDefaultInnerTessLevels(otherInner.data());
    __GLEW_ARB_tessellation_shader = saved;
    EXPECT_EQ(outer, patchLevels<4>(GL_PATCH_DEFAULT_OUTER_LEVEL));
    EXPECT_EQ(inner, patchLevels<2>(GL_PATCH_DEFAULT_INNER_LEVEL));
}

TEST_F(GlCapabilitiesTest, EveryLimitIsAnsweredByTheDriver) {
    // A wrong enum in the table would be rejected (GL_INVALID_ENUM) and read 0.
    struct Limit {
        const char* name;
        int (*query)();
    };
#define GLFRAMEWORK_LIMIT_ENTRY(function, limit) {#function, function},
    const Limit limits[] = {GLFRAMEWORK_DETAIL_GL_LIMITS(GLFRAMEWORK_LIMIT_ENTRY)};
#undef GLFRAMEWORK_LIMIT_ENTRY
    EXPECT_EQ(27u, std::size(limits));
    for (const Limit& limit : limits) {
        EXPECT_GT(limit.query(), 0) << limit.name;
        EXPECT_EQ(nullptr, glErrorName()) << limit.name;
    }
}

TEST_F(GlCapabilitiesTest, LimitsMeetTheOpenGl42Minimums) {
    EXPECT_GE(maxVertexAttribs(), 16);
    EXPECT_GE(maxTextureImageUnits(), 16);
    EXPECT_GE(maxCombinedTextureImageUnits(), 80);
    EXPECT_GE(maxTessGenLevel(), 64);
    EXPECT_GE(maxGeometryOutputVertices(), 256);
    EXPECT_GE(maxUniformBufferBindings(), 60);
    EXPECT_GE(maxTransformFeedbackSeparateAttribs(), 4);
    EXPECT_GE(maxTransformFeedbackInterleavedComponents(), 64);
}

} // namespace
