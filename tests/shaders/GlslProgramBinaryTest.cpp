// Program binaries on the real driver: retrieve, save, restore.
#include "glframework/shaders/GlslProgram.h"
#include "glframework/util/DataBuffer.h"
#include "tests/shaders/ShaderTestSupport.h"
#include "tests/support/FileFaults.h"
#include "tests/support/GlErrorDrain.h"
#include "tests/support/GlTestContext.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace glframework;

namespace {

class ProgramBinary : public GlErrorDrain {
protected:
    void SetUp() override {
        GlErrorDrain::SetUp();
        GLint formats = 0;
        glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
        if (!GLEW_ARB_get_program_binary || formats < 1) {
            GTEST_SKIP() << "the driver offers no program binary format";
        }
        ASSERT_TRUE(linked.loadCompositeSource(compositeOf(goodVertexSource, goodFragmentSource)))
            << linked.logText();
    }
    GlslProgram linked;
    TempDir scratch;
};

// link asks for a retrievable binary before it links: without the hint a driver
// may refuse, or hand back a binary that does not restore.
TEST_F(ProgramBinary, LinkSetsTheRetrievableHint) {
    GLint hint = GL_FALSE;
    glGetProgramiv(linked.program, GL_PROGRAM_BINARY_RETRIEVABLE_HINT, &hint);
    EXPECT_EQ(GL_TRUE, hint);
    EXPECT_EQ(GLenum(GL_NO_ERROR), glGetError());
}

TEST_F(ProgramBinary, SavedBinaryRestoresALinkedProgram) {
    const std::string file = scratch.path("program.bin");
    GLenum format = 0;
    ASSERT_TRUE(linked.saveProgramBinary(file.c_str(), &format));
    EXPECT_NE(0u, format);

    GlslProgram restored;
    restored.program = glCreateProgram();
    const std::string logBefore = restored.logText();
    EXPECT_TRUE(restored.loadProgramBinaryFile(file.c_str(), format));
    EXPECT_TRUE(restored.isLinked());
    EXPECT_EQ(logBefore, restored.logText());
    EXPECT_FALSE(restored.ok); // loading a binary leaves the flags alone
    EXPECT_GE(restored.uniformLocation("tint"), 0);
    EXPECT_GE(restored.uniformLocation("mv"), 0);
}

TEST_F(ProgramBinary, BinaryInMemoryHasTheReportedLength) {
    GLenum format = 0;
    std::unique_ptr<DataBuffer> binary(linked.programBinary(&format));
    ASSERT_NE(nullptr, binary);
    GLint length = 0;
    glGetProgramiv(linked.program, GL_PROGRAM_BINARY_LENGTH, &length);
    EXPECT_EQ(length, binary->getLength());
    EXPECT_EQ(0, binary->getPos());
    EXPECT_EQ("", binary->getFileName());
}

TEST_F(ProgramBinary, RefusedInputs) {
    GLenum format = 0;
    GlslProgram neverLinked;
    EXPECT_EQ(nullptr, neverLinked.programBinary(&format));
    EXPECT_FALSE(linked.saveProgramBinary(scratch.path("no/such/dir/p.bin").c_str(), &format));

    // A valid binary file, but no program object to load it into.
    const std::string file = scratch.path("program.bin");
    ASSERT_TRUE(linked.saveProgramBinary(file.c_str(), &format));
    GlslProgram empty;
    EXPECT_FALSE(empty.loadProgramBinaryFile(file.c_str(), format));
    EXPECT_EQ(0u, empty.program);

    GlslProgram target;
    target.program = glCreateProgram();
    EXPECT_FALSE(target.loadProgramBinaryFile(scratch.path("missing.bin").c_str(), format));
    EXPECT_FALSE(target.loadProgramBinary(nullptr, format));
    // Bytes that are no binary of this driver leave the program unlinked.
    const std::string junk = scratch.write("junk.bin", std::string(64, '\x5a'));
    EXPECT_FALSE(target.loadProgramBinaryFile(junk.c_str(), format));
    EXPECT_EQ("", target.logText());
}

// A disk that fills during the save: false, and the binary saved before is
// still there, whole, with no temporary beside it.
TEST_F(ProgramBinary, AFailedSaveKeepsTheEarlierFile) {
#ifdef _WIN32
    GTEST_SKIP() << noFileSizeLimit;
#else
    const std::string file = scratch.path("program.bin");
    GLenum format = 0;
    ASSERT_TRUE(linked.saveProgramBinary(file.c_str(), &format));
    const std::string before = TempDir::read(file);
    ASSERT_GT(before.size(), 16u);
    {
        FileSizeLimit full(16);
        EXPECT_FALSE(linked.saveProgramBinary(file.c_str(), &format));
    }
    EXPECT_EQ(TempDir::read(file), before);
    EXPECT_EQ(entriesOf(scratch.path("")), std::vector<std::string>{"program.bin"});
#endif
}

} // namespace
