// A composite file built with one stage replaced, on the real driver: the
// file's other stages are kept, the replacement takes the stage's place, and a
// file that cannot serve is refused with the reason in the log.
#include "glframework/shaders/LoadCompositeWithStage.h"

#include "tests/shaders/ShaderTestSupport.h"
#include "tests/support/GlErrorDrain.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

using namespace glframework;

namespace {

class LoadCompositeWithStage : public GlErrorDrain {
protected:
    TempDir scratch;
};

const char* const otherFragment = "#version 420 core\n"
                                  "uniform vec4 other;\n"
                                  "out vec4 color;\n"
                                  "void main() { color = other; }";

TEST_F(LoadCompositeWithStage, KeepsTheFilesVertexStageAndTakesTheReplacementFragment) {
    // The file's last section has no line end: the section after it must still
    // start on a line of its own.
    const std::string file = scratch.write(
        "scene.glsl",
        std::string("--fragment\n") + goodFragmentSource + "--vertex\n" +
            std::string(goodVertexSource).substr(0, std::strlen(goodVertexSource) - 1));
    GlslProgram program;
    ASSERT_TRUE(loadCompositeWithStage(program, file, CompositeStage::fragment, otherFragment))
        << program.logText();
    EXPECT_TRUE(program.isLinked());
    EXPECT_NE(-1, glGetUniformLocation(program.program, "mv")) << "the file's vertex stage";
    EXPECT_NE(-1, glGetUniformLocation(program.program, "other")) << "the replacement";
    EXPECT_EQ(-1, glGetUniformLocation(program.program, "tint")) << "the file's own fragment";
}

// The second form hands over the file's own text of the stage, exactly, and
// builds with what it makes of it; a stage the file lacks is handed over as
// empty text.
TEST_F(LoadCompositeWithStage, MakesTheStageFromTheFilesOwnText) {
    const std::string file =
        scratch.write("scene.glsl", compositeOf(goodVertexSource, goodFragmentSource));
    std::string handedOver = "not called";
    GlslProgram program;
    ASSERT_TRUE(loadCompositeWithStage(program, file, CompositeStage::fragment,
                                       [&handedOver](const std::string& own) {
                                           handedOver = own;
                                           std::string made = own;
                                           made.replace(made.find("= tint;"), 7, "= tint * extra;");
                                           return made.insert(made.find('\n') + 1,
                                                              "uniform vec4 extra;\n");
                                       }))
        << program.logText();
    EXPECT_EQ(handedOver, goodFragmentSource);
    EXPECT_NE(-1, glGetUniformLocation(program.program, "tint")) << "the file's own code";
    EXPECT_NE(-1, glGetUniformLocation(program.program, "extra")) << "the made text";

    GlslProgram withGeometry;
    handedOver = "not called";
    EXPECT_FALSE(loadCompositeWithStage(withGeometry, file, CompositeStage::geometry,
                                        [&handedOver](const std::string& own) {
                                            handedOver = own;
                                            return std::string("#version 420 core\n");
                                        }));
    EXPECT_EQ(handedOver, "");
}

TEST_F(LoadCompositeWithStage, RefusesWithTheReasonInTheLog) {
    struct Case {
        const char* name;
        std::string fileText; // empty: no file at all
        const char* replacement;
        const char* logHas;
        bool logNamesFile;
    };
    const Case cases[] = {
        {"no file", "", otherFragment, "Error loading shader from", true},
        {"no vertex section", std::string("--fragment\n") + goodFragmentSource, otherFragment,
         "No vertex section in", true},
        {"a replacement that does not compile", compositeOf(goodVertexSource, goodFragmentSource),
         "#version 420 core\nvoid main() { undeclared = 1; }\n", "error", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = c.fileText.empty() ? scratch.path("missing.glsl")
                                                    : scratch.write("case.glsl", c.fileText);
        GlslProgram program;
        EXPECT_FALSE(
            loadCompositeWithStage(program, file, CompositeStage::fragment, c.replacement));
        EXPECT_FALSE(program.isLinked());
        EXPECT_NE(std::string::npos, program.logText().find(c.logHas)) << program.logText();
        if (c.logNamesFile) {
            EXPECT_NE(std::string::npos, program.logText().find(file)) << program.logText();
        }
    }
}

} // namespace
