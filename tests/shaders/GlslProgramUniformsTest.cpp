// Uniforms, blocks, attributes and feedback varyings on the real driver. The
// matrix tests read back what the shader computed, through transform feedback.
#include "glframework/shaders/GlslProgram.h"
#include "glframework/util/DataBuffer.h"
#include "tests/shaders/ShaderTestSupport.h"
#include "tests/support/GlErrorDrain.h"
#include "tests/support/GlTestContext.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace glframework;

namespace {

// A program built from one vertex shader whose outputs are captured by
// transform feedback, and the objects to run it for a single point.
class FeedbackProgram : public GlErrorDrain {
protected:
    // The base class goes first here and last in TearDown, so its work encloses the life of the
    // vertex array. A core profile context refuses to draw without a bound vertex array object,
    // even when the shader reads no attributes, as is the case for the shaders run here.
    void SetUp() override {
        GlErrorDrain::SetUp();
        glGenVertexArrays(1, &vertexArray);
        glBindVertexArray(vertexArray);
    }
    void TearDown() override {
        glBindVertexArray(0);
        glDeleteVertexArrays(1, &vertexArray);
        GlErrorDrain::TearDown();
    }

    // Compiles the vertex shader, declares the varyings and links.
    void build(const std::string& vertexSource, const char* varyings) {
        // The constructor takes a non-const pointer, hence the cast. The length is passed along,
        // so the string's terminating null is not part of the source.
        DataBuffer source(const_cast<char*>(vertexSource.data()),
                          static_cast<int>(vertexSource.size()));
        ASSERT_TRUE(program.loadShader(&source, GL_VERTEX_SHADER)) << program.logText();
        // OpenGL applies the list of captured varyings when a program is linked, so it has to be
        // declared between compiling and linking; after the link it would have no effect until the
        // next one.
        program.setFeedbackVaryings(varyings, GL_INTERLEAVED_ATTRIBS);
        ASSERT_TRUE(program.link()) << program.logText();
    }

    // Runs the program for one point and returns the first count captured
    // floats. The buffer has room for every output of the tests' shaders.
    std::vector<float> capture(int count) {
        // Each varying named in build() is written, not just the count floats the caller asks for:
        // the matrix shader writes 11 even when a test reads 8. OpenGL drops a primitive that does
        // not fit, so the room must cover the full set. The largest set is 12 floats, and count
        // must not exceed 64.
        const GLsizeiptr room = 64 * sizeof(float);
        GLuint buffer = 0;
        glGenBuffers(1, &buffer);
        glBindBuffer(GL_TRANSFORM_FEEDBACK_BUFFER, buffer);
        glBufferData(GL_TRANSFORM_FEEDBACK_BUFFER, room, nullptr, GL_STATIC_READ);
        // Interleaved capture writes its varyings to binding point 0. This call also leaves the
        // buffer on the general target, which the read further down uses.
        glBindBufferBase(GL_TRANSFORM_FEEDBACK_BUFFER, 0, buffer);
        // The program has to be current before capture begins, since it may not be changed while
        // transform feedback is active. It stays bound on return.
        program.bind();
        // Nothing after the vertex stage is needed: these programs have no fragment shader, and
        // the result is read from the buffer instead of a framebuffer.
        glEnable(GL_RASTERIZER_DISCARD);
        // The mode given here must agree with the primitives drawn. One point runs the vertex
        // shader once, so the buffer receives one set of outputs.
        glBeginTransformFeedback(GL_POINTS);
        glDrawArrays(GL_POINTS, 0, 1);
        glEndTransformFeedback();
        glDisable(GL_RASTERIZER_DISCARD);
        std::vector<float> values(count);
        // Capture must have ended before the buffer is read. The call waits for the draw to
        // finish, so no separate synchronisation is needed.
        glGetBufferSubData(GL_TRANSFORM_FEEDBACK_BUFFER, 0, count * sizeof(float), values.data());
        glDeleteBuffers(1, &buffer);
        // OpenGL keeps an error until it is asked for, so this also catches one left by the
        // uniform calls a test made before the capture.
        EXPECT_EQ(GLenum(GL_NO_ERROR), glGetError());
        return values;
    }

