// glsl-check on plain stage files: each compiled as its stage, linked only on
// request, compute stages where the context has them; and composite files
// compiled without a link.
#include "tests/support/BackEnds.h"
#include "tests/tools/GlslCheckRun.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sstream>
#include <string>
#include <vector>

namespace {

// Checks how glsl-check treats files that hold one shader stage, and composite files when linking
// is turned off. Most tests list command lines as Case values and pass each to expectRun, which
// runs the tool in SHADER_DIR and compares the exit code and both streams exactly. The others call
// run directly, to change the environment or to read JSON, or start a ChildProcess with a
// redirection of their own. A plain file gets a compile verdict naming its stage, and --link adds
// one more verdict for the program made of all the plain files.
struct Case {
    const char* name;
    std::vector<std::string> arguments;
    int exitCode;
    std::string errors; // exactly what standard error holds
    std::string output; // exactly what standard output holds (--quiet: the verdicts)
};

// Runs one case and compares both streams whole, so a stray line on either fails it. An empty
// input gives the tool /dev/null as standard input. The trace ends with this function, so each
// failure carries the name of its own case only.
void expectRun(const Case& c, const std::string& input = "") {
    SCOPED_TRACE(c.name);
    const Streams result = run(c.arguments, input);
    EXPECT_EQ(c.exitCode, result.exitCode) << result.output << result.errors;
    EXPECT_EQ(c.errors, result.errors);
    EXPECT_EQ(c.output, result.output);
}

// One run of every stage, also showing that the files share one context.
TEST(GlslCheckStages, EachPlainStageAloneCompiles) {
    // Seven files cover the six stages, since good.frag and library.frag are both fragment stages.
    // library.frag has no main, which matters only to a link. Under --strict a warning would give
    // code 1, so 0 and an empty standard error show that a stage on its own raises none.
    expectRun({"six stages",
               {"--quiet", "--strict", "good.vert", "good.frag", "pass.geom", "good.tesc",
                "good.tese", "double.comp", "library.frag"},
               0,
               "",
               "good.vert: compiles (vertex)\n"
               "good.frag: compiles (fragment)\n"
               "pass.geom: compiles (geometry)\n"
               "good.tesc: compiles (tesscontrol)\n"
               "good.tese: compiles (tesseval)\n"
               "double.comp: compiles (compute)\n"
               "library.frag: compiles (fragment)\n"});
}

// Each error at its line of the file and the driver's column, and the log
// (the driver's own lines) on standard output.
TEST(GlslCheckStages, AnErrorInEachStageIsAtItsFileLineAndColumn) {
    // The driver writes 0:LINE(COLUMN), and the tool turns that into FILE:LINE:COLUMN: "0:4(21)"
    // in the log of bad.vert becomes "bad.vert:4:21" on standard error. --quiet removes both forms
    // and leaves the verdict. In the case of bad.tese and good.tese the first file's failure does
    // not stop the second from being compiled, yet the exit code stays 1.
    const Case cases[] = {
        {"vertex",
         {"bad.vert"},
         1,
         "bad.vert:4:21: error: `positon' undeclared\n"
         "bad.vert:4:16: error: cannot construct `vec4' from a non-numeric data type\n",
         "0:4(21): error: `positon' undeclared\n"
         "0:4(16): error: cannot construct `vec4' from a non-numeric data type\n"
         "bad.vert: does not compile (vertex)\n"},
        {"fragment", {"--quiet", "bad.frag"}, 1, "", "bad.frag: does not compile (fragment)\n"},
        {"fragment, the diagnostics",
         {"bad.frag"},
         1,
         "bad.frag:5:11: error: `glow' undeclared\n",
         "0:5(11): error: `glow' undeclared\nbad.frag: does not compile (fragment)\n"},
        {"geometry",
         {"bad.geom"},
         1,
         "bad.geom:5:2: error: no function with name 'EmitVertx'\n",
         "0:5(2): error: no function with name 'EmitVertx'\nbad.geom: does not compile "
         "(geometry)\n"},
        {"tessellation control",
         {"bad.tesc"},
         1,
         "bad.tesc:4:25: error: `lvl' undeclared\n",
         "0:4(25): error: `lvl' undeclared\nbad.tesc: does not compile (tesscontrol)\n"},
        {"tessellation evaluation",
         {"--quiet", "bad.tese", "good.tese"},
         1,
         "",
         "bad.tese: does not compile (tesseval)\ngood.tese: compiles (tesseval)\n"},
        {"compute",
         {"bad.comp"},
         1,
         "bad.comp:4:11: error: `gl_GlobalInvocationId' undeclared\n"
         "bad.comp:4:11: error: type mismatch\n",
         "0:4(11): error: `gl_GlobalInvocationId' undeclared\n"
         "0:4(11): error: type mismatch\n"
         "bad.comp: does not compile (compute)\n"},
    };
    for (const Case& c : cases) {
        expectRun(c);
    }
}

TEST(GlslCheckStages, LinkingIsOnRequestAndLinksTheNamedFilesAsOneProgram) {
    // The program's verdict follows those of its files and joins their names with " + "; a program
    // of one file has just that name. A link error has no line, so its diagnostic gives only the
    // name and the message. When a file does not compile, the program still gets a "does not link"
    // verdict. A composite file's verdict keeps its place among the arguments, and its name is not
    // part of the joined one.
    const Case cases[] = {
        {"a geometry stage alone compiles",
         {"--quiet", "pass.geom"},
         0,
         "",
         "pass.geom: compiles (geometry)\n"},
        {"a geometry stage alone does not link",
         {"--quiet", "--link", "pass.geom"},
         1,
         "",
         "pass.geom: compiles (geometry)\npass.geom: does not link\n"},
        {"the link's message",
         {"--link", "pass.geom"},
         1,
         "pass.geom: error: Geometry shader must be linked with vertex shader\n",
         "pass.geom: compiles (geometry)\n"
         "error: Geometry shader must be linked with vertex shader\n"
         "pass.geom: does not link\n"},
        {"a library without main",
         {"--link", "good.vert", "library.frag"},
         1,
         "good.vert + library.frag: error: fragment shader lacks `main'\n",
         "good.vert: compiles (vertex)\nlibrary.frag: compiles (fragment)\n"
         "error: fragment shader lacks `main'\n"
         "good.vert + library.frag: does not link\n"},
        {"four stages in one program",
         {"--quiet", "--strict", "--link", "good.vert", "good.tesc", "good.tese", "good.frag"},
         0,
         "",
         "good.vert: compiles (vertex)\ngood.tesc: compiles (tesscontrol)\n"
         "good.tese: compiles (tesseval)\ngood.frag: compiles (fragment)\n"
         "good.vert + good.tesc + good.tese + good.frag: links\n"},
        {"a file that does not compile is not linked",
         {"--quiet", "--link", "good.vert", "bad.frag"},
         1,
         "",
         "good.vert: compiles (vertex)\nbad.frag: does not compile (fragment)\n"
         "good.vert + bad.frag: does not link\n"},
        // Composite files are programs of their own, with or without --link.
        {"a composite file beside them",
         {"--quiet", "--link", "good.glsl", "good.vert", "good.frag"},
         0,
         "",
         "good.glsl: links\ngood.vert: compiles (vertex)\ngood.frag: compiles (fragment)\n"
         "good.vert + good.frag: links\n"},
    };
    for (const Case& c : cases) {
        expectRun(c);
    }
}

TEST(GlslCheckStages, CompileOnlyCompilesEachSectionOfACompositeFile) {
    // Verdicts list the stages found in the file, in brackets. misspelt-marker.glsl shows which
    // warnings depend on linking: a linking run also warns that there is no vertex stage, while
    // here only the marker's warning remains, and under --strict that one is enough for code 1.
    const Case cases[] = {
        {"every stage compiles",
         {"-c", "--quiet", "good.glsl"},
         0,
         "",
         "good.glsl: compiles (vertex, fragment)\n"},
        // The link error of this file is never seen without a link.
        {"a program that would not link",
         {"--compile-only", "--quiet", "link-error.glsl"},
         0,
         "",
         "link-error.glsl: compiles (vertex, fragment)\n"},
        {"an error at its file line",
         {"-c", "--quiet", "compile-error.glsl"},
         1,
         "",
         "compile-error.glsl: does not compile (vertex, fragment)\n"},
        {"no warning about the stages a program would miss",
         {"-c", "--strict", "geometry-only.glsl"},
         0,
         "",
         "geometry-only.glsl: compiles (geometry)\n"},
        {"the format's other warnings stay",
         {"-c", "--strict", "misspelt-marker.glsl"},
         1,
         "misspelt-marker.glsl:3:1: warning: marker \"--vertx\" names no shader stage, so its "
         "section is ignored; did you mean \"--vertex\"?\n",
         "misspelt-marker.glsl: compiles with warnings, failed by --strict (fragment)\n"},
    };
    for (const Case& c : cases) {
        expectRun(c);
    }
    const Streams error = run({"-c", "compile-error.glsl"});
    EXPECT_EQ("compile-error.glsl:15:1: error: syntax error, unexpected '}', expecting ',' or "
              "';'\n",
              error.errors);
}

// --stage names the stage of standard input, and of a file whatever its name.
TEST(GlslCheckStages, StageOptionCompilesStandardInputAndAnyFileAsThatStage) {
    // Standard input has no extension to tell the stage, so --stage supplies it. The error is at
    // 5:11, as when bad.frag is named directly.
    expectRun({"standard input",
               {"--stage", "frag", "-"},
               1,
               "<stdin>:5:11: error: `glow' undeclared\n",
               "0:5(11): error: `glow' undeclared\n<stdin>: does not compile (fragment)\n"},
              SHADER_DIR "/bad.frag");
    // The option wins over the .vert extension and holds for both files: good.vert fails as a
    // fragment stage and good.frag still compiles. The short name "frag" and the full "fragment"
    // are both accepted.
    expectRun({"a .vert file as a fragment stage",
               {"--quiet", "--stage", "fragment", "good.vert", "good.frag"},
               1,
               "",
               "good.vert: does not compile (fragment)\ngood.frag: compiles (fragment)\n"});
}

// Told by Mesa to offer 4.2 without ARB_compute_shader, the context cannot
// compile a compute stage: one line says so, the run ends with exit code 2,
// and the other files are still checked, on either back end. (With the
// version alone lowered, llvmpipe still lists ARB_compute_shader and compiles.)
TEST(GlslCheckStages, ComputeWithoutOpenGl43OrTheExtensionIsRefusedInOneLine) {
    for (const BackEnd& backEnd : backEnds()) {
        SCOPED_TRACE(backEnd.name);
        // A copy, because the back end is const and its own variables must be kept beside the two
        // added here.
        std::vector<std::string> environment = backEnd.environment;
        environment.push_back("MESA_GL_VERSION_OVERRIDE=4.2");
        // The leading minus tells Mesa to withdraw the extension. Both settings are needed, as
        // either the version or the extension is enough for compute stages.
        environment.push_back("MESA_EXTENSION_OVERRIDE=-GL_ARB_compute_shader");
        const Streams result =
            run({"--quiet", "double.comp", "good.vert", "bad.comp"}, "", environment);
        EXPECT_EQ(2, result.exitCode) << result.errors;
        // Two compute files are given but the refusal appears once, without a file name. Neither
        // of them gets a verdict, while good.vert between them does.
        EXPECT_EQ("compute shaders need OpenGL 4.3 or ARB_compute_shader; this context is 4.2\n",
                  result.errors);
        EXPECT_EQ("good.vert: compiles (vertex)\n", result.output);
    }
}

TEST(GlslCheckStages, JsonNamesTheStageAndTheMode) {
    // The -c stands after the file names and still counts as an option, so the clash with --link
    // is found and the run ends with code 2.
    const Streams result =
        run({"--json", "--link", "candidates.vert", "good.frag", "good.glsl", "-c"});
    EXPECT_EQ(2, result.exitCode) << "--link and -c exclude each other";
    const Streams linked = run({"--json", "--link", "candidates.vert", "good.frag", "good.glsl"});
    EXPECT_EQ(1, linked.exitCode) << linked.errors;
    std::vector<nlohmann::json> objects;
    std::istringstream lines(linked.output);
    for (std::string line; std::getline(lines, line);) {
        // Unlike a call with exceptions turned off, this parse throws on a line that is not JSON,
        // and the exception ends the test as a failure.
        objects.push_back(nlohmann::json::parse(line));
    }
    // Three files give four objects: one for each file in the order of the arguments, then one for
    // the program linked from the two plain files.
    ASSERT_EQ(4u, objects.size()) << linked.output;
    const nlohmann::json& vertex = objects[0];
    EXPECT_EQ("candidates.vert", vertex["file"]);
    EXPECT_EQ("compile", vertex["mode"]);
    EXPECT_EQ("vertex", vertex["stage"]);
    EXPECT_EQ("does not compile", vertex["verdict"]);
    ASSERT_EQ(2u, vertex["diagnostics"].size()) << vertex.dump(2);
    EXPECT_EQ("vertex", vertex["diagnostics"][0]["stage"]);
    // Mesa's 28 candidates are four scalar types times seven forms: one scalar, three vectors with
    // a scalar and three vectors with vectors. They are nested in the first error, so the file has
    // two diagnostics where the text form prints 30 lines.
    EXPECT_EQ(28u, vertex["diagnostics"][0]["notes"].size());
    EXPECT_EQ("float max(float, float)", vertex["diagnostics"][0]["notes"][0]);
    EXPECT_EQ("fragment", objects[1]["stage"]);
    EXPECT_EQ("compiles", objects[1]["verdict"]);
    EXPECT_EQ("good.glsl", objects[2]["file"]);
    EXPECT_EQ("link", objects[2]["mode"]);
    // A composite file holds several stages, so no single one is named, and its mode is "link"
    // because it is a program by itself.
    EXPECT_TRUE(objects[2]["stage"].is_null());
    EXPECT_EQ("links", objects[2]["verdict"]);
    const nlohmann::json& program = objects[3];
    EXPECT_EQ("candidates.vert + good.frag", program["file"]);
    // The outer parentheses keep the preprocessor from taking the comma in the braces as the end
    // of a macro argument.
    EXPECT_EQ((std::vector<std::string>{"candidates.vert", "good.frag"}), program["files"]);
    EXPECT_EQ("link", program["mode"]);
    EXPECT_EQ("does not link", program["verdict"]);
}

// A verdict that cannot be written is no answer: exit code 2, whatever the files.
TEST(GlslCheckStages, OutputThatCannotBeWrittenIsExitCodeTwo) {
    // These two files would otherwise give codes 0 and 1, so 2 shows that the failed write
    // overrides either result.
    for (const char* file : {"good.vert", "bad.vert"}) {
        SCOPED_TRACE(file);
        // The order of the redirections matters: standard error first takes over the stream the
        // test reads, and only then does standard output go to /dev/full, where writes fail for
        // lack of space. The other way round both would end in /dev/full and the message would be
        // lost. exec replaces the shell with the tool, so the exit code is the tool's own.
        ChildProcess child(
            {"/bin/sh", "-c", "exec \"$0\" \"$1\" 2>&1 >/dev/full", GLSL_CHECK, file}, SHADER_DIR);
        const std::string errors = child.readAll(30000);
        EXPECT_EQ(2, child.waitExit(10000)) << errors;
        // A search rather than an exact comparison, because bad.vert has diagnostics of its own
        // for the same stream.
        EXPECT_NE(std::string::npos, errors.find("glsl-check: cannot write to standard output"))
            << errors;
    }
}

} // namespace
