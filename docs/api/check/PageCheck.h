#pragma once

// The checks of the documentation pages that Doxygen cannot make: links
// between pages that lead nowhere, and options that a page names but a program
// does not have (or has but the programs page leaves out). GL-free: it reads
// Markdown text and the programs' --help text.

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace pagecheck {

/// One fault, at a line of a page.
struct Problem {
    std::string file; ///< the page, as the caller named it
    int line = 0;     ///< 1-based
    std::string message;
};

/// Every program the pages may name, with the options its --help lists.
using ProgramOptions = std::map<std::string, std::set<std::string>>;

/// The options a --help text lists: the names that start its option lines
/// ("  -h,--help  ..." gives -h and --help; "  -display NAME ..." gives
/// -display). Positional arguments and the text around the lists give nothing.
std::set<std::string> optionsOfHelp(const std::string& helpText);

/// The program a command names as a word of its own or as the last part of a
/// path ("build/plain/app/atomic_counters"); scripts/demo runs the demo. Empty
/// for a word that names none of `programs`.
std::string programOfWord(const std::string& word, const ProgramOptions& programs);

/// Reads the file at a path into `text`; false when there is no such file.
using FileReader = std::function<bool(const std::string& path, std::string& text)>;

/// Faults of the links of `page` (Markdown links and images outside code):
/// a relative target that names no file (relative to `pageDir`), and an
/// anchor (`#name`, of the page itself or of the target) that its page does
/// not define with "{#name}". Web addresses are not followed.
std::vector<Problem> checkLinks(const std::string& file, const std::string& page,
                                const std::string& pageDir, const FileReader& readFile);

/// Faults of the options `page` names: in a command (a code span or a line of
/// a code block that runs one of `programs`), every option after the program's
/// name must be one of its own; a code span that is an option by itself
/// ("`--frames N`") must be an option of some program. With
/// `checkLoneOptions` false, lone spans are not checked (a page whose spans
/// such as "`--vertex`" are shader markers).
std::vector<Problem> checkOptions(const std::string& file, const std::string& page,
                                  const ProgramOptions& programs, bool checkLoneOptions);

/// Faults of the programs page: in the section of each program (a "## "
/// heading whose first code span is the program's name), the options its code
/// spans name must be exactly the program's options, none missing, none extra.
/// A program of `programs` without a section is a fault too.
std::vector<Problem> checkProgramsPage(const std::string& file, const std::string& page,
                                       const ProgramOptions& programs);

} // namespace pagecheck