    GlslProgram program;
    GLuint vertexArray = 0;
};

// GLSL indexes a matrix by column, so m[3] is the fourth column and n[2] the third. The product in
// moved checks the whole matrix in use, not just one column of it.
const std::string matrixShader = "#version 420 core\n"
                                 "uniform mat4 m;\n"
                                 "uniform mat3 n;\n"
                                 "out vec4 column3;\n"
                                 "out vec4 moved;\n"
                                 "out vec3 nColumn2;\n"
                                 "void main() {\n"
                                 "    column3 = m[3];\n"
                                 "    moved = m * vec4(1.0, 2.0, 3.0, 1.0);\n"
                                 "    nColumn2 = n[2];\n"
                                 "    gl_Position = vec4(0.0);\n"
                                 "}\n";

// Row-major storage: the translation (5, 6, 7) sits in elements 3, 7 and 11.
const float translation[16] = {1, 0, 0, 5, 0, 1, 0, 6, 0, 0, 1, 7, 0, 0, 0, 1};

TEST_F(FeedbackProgram, Mat4ReachesTheShaderAsTheSameMatrix) {
    build(matrixShader, "column3 moved nColumn2");
    // The arguments go in row by row, which puts 5, 6 and 7 at the end of the first three rows.
    const Mat4 m(translation[0], translation[1], translation[2], translation[3], translation[4],
                 translation[5], translation[6], translation[7], translation[8], translation[9],
                 translation[10], translation[11], translation[12], translation[13],
                 translation[14], translation[15]);
    const Mat3 n(1, 2, 3, 4, 5, 6, 7, 8, 9);
    // The glUniform calls act on the current program, so binding comes before the setters.
    program.bind();
    ASSERT_TRUE(program.setUniformMat4("m", m));
    ASSERT_TRUE(program.setUniformMat3("n", n));
    // The fourth column is (5, 6, 7, 1), the point (1, 2, 3) moves to (6, 8, 10), and the third
    // column of the 3x3 matrix is (3, 6, 9). Without the change from rows to columns the first
    // group would be (0, 0, 0, 1) and the last (7, 8, 9).
    const std::vector<float> expected = {5, 6, 7, 1, 6, 8, 10, 1, 3, 6, 9};
    EXPECT_EQ(expected, capture(11));
    program.unbind();
}

TEST_F(FeedbackProgram, Mat4FloatsAreTakenInColumnOrder) {
    build(matrixShader, "column3;moved,nColumn2");
    program.bind();
    ASSERT_TRUE(program.setUniformMat4Floats("m", translation));
    // The same 16 floats read as columns: the transposed matrix.
    const std::vector<float> values = capture(8);
    // Taken as columns, the floats leave (0, 0, 0, 1) in m[3]. The product's last component is
    // then 1*5 + 2*6 + 3*7 + 1 = 39, while x, y and z pass through unchanged.
    EXPECT_EQ((std::vector<float>{0, 0, 0, 1, 1, 2, 3, 39}), values);
    program.unbind();
}

TEST_F(FeedbackProgram, FeedbackVaryingsSplitAtRunsOfSeparators) {
    const std::string shader =
        "#version 420 core\n"
        "out float a;\nout float b;\nout float c;\n"
        "void main() { a = 1.0; b = 2.0; c = 3.0; gl_Position = vec4(0.0); }\n";
    // Spaces, commas and semicolons all separate, and a run of them, even at either end, yields no
    // empty name. The order c, a, b differs from the shader's declarations, so the captured 3, 1,
    // 2 shows that the list decides the layout.
    build(shader, " ;c, ,a;;b ");
    GLint count = 0;
    glGetProgramiv(program.program, GL_TRANSFORM_FEEDBACK_VARYINGS, &count);
    EXPECT_EQ(3, count);
    EXPECT_EQ((std::vector<float>{3, 1, 2}), capture(3));
}

// Names past the first 2047 characters are declared too, not cut off.
TEST_F(FeedbackProgram, LongFeedbackVaryingListIsDeclaredWhole) {
    const std::string first = "first" + std::string(900, 'x');
    const std::string second = "second" + std::string(900, 'y');
    const std::string third = "third" + std::string(900, 'z');
    const std::string shader = "#version 420 core\n"
                               "out float " +
                               first + ";\nout float " + second + ";\nout float " + third +
                               ";\nvoid main() { " + first + " = 1.0; " + second + " = 2.0; " +
                               third + " = 3.0; gl_Position = vec4(0.0); }\n";
    // The first name takes 905 characters and the separators 400, so the second name runs from
    // offset 1305 to 2210, across the 2047 mark, and the third starts at 2611, wholly beyond it.
    // Both ways a cut could do harm, a shortened name and a lost one, are covered.
    const std::string separators(400, ',');
    build(shader, (first + separators + second + separators + third).c_str());
    EXPECT_EQ((std::vector<float>{1, 2, 3}), capture(3));
}

TEST_F(FeedbackProgram, SettersByLocationAndTheirMinusOneRule) {
    const std::string shader = "#version 420 core\n"
                               "uniform float f;\nuniform int i;\nuniform uint u;\n"
                               "uniform vec2 v2;\nuniform vec3 v3;\nuniform vec4 v4;\n"
                               "out vec4 r0;\nout vec4 r1;\nout vec4 r2;\n"
                               "void main() {\n"
                               "    r0 = vec4(f, float(i), float(u), 0.0);\n"
                               "    r1 = vec4(v2, 0.0, 0.0);\n"
                               "    r2 = v4 + vec4(v3, 0.0);\n"
                               "    gl_Position = vec4(0.0);\n"
                               "}\n";
    build(shader, "r0 r1 r2");
    program.bind();
    EXPECT_TRUE(program.setUniformFloat(program.uniformLocation("f"), 1.5f));
    EXPECT_TRUE(program.setUniformInt(program.uniformLocation("i"), -3));
    EXPECT_TRUE(program.setUniformUInt(program.uniformLocation("u"), 7u));
    EXPECT_TRUE(program.setUniformVec2(program.uniformLocation("v2"), Vec2{4, 5}));
    EXPECT_TRUE(program.setUniformVec3(program.uniformLocation("v3"), Vec3{1, 1, 1}));
    EXPECT_TRUE(program.setUniformVec4(program.uniformLocation("v4"), Vec4{1, 2, 3, 4}));
    // Location -1 is passed on and ignored; only the checked setter refuses it.
    EXPECT_TRUE(program.setUniformFloat(-1, 99.0f));
    // Both forms of the checked setter are tried, by location and by name. The value 99 appears
    // nowhere in the captured floats, so none of the three refused or ignored calls changed a
    // uniform.
    EXPECT_FALSE(program.setUniformIntChecked(-1, 99));
    EXPECT_FALSE(program.setUniformIntChecked("nothing", 99));
    // The third group is v4 + (v3, 0), that is (1+1, 2+1, 3+1, 4+0) = (2, 3, 4, 4).
    EXPECT_EQ((std::vector<float>{1.5f, -3, 7, 0, 4, 5, 0, 0, 2, 3, 4, 4}), capture(12));
    program.unbind();
}

TEST_F(FeedbackProgram, SettersByNameReachTheShader) {
    const std::string shader = "#version 420 core\n"
                               "uniform float f;\nuniform int i;\nuniform uint u;\n"
                               "uniform vec2 v2;\nuniform vec3 v3;\nuniform vec4 v4;\n"
                               "uniform vec4 declaredOnly;\n"
                               "out vec4 r0;\nout vec4 r1;\n"
                               "void main() {\n"
                               "    r0 = vec4(f, float(i), float(u), v2.x + v2.y);\n"
                               "    r1 = v4 + vec4(v3, 0.0);\n"
                               "    gl_Position = vec4(0.0);\n"
                               "}\n";
    build(shader, "r0 r1");
    program.bind();
    EXPECT_TRUE(program.setUniformFloat("f", 0.5f));
    EXPECT_TRUE(program.setUniformInt("i", 2));
    EXPECT_TRUE(program.setUniformUInt("u", 3u));
    EXPECT_TRUE(program.setUniformVec2("v2", Vec2{1, 2}));
    EXPECT_TRUE(program.setUniformVec3("v3", Vec3{10, 20, 30}));
    EXPECT_TRUE(program.setUniformVec4("v4", Vec4{1, 2, 3, 4}));
    // Declared but never read: linking dropped it.
    EXPECT_FALSE(program.setUniformVec4("declaredOnly", Vec4{1, 1, 1, 1}));
    // A name that does not resolve makes the by-name setter return false, whereas the plain setter
    // by location accepts -1 and returns true.
    EXPECT_FALSE(program.setUniformFloat("missing", 1.0f));
    // The fourth float is v2.x + v2.y = 3. In the second group the tens come from v3 and the units
    // from v4, so a swapped or missing component would be visible in the sums.
    EXPECT_EQ((std::vector<float>{0.5f, 2, 3, 3, 11, 22, 33, 4}), capture(8));

    // Read back: components a smaller uniform lacks are 0.
    const Vec4 v4 = program.uniformVec4("v4");
    EXPECT_EQ((std::vector<float>{1, 2, 3, 4}), (std::vector<float>{v4.x, v4.y, v4.z, v4.w}));
    const Vec4 v2 = program.uniformVec4("v2");
    EXPECT_EQ((std::vector<float>{1, 2, 0, 0}), (std::vector<float>{v2.x, v2.y, v2.z, v2.w}));
    const Vec4 missing = program.uniformVec4("missing");
    EXPECT_EQ((std::vector<float>{0, 0, 0, 0}),
              (std::vector<float>{missing.x, missing.y, missing.z, missing.w}));
    program.unbind();
}

// A driver without the GL_ARB_shader_objects entry points leaves GLEW's
// pointers null; the by-name vector setters must still set the value.
TEST_F(FeedbackProgram, VectorSettersByNameWorkWithoutTheArbEntryPoints) {
    const std::string shader = "#version 420 core\n"
                               "uniform vec3 v3;\nuniform vec4 v4;\n"
                               "out vec4 r;\n"
                               "void main() { r = v4 + vec4(v3, 0.0); gl_Position = vec4(0.0); }\n";
    build(shader, "r");
    program.bind();
    // Hides the two entry points for as long as an object of this type lives. The member
    // initialisers save the pointers before the constructor body clears them, and the destructor
    // puts them back on every way out of the scope. The pointers are global to the process, so
    // leaving them null would affect the tests that run afterwards.
    struct HideArbEntryPoints {
        PFNGLUNIFORM3FVARBPROC uniform3 = __glewUniform3fvARB;
        PFNGLUNIFORM4FVARBPROC uniform4 = __glewUniform4fvARB;
        HideArbEntryPoints() {
            __glewUniform3fvARB = nullptr;
            __glewUniform4fvARB = nullptr;
        }
        ~HideArbEntryPoints() {
            __glewUniform3fvARB = uniform3;
            __glewUniform4fvARB = uniform4;
        }
    };
    {
        // The object needs a name: an unnamed temporary would be destroyed at the end of its own
        // statement, and the setters would run with the pointers already restored.
        const HideArbEntryPoints hidden;
        EXPECT_TRUE(program.setUniformVec3("v3", Vec3{10, 20, 30}));
        EXPECT_TRUE(program.setUniformVec4("v4", Vec4{1, 2, 3, 4}));
    }
    EXPECT_EQ((std::vector<float>{11, 22, 33, 4}), capture(4));
    program.unbind();
}

TEST_F(FeedbackProgram, UniformVec4OfAMatrixGivesItsFirstColumn) {
    build(matrixShader, "column3 moved nColumn2");
    program.bind();
    ASSERT_TRUE(program.setUniformMat4Floats("m", translation));
    // OpenGL writes all 16 floats; only the first four come back.
    const Vec4 first = program.uniformVec4("m");
    // The floats were uploaded as columns, so the first four of the array are the first column and
    // the 5 comes back in w.
    EXPECT_EQ((std::vector<float>{1, 0, 0, 5}),
              (std::vector<float>{first.x, first.y, first.z, first.w}));
    program.unbind();
}

// For checks that ask OpenGL about a linked program and draw nothing, so there is no vertex array
// in the fixture. A test that provokes an OpenGL error reads it itself, which also clears it.
class GlslProgramQueries : public GlErrorDrain {
protected:
    GlslProgram program;
};

TEST_F(GlslProgramQueries, UniformBlockIndexSizeBindingAndMembers) {
    const std::string fragment = "#version 420 core\n"
                                 "layout(std140) uniform Light { vec4 position; vec4 color; "
                                 "float power[3]; };\n"
                                 "out vec4 result;\n"
                                 "void main() { result = position + color * power[2]; }\n";
    ASSERT_TRUE(program.loadCompositeSource(compositeOf(goodVertexSource, fragment)))
        << program.logText();
    const GLuint block = program.uniformBlockIndex("Light");
    ASSERT_NE(GL_INVALID_INDEX, block);
    // std140: two vec4s, then an array whose elements are padded to 16 bytes.
    EXPECT_EQ(80, program.uniformBlockSize(block));
    // An array counts as one active uniform however many elements it has, so the block has three
    // and not five.
    EXPECT_EQ(3, program.uniformBlockActiveUniforms(block));
    program.bindUniformBlock(block, 3);
    EXPECT_EQ(3, program.uniformBlockBinding(block));
    // No offset or size can be -5, and it also differs from the -1 used as a failure result, so a
    // value that was never written is easy to recognise.
    GLint offset = -5;
    GLint size = -5;
    ASSERT_TRUE(program.uniformBlockMember("color", &offset, &size));
    EXPECT_EQ(16, offset);
    // The size is the number of array elements, not bytes: 1 for a plain vec4 and 3 for power.
    EXPECT_EQ(1, size);
    ASSERT_TRUE(program.uniformBlockMember("power", &offset, &size));
    // position fills bytes 0..15 and color 16..31, so the array starts at 32; its three elements
    // of 16 bytes end at 80, the block size checked above.
    EXPECT_EQ(32, offset);
    EXPECT_EQ(3, size);

    // Reset so that the checks after the failed lookup can tell untouched outputs from the values
    // left by the lookup of power.
    offset = size = -5;
    EXPECT_FALSE(program.uniformBlockMember("nothing", &offset, &size));
    EXPECT_EQ(-5, offset);
    EXPECT_EQ(-5, size);
    EXPECT_EQ(GL_INVALID_INDEX, program.uniformBlockIndex("Nothing"));
    // A rejected query writes nothing: the result says so with -1.
    EXPECT_EQ(-1, program.uniformBlockSize(block + 10));
    EXPECT_EQ(GLenum(GL_INVALID_VALUE), glGetError());
}

TEST_F(GlslProgramQueries, SetAttribPtrReordersItsArgumentsAndEnablesTheArray) {
    const std::string vertex = "#version 420 core\n"
                               "layout(location = 2) in vec3 position;\n"
                               "in vec2 removedByTheLinker;\n"
                               "void main() { gl_Position = vec4(position, 1.0); }\n";
    ASSERT_TRUE(program.loadCompositeSource(compositeOf(vertex, goodFragmentSource)))
        << program.logText();
    GLuint vertexArray = 0;
    GLuint buffer = 0;
    glGenVertexArrays(1, &vertexArray);
    // Enabled flags and attribute pointers are kept in the bound vertex array. A new one starts
    // with every attribute disabled, so whatever is enabled later came from setAttribPtr.
    glBindVertexArray(vertexArray);
    glGenBuffers(1, &buffer);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);

