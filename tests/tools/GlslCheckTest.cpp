// glsl-check as users run it: a process with files on its command line, its
// printed log, verdict lines and exit code.
#include "tests/support/BackEnds.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

const std::string tool = GLSL_CHECK;
const std::string dir = SHADER_DIR;

struct Case {
    const char* name;
    std::vector<std::string> arguments; // after the tool's name
    int exitCode;
    std::vector<std::string> printed;    // each must appear in the output
    std::vector<std::string> notPrinted; // none may appear
};

std::ostream& operator<<(std::ostream& out, const Case& c) {
    return out << c.name;
}

class GlslCheck : public testing::TestWithParam<Case> {};

TEST_P(GlslCheck, ExitCodeAndOutput) {
    const Case& c = GetParam();
    std::vector<std::string> command{tool};
    command.insert(command.end(), c.arguments.begin(), c.arguments.end());
    ProcessResult result = runProcess(command, dir);
    EXPECT_EQ(c.exitCode, result.exitCode) << result.output;
    for (const std::string& text : c.printed) {
        EXPECT_NE(std::string::npos, result.output.find(text)) << "missing \"" << text << "\" in:\n"
                                                               << result.output;
    }
    for (const std::string& text : c.notPrinted) {
        EXPECT_EQ(std::string::npos, result.output.find(text))
            << "unexpected \"" << text << "\" in:\n"
            << result.output;
    }
}

const std::string links = ": links\n";
const std::string fails = ": does not link\n";

