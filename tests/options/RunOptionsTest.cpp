// The options every framework program shares, parsed as a program declares
// them: its own options between addRunOptions and addOutputOptions. Built as a
// program with the overlay module is (GLFRAMEWORK_HAS_OVERLAY), without the
// image module.
#define GLFRAMEWORK_HAS_OVERLAY 1

#include "glframework/options/RunOptions.h"

#include "glframework/options/ProgramOptions.h"
#include "glframework/options/ProgramStart.h"
#include "tests/options/ParseRun.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using namespace glframework;

namespace {

struct Parsed : ParseRun {
    // Holds the program's defaults first, then whatever the parser writes while runParse() runs.
    RunOptions run;
};

Parsed parse(const std::vector<std::string>& arguments) {
    ProgramOptions options("probe", "A program to test the shared options with.");
    Parsed parsed;
    // Set before the options are declared, as a program sets its own default window. No row gives
    // a -geometry, so the width of 30 must come out unchanged.
    parsed.run.window = {1, 2, 30, 40};
    addRunOptions(options.parser(), parsed.run, "frames to draw");
    addOutputOptions(options.parser(), parsed.run, "the panel");
    // Replaces only the exit code and the streams; run keeps the parsed values.
    static_cast<ParseRun&>(parsed) = runParse(options, arguments);
    return parsed;
}

TEST(RunOptions, EachOptionSetsItsValueAndTheRestKeepTheirDefaults) {
    struct Case {
        std::vector<std::string> arguments;
        int frames;
        double fixedStep;
        bool reload;
        bool overlay;
        bool headless;
    };
    // Each row states all five fields, so an option that also changed a neighbour's field would
    // fail. The first row pins the defaults, and the last gives the options in another order than
    // the fields, which must make no difference.
    const Case cases[] = {
        {{}, 0, 0, false, false, false},
        {{"--frames", "12"}, 12, 0, false, false, false},
        {{"--fixed-step", "0.25"}, 0, 0.25, false, false, false},
        {{"--reload"}, 0, 0, true, false, false},
        {{"--overlay"}, 0, 0, false, true, false},
        {{"--headless"}, 0, 0, false, false, true},
        {{"--headless", "--reload", "--frames", "3", "--overlay", "--fixed-step", "2"},
         3,
         2,
         true,
         true,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.arguments));
        const Parsed parsed = parse(c.arguments);
        // Ends the test at a failed parse, since the values after it would say nothing about the
        // options.
        ASSERT_FALSE(parsed.exitCode.has_value()) << parsed.errors;
        EXPECT_EQ(c.frames, parsed.run.frames);
        EXPECT_EQ(c.fixedStep, parsed.run.fixedStep);
        EXPECT_EQ(c.reload, parsed.run.reload);
        EXPECT_EQ(c.overlay, parsed.run.overlay);
        EXPECT_EQ(c.headless, parsed.run.headless);
        EXPECT_EQ("", parsed.run.screenshot);
        EXPECT_EQ(30, parsed.run.window.width) << "the program's default window stays";
    }
}

TEST(RunOptions, WithoutTheImageModuleTheScreenshotOptionSaysSoAndEndsWith64) {
    const Parsed parsed = parse({"--screenshot", "last.png"});
    // The number is written out, not taken from a constant, so a change of the exit code shows up
    // here. The option is still recognised: the error names the module, not an unknown option.
    EXPECT_EQ(std::optional<int>(64), parsed.exitCode);
    EXPECT_EQ("probe: --screenshot: needs the image module, which this build leaves out (see "
              "--help)\n",
              parsed.errors);
}

} // namespace
