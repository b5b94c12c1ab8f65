// Building programs on the real driver: the composite loader, the two-file
// loaders, separable programs, and what each leaves in the log.
#include "glframework/shaders/GlslProgram.h"
#include "glframework/util/DataBuffer.h"
#include "glframework/util/detail/Path.h"
#include "tests/shaders/ShaderTestSupport.h"
#include "tests/support/GlErrorDrain.h"
#include "tests/support/GlTestContext.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

using namespace glframework;

namespace {

// Every test starts with no OpenGL error pending and leaves none behind.
class GlslProgramBuild : public GlErrorDrain {
protected:
    bool contains(const std::string& text, const std::string& part) {
        return text.find(part) != std::string::npos;
    }

    TempDir scratch;
};

TEST_F(GlslProgramBuild, SuccessfulCompositeLoadLeavesTheWholeLog) {
    const std::string file =
        scratch.write("ok.glsl", compositeOf(goodVertexSource, goodFragmentSource));
    GlslProgram program;
    ASSERT_TRUE(program.loadComposite(file)) << program.logText();
    // llvmpipe's info logs of a clean compile and link are empty, so the log
    // is exactly the program's own lines.
    EXPECT_EQ("Started loading composite shader from " + detail::toNativeSeparators(file) +
                  "\n"
                  "Loading vertex shader.\n"
                  "Loading fragment shader.\n"
                  "Linking programs\n"
                  "Link successfull\n",
              program.logText());
    EXPECT_TRUE(program.ok);
    EXPECT_FALSE(program.needsLink);
    EXPECT_TRUE(program.isLinked());
    EXPECT_NE(0u, program.vertexShader);
    EXPECT_NE(0u, program.fragmentShader);
    EXPECT_EQ(0u, program.geometryShader);
}

TEST_F(GlslProgramBuild, BrokenVertexStageStopsBeforeTheFragmentStage) {
    GlslProgram program;
    EXPECT_FALSE(program.loadCompositeSource(compositeOf(brokenVertexSource, goodFragmentSource)));
    const std::string log = program.logText();
    const std::string vertexLine = "Loading vertex shader.\n";
    ASSERT_TRUE(contains(log, vertexLine)) << log;
    // The vertex info log is the last thing in the log: nothing compiled or
    // linked after it.
    EXPECT_GT(log.size(), log.find(vertexLine) + vertexLine.size()) << "no compile log: " << log;
    EXPECT_FALSE(contains(log, "Loading fragment shader.")) << log;
    EXPECT_FALSE(contains(log, "Linking programs")) << log;
    EXPECT_NE(0u, program.vertexShader);
    EXPECT_EQ(0u, program.fragmentShader);
    EXPECT_FALSE(program.ok);
}

TEST_F(GlslProgramBuild, LinkFailureAppendsTheDriverLogAndKeepsOk) {
    const std::string fragmentNeedingInput = "#version 420 core\n"
                                             "in vec3 normal;\n"
                                             "out vec4 color;\n"
                                             "void main() { color = vec4(normal, 1.0); }\n";
    GlslProgram program;
    ASSERT_TRUE(program.loadCompositeSource(compositeOf(goodVertexSource, goodFragmentSource)));
    ASSERT_TRUE(program.ok);
    // A reload that fails to link leaves ok as the earlier link set it.
    const std::string relinked = "--fragment\n" + fragmentNeedingInput;
    EXPECT_FALSE(program.loadCompositeSource(relinked));
    const std::string log = program.logText();
    const std::string tail = log.substr(log.rfind("Linking programs\n"));
    EXPECT_GT(tail.size(), std::string("Linking programs\n").size()) << "no link log: " << log;
    EXPECT_FALSE(contains(tail, "Link successfull")) << log;
    EXPECT_TRUE(program.ok);
    EXPECT_FALSE(program.isLinked());

    GlslProgram fresh;
    EXPECT_FALSE(fresh.loadCompositeSource(compositeOf(goodVertexSource, fragmentNeedingInput)));
    EXPECT_FALSE(fresh.ok);
    EXPECT_TRUE(fresh.needsLink);
}

TEST_F(GlslProgramBuild, ErrorPendingBeforeLinkFailsTheLink) {
    GlslProgram program;
    DataBuffer vertex(const_cast<char*>(goodVertexSource),
                      static_cast<int>(std::string(goodVertexSource).size()));
    ASSERT_TRUE(program.loadShader(&vertex, GL_VERTEX_SHADER)) << program.logText();
    glEnable(0xFFFF); // GL_INVALID_ENUM, left pending
    EXPECT_FALSE(program.link());
    EXPECT_EQ("Loading vertex shader.\nLinking programs\nGL_INVALID_ENUM", program.logText());
    EXPECT_EQ("GL_INVALID_ENUM", program.glError);
    EXPECT_FALSE(program.ok);
}

TEST_F(GlslProgramBuild, CompositeLoadIgnoresAnErrorLeftByEarlierWork) {
    glEnable(0xFFFF);
    GlslProgram program;
    EXPECT_TRUE(program.loadCompositeSource(compositeOf(goodVertexSource, goodFragmentSource)))
        << program.logText();
}

TEST_F(GlslProgramBuild, CompositeWithoutUsableSectionFailsAtTheLinkOfNoProgram) {
    GlslProgram program;
    EXPECT_FALSE(program.loadCompositeSource("void main() {}\n--pixel\nx\n--vertex\n"));
    EXPECT_EQ("Started loading composite shader from \nLinking programs\nGL_INVALID_VALUE",
              program.logText());
    EXPECT_EQ(0u, program.program);
}

TEST_F(GlslProgramBuild, StagesCompileInTableOrderWhateverTheFileOrder) {
    GlslProgram program;
    EXPECT_TRUE(program.loadCompositeSource(std::string("--fragment\n") + goodFragmentSource +
                                            "--vertex\n" + goodVertexSource))
        << program.logText();
    const std::string log = program.logText();
    EXPECT_LT(log.find("Loading vertex shader."), log.find("Loading fragment shader.")) << log;
}

// The buffer is read from its read position to its end, and left there.
TEST_F(GlslProgramBuild, CompositeBufferIsReadFromItsReadPosition) {
    std::string text =
        "--geometry\nnot a shader\n" + compositeOf(goodVertexSource, goodFragmentSource);
    DataBuffer buffer(text.data(), static_cast<int>(text.size()));
    std::string line;
    ASSERT_TRUE(buffer.getLine(line, '\n'));
    ASSERT_TRUE(buffer.getLine(line, '\n'));
    GlslProgram program;
    EXPECT_TRUE(program.loadCompositeBuffer(buffer)) << program.logText();
    EXPECT_EQ(0u, program.geometryShader);
    EXPECT_TRUE(buffer.atEnd());
}

TEST_F(GlslProgramBuild, CrLfCompositeFileLoads) {
    std::string crlf;
    for (char c : compositeOf(goodVertexSource, goodFragmentSource)) {
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    }
    GlslProgram program;
    EXPECT_TRUE(program.loadComposite(scratch.write("crlf.glsl", crlf))) << program.logText();
}

// Windows tools write text files with CR-LF line ends, as a text-mode stream
// does there (elsewhere it writes LF); such a file loads like any other.
TEST_F(GlslProgramBuild, TextModeWrittenCompositeFileLoads) {
    const std::string name = scratch.path("text-mode.glsl");
    std::ofstream(name) << compositeOf(goodVertexSource, goodFragmentSource);
#ifdef _WIN32
    ASSERT_NE(std::string::npos, TempDir::read(name).find("\r\n"))
        << "the text-mode stream wrote no CR-LF";
#endif
    GlslProgram program;
    EXPECT_TRUE(program.loadComposite(name)) << program.logText();
    EXPECT_TRUE(contains(program.logText(), "Link successfull\n")) << program.logText();
}

// A name written with '/' is opened and logged with the platform's separator.
TEST_F(GlslProgramBuild, LoaderLogsTheNameWithTheNativeSeparator) {
    std::filesystem::create_directory(scratch.path("sub"));
    scratch.write("sub/ok.glsl", compositeOf(goodVertexSource, goodFragmentSource));
    const std::string name = scratch.path("sub") + "/ok.glsl";
#ifdef _WIN32
    const std::string logged = "sub\\ok.glsl\n";
#else
    const std::string logged = "sub/ok.glsl\n";
#endif
    GlslProgram program;
    ASSERT_TRUE(program.loadComposite(name)) << program.logText();
    const std::string log = program.logText();
    const std::string firstLine = log.substr(0, log.find('\n') + 1);
    EXPECT_EQ(0u, firstLine.rfind("Started loading composite shader from ", 0)) << log;
    ASSERT_GE(firstLine.size(), logged.size()) << log;
    EXPECT_EQ(logged, firstLine.substr(firstLine.size() - logged.size())) << log;
}

// Each unusable file is reported by a line naming the caller's string, then
// the reason where one is known (the name as opened), and makes no OpenGL
// call: the program object is never created.
TEST_F(GlslProgramBuild, UnreadableCompositeFilesAreReportedWithTheCallersName) {
    const std::string directory = scratch.path(".");
    const struct {
        std::string name;
        std::string reason; // the line after the first; none when empty
    } cases[] = {
        {scratch.path("sub/missing.glsl"), ""},
        {scratch.write("empty.glsl", ""), ""},
        {directory,
         detail::toNativeSeparators(directory) + " is a directory, not a regular file\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GlslProgram program;
        EXPECT_FALSE(program.loadComposite(c.name));
        EXPECT_EQ("Error loading shader from " + c.name + "\n" + c.reason, program.logText());
        EXPECT_EQ(0u, program.program);
    }
}

// Inputs that are not shaders: each fails with a clear log line or the
// driver's own log, and nothing reaches standard output.
TEST_F(GlslProgramBuild, BadInputsFailCleanlyAndPrintNothing) {
    std::string garbage;
    for (int i = 0; i < 4096; ++i) {
        garbage += static_cast<char>((i * 7919 + 13) % 256);
    }
    const std::string nulInside =
        std::string("--vertex\n#version 420 core\nvoid main() {\0}\n", 44);
    std::string huge = "--vertex\n";
    while (huge.size() < (64u << 20)) {
        huge += "this is not GLSL at all, only a very long text that goes on\n";
    }
    struct BadInput {
        const char* name;
        std::string bytes;
        const char* expectedLogPart;
    };
    const BadInput inputs[] = {
        {"garbage", garbage, "Linking programs\n"},
        {"garbage after a marker", "--vertex\n" + garbage, "Loading vertex shader.\n"},
        {"NUL inside a section", nulInside, "Loading vertex shader.\n"},
        {"64 MB section", huge, "Loading vertex shader.\n"},
    };
    for (const BadInput& input : inputs) {
        SCOPED_TRACE(input.name);
        const std::string file = scratch.write("bad.glsl", input.bytes);
        GlslProgram program;
        testing::internal::CaptureStdout();
        const bool loaded = program.loadComposite(file);
        EXPECT_EQ("", testing::internal::GetCapturedStdout());
        EXPECT_FALSE(loaded);
        EXPECT_TRUE(contains(program.logText(), input.expectedLogPart)) << program.logText();
        EXPECT_FALSE(contains(program.logText(), "Link successfull")) << program.logText();
        drainGlErrors();
    }
}

TEST_F(GlslProgramBuild, TwoFileLoaderLogsEachStageTwice) {
    const std::string vertex = scratch.write("v.glsl", goodVertexSource);
    const std::string fragment = scratch.write("f.glsl", goodFragmentSource);
    GlslProgram program;
    EXPECT_TRUE(program.loadShaders(vertex.c_str(), fragment.c_str())) << program.logText();
    EXPECT_EQ("Loading vertex shader\nLoading vertex shader.\n"
              "Loading fragment shader\nLoading fragment shader.\n"
              "Linking programs\nLink successfull\n",
              program.logText());
}

TEST_F(GlslProgramBuild, TwoFileLoaderFailsWhenEitherFileIsMissing) {
    const std::string vertex = scratch.write("v.glsl", goodVertexSource);
    const std::string fragment = scratch.write("f.glsl", goodFragmentSource);
    const std::string missing = scratch.path("missing.glsl");
    {
        GlslProgram program;
        EXPECT_FALSE(program.loadShaders(missing.c_str(), fragment.c_str()));
        EXPECT_EQ(0u, program.log.find("Error loading vertex shader " + missing + "\n"))
            << program.logText();
    }
    {
        GlslProgram program;
        EXPECT_FALSE(program.loadShaders(vertex.c_str(), missing.c_str()));
        EXPECT_TRUE(contains(program.logText(), "Error loading fragment shader " + missing + "\n"))
            << program.logText();
    }
}

TEST_F(GlslProgramBuild, SingleShaderFileErrors) {
    GlslProgram program;
    const std::string missing = scratch.path("missing.glsl");
    EXPECT_FALSE(program.loadShaderFile(missing.c_str(), GL_VERTEX_SHADER));
    EXPECT_EQ("Error loading shader from " + missing + "\n", program.logText());

    // An unknown type is refused by OpenGL too; its error stays pending.
    const std::string vertex = scratch.write("v.glsl", goodVertexSource);
    GlslProgram typed;
    EXPECT_FALSE(typed.loadShaderFile(vertex.c_str(), GL_TEXTURE_2D));
    EXPECT_EQ("Unknown shader type.\n", typed.logText());
    EXPECT_FALSE(typed.checkGlError());
    EXPECT_EQ("GL_INVALID_ENUM", typed.glError);
}

TEST_F(GlslProgramBuild, RepeatedStageReplacesItsPredecessor) {
    DataBuffer vertex(const_cast<char*>(goodVertexSource),
                      static_cast<int>(std::string(goodVertexSource).size()));
    GlslProgram program;
    ASSERT_TRUE(program.loadShader(&vertex, GL_VERTEX_SHADER));
    const GLuint first = program.vertexShader;
    ASSERT_TRUE(program.loadShader(&vertex, GL_VERTEX_SHADER));
    EXPECT_NE(first, program.vertexShader);
    EXPECT_EQ(GL_FALSE, glIsShader(first));
    GLint attached = 0;
    glGetProgramiv(program.program, GL_ATTACHED_SHADERS, &attached);
    EXPECT_EQ(1, attached);
    EXPECT_TRUE(program.link()) << program.logText();
}

// A stage whose compile failed was never attached; loading it again must not
// trip over detaching it.
TEST_F(GlslProgramBuild, StageThatFailedToCompileLoadsAgain) {
    DataBuffer broken(const_cast<char*>(brokenVertexSource),
                      static_cast<int>(std::string(brokenVertexSource).size()));
    DataBuffer vertex(const_cast<char*>(goodVertexSource),
                      static_cast<int>(std::string(goodVertexSource).size()));
    GlslProgram program;
    ASSERT_FALSE(program.loadShader(&broken, GL_VERTEX_SHADER));
    const GLuint failed = program.vertexShader;
    EXPECT_TRUE(program.loadShader(&vertex, GL_VERTEX_SHADER)) << program.logText();
    EXPECT_EQ("", program.glError);
    EXPECT_EQ(GL_FALSE, glIsShader(failed));
    EXPECT_TRUE(program.link()) << program.logText();
}

// What a linked program offers its users: the names of its active attributes
// and uniforms, and how many shaders are attached.
struct ProgramInterface {
    std::vector<std::string> attributes;
    std::vector<std::string> uniforms;
    GLint attachedShaders = 0;

    bool operator==(const ProgramInterface& o) const {
        return attributes == o.attributes && uniforms == o.uniforms &&
               attachedShaders == o.attachedShaders;
    }
};

std::ostream& operator<<(std::ostream& out, const ProgramInterface& p) {
    out << p.attachedShaders << " attached; attributes";
    for (const std::string& a : p.attributes) {
        out << " " << a;
    }
    out << "; uniforms";
    for (const std::string& u : p.uniforms) {
        out << " " << u;
    }
    return out;
}

ProgramInterface interfaceOf(GLuint program) {
    ProgramInterface result;
    glGetProgramiv(program, GL_ATTACHED_SHADERS, &result.attachedShaders);
    const std::pair<GLenum, std::vector<std::string>*> kinds[] = {
        {GL_ACTIVE_ATTRIBUTES, &result.attributes}, {GL_ACTIVE_UNIFORMS, &result.uniforms}};
    for (const auto& [query, names] : kinds) {
        GLint count = 0;
        glGetProgramiv(program, query, &count);
        for (GLint i = 0; i < count; ++i) {
            char name[256];
            GLint size = 0;
            GLenum type = 0;
            if (query == GL_ACTIVE_ATTRIBUTES) {
                glGetActiveAttrib(program, GLuint(i), sizeof name, nullptr, &size, &type, name);
            } else {
                glGetActiveUniform(program, GLuint(i), sizeof name, nullptr, &size, &type, name);
            }
            names->push_back(name);
        }
    }
    return result;
}

// A stage whose new source fails keeps the working one attached: relinking
// builds the program it was, and a later good source replaces every shader
// the failed attempts left, so nothing stays attached twice or leaks.
TEST_F(GlslProgramBuild, FailedStageReloadKeepsTheWorkingStage) {
    DataBuffer broken(const_cast<char*>(brokenVertexSource),
                      static_cast<int>(std::string(brokenVertexSource).size()));
    DataBuffer vertex(const_cast<char*>(goodVertexSource),
                      static_cast<int>(std::string(goodVertexSource).size()));
    GlslProgram program;
    ASSERT_TRUE(program.loadCompositeSource(compositeOf(goodVertexSource, goodFragmentSource)));
    const ProgramInterface before = interfaceOf(program.program);
    ASSERT_EQ(2, before.attachedShaders);
    ASSERT_EQ(std::vector<std::string>{"position"}, before.attributes);
    const GLuint working = program.vertexShader;

    std::vector<GLuint> failed;
    for (int attempt = 0; attempt < 2; ++attempt) {
        SCOPED_TRACE(attempt);
        ASSERT_FALSE(program.loadShader(&broken, GL_VERTEX_SHADER));
        failed.push_back(program.vertexShader); // the failed name stays in its field
        EXPECT_NE(working, program.vertexShader);
        EXPECT_TRUE(program.link()) << program.logText();
        EXPECT_EQ(before, interfaceOf(program.program));
    }
    EXPECT_EQ(GL_FALSE, glIsShader(failed[0])) << "a failed shader replaced by another leaked";

    ASSERT_TRUE(program.loadShader(&vertex, GL_VERTEX_SHADER)) << program.logText();
    EXPECT_TRUE(program.link()) << program.logText();
    EXPECT_EQ(before, interfaceOf(program.program));
    EXPECT_EQ(GL_FALSE, glIsShader(working)) << "the replaced working shader leaked";
    EXPECT_EQ(GL_FALSE, glIsShader(failed[1]));
    EXPECT_EQ("", program.glError);
}

TEST_F(GlslProgramBuild, ClearReleasesEverythingButTheLog) {
    GlslProgram program;
    program.clear(); // on a fresh object: six deletes of name 0, no error
    EXPECT_EQ(GLenum(GL_NO_ERROR), glGetError());
    ASSERT_TRUE(program.loadCompositeSource(compositeOf(goodVertexSource, goodFragmentSource)));
    const GLuint name = program.program;
    const std::string log = program.logText();
    program.clear();
    EXPECT_EQ(GL_FALSE, glIsProgram(name));
    EXPECT_EQ(0u, program.program);
    EXPECT_EQ(0u, program.vertexShader);
    EXPECT_EQ(0u, program.fragmentShader);
    EXPECT_FALSE(program.ok);
    EXPECT_TRUE(program.needsLink);
    EXPECT_EQ(log, program.logText());
}

TEST_F(GlslProgramBuild, SeparableProgramFromGoodSource) {
    GlslProgram program;
    EXPECT_TRUE(
        program.loadSeparateFile(GL_FRAGMENT_SHADER, scratch.write("f.glsl", goodFragmentSource)))
        << program.logText();
    EXPECT_TRUE(program.separate);
    EXPECT_TRUE(program.ok);
    EXPECT_FALSE(program.needsLink);
    GLint separable = 0;
    glGetProgramiv(program.program, GL_PROGRAM_SEPARABLE, &separable);
    EXPECT_EQ(GL_TRUE, separable);
}

// A separable program whose stage does not compile is a program name without
// a linked program: that is a failure, and the log says why.
TEST_F(GlslProgramBuild, SeparableProgramFromBrokenSourceFails) {
    GlslProgram program;
    EXPECT_FALSE(
        program.loadSeparateFile(GL_VERTEX_SHADER, scratch.write("v.glsl", brokenVertexSource)));
    EXPECT_FALSE(program.logText().empty());
    EXPECT_FALSE(program.ok);

    GlslProgram missing;
    EXPECT_FALSE(missing.loadSeparateFile(GL_VERTEX_SHADER, scratch.path("none.glsl")));
    EXPECT_EQ("Error loading separate shader\n", missing.logText());
}

TEST_F(GlslProgramBuild, SeparableProgramReplacesAndReleasesTheOldOne) {
    GlslProgram program;
    const std::string file = scratch.write("f.glsl", goodFragmentSource);
    ASSERT_TRUE(program.loadSeparateFile(GL_FRAGMENT_SHADER, file));
    const GLuint first = program.program;
    ASSERT_TRUE(program.loadSeparateFile(GL_FRAGMENT_SHADER, file));
    EXPECT_NE(first, program.program);
    EXPECT_EQ(GL_FALSE, glIsProgram(first));
}

TEST_F(GlslProgramBuild, BindMakesTheProgramCurrent) {
    GlslProgram program;
    ASSERT_TRUE(program.loadCompositeSource(compositeOf(goodVertexSource, goodFragmentSource)));
    program.bind();
    GLint current = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &current);
    EXPECT_EQ(static_cast<GLint>(program.program), current);
    program.unbind();
    glGetIntegerv(GL_CURRENT_PROGRAM, &current);
    EXPECT_EQ(0, current);
}

} // namespace
