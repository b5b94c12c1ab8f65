// The demo's command line as a user gives it: --help and --version, bad
// options, the frame limit, the window size from -geometry and the frame
// clock. findWindow needs the only demo window on the display, so these run
// serially (RUN_SERIAL).
#include "glframework/Version.h"
#include "tests/app/DemoOutput.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/XDisplay.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

std::vector<std::string> demoWith(const std::vector<std::string>& arguments) {
    std::vector<std::string> command{DEMO_BINARY};
    command.insert(command.end(), arguments.begin(), arguments.end());
    return command;
}

// The same command without a display: what must not need the toolkit fails if
// it reaches it.
std::vector<std::string> withoutDisplay(const std::vector<std::string>& arguments) {
    std::vector<std::string> command{"/usr/bin/env", "-u", "DISPLAY", DEMO_BINARY};
    command.insert(command.end(), arguments.begin(), arguments.end());
    return command;
}

TEST(DemoOptions, HelpAndVersionAnswerWithoutADisplay) {
    const ProcessResult help = runProcess(withoutDisplay({"--help"}), DEMO_DIRECTORY);
    EXPECT_EQ(0, help.exitCode) << help.output;
    for (const char* option :
         {"--help", "--version", "--frames N", "--fixed-step SECONDS", "-display NAME",
          "-geometry WxH+X+Y", "-direct", "-indirect", "-iconic", "-gldebug", "-sync"}) {
        EXPECT_NE(std::string::npos, help.output.find(option)) << option << " missing in:\n"
                                                               << help.output;
    }
    // Where the shader file is read from: a demo started elsewhere finds none.
    EXPECT_NE(std::string::npos,
              help.output.find("Its shaders are quorvel.glsl in the working directory: run it "
                               "from its build folder."))
        << help.output;
    const ProcessResult version = runProcess(withoutDisplay({"--version"}), DEMO_DIRECTORY);
    EXPECT_EQ(0, version.exitCode);
    EXPECT_EQ("atomic_counters (GlFramework " GLFRAMEWORK_VERSION_STRING ")\n", version.output);
}

TEST(DemoOptions, BadCommandLineIsOneLineAndExitCode64) {
    struct Case {
        std::vector<std::string> arguments;
        const char* named;
    };
    const Case cases[] = {
        {{"--frames", "-3"}, "--frames: accepts a whole number from 1 to 2147483647, not -3"},
        {{"--frames", "abc"}, "--frames: accepts a whole number"},
        {{"--frames", "99999999999"}, "--frames: accepts a whole number"},
        {{"--frames", "5x"}, "--frames: accepts a whole number"},
        {{"--frames"}, "--frames: needs a value"},
        {{"--fixed-step", "0"}, "--fixed-step: accepts a number of seconds greater than 0"},
        {{"-geometry", "600"}, "-geometry: accepts WxH"},
        {{"--bogus"}, "unknown option --bogus"},
        {{"quorvel.glsl"}, "unexpected argument quorvel.glsl"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.named);
        const ProcessResult result = runProcess(withoutDisplay(c.arguments), DEMO_DIRECTORY);
        EXPECT_EQ(64, result.exitCode) << result.output;
        EXPECT_EQ(0u, result.output.rfind("atomic_counters: ", 0)) << result.output;
        EXPECT_NE(std::string::npos, result.output.find(c.named)) << result.output;
        EXPECT_EQ(result.output.size() - 1, result.output.find('\n')) << "not one line:\n"
                                                                      << result.output;
    }
}

TEST(DemoOptions, FramesDrawsExactlyThatManyFramesThenExitsWithZero) {
    for (int frames : {1, 7}) {
        SCOPED_TRACE(frames);
        ChildProcess demo(demoWith({"--frames", std::to_string(frames)}), DEMO_DIRECTORY);
        const std::string output = demo.readAll(30000);
        EXPECT_EQ(0, demo.waitExit(10000));
        EXPECT_EQ(0u, output.rfind("Shader loaded:\n", 0)) << output;
        EXPECT_EQ(std::size_t(frames), counterLines(output).size()) << output;
    }
}

