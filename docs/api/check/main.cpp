// page-check SOURCE_DIR HELP_DIR: checks README.md and every page of docs/
// against each other and against the programs' --help texts in HELP_DIR
// (atomic_counters.txt, gallery.txt, glsl-check.txt). Prints each fault as
// "FILE:LINE: MESSAGE" on standard error; exit code 1 when there is one.
#include "docs/api/check/PageCheck.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

bool readFile(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in || std::filesystem::is_directory(path)) {
        return false;
    }
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

// Pages whose code spans are shader markers ("--vertex") as often as options,
// or that are written by the owners of their programs.
bool hasMarkerSpans(const std::string& name) {
    return name == "composite-format.md" || name == "glsl-check.md" || name == "import.md";
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("usage: page-check SOURCE_DIR HELP_DIR\n", stderr);
        return 2;
    }
    const std::filesystem::path source = argv[1];
    pagecheck::ProgramOptions programs;
    for (const char* program : {"atomic_counters", "gallery", "glsl-check"}) {
        std::string help;
        const std::string helpFile = std::string(argv[2]) + "/" + program + ".txt";
        if (!readFile(helpFile, help) || help.empty()) {
            std::fprintf(stderr, "page-check: cannot read %s\n", helpFile.c_str());
            return 2;
        }
        programs[program] = pagecheck::optionsOfHelp(help);
    }

    std::vector<std::filesystem::path> pages{source / "README.md"};
    for (const auto& entry : std::filesystem::directory_iterator(source / "docs")) {
        if (entry.path().extension() == ".md") {
            pages.push_back(entry.path());
        }
    }
    std::vector<pagecheck::Problem> problems;
    for (const std::filesystem::path& page : pages) {
        std::string text;
        const std::string name = std::filesystem::relative(page, source).generic_string();
        if (!readFile(page.string(), text)) {
            problems.push_back({name, 0, "cannot read the page"});
            continue;
        }
        for (auto& found :
             {pagecheck::checkLinks(name, text, page.parent_path().string(), readFile),
              pagecheck::checkOptions(name, text, programs,
                                      !hasMarkerSpans(page.filename().string()))}) {
            problems.insert(problems.end(), found.begin(), found.end());
        }
        if (page.filename() == "programs.md") {
            const auto found = pagecheck::checkProgramsPage(name, text, programs);
            problems.insert(problems.end(), found.begin(), found.end());
        }
    }
    for (const pagecheck::Problem& problem : problems) {
        std::fprintf(stderr, "%s:%d: %s\n", problem.file.c_str(), problem.line,
                     problem.message.c_str());
    }
    return problems.empty() ? 0 : 1;
}
