// GlslProgram handed what a caller should not hand it: null names and sources,
// missing files, FIFOs. Each is a failure in the result and the log, never an
// exception, a crash or a wait.
#include "glframework/shaders/GlslProgram.h"
#include "tests/shaders/ShaderTestSupport.h"
#include "tests/support/GlTestContext.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <string>

using namespace glframework;

namespace {

class GlslProgramFaults : public testing::Test {
protected:
    void SetUp() override {
        drainGlErrors();
        ASSERT_TRUE(linked.loadCompositeSource(compositeOf(goodVertexSource, goodFragmentSource)))
            << linked.logText();
    }
    void TearDown() override { drainGlErrors(); }

    GlslProgram linked;
    TempDir scratch;
};

// Every entry point that takes a C string, given null: the failure its result
// can say (false, -1, GL_INVALID_INDEX, zeros), exactly one new log line that
// names the operation, and no OpenGL error.
TEST_F(GlslProgramFaults, NullNamesAndSourcesFailWithOneLogLine) {
    const std::string vertex = scratch.write("v.glsl", goodVertexSource);
    GLenum format = 0;
    GLint offset = 0, size = 0;
    struct Case {
        const char* operation;
        bool (*failed)(GlslProgram&, const std::string& vertex, GLenum* format, GLint*, GLint*);
    };
    const Case cases[] = {
        {"loadShaderFile", [](GlslProgram& p, const std::string&, GLenum*, GLint*,
                              GLint*) { return !p.loadShaderFile(nullptr, GL_VERTEX_SHADER); }},
        {"loadShaders", [](GlslProgram& p, const std::string& v, GLenum*, GLint*,
                           GLint*) { return !p.loadShaders(v.c_str(), nullptr) && !p.ok; }},
        {"saveProgramBinary", [](GlslProgram& p, const std::string&, GLenum* f, GLint*,
                                 GLint*) { return !p.saveProgramBinary(nullptr, f); }},
        {"loadProgramBinaryFile", [](GlslProgram& p, const std::string&, GLenum*, GLint*,
                                     GLint*) { return !p.loadProgramBinaryFile(nullptr, 0); }},
        {"uniformLocation", [](GlslProgram& p, const std::string&, GLenum*, GLint*,
                               GLint*) { return p.setUniformMat4(nullptr, Mat4()) == false; }},
        {"uniformLocation",
         [](GlslProgram& p, const std::string&, GLenum*, GLint*, GLint*) {
             const Vec4 v = p.uniformVec4(nullptr);
             return v.x == 0 && v.y == 0 && v.z == 0 && v.w == 0;
         }},
        {"uniformBlockIndex",
         [](GlslProgram& p, const std::string&, GLenum*, GLint*, GLint*) {
             return p.uniformBlockIndex(nullptr) == GL_INVALID_INDEX;
         }},
        {"uniformBlockMember", [](GlslProgram& p, const std::string&, GLenum*, GLint* o,
                                  GLint* s) { return !p.uniformBlockMember(nullptr, o, s); }},
        {"bindFragOutput", [](GlslProgram& p, const std::string&, GLenum*, GLint*,
                              GLint*) { return !p.bindFragOutput(nullptr, 0); }},
        {"bindFragOutputIndexed", [](GlslProgram& p, const std::string&, GLenum*, GLint*,
                                     GLint*) { return !p.bindFragOutputIndexed(nullptr, 0, 0); }},
        {"setFeedbackVaryings",
         [](GlslProgram& p, const std::string&, GLenum*, GLint*, GLint*) {
             p.setFeedbackVaryings(nullptr, GL_INTERLEAVED_ATTRIBS);
             return true;
         }},
        {"attribLocation",
         [](GlslProgram& p, const std::string&, GLenum*, GLint*, GLint*) {
             return !p.setAttribPtr(nullptr, 3, 0, nullptr, GL_FLOAT, false);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.operation);
        const std::string before = linked.logText();
        EXPECT_TRUE(c.failed(linked, vertex, &format, &offset, &size));
        const std::string after = linked.logText();
        ASSERT_EQ(after.compare(0, before.size(), before), 0) << after;
        const std::string added = after.substr(before.size());
        EXPECT_EQ(added.find(std::string(c.operation) + ": null "), 0u) << added;
        EXPECT_EQ(added.find('\n'), added.size() - 1) << added;
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }
    GlslProgram fresh;
    EXPECT_FALSE(fresh.loadShaders(nullptr, nullptr));
    EXPECT_EQ(fresh.logText(), "loadShaders: null vertex file name\n"
                               "loadShaders: null fragment file name\n");
    EXPECT_EQ(fresh.program, 0u);
}

// The caller asked for both stages: with one file missing the result is false,
// and the object agrees, even where the other stage alone would link.
TEST_F(GlslProgramFaults, TwoFileLoaderWithAMissingFileLeavesOkFalse) {
    const std::string vertex = scratch.write("v.glsl", goodVertexSource);
    const std::string fragment = scratch.write("f.glsl", goodFragmentSource);
    const std::string missing = scratch.path("missing.glsl");
    const struct {
        const char* side;
        std::string vertex, fragment;
    } cases[] = {{"vertex", missing, fragment}, {"fragment", vertex, missing}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.side);
        GlslProgram program;
        EXPECT_FALSE(program.loadShaders(c.vertex.c_str(), c.fragment.c_str()));
        EXPECT_FALSE(program.ok);
        // A program that was usable before is not after a failed reload.
        EXPECT_FALSE(linked.loadShaders(c.vertex.c_str(), c.fragment.c_str()));
        EXPECT_FALSE(linked.ok);
    }
}

// Nobody ever writes into the FIFO: a loader that opened it would wait for
// ever. Each loader fails at once, with its own error line and one that says
// what the name is.
TEST_F(GlslProgramFaults, AFifoIsRefusedWithALineThatSaysWhatItIs) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows keeps no FIFOs among files (its named pipes live under \\\\.\\pipe\\)";
#else
    const std::string fifo = scratch.path("pipe.glsl");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string vertex = scratch.write("v.glsl", goodVertexSource);
    const std::string refusal = fifo + " is a FIFO, not a regular file\n";
    struct Case {
        const char* loader;
        bool (*load)(GlslProgram&, const std::string& fifo, const std::string& vertex);
        std::string expectedLogPart;
    };
    const Case cases[] = {
        {"loadComposite",
         [](GlslProgram& p, const std::string& f, const std::string&) {
             return p.loadComposite(f);
         },
         "Error loading shader from " + fifo + "\n" + refusal},
        {"loadShaderFile",
         [](GlslProgram& p, const std::string& f, const std::string&) {
             return p.loadShaderFile(f.c_str(), GL_FRAGMENT_SHADER);
         },
         "Error loading shader from " + fifo + "\n" + refusal},
        {"loadShaders",
         [](GlslProgram& p, const std::string& f, const std::string& v) {
             return p.loadShaders(v.c_str(), f.c_str());
         },
         "Error loading fragment shader " + fifo + "\n" + refusal},
        {"loadSeparateFile",
         [](GlslProgram& p, const std::string& f, const std::string&) {
             return p.loadSeparateFile(GL_VERTEX_SHADER, f);
         },
         "Error loading separate shader\n" + refusal},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.loader);
        GlslProgram program;
        EXPECT_FALSE(c.load(program, fifo, vertex));
        EXPECT_NE(program.logText().find(c.expectedLogPart), std::string::npos)
            << program.logText();
        EXPECT_FALSE(program.ok);
        drainGlErrors();
    }
#endif
}

} // namespace
