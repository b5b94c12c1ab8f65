#include "glframework/shaders/composite/ShaderDiagnostics.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace glframework {

namespace {

// The message forms of the drivers, tried in this order on each line of a log.
// In a pattern, %n is the source string's number, %l the line and %c the column
// (each one or more digits), %s a severity in lower case ("error", "warning",
// "preprocessor error", "preprocessor warning"), %S one in upper case ("ERROR",
// "WARNING"), and %m the message, the non-empty rest of the line. A space
// matches any run of blanks, also none; every other byte matches itself.
const char* const driverLogPatterns[] = {
    "%n:%l(%c): %s: %m", // Mesa:   0:12(7): error: `x' undeclared
    "%n(%l) : %s %m",    // NVIDIA: 0(12) : error C1008: undefined variable "x"
    "(%l) : %s %m",      // NVIDIA without the source string's number
    "%S: %n:%l: %m",     // AMD, glslang and others: ERROR: 0:12: 'x' : undeclared identifier
    "%S: %m",            // the same without a line
    "%s: %m",            // Mesa's link messages: error: vertex shader does not write ...
};

struct Match {
    int line = 0;
    int column = 0;
    DiagnosticSeverity severity = DiagnosticSeverity::error;
    std::string message;
};

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

bool isAlphanumeric(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// A whole word at `text`: it is there and no letter or digit follows it.
bool takeWord(const char*& text, const char* end, const char* word) {
    const size_t length = std::strlen(word);
    if (static_cast<size_t>(end - text) < length || std::memcmp(text, word, length) != 0 ||
        (text + length < end && isAlphanumeric(text[length]))) {
        return false;
    }
    text += length;
    return true;
}

bool takeSeverity(const char*& text, const char* end, bool upperCase,
                  DiagnosticSeverity& severity) {
    struct Word {
        const char* word;
        DiagnosticSeverity severity;
    };
    static const Word lower[] = {{"error", DiagnosticSeverity::error},
                                 {"warning", DiagnosticSeverity::warning},
                                 {"preprocessor error", DiagnosticSeverity::error},
                                 {"preprocessor warning", DiagnosticSeverity::warning}};
    static const Word upper[] = {{"ERROR", DiagnosticSeverity::error},
                                 {"WARNING", DiagnosticSeverity::warning}};
    const Word* first = upperCase ? upper : lower;
    const Word* last = upperCase ? upper + 2 : lower + 4;
    for (const Word* w = first; w != last; ++w) {
        if (takeWord(text, end, w->word)) {
            severity = w->severity;
            return true;
        }
    }
    return false;
}

// One or more digits. A value beyond the int range saturates at INT_MAX, which
// maps to no file line, so the message is kept without its location.
bool takeNumber(const char*& text, const char* end, int& value) {
    const char* start = text;
    long long parsed = 0;
    while (text < end && *text >= '0' && *text <= '9') {
        parsed = std::min<long long>(parsed * 10 + (*text - '0'), INT_MAX);
        ++text;
    }
    value = static_cast<int>(parsed);
    return text > start;
}

bool matchPattern(const char* pattern, const char* text, const char* end, Match& match) {
    int number = 0;
    for (const char* p = pattern; *p; ++p) {
        if (*p == ' ') {
            while (text < end && isBlank(*text)) {
                ++text;
            }
            continue;
        }
        if (*p != '%') {
            if (text == end || *text != *p) {
                return false;
            }
            ++text;
            continue;
        }
        ++p;
        bool matched = true;
        switch (*p) {
        case 'n':
            matched = takeNumber(text, end, number);
            break;
        case 'l':
            matched = takeNumber(text, end, match.line);
            break;
        case 'c':
            matched = takeNumber(text, end, match.column);
            break;
        case 's':
        case 'S':
            matched = takeSeverity(text, end, *p == 'S', match.severity);
            break;
        case 'm':
            while (end > text && isBlank(end[-1])) {
                --end;
            }
            match.message.assign(text, end);
            return !match.message.empty();
        default:
            return false;
        }
        if (!matched) {
            return false;
        }
    }
    return text == end;
}

// glslang and AMD end a failed compile with a count ("ERROR: 1 compilation
// errors.  No code generated."): it repeats what the messages before it said.
bool isSummary(const std::string& message) {
    return message[0] >= '0' && message[0] <= '9' &&
           message.find(" compilation error") != std::string::npos;
}

int fileLine(const DriverLogSource& source, int driverLine) {
    if (driverLine < 1 || driverLine == INT_MAX || source.firstLine < 1) {
        return 0;
    }
    const long long line = static_cast<long long>(source.firstLine) + driverLine - 1;
    return line <= INT_MAX ? static_cast<int>(line) : 0;
}

} // namespace

std::vector<ShaderDiagnostic> mapDriverLog(const std::string& log, const DriverLogSource& source) {
    std::vector<ShaderDiagnostic> diagnostics;
    size_t pos = 0;
    while (pos < log.size()) {
        size_t lineEnd = log.find('\n', pos);
        if (lineEnd == std::string::npos) {
            lineEnd = log.size();
        }
        const char* text = log.data() + pos;
        const char* end = log.data() + lineEnd;
        pos = lineEnd + 1;
        while (text < end && isBlank(*text)) {
            ++text;
        }
        while (end > text && (end[-1] == '\r' || isBlank(end[-1]))) {
            --end;
        }
        for (const char* pattern : driverLogPatterns) {
            Match match;
            if (!matchPattern(pattern, text, end, match)) {
                continue;
            }
            if (!isSummary(match.message)) {
                diagnostics.push_back({source.file, fileLine(source, match.line),
                                       fileLine(source, match.line) ? match.column : 0,
                                       source.stage, match.severity, match.message});
            }
            break;
        }
    }
    return diagnostics;
}

const char* severityName(DiagnosticSeverity severity) {
    return severity == DiagnosticSeverity::error ? "error" : "warning";
}

const char* stageName(CompositeStage stage) {
    const int index = stageIndex(stage);
    return index >= 0 && index < kCompositeStageCount ? compositeStageKeywords[index] : "";
}

std::string formatDiagnostic(const ShaderDiagnostic& diagnostic) {
    std::string text = diagnostic.file.empty() ? "<source>" : diagnostic.file;
    if (diagnostic.line > 0) {
        text += ":" + std::to_string(diagnostic.line);
        if (diagnostic.column > 0) {
            text += ":" + std::to_string(diagnostic.column);
        }
    }
    text += std::string(": ") + severityName(diagnostic.severity) + ": ";
    if (diagnostic.line == 0 && diagnostic.stage != CompositeStage::none) {
        text += std::string(stageName(diagnostic.stage)) + " shader: ";
    }
    return text + diagnostic.message;
}

std::string formatDiagnostics(const std::vector<ShaderDiagnostic>& diagnostics) {
    std::string text;
    for (const ShaderDiagnostic& diagnostic : diagnostics) {
        text += formatDiagnostic(diagnostic) + "\n";
    }
    return text;
}

} // namespace glframework