    EXPECT_EQ(-1, program.attribLocation("removedByTheLinker"));
    EXPECT_FALSE(program.setAttribPtr("removedByTheLinker", 2, 8, nullptr, GL_FLOAT, false));
    GLint maxAttribs = 0;
    glGetIntegerv(GL_MAX_VERTEX_ATTRIBS, &maxAttribs);
    for (GLint index = 0; index < maxAttribs; ++index) {
        // Starts at neither GL_TRUE nor GL_FALSE, so a query that wrote nothing would fail the
        // check.
        GLint enabled = -1;
        glGetVertexAttribiv(index, GL_VERTEX_ATTRIB_ARRAY_ENABLED, &enabled);
        EXPECT_EQ(GL_FALSE, enabled) << "attribute " << index;
    }

    ASSERT_EQ(2, program.attribLocation("position"));
    // The order here is name, components, stride, offset, type, normalized, while
    // glVertexAttribPointer wants type and normalized before the stride. The values all differ, so
    // a mix-up shows in the state read back. The pointer is a byte offset into the bound array
    // buffer; that buffer needs no storage, as nothing is drawn.
    EXPECT_TRUE(program.setAttribPtr("position", 3, 56, reinterpret_cast<const void*>(12),
                                     GL_UNSIGNED_BYTE, true));
    GLint enabled = 0, components = 0, stride = 0, type = 0, normalized = 0;
    void* offset = nullptr;
    glGetVertexAttribiv(2, GL_VERTEX_ATTRIB_ARRAY_ENABLED, &enabled);
    glGetVertexAttribiv(2, GL_VERTEX_ATTRIB_ARRAY_SIZE, &components);
    glGetVertexAttribiv(2, GL_VERTEX_ATTRIB_ARRAY_STRIDE, &stride);
    glGetVertexAttribiv(2, GL_VERTEX_ATTRIB_ARRAY_TYPE, &type);
    glGetVertexAttribiv(2, GL_VERTEX_ATTRIB_ARRAY_NORMALIZED, &normalized);
    glGetVertexAttribPointerv(2, GL_VERTEX_ATTRIB_ARRAY_POINTER, &offset);
    EXPECT_EQ(GL_TRUE, enabled);
    EXPECT_EQ(3, components);
    EXPECT_EQ(56, stride);
    EXPECT_EQ(GL_UNSIGNED_BYTE, type);
    EXPECT_EQ(GL_TRUE, normalized);
    EXPECT_EQ(reinterpret_cast<void*>(12), offset);

