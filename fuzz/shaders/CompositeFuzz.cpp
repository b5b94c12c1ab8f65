// Splits arbitrary bytes and checks what every caller of the splitter relies
// on: each used range lies inside the data, starts right after the LF of a
// marker line and holds no marker line itself. It also splits the bytes the
// slow way, with the buffer's line reader, trim and toLower, and checks that
// the fast splitter finds the same ranges.
#include "fuzz/support/FuzzCheck.h"
#include "glframework/shaders/composite/CompositeSections.h"
#include "glframework/util/DataBuffer.h"
#include "glframework/util/StringUtils.h"

#include <climits>
#include <cstddef>
#include <cstdint>
#include <string>

using namespace glframework;

namespace {

bool isLineStart(const uint8_t* data, int offset) {
    return offset == 0 || data[offset - 1] == '\n';
}

bool isMarkerAt(const uint8_t* data, int offset, int end) {
    return offset + 1 < end && data[offset] == '-' && data[offset + 1] == '-';
}

// The composite reading algorithm line by line, as the format describes it.
CompositeSections referenceSplit(const uint8_t* data, int size) {
    CompositeSections sections{};
    DataBuffer buffer(const_cast<uint8_t*>(data), size);
    int current = -1;
    int sectionStart = 0;
    int sectionEnd = 0;
    auto closeSection = [&] {
        if (current >= 0 && sectionStart < sectionEnd) {
            sections[current] = SectionRange{sectionStart, sectionEnd};
        }
    };
    std::string line;
    while (buffer.getLine(line, '\n')) {
        if (line.size() < 2 || line[0] != '-' || line[1] != '-') {
            sectionEnd = buffer.getPos();
            continue;
        }
        closeSection();
        const std::string keyword = toLower(trim(line.substr(2)));
        current = -1;
        for (int stage = 0; stage < kCompositeStageCount && current < 0; ++stage) {
            if (keyword == compositeStageKeywords[stage]) {
                current = stage;
            }
        }
        sectionStart = sectionEnd = buffer.getPos();
    }
    closeSection();
    return sections;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > INT_MAX) {
        return 0;
    }
    const int end = static_cast<int>(size);
    const CompositeSections sections = splitCompositeSections(data, 0, end);
    const CompositeSections reference = referenceSplit(data, end);
    for (int stage = 0; stage < kCompositeStageCount; ++stage) {
        FUZZ_CHECK(sections[stage].start == reference[stage].start &&
                   sections[stage].end == reference[stage].end);
    }
    for (const SectionRange& range : sections) {
        if (range.isEmpty()) {
            FUZZ_CHECK(range.start == 0 && range.end == 0);
            continue;
        }
        FUZZ_CHECK(0 < range.start && range.start < range.end && range.end <= end);
        // Opened by a marker line: the byte before is that line's LF, and the
        // line it ends starts with two hyphens.
        FUZZ_CHECK(data[range.start - 1] == '\n');
        int markerStart = range.start - 1;
        while (markerStart > 0 && data[markerStart - 1] != '\n') {
            --markerStart;
        }
        FUZZ_CHECK(isMarkerAt(data, markerStart, range.start - 1));
        // Closed after a whole line: at an LF or at the end of the data.
        FUZZ_CHECK(range.end == end || data[range.end - 1] == '\n');
        for (int offset = range.start; offset < range.end; ++offset) {
            if (isLineStart(data, offset)) {
                FUZZ_CHECK(!isMarkerAt(data, offset, range.end));
            }
        }
    }
    return 0;
}
