#include "framework/shaders/CompositeSections.h"

#include "framework/util/StringUtils.h"

#include <cstring>
#include <string>

const char* const compositeStageKeywords[compositeStageCount] = {"vertex", "fragment", "geometry",
                                                                 "tesscontrol", "tesseval"};

namespace {

// The stage a marker keyword opens, or -1 for an ignored section.
int stageOfKeyword(const std::string& keyword) {
    for (int stage = 0; stage < compositeStageCount; ++stage) {
        if (keyword == compositeStageKeywords[stage]) {
            return stage;
        }
    }
    return -1;
}

} // namespace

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
            const std::string keyword =
                toLower(trim(std::string(reinterpret_cast<const char*>(data + pos + 2),
                                         static_cast<size_t>(lineEnd - pos - 2))));
            current = stageOfKeyword(keyword);
            sectionStart = next;
            sectionEnd = next;
        }
        pos = next;
    }
    closeSection();
    return sections;
}
