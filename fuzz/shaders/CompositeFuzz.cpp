// Splits arbitrary bytes and checks what every caller of the splitter relies
// on: each used range lies inside the data, starts right after the LF of a
// marker line and holds no marker line itself.
#include "framework/shaders/CompositeSections.h"

#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

bool isLineStart(const uint8_t* data, int offset) {
    return offset == 0 || data[offset - 1] == '\n';
}

bool isMarkerAt(const uint8_t* data, int offset, int end) {
    return offset + 1 < end && data[offset] == '-' && data[offset + 1] == '-';
}

void check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > INT_MAX) {
        return 0;
    }
    const int end = static_cast<int>(size);
    const CompositeSections sections = splitCompositeSections(data, 0, end);
    for (const SectionRange& range : sections) {
        if (range.isEmpty()) {
            check(range.start == 0 && range.end == 0);
            continue;
        }
        check(0 < range.start && range.start < range.end && range.end <= end);
        // Opened by a marker line: the byte before is that line's LF, and the
        // line it ends starts with two hyphens.
        check(data[range.start - 1] == '\n');
        int markerStart = range.start - 1;
        while (markerStart > 0 && data[markerStart - 1] != '\n') {
            --markerStart;
        }
        check(isMarkerAt(data, markerStart, range.start - 1));
        // Closed after a whole line: at an LF or at the end of the data.
        check(range.end == end || data[range.end - 1] == '\n');
        for (int offset = range.start; offset < range.end; ++offset) {
            if (isLineStart(data, offset)) {
                check(!isMarkerAt(data, offset, range.end));
            }
        }
    }
    return 0;
}
