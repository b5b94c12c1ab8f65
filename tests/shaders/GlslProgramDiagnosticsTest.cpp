// The program's diagnostics on the real driver: Mesa's messages land on lines
// of the composite file, next to a log that is what it always was.
#include "glframework/shaders/GlslProgram.h"
#include "tests/shaders/ShaderTestSupport.h"
#include "tests/support/GlErrorDrain.h"
#include "tests/support/GlTestContext.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

using namespace glframework;

namespace {

// Loads composite sources into a GlslProgram and checks what diagnostics() then holds: how many
// entries, in which order, and the line, stage, severity and text of each. One test goes through a
// real file, so that the file name can be checked as well; the others pass the text straight in.
// Lines are counted from 1 over the whole composite text, markers included, and 0 stands for a
// message that belongs to no line.
class GlslProgramDiagnostics : public GlErrorDrain {
protected:
    static std::string printed(const GlslProgram& program) {
        return formatDiagnostics(program.diagnostics());
    }

    TempDir scratch;
};

// `count` lines of preamble, which the loader ignores.
std::string preamble(int count) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        text += "// notes, line " + std::to_string(i + 1) + "\n";
    }
    return text;
}

TEST_F(GlslProgramDiagnostics, CompileErrorIsAtItsFileLine) {
    // 60 preamble lines, the vertex marker on 61, the vertex shader on 62..65,
    // the fragment marker on 66, its shader from 67: the error is on line 73.
    const std::string fragment = "#version 420 core\n"
                                 "out vec4 color;\n"
                                 "void main() {\n"
                                 "    color = vec4(1.0);\n"
                                 "\n"
                                 "\n"
                                 "    color += undeclaredTint;\n"
                                 "}\n";
    const std::string file =
        scratch.write("q.glsl", preamble(60) + compositeOf(goodVertexSource, fragment));
    GlslProgram program;
    ASSERT_FALSE(program.loadComposite(file));
    // The log keeps the driver's own numbering, the section's line 7.
    EXPECT_NE(std::string::npos, program.logText().find("0:7(")) << program.logText();

    // Fatal on purpose: the next line takes a reference to element 0, which an empty list does not
    // have.
    ASSERT_EQ(1u, program.diagnostics().size()) << printed(program);
    const ShaderDiagnostic& d = program.diagnostics()[0];
    EXPECT_EQ(file, d.file);
    EXPECT_EQ(73, d.line);
    EXPECT_GT(d.column, 0);
    EXPECT_EQ(CompositeStage::fragment, d.stage);
    EXPECT_EQ(DiagnosticSeverity::error, d.severity);
    EXPECT_NE(std::string::npos, d.message.find("undeclaredTint")) << d.message;
    // rfind with a start position of 0 can match only at the very beginning, so a result of 0
    // means the printed text starts with the file name and line.
    EXPECT_EQ(0u, printed(program).rfind(file + ":73:", 0)) << printed(program);
}

TEST_F(GlslProgramDiagnostics, EachKindOfBuildGivesItsDiagnostics) {
    // Mesa's on-disk shader cache skips the compile of a source it has seen,
    // and with it the compiler's warnings: a comment unique to this run makes
    // the source new.
    const std::string warnedFragment = "#version 420 core\n"
                                       "out vec4 color;\n"
                                       "void main() { float unset; color = vec4(unset); }\n"
                                       "// run " +
                                       std::to_string(std::random_device()()) + "\n";
    // Each stage compiles by itself here. The fault shows only when the stages are joined, because
    // the vertex shader writes no output for this input.
    const std::string inputFragment = "#version 420 core\n"
                                      "in vec3 neverWritten;\n"
                                      "out vec4 color;\n"
                                      "void main() { color = vec4(neverWritten, 1.0); }\n";
    struct Expected {
        int line;
        CompositeStage stage;
        DiagnosticSeverity severity;
        // Only a part of the message is compared, so the driver may word the rest as it likes.
        const char* messagePart;
    };
    struct Case {
        const char* name;
        std::string text;
        bool builds;
        std::vector<Expected> expected;
    };
    const auto error = DiagnosticSeverity::error;
    const auto warning = DiagnosticSeverity::warning;
    const Case cases[] = {
        {"clean", compositeOf(goodVertexSource, goodFragmentSource), true, {}},
        {"a compiler warning, the program still links",
         compositeOf(goodVertexSource, warnedFragment),
         true,
         {{9, CompositeStage::fragment, warning, "unset"}}},
        {"a link error has no line and no stage",
         compositeOf(goodVertexSource, inputFragment),
         false,
         {{0, CompositeStage::none, error, "neverWritten"}}},
        {"a misspelt marker drops the vertex stage without a driver message",
         "--vertx\n" + std::string(goodVertexSource) + "--fragment\n" + goodFragmentSource,
         true,
         {{1, CompositeStage::none, warning, "did you mean \"--vertex\"?"},
          {0, CompositeStage::none, warning, "no vertex stage"}}},
        {"no stage at all: that is the error, not the OpenGL error of the link",
         "void main() {}\n",
         false,
         {{0, CompositeStage::none, error, "no shader stage found"}}},
        {"markers with nothing under them are no stage either",
         "--vertex\n--fragment\n",
         false,
         {{1, CompositeStage::vertex, warning, "the vertex section is empty"},
          {2, CompositeStage::fragment, warning, "the fragment section is empty"},
          {0, CompositeStage::none, error, "no shader stage found"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GlslProgram program;
        EXPECT_EQ(c.builds, program.loadCompositeSource(c.text)) << program.logText();
        const std::vector<ShaderDiagnostic>& actual = program.diagnostics();
        // The loop below indexes both lists with one counter, so a difference in length has to
        // stop the test first.
        ASSERT_EQ(c.expected.size(), actual.size()) << printed(program);
        for (size_t i = 0; i < actual.size(); ++i) {
            SCOPED_TRACE(formatDiagnostic(actual[i]));
            EXPECT_EQ(c.expected[i].line, actual[i].line);
            EXPECT_EQ(c.expected[i].stage, actual[i].stage);
            EXPECT_EQ(c.expected[i].severity, actual[i].severity);
            EXPECT_NE(std::string::npos, actual[i].message.find(c.expected[i].messagePart));
        }
    }
}

TEST_F(GlslProgramDiagnostics, EachCompositeLoadStartsAfresh) {
    GlslProgram program;
    EXPECT_TRUE(program.diagnostics().empty());
    EXPECT_FALSE(program.loadCompositeSource(compositeOf(brokenVertexSource, goodFragmentSource)));
    ASSERT_EQ(1u, program.diagnostics().size()) << printed(program);
    EXPECT_EQ(CompositeStage::vertex, program.diagnostics()[0].stage);
    EXPECT_EQ(3, program.diagnostics()[0].line);

    EXPECT_TRUE(program.loadCompositeSource(compositeOf(goodVertexSource, goodFragmentSource)))
        << program.logText();
    // The same object has just held an error; a load that only appended to its list would still
    // show it here.
    EXPECT_TRUE(program.diagnostics().empty()) << printed(program);
}

} // namespace