INSTANTIATE_TEST_SUITE_P(
    Files, GlslCheck,
    testing::Values(
        Case{"good",
             {"good.glsl"},
             0,
             {"Started loading composite shader from good.glsl\n", "Loading vertex shader.\n",
              "Loading fragment shader.\n", "Link successfull\n", "good.glsl" + links},
             {fails}},
        Case{"compileError",
             {"compile-error.glsl"},
             1,
             {"Loading fragment shader.\n", "error", "compile-error.glsl" + fails},
             {"Linking programs\n", links}},
        Case{"linkError",
             {"link-error.glsl"},
             1,
             {"Loading fragment shader.\n", "Linking programs\n", "link-error.glsl" + fails},
             {"Link successfull\n"}},
        Case{"emptyFile",
             {"empty.glsl"},
             1,
             {"Error loading shader from empty.glsl\n", "empty.glsl" + fails},
             {"Loading vertex shader"}},
        Case{"missingFile",
             {"no-such-file.glsl"},
             2,
             {"glsl-check: cannot read no-such-file.glsl\n"},
             {links, fails}},
        Case{"directory",
             {"."},
             2,
             {"glsl-check: . is a directory, not a regular file\n"},
             {"cannot read", links, fails}},
        // One run reports every file; the worst result is the exit code.
        Case{"goodAndBroken",
             {"good.glsl", "link-error.glsl"},
             1,
             {"good.glsl" + links, "link-error.glsl" + fails},
             {}},
        Case{"missingFileStillChecksTheOthers",
             {"no-such-file.glsl", "compile-error.glsl", "good.glsl"},
             2,
             {"cannot read no-such-file.glsl", "compile-error.glsl" + fails, "good.glsl" + links},
             {}}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// A bad command line is one line and exit code 2 ("cannot check").
INSTANTIATE_TEST_SUITE_P(
    Usage, GlslCheck,
    testing::Values(
        Case{"help", {"--help"}, 0, {"Usage: glsl-check", "FILE", "Exit status", "-display"}, {}},
        // An option's relations are said in its help text, not glued to its name.
        Case{"helpOptionColumn",
             {"--help"},
             0,
             {"--quiet                     print the verdict lines only",
              "--stage NAME                compile every FILE", "not with --quiet",
              "  2  cannot check"},
             {"Excludes", "Needs"}},
        Case{"optionsThatExcludeEachOther",
             {"--quiet", "--json", "good.glsl"},
             2,
             {"glsl-check: --quiet and --json cannot be given together (see --help)\n"},
             {links}},
        Case{"repeatedOption",
             {"--stage", "vert", "--stage", "frag", "good.vert"},
             2,
             {"glsl-check: --stage: given more than once; it takes one value (see --help)\n"},
             {"required", "compiles"}},
        Case{"unknownStage",
             {"--stage", "pixel", "good.vert"},
             2,
             {"glsl-check: --stage: accepts one of vert|vertex, frag|fragment, geom|geometry, "
              "tesc|tesscontrol, tese|tesseval, comp|compute, not pixel (see --help)\n"},
             {"compiles"}},
        Case{"shortHelp", {"-h"}, 0, {"Usage: glsl-check"}, {}},
        Case{"version", {"--version"}, 0, {"glsl-check (GlFramework "}, {}},
        Case{"noFile", {}, 2, {"glsl-check: no shader file given (see --help)\n"}, {"Usage"}},
        Case{"unknownOption",
             {"--verbose", "good.glsl"},
             2,
             {"glsl-check: unknown option --verbose (see --help)\n"},
             {links}},
        Case{"toolkitOptionWithoutItsValue",
             {"good.glsl", "-display"},
             2,
             {"-display: needs"},
             {links}},
        Case{"toolkitOptionPassesThrough", {"-sync", "good.glsl"}, 0, {"good.glsl" + links}, {}},
        Case{"fileAfterTheSeparator", {"--", "good.glsl"}, 0, {"good.glsl" + links}, {}}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// These change the tool's environment through /usr/bin/env, close its
// standard output through /bin/sh or make a FIFO: none of that is there for a
// Windows program.
#ifndef _WIN32
// With DISPLAY unset the tool checks on the headless back end by itself.
TEST(GlslCheckDisplay, NoDisplayChecksWithoutAWindowSystem) {
    ProcessResult result = runProcess({"/usr/bin/env", "-u", "DISPLAY", tool, "good.glsl"}, dir);
    EXPECT_EQ(0, result.exitCode) << result.output;
    EXPECT_NE(std::string::npos, result.output.find("good.glsl" + links)) << result.output;
}

// A display that cannot be opened leaves no context; that must not look like
// a shader that does not link (exit code 1).
TEST(GlslCheckDisplay, DisplayThatCannotBeOpenedIsExitCodeTwo) {
    ProcessResult result = runProcess(
        {"/usr/bin/env", "-u", "GLFRAMEWORK_HEADLESS", "DISPLAY=:31999", tool, "good.glsl"}, dir);
    EXPECT_EQ(2, result.exitCode) << result.output;
    EXPECT_NE(std::string::npos, result.output.find("glsl-check: ")) << result.output;
    EXPECT_EQ(std::string::npos, result.output.find(links)) << result.output;
}

// Unreadable files are answered before the toolkit starts: a display that is
// slow or cannot be opened never turns "cannot read" into another failure.
TEST(GlslCheckDisplay, UnreadableFileIsReportedWithoutOpeningTheDisplay) {
    ProcessResult result =
        runProcess({"/usr/bin/env", "DISPLAY=:31999", tool, "no-such-file.glsl"}, dir);
    EXPECT_EQ(2, result.exitCode) << result.output;
    EXPECT_NE(std::string::npos, result.output.find("cannot read no-such-file.glsl"))
        << result.output;
}

// -display names the display when DISPLAY is unset: the toolkit opens it
// instead of the headless back end taking over.
TEST(GlslCheckDisplay, DisplayOptionWithoutTheVariableOpensThatDisplay) {
    SKIP_WITHOUT_X_DISPLAY("opens the display named by -display");
    const char* display = std::getenv("DISPLAY");
    ProcessResult good =
        runProcess({"/usr/bin/env", "-u", "DISPLAY", tool, "-display", display, "good.glsl"}, dir);
    EXPECT_EQ(0, good.exitCode) << good.output;
    EXPECT_NE(std::string::npos, good.output.find("good.glsl" + links)) << good.output;
    ProcessResult missing =
        runProcess({"/usr/bin/env", "-u", "DISPLAY", tool, "-display", ":31999", "good.glsl"}, dir);
    EXPECT_EQ(2, missing.exitCode) << missing.output;
    EXPECT_EQ(std::string::npos, missing.output.find(links)) << missing.output;
}

// A driver that cannot make the 4.2 core context (Mesa told to offer 4.1 at
// most) is a failure to check, not a shader that does not link: one line
// naming the version asked and the one offered, on either back end.
TEST(GlslCheckDisplay, NoCoreContextIsOneLineAndExitCodeTwo) {
    for (const BackEnd& backEnd : backEnds()) {
        SCOPED_TRACE(backEnd.name);
        const std::string expected =
            std::string(backEnd.name) == "toolkit"
                ? std::string("glsl-check: no OpenGL 4.2 core context (the driver offers OpenGL "
                              "4.1 core; X error "
                              "GLXBadFBConfig)\n")
                : std::string("glsl-check: no OpenGL 4.2 core context from EGL (the driver offers "
                              "OpenGL 4.1 core)\n");
        ProcessResult result = runProcess(
            backEnd.wrap({"/usr/bin/env", "MESA_GL_VERSION_OVERRIDE=4.1", tool, "good.glsl"}), dir);
        EXPECT_EQ(2, result.exitCode) << result.output;
        EXPECT_EQ(expected, result.output);
    }
}

// --help is answered before the toolkit starts, so it needs no display.
TEST(GlslCheckDisplay, HelpNeedsNoDisplay) {
    ProcessResult result = runProcess({"/usr/bin/env", "-u", "DISPLAY", tool, "--help"}, dir);
    EXPECT_EQ(0, result.exitCode) << result.output;
    EXPECT_NE(std::string::npos, result.output.find("Usage: glsl-check")) << result.output;
}

// Nothing ever writes into the FIFO: a tool that opened it would wait for
// ever. Each name that is not a file to read is refused at once as a file
// that cannot be read (exit code 2), saying what it is, and the other files
// are still checked.
TEST(GlslCheckEdges, NamesThatAreNotFilesAreRefusedAtOnce) {
    TempDir scratch;
    const std::string fifo = scratch.path("pipe.glsl");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string dangling = scratch.path("dangling.glsl");
    std::filesystem::create_symlink("nowhere.glsl", dangling);
    const struct {
        std::string name;
        std::string line;
    } cases[] = {
        {fifo, "glsl-check: " + fifo + " is a FIFO, not a regular file\n"},
        {dangling,
         "glsl-check: " + dangling + " is a dangling symbolic link, not a regular file\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ProcessResult result = runProcess({tool, c.name, "good.glsl"}, dir, 20000);
        EXPECT_EQ(2, result.exitCode) << result.output;
        EXPECT_NE(std::string::npos, result.output.find(c.line)) << result.output;
        EXPECT_EQ(std::string::npos, result.output.find("cannot read")) << result.output;
        EXPECT_NE(std::string::npos, result.output.find("good.glsl" + links)) << result.output;
    }
}

// Started with standard output closed, the tool cannot print a verdict: exit
// code 2, whatever the file, and the display connection never takes descriptor
// 1 because the tool ends before the toolkit starts.
TEST(GlslCheckEdges, ClosedStandardOutputIsExitCodeTwo) {
    for (const char* file : {"good.glsl", "link-error.glsl"}) {
        SCOPED_TRACE(file);
        ProcessResult result =
            runProcess({"/bin/sh", "-c", "exec \"$0\" \"$1\" >&-", tool, file}, dir, 20000);
        EXPECT_EQ(2, result.exitCode) << result.output;
        EXPECT_EQ("glsl-check: cannot write to standard output: it is closed\n", result.output);
    }
}

#endif

} // namespace
