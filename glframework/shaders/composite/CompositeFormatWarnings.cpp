/*
 * Scans a composite file line by line and gathers warnings without changing the data. Lines that
 * start with two hyphens go to the checker as markers, the others as content of the section then
 * open. A marker closes the section before it, and closing is what runs the stage's source checks
 * or reports the section as empty. The closing step at the end handles the last section and then
 * reports stages that never had content.
 */
#include "glframework/shaders/composite/CompositeFormatWarnings.h"

#include "glframework/shaders/composite/StageSourceWarnings.h"
#include "glframework/shaders/composite/detail/DiagnosticCap.h"
#include "glframework/shaders/composite/detail/MarkerKeyword.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace glframework {

namespace {

// Markers are quoted in messages up to this many bytes.
constexpr int kMaxQuotedBytes = 40;

// The length is tested first, so a line shorter than three bytes is not read past its end.
bool isByteOrderMark(const unsigned char* at, const unsigned char* end) {
    return end - at >= 3 && at[0] == 0xEF && at[1] == 0xBB && at[2] == 0xBF;
}

// The line in double quotes, without its CR, cut at kMaxQuotedBytes, with
// every byte that is not printable ASCII written as \xNN: a message stays one
// line of plain text whatever the file holds.
std::string quoted(const unsigned char* first, const unsigned char* last) {
    while (last > first && last[-1] == '\r') {
        --last;
    }
    static const char hex[] = "0123456789abcdef";
    std::string text = "\"";
    // The limit counts bytes of the file, not characters written: 40 unprintable bytes become 160
    // characters of escapes.
    const unsigned char* cut = last - first > kMaxQuotedBytes ? first + kMaxQuotedBytes : last;
    for (const unsigned char* p = first; p < cut; ++p) {
        if (*p >= 0x20 && *p < 0x7F && *p != '"' && *p != '\\') {
            text += static_cast<char>(*p);
        } else {
            text += "\\x";
            text += hex[*p >> 4];
            text += hex[*p & 15];
        }
    }
    return text + (cut < last ? "...\"" : "\"");
}

// The edit distance of two short words (insertions, deletions, substitutions).
size_t editDistance(const std::string& a, const std::string& b) {
    // One row of the distance table is enough: row[j] is the distance from the part of a read so
    // far to the first j bytes of b. For "vertx" and "vertex" the last entry is 1, one insertion.
    std::vector<size_t> row(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j) {
        row[j] = j;
    }
    for (size_t i = 1; i <= a.size(); ++i) {
        // Keeps the previous row's value at j - 1, which the inner loop overwrites before it is
        // needed for a substitution.
        size_t diagonal = row[0];
        row[0] = i;
        for (size_t j = 1; j <= b.size(); ++j) {
            const size_t above = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] != b[j - 1])});
            diagonal = above;
        }
    }
    return row[b.size()];
}

// The stage a marker keyword that names none was probably meant to name: its
// first word, or a keyword at most two edits away. -1 when nothing is close.
int likelyStage(const unsigned char* first, const unsigned char* last) {
    while (first < last && detail::isMarkerSpace(*first)) {
        ++first;
    }
    while (last > first && detail::isMarkerSpace(last[-1])) {
        --last;
    }
    if (last - first > 24) {
        return -1; // a sentence, not a misspelt keyword
    }
    std::string keyword;
    for (const unsigned char* p = first; p < last; ++p) {
        keyword += static_cast<char>(detail::lowerAscii(*p));
    }
    // A stage keyword followed by further words is matched here, since the extra words would put
    // it beyond two edits.
    const std::string firstWord = keyword.substr(0, keyword.find_first_of(" \t"));
    for (int stage = 0; stage < kCompositeStageCount; ++stage) {
        if (firstWord == compositeStageKeywords[stage]) {
            return stage;
        }
    }
    if (keyword.size() < 3) {
        return -1;
    }
    // The first stage in order within two edits wins, even if a later one is nearer.
    for (int stage = 0; stage < kCompositeStageCount; ++stage) {
        if (editDistance(keyword, compositeStageKeywords[stage]) <= 2) {
            return stage;
        }
    }
    return -1;
}

// Expects markerLine and contentLine in file order, then finish once, which moves the warnings
// out. It keeps pointers into the data and a reference to the file name, so both must outlive it.
class FormatChecker {
public:
    FormatChecker(const std::string& file) : file(file) {}

    void markerLine(int line, const unsigned char* first, const unsigned char* last) {
        // Must come first: the open section is overwritten below, and its warnings belong before
        // those of this marker.
        closeSection();
        const int stage = detail::stageOfMarkerKeyword(first + 2, last);
        if (stage < 0) {
            std::string message = "marker " + quoted(first, last) +
                                  " names no shader stage, so its section is ignored";
            const int meant = likelyStage(first + 2, last);
            if (meant >= 0) {
                message +=
                    std::string("; did you mean \"--") + compositeStageKeywords[meant] + "\"?";
            }
            warn(line, 1, CompositeStage::none, message);
        } else if (firstMarkerLine[stage] > 0) {
            // The line of the first marker is kept, so a third section of a stage also refers back
            // to the first.
            warn(line, 1, static_cast<CompositeStage>(stage),
                 std::string("the ") + compositeStageKeywords[stage] +
                     " stage is given again (first at line " +
                     std::to_string(firstMarkerLine[stage]) +
                     "); only its last non-empty section is compiled");
        } else {
            firstMarkerLine[stage] = line;
        }
        // Opened even for an unknown keyword (stage -1), so that the lines after it are not
        // counted to the stage before.
        open = {stage, line};
    }