    glBindVertexArray(0);
    glDeleteVertexArrays(1, &vertexArray);
    glDeleteBuffers(1, &buffer);
}

TEST_F(GlslProgramQueries, FragmentOutputBindingsTakeEffectAtTheNextLink) {
    const std::string fragment = "#version 420 core\n"
                                 "out vec4 first;\nout vec4 second;\n"
                                 "void main() { first = vec4(1.0); second = vec4(0.5); }\n";
    ASSERT_TRUE(program.loadCompositeSource(compositeOf(goodVertexSource, fragment)));
    // The numbers run against the order of declaration, so locations handed out by the linker in
    // that order would not pass for the requested ones.
    EXPECT_TRUE(program.bindFragOutput("second", 0));
    EXPECT_TRUE(program.bindFragOutput("first", 1));
    EXPECT_TRUE(program.needsLink);
    ASSERT_TRUE(program.link()) << program.logText();
    EXPECT_EQ(0, glGetFragDataLocation(program.program, "second"));
    EXPECT_EQ(1, glGetFragDataLocation(program.program, "first"));

    // The arguments after the name are the colour number and then the index. Both outputs now
    // share colour 0 and are told apart by index, as in dual-source blending; these bindings
    // replace the earlier ones at the link below.
    EXPECT_TRUE(program.bindFragOutputIndexed("first", 0, 1));
    EXPECT_TRUE(program.bindFragOutputIndexed("second", 0, 0));
    ASSERT_TRUE(program.link()) << program.logText();
    EXPECT_EQ(1, glGetFragDataIndex(program.program, "first"));
}

