// The demo as a process: what it prints when it starts and runs, and how it
// fails when its shader file cannot be built.
#include "tests/app/DemoOutput.h"
#include "tests/support/BackEnds.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TempDir.h"
#include "tests/support/XDisplay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

namespace {

TEST(DemoStart, PrintsTheShaderLogThenOneCounterLinePerFrame) {
    ChildProcess demo({DEMO_BINARY}, DEMO_DIRECTORY);
    std::string line;
    ASSERT_TRUE(demo.readLine(line, 20000));
    EXPECT_EQ(line, "Shader loaded:");

    std::string log;
    std::array<std::int64_t, 4> counters{};
    while (demo.readLine(line, 20000) && !parseCounterLine(line, counters)) {
        log += line + "\n";
    }
    EXPECT_EQ(log.rfind("Started loading composite shader from quorvel.glsl\n", 0), 0u) << log;
    EXPECT_NE(log.find("Loading vertex shader.\nLoading fragment shader.\n"), std::string::npos)
        << log;
    EXPECT_NE(log.find("Link successfull\n"), std::string::npos) << log;
    ASSERT_GT(counters[0], 0) << "no counter line after the log; last line: " << line;

    // Untouched, the torus keeps its pose: counters 0 and 1 stay; the light
    // moves on its own, so counter 2 (lit fragments) changes within a second.
    const std::array<std::int64_t, 4> first = counters;
    std::set<std::int64_t> lit;
    for (int frame = 0; frame < 40; ++frame) {
        ASSERT_TRUE(demo.readLine(line, 20000));
        ASSERT_TRUE(parseCounterLine(line, counters)) << "not a counter line: '" << line << "'";
        EXPECT_EQ(counters[0], first[0]);
        EXPECT_EQ(counters[1], first[1]);
        EXPECT_GE(counters[1], counters[2]);
        EXPECT_GE(counters[2], counters[3]);
        lit.insert(counters[2]);
    }
    EXPECT_GT(lit.size(), 1u) << "counter 2 never changed while the light moved";
}

// `--headless --frames 100` with no display at all prints the shader log and
// exactly 100 counter lines and exits with 0; on the frame clock they are the
// very lines the demo prints on the display with the same options.
TEST(DemoStart, HeadlessFixedStepRunPrintsTheToolkitRunsLines) {
#ifdef _WIN32
    GTEST_SKIP() << "it runs the demo through /usr/bin/env, which a Windows program cannot start";
#endif
    const std::vector<std::string> options{"--frames", "100", "--fixed-step", "0.01"};
    std::vector<std::string> headless{"/usr/bin/env", "-u", "DISPLAY", DEMO_BINARY, "--headless"};
    headless.insert(headless.end(), options.begin(), options.end());
    ChildProcess demo(headless, DEMO_DIRECTORY);
    const std::string output = demo.readAll(60000);
    EXPECT_EQ(0, demo.waitExit(10000));
    EXPECT_EQ(
        0u, output.rfind("Shader loaded:\nStarted loading composite shader from quorvel.glsl\n", 0))
        << output;
    EXPECT_NE(std::string::npos, output.find("Link successfull\n")) << output;
    EXPECT_EQ(100u, counterLines(output).size()) << output;

    if (haveXDisplay()) {
        // Placed where no other test's window covers it: freeglut draws no
        // frame for a fully covered window.
        std::vector<std::string> onDisplay{"/usr/bin/env", "-u",        "GLFRAMEWORK_HEADLESS",
                                           DEMO_BINARY,    "-geometry", "+840+600"};
        onDisplay.insert(onDisplay.end(), options.begin(), options.end());
        ChildProcess toolkit(onDisplay, DEMO_DIRECTORY);
        EXPECT_EQ(output, toolkit.readAll(60000));
        EXPECT_EQ(0, toolkit.waitExit(10000));
    }
}

// A driver that cannot make the 4.2 core context (Mesa told to offer 4.1 at
// most): one line on standard error naming both versions, exit code 1, as for
// a driver without OpenGL 3.3, on either back end.
TEST(DemoStart, NoCoreContextIsOneLineAndExitCode1) {
#ifdef _WIN32
    GTEST_SKIP() << "it caps the Mesa version through /usr/bin/env, which a Windows program "
                    "cannot start";
#endif
    for (const BackEnd& backEnd : backEnds()) {
        SCOPED_TRACE(backEnd.name);
        const std::string expected =
            std::string(backEnd.name) == "toolkit"
                ? std::string("atomic_counters: no OpenGL 4.2 core context (the driver offers "
                              "OpenGL 4.1 core; X "
                              "error GLXBadFBConfig)\n")
                : std::string("atomic_counters: no OpenGL 4.2 core context from EGL (the driver "
                              "offers OpenGL 4.1 "
                              "core)\n");
        ProcessResult result =
            runProcess(backEnd.wrap({"/usr/bin/env", "MESA_GL_VERSION_OVERRIDE=4.1", DEMO_BINARY}),
                       DEMO_DIRECTORY);
        EXPECT_EQ(1, result.exitCode) << result.output;
        EXPECT_EQ(expected, result.output);
    }
}

// An option of a module this build leaves out is still the demo's: given, it
// says so in one line and the demo ends with the usage exit code before it
// opens a window. (The Windows build has none of the image, overlay and
// import modules; a build with all three has nothing to check here.)
TEST(DemoStart, AnOptionOfALeftOutModuleIsOneLineAndExitCode64) {
#if GLFRAMEWORK_HAS_OVERLAY
    constexpr bool hasOverlay = true;
#else
    constexpr bool hasOverlay = false;
#endif
#if GLFRAMEWORK_HAS_IMAGE
    constexpr bool hasImage = true;
#else
    constexpr bool hasImage = false;
#endif
#if GLFRAMEWORK_HAS_IMPORT
    constexpr bool hasImport = true;
#else
    constexpr bool hasImport = false;
#endif
    struct Case {
        bool built;
        std::vector<std::string> command;
        std::string error;
    };
    const Case cases[] = {
        {hasOverlay,
         {DEMO_BINARY, "--overlay"},
         "atomic_counters: --overlay: needs the overlay module, which this build leaves out "
         "(see --help)\n"},
        {hasImage,
         {DEMO_BINARY, "--screenshot", "last.png"},
         "atomic_counters: --screenshot: needs the image module, which this build leaves out "
         "(see --help)\n"},
        {hasImport,
         {DEMO_BINARY, "--mesh", "model.obj"},
         "atomic_counters: --mesh: needs the import module, which this build leaves out "
         "(see --help)\n"},
    };
    bool checked = false;
    for (const Case& c : cases) {
        if (c.built) {
            continue;
        }
        SCOPED_TRACE(c.command[1]);
        ProcessResult result = runProcess(c.command, DEMO_DIRECTORY);
        result.output.erase(std::remove(result.output.begin(), result.output.end(), '\r'),
                            result.output.end());
        EXPECT_EQ(64, result.exitCode) << result.output;
        EXPECT_EQ(c.error, result.output);
        checked = true;
    }
    if (!checked) {
        GTEST_SKIP() << "this build has the overlay, the image and the import module";
    }
}

TEST(DemoStart, CounterLinesHaveTheirFixedWidths) {
    struct Case {
        const char* line;
        bool valid;
    };
    const Case cases[] = {
        {"  12    5 0 0", true}, {"109024 54512 51332 1337", true}, {"   0    0 0 0", true},
        {"12 5 0 0", false},     {"  12    5  0 0", false},         {"  12    5 0 0 ", false},
        {"  12    5 0", false},  {"Shader loaded:", false},
    };
    std::array<std::int64_t, 4> counters{};
    for (const Case& c : cases) {
        EXPECT_EQ(parseCounterLine(c.line, counters), c.valid) << "'" << c.line << "'";
    }
    ASSERT_TRUE(parseCounterLine("  12    5 0 3", counters));
    EXPECT_EQ(counters[0], 12);
    EXPECT_EQ(counters[1], 5);
    EXPECT_EQ(counters[3], 3);
}

// Standard output has the log as it always was; standard error has the
// errors at their lines of quorvel.glsl.
TEST(DemoStart, ShaderThatCannotBeBuiltEndsWithExitCode2AndTheLog) {
    struct Case {
        const char* what;
        const char* content; // null: no file
        const char* logPart;
        const char* errorsPart; // on standard error
        bool saysWhereItLooks;  // the file is not there: standard error says where it looked
    };
    const Case cases[] = {
        {"missing file", nullptr, "Error loading shader from quorvel.glsl\n",
         "quorvel.glsl: error: the file is missing, unreadable or empty\n", true},
        {"empty file", "", "Error loading shader from quorvel.glsl\n",
         "quorvel.glsl: error: the file is missing, unreadable or empty\n", false},
        {"vertex shader does not compile",
         "--vertex\n#version 420 core\nvoid main() { gl_Position = undeclared; }\n"
         "--fragment\n#version 420 core\nout vec4 c;\nvoid main() { c = vec4(1); }\n",
         "Loading vertex shader.\n", "quorvel.glsl:3:", false},
        {"stages do not link",
         "--vertex\n#version 420 core\nvoid main() { gl_Position = vec4(0); }\n"
         "--fragment\n#version 420 core\nin vec3 neverWritten;\nout vec4 c;\n"
         "void main() { c = vec4(neverWritten, 1); }\n",
         "Linking programs\n", "quorvel.glsl: error: ", false},
        {"no stage at all", "void main() {}\n", "Linking programs\nGL_INVALID_VALUE",
         "quorvel.glsl: error: no shader stage found\n", false},
    };
    const std::string whereItLooks =
        "atomic_counters: quorvel.glsl is read from the working directory: run atomic_counters "
        "from its build folder, or copy quorvel.glsl into the folder you run it from\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A working directory of its own, holding the case's quorvel.glsl.
        TempDir directory;
        if (c.content != nullptr) {
            directory.write("quorvel.glsl", c.content);
        }
#ifdef _WIN32
        // No /bin/sh to send standard error to a file: the log and the exit
        // code are checked, the errors on standard error are not.
        ChildProcess demo({DEMO_BINARY}, directory.path(""));
#else
        ChildProcess demo({"/bin/sh", "-c", "exec \"$0\" 2>errors.txt", DEMO_BINARY},
                          directory.path(""));
#endif
        const std::string output = demo.readAll(20000);
        EXPECT_EQ(demo.waitExit(10000), 2);
        EXPECT_EQ(output.rfind("Error building program: ", 0), 0u) << output;
        EXPECT_NE(output.find(c.logPart), std::string::npos) << output;
        EXPECT_EQ(output.find("Link successfull"), std::string::npos) << output;
        EXPECT_EQ(output.find("Shader loaded:"), std::string::npos) << output;
        EXPECT_EQ(output.find("quorvel.glsl:"), std::string::npos) << output;
#ifndef _WIN32
        const std::string errors = TempDir::read(directory.path("errors.txt"));
        EXPECT_NE(errors.find(c.errorsPart), std::string::npos) << errors;
        EXPECT_EQ(c.saysWhereItLooks, errors.find(whereItLooks) != std::string::npos) << errors;
#endif
    }
}

#ifdef HIDE_GL33_SHIM
// A driver without OpenGL 3.3 (played by a preloaded library that hides a 3.3
// entry point from the loader): one line on standard output and exit code 1,
// before any shader work.
TEST(DemoStart, DriverWithoutOpenGl33EndsWithExitCode1) {
    const char* preloaded = std::getenv("LD_PRELOAD");
    const std::string preload = std::string("LD_PRELOAD=") + HIDE_GL33_SHIM +
                                (preloaded != nullptr ? std::string(" ") + preloaded : "");
    ChildProcess demo({"/usr/bin/env", preload, DEMO_BINARY}, DEMO_DIRECTORY);
    const std::string output = demo.readAll(20000);
    EXPECT_EQ(demo.waitExit(10000), 1);
    EXPECT_EQ(output, "OpenGL 3.3 not supported.\n");
}
#endif

} // namespace