// With the frame clock, frame k's light is the same on every run: the output
// repeats byte for byte, while the light still moves from frame to frame.
TEST(DemoOptions, TwoFixedStepRunsPrintTheSameLines) {
    const std::vector<std::string> arguments{"--frames", "100", "--fixed-step", "0.01"};
    ChildProcess first(demoWith(arguments), DEMO_DIRECTORY);
    ChildProcess second(demoWith(arguments), DEMO_DIRECTORY);
    const std::string firstOutput = first.readAll(60000);
    const std::string secondOutput = second.readAll(60000);
    EXPECT_EQ(0, first.waitExit(10000));
    EXPECT_EQ(0, second.waitExit(10000));
    const auto frames = counterLines(firstOutput);
    ASSERT_EQ(100u, frames.size()) << firstOutput;
    EXPECT_EQ(firstOutput, secondOutput);
    std::set<std::int64_t> lit;
    for (const auto& counters : frames) {
        lit.insert(counters[2]);
    }
    EXPECT_GT(lit.size(), 10u) << "the light hardly moved on the frame clock";

    ChildProcess otherStep(demoWith({"--frames", "100", "--fixed-step", "0.02"}), DEMO_DIRECTORY);
    const std::string otherOutput = otherStep.readAll(60000);
    EXPECT_NE(firstOutput, otherOutput) << "the step does not change the light's path";
}

// The counter lines of a run that ends by itself.
std::vector<std::array<std::int64_t, 4>> framesOf(const std::vector<std::string>& arguments) {
    ChildProcess demo(demoWith(arguments), DEMO_DIRECTORY);
    const std::string output = demo.readAll(60000);
    EXPECT_EQ(0, demo.waitExit(10000)) << output;
    return counterLines(output);
}

// On the frame clock frame 0 has the initial light, as the first frame of a
// run on the wall clock has, and frame k the light at t = k * step: frame 2 of
// a 0.01 s step is frame 1 of a 0.02 s step.
TEST(DemoOptions, AFixedStepRunStartsAsAPlainRunAndFrameKIsAtKSteps) {
    const auto plain = framesOf({"--frames", "1"});
    const auto smallStep = framesOf({"--frames", "3", "--fixed-step", "0.01"});
    const auto largeStep = framesOf({"--frames", "2", "--fixed-step", "0.02"});
    ASSERT_EQ(1u, plain.size());
    ASSERT_EQ(3u, smallStep.size());
    ASSERT_EQ(2u, largeStep.size());
    EXPECT_EQ(plain[0], smallStep[0]) << "the first frames differ";
    EXPECT_EQ(plain[0], largeStep[0]) << "the first frames differ";
    EXPECT_NE(smallStep[0], smallStep[1]) << "the light did not move after frame 0";
    EXPECT_EQ(smallStep[2], largeStep[1]) << "t = 0.02 s twice";
}

// The first frame of a run with this geometry, on the frame clock so that
// every run draws the same scene, and the size of its window.
struct SizedRun {
    std::array<std::int64_t, 4> counters{};
    int width = 0;
    int height = 0;
};

SizedRun runWithGeometry(const std::vector<std::string>& geometry) {
    std::vector<std::string> arguments{"--fixed-step", "0.01"};
    arguments.insert(arguments.end(), geometry.begin(), geometry.end());
    ChildProcess demo(demoWith(arguments), DEMO_DIRECTORY);
    SizedRun run;
    std::string line;
    while (demo.readLine(line, 20000) && !parseCounterLine(line, run.counters)) {
    }
    const std::string window = findWindow("ARB_shader_atomic_counters");
    EXPECT_FALSE(window.empty()) << "no demo window";
    EXPECT_TRUE(windowSize(window, run.width, run.height));
    // Closed and ended before the next run looks for its window.
    EXPECT_TRUE(closeWindow(window));
    EXPECT_EQ(0, demo.waitExit(10000));
    return run;
}

TEST(DemoOptions, GeometrySizesTheWindowAndTheCountersScaleWithItsArea) {
    SKIP_WITHOUT_X_DISPLAY("reads the X window's size");
    const SizedRun standard = runWithGeometry({});
    EXPECT_EQ(400, standard.width);
    EXPECT_EQ(400, standard.height);
    ASSERT_GT(standard.counters[0], 0);

    const SizedRun large = runWithGeometry({"-geometry", "600x600"});
    EXPECT_EQ(600, large.width);
    EXPECT_EQ(600, large.height);
    for (int i = 0; i < 2; ++i) {
        const double ratio = double(large.counters[i]) / double(standard.counters[i]);
        EXPECT_NEAR(2.25, ratio, 0.05)
            << "counter " << i << ": " << large.counters[i] << " vs " << standard.counters[i];
    }

    const SizedRun wide = runWithGeometry({"-geometry", "500x300+10+20"});
    EXPECT_EQ(500, wide.width);
    EXPECT_EQ(300, wide.height);
}

} // namespace