TEST_F(GlslProgramQueries, StageQueriesOfGeometryAndTessellation) {
    const std::string geometry =
        "#version 420 core\n"
        "layout(triangles) in;\n"
        "layout(line_strip, max_vertices = 4) out;\n"
        "void main() { gl_Position = gl_in[0].gl_Position; EmitVertex(); }\n";
    ASSERT_TRUE(program.loadCompositeSource(compositeOf(goodVertexSource, goodFragmentSource) +
                                            "--geometry\n" + geometry))
        << program.logText();
    // The query gives the declared max_vertices, not the number emitted: the shader emits a single
    // vertex.
    EXPECT_EQ(4, program.geometryVerticesOut());
    EXPECT_EQ(GL_TRIANGLES, program.geometryInputType());
    EXPECT_EQ(GL_LINE_STRIP, program.geometryOutputType());
    // No tessellation control stage: OpenGL rejects the query.
    EXPECT_EQ(0, program.tessControlOutputVertices());
    // Reading the error here clears it, so the one checked for the second program can only come
    // from its own query.
    EXPECT_EQ(GLenum(GL_INVALID_OPERATION), glGetError());

    GlslProgram plain;
    ASSERT_TRUE(plain.loadCompositeSource(compositeOf(goodVertexSource, goodFragmentSource)));
    // No geometry stage: OpenGL rejects the query, and the error stays pending.
    EXPECT_EQ(-1, plain.geometryVerticesOut());
    EXPECT_EQ(GLenum(GL_INVALID_OPERATION), glGetError());
}

