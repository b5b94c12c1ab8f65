// The rules the docs build holds the pages to (links that lead somewhere,
// options the programs have), on small pages that show each fault.
#include "docs/api/check/PageCheck.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using namespace pagecheck;

namespace {

// The names and options the option tests below are judged against. Both programs have -h and
// --help but differ in the rest, so an option credited to the wrong program shows up: --frames is
// right for atomic_counters and a problem for glsl-check. Changing a set here changes the problem
// counts those tests expect.
const ProgramOptions programs{
    {"atomic_counters", {"-h", "--help", "--frames", "--view", "-geometry"}},
    {"glsl-check", {"-h", "--help", "--quiet"}},
};

// One line per problem, and an empty string for none, so a comparison with "" both demands a
// faultless page and prints the problems when it fails.
std::string messages(const std::vector<Problem>& problems) {
    std::string text;
    for (const Problem& problem : problems) {
        text += problem.file + ":" + std::to_string(problem.line) + ": " + problem.message + "\n";
    }
    return text;
}

// The text mentions several options that must not be picked up: --quit inside a description,
// --not-an-option on a deeper-indented continuation, and --strict in a line that starts at the
// margin. An option after "Excludes:" counts only through its own line, and -display counts
// although it stands under a second heading.
TEST(PageCheckHelp, OptionsAreTheNamesThatStartTheOptionLines) {
    const std::string help = "Draws a torus.\n"
                             "Usage: demo [OPTIONS] [FILE...]\n"
                             "\n"
                             "Positionals:\n"
                             "  FILE ...                    files; - reads standard input\n"
                             "\n"
                             "Options:\n"
                             "  -h,--help                   print this help and exit\n"
                             "  --frames N                  draw N frames, then --quit\n"
                             "  --quiet Excludes: --json    print the verdicts only\n"
                             "  --json Excludes: --quiet    print JSON\n"
                             "      --not-an-option         (a continued line)\n"
                             "Toolkit options:\n"
                             "  -display NAME               the X display\n"
                             "with --strict it fails\n";
    // Here --version has no description, so the CR directly follows the name and would become part
    // of it if it were not dropped.
    EXPECT_EQ((std::set<std::string>{"-h", "--help", "--frames", "--quiet", "--json", "-display"}),
              optionsOfHelp(help));
    // A Windows program's lines end in CR-LF.
    EXPECT_EQ((std::set<std::string>{"-h", "--help", "--version"}),
              optionsOfHelp("Options:\r\n  -h,--help   help\r\n  --version\r\n"));
}

TEST(PageCheckOptions, CommandsAndLoneSpansNameOnlyOptionsTheProgramsHave) {
    struct Case {
        const char* page;
        int problems;
    };
    // The count is the number of unknown options in the page. A path before the program's name, an
    // earlier command joined by && and a value after = must not hide the option, while --lines
    // after the pipe belongs to head and is not held against the demo. After a lone -- everything
    // is a file name, so --frames there is no problem for glsl-check.
    const Case cases[] = {
        {"Run `atomic_counters --frames 3 --view heat`.\n", 0},
        {"Run `atomic_counters --frames 3 --nope`.\n", 1},
        {"```sh\ncd build && ./app/atomic_counters --nope -geometry 10x10\n```\n", 1},
        {"```sh\nbuild/plain/app/atomic_counters --frames=3 | head --lines 2\n```\n", 0},
        {"`scripts/demo --nope`\n", 1},
        {"`glsl-check --frames a.glsl`\n", 1},
        {"`glsl-check -- --frames`: a file named --frames\n", 0},
        {"A span over two lines: `atomic_counters --frames 3\n  --nope`.\n", 1},
        {"The option `--frames N` and `--nope`.\n", 1},
        {"Flags of others: `-Werror`, `-DBUILD_SHARED_LIBS=ON`, `cmake --build build`.\n", 0},
        {"In prose, atomic_counters --nope is not code.\n", 0},
        {"`atomic_counters.exe --nope` under Wine\n", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        const std::vector<Problem> problems = checkOptions("page.md", c.page, programs, true);
        EXPECT_EQ(c.problems, int(problems.size())) << messages(problems);
    }
}

TEST(PageCheckOptions, ProblemSaysWhereAndWhichOption) {
    const std::vector<Problem> problems =
        checkOptions("page.md", "Intro.\n\n```sh\natomic_counters --nope\n```\n", programs, true);
    // Asserted, not expected: the lines below index the first element, which an empty result does
    // not have.
    ASSERT_EQ(1u, problems.size());
    EXPECT_EQ(4, problems[0].line);
    EXPECT_NE(std::string::npos, problems[0].message.find("atomic_counters has no option --nope"))
        << problems[0].message;
}

TEST(PageCheckOptions, MarkerSpansAreLeftAloneWhereThePageAsksForIt) {
    const std::string page = "A marker `--vertx` names no stage; `atomic_counters --nope`.\n";
    EXPECT_EQ(1u, checkOptions("page.md", page, programs, false).size())
        << "commands are checked on every page";
    // With the last argument true, the lone span `--vertx` is reported too, which makes two.
    EXPECT_EQ(2u, checkOptions("page.md", page, programs, true).size());
}

TEST(PageCheckLinks, TargetsMustBeFilesAndAnchorsMustBeDefined) {
    const std::map<std::string, std::string> files{
        {"docs/faq.md", "# FAQ {#faq}\n## Why? {#faq-why}\n"},
        {"docs/demo.png", "png"},
    };
    // Stands in for the disk: a path outside the map reads as a missing file and leaves the text
    // untouched.
    const FileReader read = [&](const std::string& path, std::string& text) {
        const auto found = files.find(path);
        if (found == files.end()) {
            return false;
        }
        text = found->second;
        return true;
    };
    struct Case {
        const char* page;
        int problems;
    };
    // Links resolve from the page's own directory, so faq.md is looked up as docs/faq.md. The page
    // itself is not in the map, so #here has to be found in the text passed in. An anchor must
    // match exactly: faq.md defines faq and faq-why, hence faq-how is one problem although the
    // file exists.
    const Case cases[] = {
        {"See [the FAQ](faq.md) and ![demo](demo.png).\n", 0},
        {"See [the FAQ](faq.md#faq-why).\n", 0},
        {"See [the FAQ](fqa.md).\n", 1},
        {"See [the FAQ](faq.md#faq-how).\n", 1},
        {"See [below](#here).\n## Here {#here}\n", 0},
        {"See [below](#there).\n## Here {#here}\n", 1},
        {"See [Doxygen](https://www.doxygen.nl/missing.md).\n", 0},
        {"Code is not a link: `[a](missing.md)`\n```md\n[b](missing.md)\n```\n", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        const std::vector<Problem> problems = checkLinks("docs/page.md", c.page, "docs", read);
        EXPECT_EQ(c.problems, int(problems.size())) << messages(problems);
    }
}

TEST(PageCheckProgramsPage, EachProgramSectionNamesExactlyItsOptions) {
    // The options under "### Views" still belong to the demo's section; if the deeper heading
    // ended it, --view and -geometry would be reported as left out.
    const std::string complete = "# The programs\n"
                                 "## `atomic_counters`: the demo\n"
                                 "- `-h`, `--help`: help. `--frames N`: a limit.\n"
                                 "### Views\n"
                                 "- `--view heat`; `-geometry WxH`.\n"
                                 "## `glsl-check`\n"
                                 "- `-h`, `--help`, `--quiet`.\n";
    EXPECT_EQ("", messages(checkProgramsPage("programs.md", complete, programs)));

    std::string missing = complete;
    // The 9 characters are --quiet with its two backticks; the bare word left behind no longer
    // names an option.
    missing.replace(missing.find("`--quiet`"), 9, "quiet");
    const std::vector<Problem> leftOut = checkProgramsPage("programs.md", missing, programs);
    ASSERT_EQ(1u, leftOut.size()) << messages(leftOut);
    EXPECT_EQ(6, leftOut[0].line);
    EXPECT_NE(std::string::npos, leftOut[0].message.find("leaves out --quiet"));

    // --frames belongs to the demo, not to glsl-check's section.
    const std::vector<Problem> extra =
        checkProgramsPage("programs.md", complete + "- `--frames N`\n", programs);
    ASSERT_EQ(1u, extra.size()) << messages(extra);
    EXPECT_NE(std::string::npos, extra[0].message.find("glsl-check section names --frames"));

    // Cutting the page just before the second section leaves the demo's complete. The absent
    // section is one problem, not one for each of its three options.
    const std::vector<Problem> noSection =
        checkProgramsPage("programs.md", complete.substr(0, complete.find("## `glsl")), programs);
    ASSERT_EQ(1u, noSection.size()) << messages(noSection);
    EXPECT_NE(std::string::npos, noSection[0].message.find("glsl-check"));
}

} // namespace