    void contentLine(int line, const unsigned char* first, const unsigned char* last) {
        // A blank line counts as content too; only a marker with no line at all after it leaves
        // the section empty.
        if (!open.hasContent) {
            open.hasContent = true;
            open.firstContentLine = line;
            open.start = first;
        }
        open.end = last;
        // A stage marker with something before its hyphens is shader text.
        const unsigned char* p = first;
        bool byteOrderMark = false;
        int column = 1; // the mark is invisible in editors, so it takes no column
        // Marks and white space may come in any mixture. Two spaces before the hyphens give column
        // 3; a mark followed by one space gives column 2.
        for (;;) {
            if (isByteOrderMark(p, last)) {
                byteOrderMark = true;
                p += 3;
            } else if (p < last && detail::isMarkerSpace(*p)) {
                ++p;
                ++column;
            } else {
                break;
            }
        }
        // Lines starting with the hyphens never get here, so something stood before them.
        // Requiring a real stage keyword keeps indented GLSL such as "--i;" from being reported.
        if (last - p < 2 || p[0] != '-' || p[1] != '-' ||
            detail::stageOfMarkerKeyword(p + 2, last) < 0) {
            return;
        }
        warn(line, column, CompositeStage::none,
             quoted(p, last) + " is not a marker, because " +
                 (byteOrderMark ? "a byte-order mark" : "white space") +
                 " stands before it: the line is read as shader text. A marker's two "
                 "hyphens must be the first bytes of its line");
    }

    std::vector<ShaderDiagnostic> finish() {
        // No marker follows the last section, so it is closed here; hasSection is incomplete until
        // then.
        closeSection();
        if (std::none_of(hasSection.begin(), hasSection.end(), [](bool b) { return b; })) {
            // This concerns the file as a whole, so line and column are 0. It replaces the two
            // warnings below rather than joining them.
            warn(0, 0, CompositeStage::none, "no shader stage found");
        } else {
            for (int stage :
                 {stageIndex(CompositeStage::vertex), stageIndex(CompositeStage::fragment)}) {
                if (!hasSection[stage]) {
                    warn(0, 0, CompositeStage::none,
                         std::string("no ") + compositeStageKeywords[stage] + " stage");
                }
            }
        }
        cap.close(warnings);
        return std::move(warnings);
    }

private:
    struct Section {
        int stage = -1;
        int markerLine = 0;
        bool hasContent = false;
        int firstContentLine = 0;
        const unsigned char* start = nullptr; // the first content line
        const unsigned char* end = nullptr;   // the end of the last one, before its LF
    };

    void closeSection() {
        // Text before the first marker or under an unknown one has stage -1 and is dropped; the
        // test also keeps -1 from being used as an index.
        if (open.stage < 0) {
            return;
        }
        if (open.hasContent) {
            hasSection[open.stage] = true;
            // Offsets are relative to the section's first content line, and firstContentLine turns
            // the results back into lines of the file.
            for (ShaderDiagnostic& d : stageSourceWarnings(
                     open.start, 0, static_cast<int>(open.end - open.start), open.firstContentLine,
                     file, static_cast<CompositeStage>(open.stage))) {
                cap.add(warnings, std::move(d));
            }
        } else {
            warn(open.markerLine, 1, static_cast<CompositeStage>(open.stage),
                 std::string("the ") + compositeStageKeywords[open.stage] +
                     " section is empty, so it is ignored");
        }
        open = {};
    }

    void warn(int line, int column, CompositeStage stage, const std::string& message) {
        cap.add(warnings, {file, line, column, stage, DiagnosticSeverity::warning, message});
    }

    const std::string& file;
    Section open;
    // Lines count from 1, so 0 means that the stage has had no marker yet.
    std::array<int, kCompositeStageCount> firstMarkerLine{};
    std::array<bool, kCompositeStageCount> hasSection{};
    std::vector<ShaderDiagnostic> warnings;
    detail::DiagnosticCap cap;
};

} // namespace

std::vector<ShaderDiagnostic> compositeFormatWarnings(const unsigned char* data, int begin, int end,
                                                      const std::string& file) {
    FormatChecker checker(file);
    // A range that starts inside the data still reports lines counted from data[0].
    int line = data ? compositeLineAt(data, begin) : 1;
    for (int pos = begin; pos < end; ++line) {
        const unsigned char* lineFeed =
            static_cast<const unsigned char*>(std::memchr(data + pos, '\n', end - pos));
        // The last line may lack a line feed and then ends at end. For "ab\ncd" the lines are [0,
        // 2) and [3, 5); a line feed as the final byte adds no empty line after it.
        const int lineEnd = lineFeed ? static_cast<int>(lineFeed - data) : end;
        if (lineEnd - pos >= 2 && data[pos] == '-' && data[pos + 1] == '-') {
            checker.markerLine(line, data + pos, data + lineEnd);
        } else {
            checker.contentLine(line, data + pos, data + lineEnd);
        }
        pos = lineFeed ? lineEnd + 1 : end;
    }
    return checker.finish();
}

} // namespace glframework
