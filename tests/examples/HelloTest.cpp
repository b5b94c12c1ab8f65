// The README's hello: the README prints the very sources of examples/hello,
// and the program built from them saves the torus it draws, on both back ends.
#include "tests/examples/ExampleRun.h"
#include "tests/support/BackEnds.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/PngRead.h"
#include "tests/support/TempDir.h"
#include "tests/support/TgaImage.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const std::string exampleDir = SOURCE_DIR "/examples/hello";

TEST(HelloExample, ReadmePrintsTheSourcesInTheTree) {
    const std::string readme = readText(SOURCE_DIR "/README.md");
    ASSERT_FALSE(readme.empty()) << "cannot read " SOURCE_DIR "/README.md";
    struct Case {
        const char* language;
        const char* file;
    };
    // Both blocks are looked up under the same heading, so the language alone tells them apart.
    for (const Case& c : {Case{"cpp", "main.cpp"}, Case{"glsl", "hello.glsl"}}) {
        const std::string file = readText(exampleDir + "/" + c.file);
        // An unreadable file and a block that is not found both come back empty and would compare
        // equal below, so the file is checked first.
        ASSERT_FALSE(file.empty()) << "cannot read examples/hello/" << c.file;
        // The comparison is byte for byte, including the final newline that fencedBlock keeps, so
        // a source file must end with one to match.
        EXPECT_EQ(file, fencedBlock(readme, "## Hello, torus", c.language))
            << "the README's " << c.language << " block differs from examples/hello/" << c.file;
    }
}

TEST(HelloExample, SavesTheTorusOfItsLastFrameOnEveryBackEnd) {
    for (const BackEnd& backEnd : backEnds()) {
        SCOPED_TRACE(backEnd.name);
        // A new folder for each back end means that a hello.png saved by the previous one cannot
        // pass for this one's.
        TempDir dir;
        copyInto(exampleDir, "hello.glsl", dir.path(""));
        const ProcessResult run = runProcess(backEnd.wrap({HELLO}), dir.path(""));
        // A failed ASSERT leaves the whole test, so the back ends after this one are then not run.
        ASSERT_EQ(0, run.exitCode) << run.output;
        EXPECT_EQ("", run.output) << "hello prints only when its shader fails";
        TgaImage saved;
        ASSERT_TRUE(readPng(dir.path("hello.png"), saved)) << "no readable hello.png";
        expectLooksLike(saved, REFERENCE_DIR "/hello.tga", std::string("hello-") + backEnd.name);
    }
}

// The shader file is left out on purpose, where the test above copies it in before the run. One
// back end is enough here, and front() needs the list to have at least one.
TEST(HelloExample, ShaderFileThatCannotBeReadEndsWithTheLogAndExitCode2) {
    TempDir dir; // no hello.glsl in it
    const ProcessResult run = runProcess(backEnds().front().wrap({HELLO}), dir.path(""));
    EXPECT_EQ(2, run.exitCode) << run.output;
    EXPECT_NE(std::string::npos, run.output.find("Error loading shader from hello.glsl"))
        << run.output;
}

} // namespace
