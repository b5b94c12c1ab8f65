// The pages against the programs as built: every option the programs page
// lists exists, every option of the programs is listed, and no page names an
// option that a program does not have. The docs build checks the same with
// the --help texts it takes; this runs with every test, so an option added or
// renamed without its page fails here too.
#include "docs/api/check/PageCheck.h"
#include "tests/support/ChildProcess.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

using namespace pagecheck;

namespace {

std::string readText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

ProgramOptions builtPrograms() {
    ProgramOptions programs;
    const std::pair<const char*, const char*> built[] = {
        {"atomic_counters", DEMO}, {"gallery", GALLERY}, {"glsl-check", GLSL_CHECK}};
    for (const auto& program : built) {
        const ProcessResult help = runProcess({program.second, "--help"}, ".");
        EXPECT_EQ(0, help.exitCode) << program.first << " --help: " << help.output;
        programs[program.first] = optionsOfHelp(help.output);
        EXPECT_GT(programs[program.first].count("--help"), 0u)
            << program.first << " --help lists no --help:\n"
            << help.output;
    }
    return programs;
}

std::string messages(const std::vector<Problem>& problems) {
    std::string text;
    for (const Problem& problem : problems) {
        text += problem.file + ":" + std::to_string(problem.line) + ": " + problem.message + "\n";
    }
    return text;
}

TEST(ProgramsPage, ListsEveryOptionOfEachProgramAndNoOther) {
    const std::string page = readText(SOURCE_DIR "/docs/programs.md");
    ASSERT_FALSE(page.empty());
    EXPECT_EQ("", messages(checkProgramsPage("docs/programs.md", page, builtPrograms())));
}

TEST(ProgramsPage, NoPageNamesAnOptionAProgramDoesNotHave) {
    const ProgramOptions programs = builtPrograms();
    std::vector<std::filesystem::path> pages{SOURCE_DIR "/README.md"};
    for (const auto& entry : std::filesystem::directory_iterator(SOURCE_DIR "/docs")) {
        if (entry.path().extension() == ".md") {
            pages.push_back(entry.path());
        }
    }
    for (const std::filesystem::path& page : pages) {
        const std::string name = page.filename().string();
        // Shader markers look like options there.
        const bool markers = name == "composite-format.md" || name == "glsl-check.md";
        EXPECT_EQ("", messages(checkOptions(name, readText(page), programs, !markers)));
    }
}

} // namespace
