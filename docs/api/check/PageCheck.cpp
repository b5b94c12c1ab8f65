/*
 * Checks documentation pages against the files they link to and the options that programs list in
 * their help text. parse splits a page into pieces of code and prose with the same line numbering;
 * checkLinks works on the prose, checkOptions and checkProgramsPage on the code. optionsOfHelp
 * extracts from a help text the kind of option set that ProgramOptions holds per program name. The
 * checks keep no state between calls and return their findings with file, line and message, or an
 * empty vector when there are none.
 */
#include "docs/api/check/PageCheck.h"

#include <algorithm>
#include <cctype>
#include <regex>
#include <sstream>

namespace pagecheck {

namespace {

// A piece of code on a page: a code span, or one line of a fenced block.
struct Code {
    // Counted from 1; for a span, the line of its opening backticks.
    int line;
    // Without the backticks; line breaks inside a span have become spaces.
    std::string text;
    bool span;
};

// The page split into its code and the prose around it: prose keeps the
// page's line structure, with code blocks blanked and code spans replaced by
// spaces, so that nothing inside code reads as a link.
struct Parsed {
    // The fenced lines come first and the spans after them, so this is not the order of the page.
    std::vector<Code> code;
    std::string prose;
};

// A line without the CR of a CR-LF line end (Windows programs print them).
std::string withoutCr(std::string line) {
    if (!line.empty() && line.back() == '\r') {
        line.pop_back();
    }
    return line;
}

// Up to three spaces may stand before the marker, and other text, such as a language name, may
// follow it.
bool isFence(const std::string& line) {
    std::size_t at = line.find_first_not_of(' ');
    return at != std::string::npos && at < 4 &&
           (line.compare(at, 3, "```") == 0 || line.compare(at, 3, "~~~") == 0);
}

// Works in two passes: the first goes line by line and takes out the fenced blocks, the second
// looks for spans in the prose that is left, so backticks inside a block never open a span.
Parsed parse(const std::string& page) {
    Parsed parsed;
    std::istringstream lines(page);
    std::string line;
    int number = 0;
    bool inBlock = false;
    while (std::getline(lines, line)) {
        ++number;
        line = withoutCr(line);
        if (isFence(line)) {
            inBlock = !inBlock;
            // An empty line stands in for the fence, so that line n of the prose stays line n of
            // the page; line numbers are later found by counting newlines in the prose.
            parsed.prose += "\n";
        } else if (inBlock) {
            parsed.code.push_back({number, line, false});
            parsed.prose += "\n";
        } else {
            parsed.prose += line + "\n";
        }
    }
    // Code spans: a run of backticks up to the next run of the same length,
    // possibly across the lines of a paragraph.
    std::string& text = parsed.prose;
    std::size_t at = 0;
    while ((at = text.find('`', at)) != std::string::npos) {
        std::size_t run = text.find_first_not_of('`', at);
        if (run == std::string::npos) {
            break;
        }
        const std::string ticks = text.substr(at, run - at);
        std::size_t close = text.find(ticks, run);
        // A match with one more backtick behind it does not close the span. For a span opened by a
        // single backtick, a doubled one inside is passed over and the search resumes right after
        // it.
        while (close != std::string::npos && close + ticks.size() < text.size() &&
               text[close + ticks.size()] == '`') {
            close = text.find(ticks, close + ticks.size() + 1);
        }
        if (close == std::string::npos) {
            break;
        }
        std::string content = text.substr(run, close - run);
        for (char& c : content) {
            c = c == '\n' ? ' ' : c;
        }
        const int line = 1 + int(std::count(text.begin(), text.begin() + long(at), '\n'));
        parsed.code.push_back({line, content, true});
        // Blanking character by character keeps offsets and newlines in place, so the search can
        // go on behind the span and later line counts stay right.
        for (std::size_t i = at; i < close + ticks.size(); ++i) {
            text[i] = text[i] == '\n' ? '\n' : ' ';
        }
        at = close + ticks.size();
    }
    return parsed;
}

std::vector<std::string> words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> result;
    for (std::string word; in >> word;) {
        result.push_back(word);
    }
    return result;
}

// "-x" or "--name" (also "-display"): a word that names an option. The
// programs' options are lower-case; "-DNAME=ON" and "-Werror" are a
// compiler's or CMake's.
bool isOptionWord(const std::string& word) {
    // Index of the first character after the dashes. The size test must come before word[letter]
    // is read; it also rejects a bare "-" or "--". The cast is needed because islower is undefined
    // for negative char values.
    const std::size_t letter = word.compare(0, 2, "--") == 0 ? 2 : 1;
    return word.size() > letter && word[0] == '-' &&
           std::islower(static_cast<unsigned char>(word[letter]));
}

std::string optionName(const std::string& word) {
    // Without an equals sign find returns npos and the whole word is kept; "--size=3" becomes
    // "--size".
    return word.substr(0, word.find('='));
}

// Words that end the command a program's name starts.
bool endsCommand(const std::string& word) {
    // Testing only the first characters also catches redirections written together with their
    // target, such as ">out.txt" or "2>&1". The word must not be empty, which words guarantees.
    return word == "|" || word == "||" || word == "&&" || word == ";" || word[0] == '#' ||
           word[0] == '>' || word.compare(0, 2, "2>") == 0 || word[0] == '<';
}

std::set<std::string> allOptions(const ProgramOptions& programs) {
    std::set<std::string> all;
    for (const auto& program : programs) {
        all.insert(program.second.begin(), program.second.end());
    }
    return all;
}

bool definesAnchor(const std::string& page, const std::string& anchor) {
    // Only an explicit {#name} mark counts; no anchor is derived from the text of a heading.
    return page.find("{#" + anchor + "}") != std::string::npos;
}

} // namespace

