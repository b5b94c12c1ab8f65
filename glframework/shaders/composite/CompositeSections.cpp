#include "glframework/shaders/composite/CompositeSections.h"

#include "glframework/shaders/composite/detail/MarkerKeyword.h"

#include <algorithm>
#include <cstring>

namespace glframework {

const char* const compositeStageKeywords[kCompositeStageCount] = {"vertex", "fragment", "geometry",
                                                                  "tesscontrol", "tesseval"};

// The same as looking up toLower(trim(keyword)) in the table, but without
// building strings: a marker is met once per section, and a file full of
// markers should split as fast as any other.
int detail::stageOfMarkerKeyword(const unsigned char* first, const unsigned char* last) {
    while (first < last && isMarkerSpace(*first)) {
        ++first;
    }
    while (last > first && isMarkerSpace(last[-1])) {
        --last;
    }
    const size_t length = static_cast<size_t>(last - first);
    for (int stage = 0; stage < kCompositeStageCount; ++stage) {
        const char* keyword = compositeStageKeywords[stage];
        if (std::strlen(keyword) != length) {
            continue;
        }
        size_t i = 0;
        while (i < length && lowerAscii(first[i]) == static_cast<unsigned char>(keyword[i])) {
            ++i;
        }
        if (i == length) {
            return stage;
        }
    }
    return -1;
}

CompositeSections splitCompositeSections(const unsigned char* data, int begin, int end) {
    CompositeSections sections{};
    int current = -1;
    int sectionStart = 0;
    int sectionEnd = 0;

    auto closeSection = [&] {
        if (current >= 0 && sectionStart < sectionEnd) {
            sections[current] = SectionRange{sectionStart, sectionEnd};
        }
    };

    // Lines are found with memchr rather than a byte-by-byte line reader: a
    // composite file is mostly content lines, and only marker lines need their
    // bytes looked at.
    int pos = begin;
    while (pos < end) {
        const unsigned char* lineFeed =
            static_cast<const unsigned char*>(std::memchr(data + pos, '\n', end - pos));
        const int lineEnd = lineFeed ? static_cast<int>(lineFeed - data) : end;
        const int next = lineFeed ? lineEnd + 1 : end;
        const bool marker = lineEnd - pos >= 2 && data[pos] == '-' && data[pos + 1] == '-';
        if (!marker) {
            sectionEnd = next;
        } else {
            closeSection();
            current = detail::stageOfMarkerKeyword(data + pos + 2, data + lineEnd);
            sectionStart = next;
            sectionEnd = next;
        }
        pos = next;
    }
    closeSection();
    return sections;
}

int compositeLineAt(const unsigned char* data, int offset) {
    return 1 + static_cast<int>(std::count(data, data + offset, '\n'));
}

} // namespace glframework
