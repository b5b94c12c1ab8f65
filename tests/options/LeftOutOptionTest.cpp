/*
 * Checks the options a program still declares for modules it is built without: giving one ends the
 * parse with an error that names the module, not giving it changes nothing, and --help explains it
 * in the list. Each test goes through parse(), which builds a fresh ProgramOptions, declares the
 * options, and lets runParse() fill in the exit code and the two captured streams.
 */
#include "glframework/options/LeftOutOption.h"

#include "glframework/options/ProgramOptions.h"
#include "tests/options/ParseRun.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using namespace glframework;

namespace {

struct Parsed : ParseRun {
    // Stays -1 unless the parser stores a count, so a test can tell whether --frames was read.
    int frames = -1;
};

// One parse of "./probe ARGUMENTS..." by a program with --frames, the flag
// --overlay and the option --screenshot FILE, both of modules it lacks.
Parsed parse(const std::vector<std::string>& arguments) {
    ProgramOptions options("probe", "A program to test the options with.");
    Parsed parsed;
    addFrameLimit(options.parser(), parsed.frames, "frames to draw");
    addLeftOutOption(options.parser(), "--overlay", "overlay");
    addLeftOutOption(options.parser(), "--screenshot", "image", "FILE");
    // Assigns only the ParseRun part, so the frames value that the parser wrote through its
    // reference during runParse() is kept.
    static_cast<ParseRun&>(parsed) = runParse(options, arguments);
    return parsed;
}

TEST(LeftOutOption, GivenItEndsWithOneLineAndTheUsageExitCode) {
    struct Case {
        std::vector<std::string> arguments;
        std::string error;
    };
    // A value may be its own word or follow an equals sign; the error is the same for both.
    const Case cases[] = {
        {{"--overlay"},
         "probe: --overlay: needs the overlay module, which this build leaves out (see --help)\n"},
        {{"--frames", "3", "--screenshot", "last.png"},
         "probe: --screenshot: needs the image module, which this build leaves out (see --help)\n"},
        {{"--screenshot=last.png"},
         "probe: --screenshot: needs the image module, which this build leaves out (see --help)\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.front());
        const Parsed parsed = parse(c.arguments);
        EXPECT_EQ(std::optional<int>(64), parsed.exitCode);
        EXPECT_EQ(c.error, parsed.errors);
        EXPECT_EQ("", parsed.output);
    }
}

TEST(LeftOutOption, AbsentItLeavesTheCommandLineAlone) {
    const Parsed parsed = parse({"--frames", "5"});
    // No exit code means that the parse succeeded and the program may go on.
    EXPECT_EQ(std::nullopt, parsed.exitCode) << parsed.errors;
    EXPECT_EQ(5, parsed.frames);
    EXPECT_EQ("", parsed.errors);
}

TEST(LeftOutOption, HelpSaysWhichModuleItNeeds) {
    const Parsed parsed = parse({"--help"});
    EXPECT_EQ(std::optional<int>(0), parsed.exitCode);
    EXPECT_NE(std::string::npos,
              parsed.output.find("--overlay"
                                 "                   not in this build: needs the overlay module"))
        << parsed.output;
    EXPECT_NE(std::string::npos, parsed.output.find("--screenshot FILE")) << parsed.output;
    EXPECT_NE(std::string::npos, parsed.output.find("not in this build: needs the image module"))
        << parsed.output;
}

} // namespace
