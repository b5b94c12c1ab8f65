#pragma once

#include <array>

namespace glframework {

// The section splitter of the composite shader format, kept free of GL so it
// can be tested and fuzzed without a context.
//
// A composite text is read line by line (a line ends at LF; a CR before the LF
// stays in the line). A line starting with two hyphens in its first column is
// a marker line; its keyword is the rest of the line, trimmed and lower-cased.
// A marker whose keyword is one of compositeStageKeywords opens that stage's
// section; any other marker opens a section that is ignored. Text before the
// first marker is ignored too. A section's text is its content lines exactly
// as they stand, line ends included; marker lines belong to no section.

/// The stages of a composite file, in the fixed order in which they are compiled.
enum class CompositeStage {
    none = -1, ///< not one stage: the program as a whole, or the file
    vertex = 0,
    fragment = 1,
    geometry = 2,
    tessControl = 3,
    tessEval = 4,
};

/// How many stages a composite file can hold.
constexpr int kCompositeStageCount = 5;

/// The index of `stage` (not CompositeStage::none) in CompositeSections and
/// compositeStageKeywords.
constexpr int stageIndex(CompositeStage stage) {
    return static_cast<int>(stage);
}

/// The marker keyword of each stage, indexed by CompositeStage.
extern const char* const compositeStageKeywords[kCompositeStageCount];

/// A half-open byte range [start, end) into the data handed to the splitter;
/// it is used only when start < end.
struct SectionRange {
    int start = 0; ///< Offset of the section's first byte (just after its marker line).
    int end = 0;   ///< Offset one past its last byte.

    /// True when the range holds no byte, so the stage has no section.
    bool isEmpty() const { return start >= end; }
};

/// One range per stage, indexed by CompositeStage.
using CompositeSections = std::array<SectionRange, kCompositeStageCount>;

/// Splits the bytes data[begin, end) into the five stage sections. The ranges
/// are offsets into data (not relative to begin). When a stage has several
/// non-empty sections the last one wins; an empty section never replaces a
/// range found before it. Stages without a section get an empty range.
CompositeSections splitCompositeSections(const unsigned char* data, int begin, int end);

/// The line of the composite data on which the byte at `offset` stands: 1 plus
/// the number of LFs in data[0, offset). For a section's start this is the file
/// line of the section's first content line, the line that a driver calls line 1
/// of that stage's source.
int compositeLineAt(const unsigned char* data, int offset);

} // namespace glframework