std::set<std::string> optionsOfHelp(const std::string& helpText) {
    std::set<std::string> options;
    std::istringstream lines(helpText);
    // One to four spaces, then comma-separated names ended by a space or the line's end: "
    // -h,--help  Show" yields "-h,--help", which is split below. Deeper indented lines are taken
    // as description text.
    const std::regex optionLine(R"(^ {1,4}(-[-A-Za-z0-9,]+)( |$).*)");
    std::string line;
    std::smatch match;
    while (std::getline(lines, line)) {
        // Must happen before the match: the dot in this regex grammar does not match a CR, so a
        // line that kept one would be rejected.
        line = withoutCr(line);
        if (!std::regex_match(line, match, optionLine)) {
            continue;
        }
        std::istringstream names(match[1].str());
        for (std::string name; std::getline(names, name, ',');) {
            if (isOptionWord(name)) {
                options.insert(name);
            }
        }
    }
    return options;
}

// Returns the key in programs that a command word stands for, or an empty string when it names
// none, so callers may use a non-empty result with programs.at.
std::string programOfWord(const std::string& word, const ProgramOptions& programs) {
    if (word == "scripts/demo" || word == "./scripts/demo") {
        return programs.count("atomic_counters") ? "atomic_counters" : "";
    }
    // Without a slash find_last_of returns npos, and npos + 1 is 0, which keeps the whole word.
    // "build/viewer.exe" becomes "viewer".
    std::string name = word.substr(word.find_last_of('/') + 1);
    if (name.size() > 4 && name.compare(name.size() - 4, 4, ".exe") == 0) {
        name.resize(name.size() - 4);
    }
    return programs.count(name) ? name : "";
}

std::vector<Problem> checkLinks(const std::string& file, const std::string& page,
                                const std::string& pageDir, const FileReader& readFile) {
    std::vector<Problem> problems;
    const std::string prose = parse(page).prose;
    const std::regex link(R"(\]\(([^)\s]+)(\s+"[^"]*")?\))");
    // The iterator refers to prose and link, so both must be named objects that outlive the loop.
    for (auto it = std::sregex_iterator(prose.begin(), prose.end(), link);
         it != std::sregex_iterator(); ++it) {
        const std::string target = (*it)[1].str();
        const int line = 1 + int(std::count(prose.begin(), prose.begin() + it->position(), '\n'));
        if (target.find("://") != std::string::npos || target.compare(0, 7, "mailto:") == 0) {
            continue;
        }
        // "guide.md#setup" splits into the path "guide.md" and the anchor "setup"; "#setup" has an
        // empty path and means this page.
        const std::size_t hash = target.find('#');
        const std::string path = target.substr(0, hash);
        const std::string anchor = hash == std::string::npos ? "" : target.substr(hash + 1);
        // Starts as the page itself, for links with an anchor only; readFile replaces it when
        // there is a path.
        std::string targetText = page;
        if (!path.empty() && !readFile(pageDir + "/" + path, targetText)) {
            problems.push_back({file, line, "the link to " + target + " leads to no file"});
            continue;
        }
        if (!anchor.empty() && !definesAnchor(targetText, anchor)) {
            problems.push_back({file, line,
                                "the link to " + target + ": " +
                                    (path.empty() ? "this page" : path) + " has no {#" + anchor +
                                    "}"});
        }
    }
    return problems;
}

