// --mesh: the demo draws an imported model where the torus was. A file it
// cannot use ends it with its own exit code and one line on standard error
// before anything else is printed; a model it can draw is counted as the
// torus is (its outside facing the viewer in counter 1) and looks like the
// reference on both back ends.
#include "tests/app/DemoOutput.h"
#include "tests/support/BackEnds.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TempDir.h"
#include "tests/support/TgaImage.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string fixture(const std::string& path) {
    return std::string(IMPORT_TEST_DATA) + "/" + path;
}

struct RefusedCase {
    std::string file;
    int exitCode;
    const char* reason;
};

TEST(DemoMesh, AFileItCannotUseEndsTheDemoWithOneLineAndItsExitCode) {
    const RefusedCase cases[] = {
        {fixture("no_such_model.obj"), 66, "no such file"},
        {fixture("broken"), 66, "not a regular file"},
        {fixture("broken/lines_only.obj"), 65, "no triangles"},
        {fixture("broken/huge_counts.off"), 65, "declares 3535235358 vertices"},
        {fixture("broken/index_out_of_range.ply"), 65, "out of range"},
    };
    for (const RefusedCase& c : cases) {
        SCOPED_TRACE(c.file);
        const ProcessResult run =
            runProcess({DEMO_BINARY, "--frames", "3", "--mesh", c.file}, DEMO_DIRECTORY);
        EXPECT_EQ(c.exitCode, run.exitCode);
        // Output and errors together: the one line, no "Shader loaded", no counters.
        const std::vector<std::string> lines = linesOf(run.output);
        ASSERT_EQ(1u, lines.size()) << run.output;
        EXPECT_EQ(0u, lines[0].rfind("atomic_counters: " + c.file + ": ", 0)) << lines[0];
        EXPECT_NE(std::string::npos, lines[0].find(c.reason)) << lines[0];
    }
}

TEST(DemoMesh, HelpListsTheExitCodes) {
    const ProcessResult run = runProcess({DEMO_BINARY, "--help"}, DEMO_DIRECTORY);
    EXPECT_EQ(0, run.exitCode);
    for (const char* line : {"  65   the --mesh file holds no model to draw",
                             "  66   the --mesh file is missing or cannot be read",
                             "  2    a shader program does not build"}) {
        EXPECT_NE(std::string::npos, run.output.find(line)) << line << "\n" << run.output;
    }
}

// The quad lies in the z = 0 plane with its outside (normals +z) towards the
// camera at (7, 7, 7) and the light above it at z = 8 or so: every fragment is
// outside, facing the viewer and lit, so counters 0, 1 and 2 agree. Counter 1
// stays 0 unless the model is wound as the torus is.
TEST(DemoMesh, CountsTheModelsOutsideAsTheTorusIsCounted) {
    const ProcessResult run = runProcess({DEMO_BINARY, "--frames", "10", "--fixed-step", "0.01",
                                          "--mesh", fixture("models/textured_quad.glb")},
                                         DEMO_DIRECTORY);
    ASSERT_EQ(0, run.exitCode) << run.output;
    const auto lines = counterLines(run.output);
    ASSERT_EQ(10u, lines.size()) << run.output;
    for (const auto& counters : lines) {
        EXPECT_GT(counters[0], 10000);
        EXPECT_EQ(counters[0], counters[1]);
        EXPECT_EQ(counters[1], counters[2]);
        EXPECT_LE(counters[3], counters[2]);
    }
}

// The 2 x 2 texture (red, green over blue, white) spread over the quad, lit.
// Tolerance as for the demo's other pictures.
TEST(DemoMesh, TexturedModelLooksLikeTheReference) {
    const std::string reference =
        std::string(APP_TEST_SOURCE_DIR) + "/reference/mesh_textured_quad.tga";
    TempDir dir;
    for (const BackEnd& backEnd : backEnds()) {
        SCOPED_TRACE(backEnd.name);
        const std::string file = dir.path("mesh.tga");
        const ProcessResult run = runProcess(
            backEnd.wrap({DEMO_BINARY, "--frames", "20", "--fixed-step", "0.01", "--mesh",
                          fixture("models/textured_quad.glb"), "--screenshot", file}),
            DEMO_DIRECTORY);
        ASSERT_EQ(0, run.exitCode) << run.output;
        TgaImage actual;
        ASSERT_TRUE(actual.read(file));
        expectLooksLike(actual, reference, std::string("mesh_textured_quad.") + backEnd.name);
    }
}

} // namespace
