/*
 * Checks command line parsing from the raw words to what a program gets: its own values, the words
 * passed on to the window toolkit, the window rectangle, and either no exit code or the one to end
 * with. Table tests give each row a new ProgramOptions, so no row sees another's values. Options
 * are declared before the single call that parses, and the toolkit words and the rectangle are
 * read only after it.
 */
#include "glframework/options/ProgramOptions.h"

#include "glframework/Version.h"
#include "tests/options/ParseRun.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using namespace glframework;

namespace {

// One parse of "./probe ARGUMENTS..." by a program with --frames and
// --fixed-step, and everything it left behind.
struct Parsed : ParseRun {
    // The words left for the toolkit after the parse, with the program's name first.
    std::vector<std::string> toolkit;
    // Both numbers start at -1, which lies outside the ranges their options accept, so -1
    // afterwards means that the parser stored nothing.
    int frames = -1;
    double step = -1;
    WindowRect window{};
};

Parsed parse(const std::vector<std::string>& arguments, int usageExitCode = kUsageErrorExitCode) {
    ProgramOptions options("probe", "A program to test the options with.", usageExitCode);
    Parsed parsed;
    addFrameLimit(options.parser(), parsed.frames, "frames to draw");
    addFixedStep(options.parser(), parsed.step, "seconds per frame");
    // Slicing to the base is intended: only the exit code and the streams are replaced, while
    // frames and step keep what the parser wrote into them.
    static_cast<ParseRun&>(parsed) = runParse(options, arguments);
    // The count comes as a pointer, the form in which glutInit takes it. The words are copied into
    // strings because options, which hands out the pointers, ends with this function.
    for (int i = 0; i < *options.toolkitArgc(); ++i) {
        parsed.toolkit.push_back(options.toolkitArgv()[i]);
    }
    // The same rule as for the argv of main: the entry at index argc is a null pointer.
    EXPECT_EQ(nullptr, options.toolkitArgv()[*options.toolkitArgc()]) << "argv ends in null";
    // Four different defaults let a test see for each field whether it came from the command line
    // or was left alone.
    parsed.window = options.windowRect({1, 2, 3, 4});
    return parsed;
}

// Makes the label that SCOPED_TRACE prints for a row. A space goes in only once there is text
// before it, so {"--frames", "5"} gives "--frames 5" and an empty list gives an empty label.
std::string joined(const std::vector<std::string>& words) {
    std::string text;
    for (const std::string& word : words) {
        text += (text.empty() ? "" : " ") + word;
    }
    return text;
}

TEST(ProgramOptions, ToolkitOptionsGoToTheToolkitInOrderWithTheirArguments) {
    struct Case {
        std::vector<std::string> arguments;
        std::vector<std::string> toolkit; // after "./probe"
        int frames;
    };
    // The third row mixes both kinds: --frames and its 5 are taken out, and the six toolkit words
    // around them close up in their old order. Repeated toolkit options are all passed on, as the
    // last row shows with two -geometry.
    const Case cases[] = {
        {{}, {}, -1},
        {{"--frames", "5"}, {}, 5},
        {{"-display", ":3", "--frames", "5", "-sync", "-geometry", "10x20+1+2", "-iconic"},
         {"-display", ":3", "-sync", "-geometry", "10x20+1+2", "-iconic"},
         5},
        {{"-gldebug", "-indirect", "-direct"}, {"-gldebug", "-indirect", "-direct"}, -1},
        // An argument is taken whole, even when it looks like an option.
        {{"-display", "--frames", "--frames=7"}, {"-display", "--frames"}, 7},
        {{"-geometry", "600x600", "-geometry", "+5+6"},
         {"-geometry", "600x600", "-geometry", "+5+6"},
         -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(joined(c.arguments));
        const Parsed parsed = parse(c.arguments);
        EXPECT_FALSE(parsed.exitCode.has_value()) << parsed.errors;
        EXPECT_EQ("", parsed.errors);
        // runParse() puts "./probe" in front of the arguments, and it must stay first in the
        // toolkit's list too.
        std::vector<std::string> expected{"./probe"};
        expected.insert(expected.end(), c.toolkit.begin(), c.toolkit.end());
        EXPECT_EQ(expected, parsed.toolkit);
        EXPECT_EQ(c.frames, parsed.frames);
    }
}

// A plain search through the words would not do: in "-display -sync" the second word is a value,
// and after "--" the same word belongs to the program.
TEST(ProgramOptions, HasToolkitOptionSeesNamesNotTheirArguments) {
    struct Case {
        std::vector<std::string> arguments;
        bool display, sync;
    };
    const Case cases[] = {
        {{}, false, false},
        {{"-display", ":1"}, true, false},
        {{"-geometry", "10x10", "-sync"}, false, true},
        {{"-display", "-sync"}, true, false}, // "-sync" is the display's name here
        {{"--", "-sync"}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(joined(c.arguments));
        ProgramOptions options("probe", "A program to test the options with.");
        std::vector<std::string> rest;
        // The positional option takes the words after "--". Without one the last row would fail to
        // parse, as "-- -display" does among the bad command lines below.
        options.parser().add_option("REST", rest, "the rest");
        std::vector<const char*> argv{"probe"};
        for (const std::string& argument : c.arguments) {
            argv.push_back(argument.c_str());
        }
        // The argument pointers refer to strings in the table, which outlives the parse. Whether
        // an option was given is asked only after a parse that succeeded.
        ASSERT_FALSE(options.parse(int(argv.size()), argv.data()).has_value());
        EXPECT_EQ(c.display, options.hasToolkitOption("-display"));
        EXPECT_EQ(c.sync, options.hasToolkitOption("-sync"));
    }
}

TEST(ProgramOptions, GeometrySetsTheWindowRectOverTheDefaults) {
    struct Case {
        std::vector<std::string> arguments;
        WindowRect expected;
    };
    // In the last row the second -geometry replaces the first and is not merged with it: 600x500
    // is gone, so the size falls back to the defaults 3 and 4 while the position becomes 7, 9.
    const Case cases[] = {
        {{}, {1, 2, 3, 4}},
        {{"-geometry", "600x500"}, {1, 2, 600, 500}},
        {{"-geometry", "60x50+7+9"}, {7, 9, 60, 50}},
        {{"-geometry", "600x500", "-geometry", "+7+9"}, {7, 9, 3, 4}}, // the last one counts
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(joined(c.arguments));
        const Parsed parsed = parse(c.arguments);
        ASSERT_FALSE(parsed.exitCode.has_value()) << parsed.errors;
        EXPECT_EQ(c.expected.x, parsed.window.x);
        EXPECT_EQ(c.expected.y, parsed.window.y);
        EXPECT_EQ(c.expected.width, parsed.window.width);
        EXPECT_EQ(c.expected.height, parsed.window.height);
    }
}

TEST(ProgramOptions, ValuesAtTheEdgesOfTheirRangesAreTaken) {
    struct Case {
        std::vector<std::string> arguments;
        int frames;
        double step;
    };
    // 2147483647 is the largest value of a 32-bit int, and 3600 is the largest step, itself
    // included. A -1 in a row stands for the option that was not given.
    const Case cases[] = {
        {{"--frames", "1"}, 1, -1},
        {{"--frames", "2147483647"}, 2147483647, -1},
        {{"--frames=12"}, 12, -1},
        {{"--fixed-step", "0.01"}, -1, 0.01},
        {{"--fixed-step", "3600"}, -1, 3600},
        {{"--fixed-step", "1e-6"}, -1, 1e-6},
        {{"--fixed-step=.5", "--frames", "3"}, 3, 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(joined(c.arguments));
        const Parsed parsed = parse(c.arguments);
        EXPECT_FALSE(parsed.exitCode.has_value()) << parsed.errors;
        EXPECT_EQ(c.frames, parsed.frames);
        // Compared exactly, not with a tolerance: the text must give the same double as the
        // literal in the table.
        EXPECT_EQ(c.step, parsed.step);
    }
}

// Every bad command line gives one line on standard error that starts with the
// program's name and names what was wrong, nothing on standard output, and
// the usage exit code.
TEST(ProgramOptions, BadCommandLinesGiveOneLineAndTheUsageExitCode) {
    // The start of each message is shared by many rows; a row adds the rejected text, so the error
    // must repeat the word as it was typed.
    const std::string frames = "--frames: accepts a whole number from 1 to 2147483647, not ";
    const std::string step =
        "--fixed-step: accepts a number of seconds greater than 0 and at most 3600, not ";
    const std::string geometry = "-geometry: accepts WxH, +X+Y or WxH+X+Y";
    struct Case {
        std::vector<std::string> arguments;
        std::string named; // must appear in the line
    };
    // 2147483648 is one past the largest int and must be refused, not wrapped to a negative count.
    // Toolkit names must match whole: "-displays" is too long and "-geo" too short, and both are
    // unknown. An option at the end of the line without its value gets a message of its own that
    // names the kind of value.
    const Case cases[] = {
        {{"--frames", "-3"}, frames + "-3"},
        {{"--frames", "abc"}, frames + "abc"},
        {{"--frames", "99999999999"}, frames + "99999999999"},
        {{"--frames", "2147483648"}, frames + "2147483648"},
        {{"--frames", "5x"}, frames + "5x"},
        {{"--frames", "0"}, frames + "0"},
        {{"--frames", "+5"}, frames + "+5"},
        {{"--frames", ""}, frames},
        {{"--frames=1.5"}, frames + "1.5"},
        {{"--frames"}, "--frames: needs a value, N"},
        {{"--frames", "3", "--frames", "4"}, "--frames: given more than once; it takes one value"},
        {{"--fixed-step", "1", "--fixed-step", "1"},
         "--fixed-step: given more than once; it takes one value"},
        {{"--fixed-step", "0"}, step + "0"},
        {{"--fixed-step", "-0.01"}, step + "-0.01"},
        {{"--fixed-step", "abc"}, step + "abc"},
        {{"--fixed-step", "nan"}, step + "nan"},
        {{"--fixed-step", "inf"}, step + "inf"},
        {{"--fixed-step", "3600.5"}, step + "3600.5"},
        {{"--fixed-step", "0.01s"}, step + "0.01s"},
        {{"--fixed-step"}, "--fixed-step: needs a value, SECONDS"},
        {{"--bogus"}, "unknown option --bogus"},
        {{"--frames", "3", "--bogus", "1"}, "unknown option --bogus"},
        {{"-displays"}, "unknown option -displays"},
        {{"-geo", "600x600"}, "unknown option -geo"},
        {{"-x"}, "unknown option -x"},
        {{"stray"}, "unexpected argument stray"},
        {{"--", "-display"}, "unknown option -display"},
        {{"-display"}, "-display: needs a value, NAME"},
        {{"-geometry"}, "-geometry: needs a value"},
        {{"-geometry", "600"}, geometry + " (sizes 1 to 32767, offsets 0 to 32767), not 600"},
        {{"-geometry", "600x600-0+0"}, geometry},
        {{"-geometry", "0x600"}, geometry},
    };
    // Every row runs with the default code and with 2, which shows that the code handed to the
    // constructor is the one returned.
    for (const int usageExitCode : {kUsageErrorExitCode, 2}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(joined(c.arguments));
            const Parsed parsed = parse(c.arguments, usageExitCode);
            EXPECT_EQ(std::optional<int>(usageExitCode), parsed.exitCode);
            EXPECT_EQ("", parsed.output);
            // A search backwards from position 0 can match only at the very start, so this tests
            // for a prefix.
            EXPECT_EQ(0u, parsed.errors.rfind("probe: ", 0)) << parsed.errors;
            EXPECT_NE(std::string::npos, parsed.errors.find(c.named)) << parsed.errors;
            // Needed before the next check, which an empty text would pass: size() - 1 would wrap
            // to npos, the value find() returns when there is no newline.
            ASSERT_FALSE(parsed.errors.empty());
            // The first newline must be the last character, which rules out a second line as well
            // as a missing line end.
            EXPECT_EQ(parsed.errors.size() - 1, parsed.errors.find('\n'))
                << "not one line: " << parsed.errors;
            // The parser's own phrases, which name no option or read as its internals.
            for (const char* raw : {"At Most", "required", "received", "Expected", "excludes"}) {
                EXPECT_EQ(std::string::npos, parsed.errors.find(raw)) << parsed.errors;
            }
        }
    }
}

// A value outside a CLI::IsMember list is named with the values it may take.
TEST(ProgramOptions, AValueNotInTheListNamesTheListInWords) {
    ProgramOptions options("probe", "A program to test the options with.");
    std::string view;
    options.parser()
        .add_option("--view", view, "what to show")
        ->check(CLI::IsMember({"lit", "heat"}));
    // These words have no null entry at the end; the count of 3 passed along tells where they
    // stop.
    const char* bad[] = {"probe", "--view", "x y"};
    testing::internal::CaptureStderr();
    EXPECT_EQ(std::optional<int>(kUsageErrorExitCode), options.parse(3, bad));
    EXPECT_EQ("probe: --view: accepts one of lit, heat, not x y (see --help)\n",
              testing::internal::GetCapturedStderr());
}

// Options that exclude each other: the error says so in one line, and --help
// lists each option by its name and value only.
TEST(ProgramOptions, ExclusiveOptionsAreNamedInWordsNotInTheOptionColumn) {
    ProgramOptions options("probe", "A program to test the options with.");
    bool quiet = false;
    bool json = false;
    std::string file;
    CLI::Option* quietFlag = options.parser().add_flag("--quiet", quiet, "say less");
    // The exclusion is declared on --json alone, with the option object of --quiet, which
    // therefore has to be added first.
    options.parser().add_flag("--json", json, "say it in JSON")->excludes(quietFlag);
    options.parser().add_option("--out", file, "where")->type_name("FILE");
    const char* bad[] = {"probe", "--quiet", "--json"};
    testing::internal::CaptureStderr();
    EXPECT_EQ(std::optional<int>(kUsageErrorExitCode), options.parse(3, bad));
    EXPECT_EQ("probe: --quiet and --json cannot be given together (see --help)\n",
              testing::internal::GetCapturedStderr());

    const std::string help = options.parser().help();
    EXPECT_EQ(std::string::npos, help.find("Excludes")) << help;
    // Three spaces right after the name show that nothing else was added to the option's column.
    EXPECT_NE(std::string::npos, help.find("  --quiet   ")) << help;
    EXPECT_NE(std::string::npos, help.find("  --out FILE   ")) << help;
}

TEST(ProgramOptions, HelpListsEveryOptionAndExitsWithZero) {
    for (const char* flag : {"--help", "-h"}) {
        SCOPED_TRACE(flag);
        // The usage code is 2 here, so an exit code of 0 shows that help does not count as a usage
        // error. The valid --frames before the flag does not keep help from being printed.
        const Parsed parsed = parse({"--frames", "3", flag}, 2);
        EXPECT_EQ(std::optional<int>(0), parsed.exitCode);
        EXPECT_EQ("", parsed.errors);
        for (const char* listed :
             {"A program to test the options with.", "probe", "--help", "--version", "--frames N",
              "frames to draw", "--fixed-step SECONDS", "seconds per frame", "-display NAME",
              "-geometry WxH+X+Y", "-direct", "-indirect", "-iconic", "-gldebug", "-sync"}) {
            EXPECT_NE(std::string::npos, parsed.output.find(listed))
                << "missing " << listed << " in:\n"
                << parsed.output;
        }
    }
}

TEST(ProgramOptions, VersionNamesTheProgramAndTheFrameworkVersion) {
    const Parsed parsed = parse({"--version"});
    EXPECT_EQ(std::optional<int>(0), parsed.exitCode);
    // The literals around the macro are joined at compile time, so the version string has to be a
    // string literal.
    EXPECT_EQ("probe (GlFramework " GLFRAMEWORK_VERSION_STRING ")\n", parsed.output);
    // Ties the text to the three numbers: for example 1, 2 and 3 must go with "1.2.3", so changing
    // only one of the two forms fails here.
    EXPECT_EQ(std::to_string(GLFRAMEWORK_VERSION_MAJOR) + "." +
                  std::to_string(GLFRAMEWORK_VERSION_MINOR) + "." +
                  std::to_string(GLFRAMEWORK_VERSION_PATCH),
              GLFRAMEWORK_VERSION_STRING);
}

TEST(ProgramOptions, UsageErrorOfTheProgramItselfIsOneLineWithItsCode) {
    ProgramOptions options("probe", "A program to test the options with.", 2);
    testing::internal::CaptureStderr();
    // Usable without a parse: it prints the line and returns the code, leaving it to the caller to
    // end the program.
    const int code = options.usageError("no shader file given");
    EXPECT_EQ("probe: no shader file given (see --help)\n", testing::internal::GetCapturedStderr());
    EXPECT_EQ(2, code);
}

TEST(ProgramOptions, ArgumentsAfterTheSeparatorBelongToTheProgram) {
    ProgramOptions options("probe", "A program to test the options with.");
    std::vector<std::string> files;
    options.parser().add_option("FILE", files, "files");
    const char* argv[] = {"probe", "-display", ":1", "a.glsl", "--", "-sync", "--frames"};
    EXPECT_FALSE(options.parse(7, argv).has_value());
    // The separator itself is dropped. After it, "--frames" is a plain word for FILE, so it needs
    // no value and is not looked up as an option.
    EXPECT_EQ((std::vector<std::string>{"a.glsl", "-sync", "--frames"}), files);
    // The three words are the program's name, "-display" and ":1". The test stops here on another
    // count, because the next line reads index 2.
    ASSERT_EQ(3, *options.toolkitArgc());
    EXPECT_STREQ(":1", options.toolkitArgv()[2]);
}

} // namespace