TEST_F(GlslProgramQueries, TessellationStagesLoadFromACompositeText) {
    const std::string control =
        "#version 420 core\n"
        "layout(vertices = 3) out;\n"
        "void main() {\n"
        "    gl_out[gl_InvocationID].gl_Position = gl_in[gl_InvocationID].gl_Position;\n"
        "    gl_TessLevelOuter[0] = 1.0; gl_TessLevelOuter[1] = 1.0;\n"
        "    gl_TessLevelOuter[2] = 1.0; gl_TessLevelInner[0] = 1.0;\n"
        "}\n";
    const std::string evaluation =
        "#version 420 core\n"
        "layout(triangles) in;\n"
        "void main() { gl_Position = gl_in[0].gl_Position * gl_TessCoord.x; }\n";
    // The markers vary in case and in the space after the dashes, and both are still recognised.
    // Evaluation comes before control in the text.
    ASSERT_TRUE(program.loadCompositeSource(compositeOf(goodVertexSource, goodFragmentSource) +
                                            "--TessEval\n" + evaluation + "-- tesscontrol\n" +
                                            control))
        << program.logText();
    EXPECT_EQ(3, program.tessControlOutputVertices());
    const std::string log = program.logText();
    // The control shader is loaded first although it stands last in the text, so the order of
    // loading does not follow the order of the sections.
    EXPECT_LT(log.find("Loading tesselation control shader.\n"),
              log.find("Loading tesselation evaluation shader.\n"))
        << log;
}

} // namespace
