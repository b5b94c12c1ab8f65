#include "glframework/shaders/composite/ShaderDiagnostics.h"

#include "glframework/shaders/composite/detail/DiagnosticCap.h"
#include "glframework/util/StringUtils.h"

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
    bool indented = false; // more than one blank before the message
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
    long blanks = 0; // taken by the last space of the pattern
    for (const char* p = pattern; *p; ++p) {
        if (*p == ' ') {
            const char* start = text;
            while (text < end && isBlank(*text)) {
                ++text;
            }
            blanks = text - start;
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
            // A glued message may end at a lone CR (a line end of its own),
            // which is no part of the message.
            while (end > text && (isBlank(end[-1]) || end[-1] == '\r')) {
                --end;
            }
            match.message.assign(text, end);
            match.indented = p > pattern + 1 && p[-2] == ' ' && blanks > 1;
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

// Where the message glued to the end of the one in [text, end) starts, or end.
// Mesa's linker ends some messages without a line end, so the next one follows
// at once: "error: too many atomic countersserror: ...". Only a line that is
// such a message without a location is split, at a severity word right after
// a byte that is not blank, so that a compiler message quoting "error: " is
// left whole.
const char* gluedMessage(const char* text, const char* end) {
    auto severityAt = [end](const char* at) {
        for (const char* severity : {"error: ", "warning: "}) {
            const size_t length = std::strlen(severity);
            if (static_cast<size_t>(end - at) >= length && std::memcmp(at, severity, length) == 0) {
                return true;
            }
        }
        return false;
    };
    if (!severityAt(text)) {
        return end;
    }
    for (const char* p = text + 1; p < end; ++p) {
        if (!isBlank(p[-1]) && severityAt(p)) {
            return p;
        }
    }
    return end;
}

} // namespace

std::vector<ShaderDiagnostic> mapDriverLog(const std::string& log, const DriverLogSource& source) {
    std::vector<ShaderDiagnostic> diagnostics;
    detail::DiagnosticCap cap;
    // The location of the last message, kept or not: a note of one that the
    // cap left out is left out with it.
    bool haveLast = false;
    bool lastKept = false;
    int lastLine = 0;
    int lastColumn = 0;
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
        for (const char* piece = text; piece < end;) {
            const char* pieceEnd = gluedMessage(piece, end);
            for (const char* pattern : driverLogPatterns) {
                Match match;
                if (!matchPattern(pattern, piece, pieceEnd, match)) {
                    continue;
                }
                if (isSummary(match.message)) {
                    break;
                }
                const int line = fileLine(source, match.line);
                const int column = line ? match.column : 0;
                if (match.indented && haveLast && lastLine == line && lastColumn == column) {
                    if (lastKept) {
                        diagnostics.back().notes.push_back(match.message);
                    }
                } else {
                    lastKept = cap.add(diagnostics, {source.file, line, column, source.stage,
                                                     match.severity, match.message});
                    haveLast = true;
                    lastLine = line;
                    lastColumn = column;
                }
                break;
            }
            piece = pieceEnd;
        }
    }
    cap.close(diagnostics);
    return diagnostics;
}

std::vector<ShaderDiagnostic> capDiagnostics(const std::vector<ShaderDiagnostic>& list) {
    std::vector<ShaderDiagnostic> capped;
    detail::DiagnosticCap cap;
    for (const ShaderDiagnostic& diagnostic : list) {
        cap.add(capped, diagnostic);
    }
    cap.close(capped);
    return capped;
}

const char* severityName(DiagnosticSeverity severity) {
    return severity == DiagnosticSeverity::error ? "error" : "warning";
}

const char* stageName(CompositeStage stage) {
    const int index = stageIndex(stage);
    return index >= 0 && index < kCompositeStageCount ? compositeStageKeywords[index] : "";
}

std::string formatDiagnostic(const ShaderDiagnostic& diagnostic) {
    std::string location = diagnostic.file.empty() ? "<source>" : printableName(diagnostic.file);
    if (diagnostic.line > 0) {
        location += ":" + std::to_string(diagnostic.line);
        if (diagnostic.column > 0) {
            location += ":" + std::to_string(diagnostic.column);
        }
    }
    std::string text = location + ": " + severityName(diagnostic.severity) + ": ";
    if (diagnostic.line == 0 && diagnostic.stage != CompositeStage::none) {
        text += std::string(stageName(diagnostic.stage)) + " shader: ";
    }
    text += diagnostic.message;
    for (const std::string& note : diagnostic.notes) {
        text += "\n" + location + ": note: " + note;
    }
    return text;
}

std::string formatDiagnostics(const std::vector<ShaderDiagnostic>& diagnostics) {
    std::string text;
    for (const ShaderDiagnostic& diagnostic : capDiagnostics(diagnostics)) {
        text += formatDiagnostic(diagnostic) + "\n";
    }
    return text;
}

} // namespace glframework
