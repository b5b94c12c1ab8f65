/*
 * Scans the bytes of one stage line by line, counting file lines from the caller's firstLine, and
 * collects warnings in the order in which they are met. It reports at most one NUL byte and one
 * #line directive, and stops as soon as both are found. Each search stays within the current line,
 * so the distance of a match from the line's first byte gives its column directly.
 */
#include "glframework/shaders/composite/StageSourceWarnings.h"

#include <cstring>

namespace glframework {

namespace {

bool isLineBlank(unsigned char byte) {
    return byte == ' ' || byte == '\t';
}

// The column of a "#line" directive on the line, or 0 when it holds none.
int lineDirectiveColumn(const unsigned char* first, const unsigned char* last) {
    const unsigned char* p = first;
    while (p < last && isLineBlank(*p)) {
        ++p;
    }
    if (p == last || *p != '#') {
        return 0;
    }
    const int column = static_cast<int>(p - first) + 1;
    ++p;
    while (p < last && isLineBlank(*p)) {
        ++p;
    }
    static const char word[] = "line";
    const size_t length = sizeof word - 1;
    // The length is tested first so that memcmp and the look at the byte after the word stay
    // inside the line. The word has to end there: "#line" alone or before a CR counts, "#lines"
    // gives 0.
    if (static_cast<size_t>(last - p) < length || std::memcmp(p, word, length) != 0 ||
        (p + length < last && !isLineBlank(p[length]) && p[length] != '\r')) {
        return 0;
    }
    return column;
}

} // namespace

std::vector<ShaderDiagnostic> stageSourceWarnings(const unsigned char* data, int begin, int end,
                                                  int firstLine, const std::string& file,
                                                  CompositeStage stage) {
    std::vector<ShaderDiagnostic> warnings;
    const std::string name =
        stage == CompositeStage::none ? "shader" : std::string(stageName(stage)) + " stage";
    bool nulSeen = false;
    bool lineDirectiveSeen = false;
    int line = firstLine;
    for (int pos = begin; pos < end && !(nulSeen && lineDirectiveSeen); ++line) {
        const unsigned char* first = data + pos;
        const auto* lineFeed =
            static_cast<const unsigned char*>(std::memchr(first, '\n', end - pos));
        const unsigned char* last = lineFeed ? lineFeed : data + end;
        // pos moves past the LF, or to end when the last line has none, which finishes the loop.
        pos = lineFeed ? static_cast<int>(lineFeed - data) + 1 : end;
        const auto* nul =
            nulSeen ? nullptr
                    : static_cast<const unsigned char*>(std::memchr(first, 0, last - first));
        if (nul) {
            nulSeen = true;
            warnings.push_back(
                {file, line, static_cast<int>(nul - first) + 1, stage, DiagnosticSeverity::warning,
                 "a NUL byte ends the " + name + " for the driver: nothing after it is compiled"});
        }
        const int column = lineDirectiveSeen ? 0 : lineDirectiveColumn(first, last);
        if (column > 0) {
            lineDirectiveSeen = true;
            // Mapped back, a driver line after the directive could stand for
            // several lines of the file; its messages keep the driver's numbers.
            warnings.push_back({file, line, column, stage, DiagnosticSeverity::warning,
                                "#line renumbers the " + name +
                                    ": the driver's messages after it give the lines it sets, "
                                    "not lines of this file"});
        }
    }
    return warnings;
}

} // namespace glframework