std::vector<Problem> checkOptions(const std::string& file, const std::string& page,
                                  const ProgramOptions& programs, bool checkLoneOptions) {
    std::vector<Problem> problems;
    const std::set<std::string> all = allOptions(programs);
    for (const Code& code : parse(page).code) {
        const std::vector<std::string> ws = words(code.text);
        // A span that begins with an option names no program, so it is checked against the options
        // of all of them together. Fenced lines are exempt.
        if (code.span && checkLoneOptions && !ws.empty() && isOptionWord(ws[0]) &&
            !all.count(optionName(ws[0]))) {
            problems.push_back(
                {file, code.line, "`" + code.text + "` is an option of none of the programs"});
        }
        for (std::size_t i = 0; i < ws.size(); ++i) {
            const std::string program = programOfWord(ws[i], programs);
            if (program.empty()) {
                continue;
            }
            // Advances the outer loop's index, so the search for the next program resumes behind
            // the word that ended this command. In "a -x | b -y" the first command stops at the
            // bar, and -y is then checked against b.
            for (++i; i < ws.size() && !endsCommand(ws[i]) && ws[i] != "--"; ++i) {
                if (isOptionWord(ws[i]) && !programs.at(program).count(optionName(ws[i]))) {
                    problems.push_back({file, code.line,
                                        program + " has no option " + optionName(ws[i]) + " (in `" +
                                            code.text + "`)"});
                }
            }
        }
    }
    return problems;
}

std::vector<Problem> checkProgramsPage(const std::string& file, const std::string& page,
                                       const ProgramOptions& programs) {
    std::vector<Problem> problems;
    // Which program each line's section is about, from the "## " headings.
    std::vector<std::string> sectionOf{""};
    std::map<std::string, int> headingLine;
    {
        std::istringstream lines(page);
        std::string line, current;
        for (int number = 1; std::getline(lines, line); ++number) {
            if (line.compare(0, 3, "## ") == 0) {
                // Each second-level heading ends the previous section, even when it names no known
                // program; its lines then belong to none.
                current.clear();
                const std::size_t open = line.find('`');
                const std::size_t close = line.find('`', open + 1);
                if (open != std::string::npos && close != std::string::npos) {
                    const std::string name = line.substr(open + 1, close - open - 1);
                    if (programs.count(name)) {
                        current = name;
                        headingLine[name] = number;
                    }
                }
            }
            // The initial empty entry fills index 0, so a line number counted from 1 can be used
            // as the index directly.
            sectionOf.push_back(current);
        }
    }
    std::map<std::string, std::set<std::string>> named;
    for (const Code& code : parse(page).code) {
        const std::string& program =
            std::size_t(code.line) < sectionOf.size() ? sectionOf[std::size_t(code.line)] : "";
        const std::vector<std::string> ws = words(code.text);
        // Only a span that starts with an option counts as naming it; options in fenced examples
        // do not document anything here.
        if (program.empty() || !code.span || ws.empty() || !isOptionWord(ws[0])) {
            continue;
        }
        const std::string option = optionName(ws[0]);
        named[program].insert(option);
        if (!programs.at(program).count(option)) {
            problems.push_back({file, code.line,
                                "the " + program + " section names " + option +
                                    ", which its --help does not list"});
        }
    }
    for (const auto& program : programs) {
        if (!headingLine.count(program.first)) {
            problems.push_back({file, 1, "no \"## `" + program.first + "`\" section"});
            continue;
        }
        for (const std::string& option : program.second) {
            // For a section without any option span, operator[] creates an empty set, so each of
            // the program's options is reported at the heading.
            if (!named[program.first].count(option)) {
                problems.push_back({file, headingLine[program.first],
                                    "the " + program.first + " section leaves out " + option});
            }
        }
    }
    return problems;
}

} // namespace pagecheck
