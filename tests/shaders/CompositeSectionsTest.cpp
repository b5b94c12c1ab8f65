#include "glframework/shaders/composite/CompositeSections.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

using namespace glframework;

namespace {

using StageTexts = std::array<std::string, kCompositeStageCount>;

// The text of each stage's section (empty for a stage without one).
StageTexts split(const std::string& text, int begin = 0) {
    const auto* data = reinterpret_cast<const unsigned char*>(text.data());
    const CompositeSections sections =
        splitCompositeSections(data, begin, static_cast<int>(text.size()));
    StageTexts texts;
    for (int stage = 0; stage < kCompositeStageCount; ++stage) {
        const SectionRange& range = sections[stage];
        if (!range.isEmpty()) {
            texts[stage] = text.substr(range.start, range.end - range.start);
        }
    }
    return texts;
}

struct SplitCase {
    const char* name;
    std::string input;
    StageTexts expected; // vertex, fragment, geometry, tesscontrol, tesseval
};

const SplitCase splitCases[] = {
    {"two stages", "--vertex\nv1\nv2\n--fragment\nf1\n", {"v1\nv2\n", "f1\n", "", "", ""}},
    {"all five stages",
     "--vertex\nv\n--fragment\nf\n--geometry\ng\n--tesscontrol\ntc\n--tesseval\nte\n",
     {"v\n", "f\n", "g\n", "tc\n", "te\n"}},
    {"only a vertex marker", "--vertex\na\n\nb\n", {"a\n\nb\n", "", "", "", ""}},
    {"space after the hyphens", "-- vertex\nv\n", {"v\n", "", "", "", ""}},
    {"upper case", "--VERTEX\nv\n", {"v\n", "", "", "", ""}},
    {"mixed case with trailing space", "-- Geometry \ng\n", {"", "", "g\n", "", ""}},
    {"tab before and space after the word", "--\tvertex \nv\n", {"v\n", "", "", "", ""}},
    {"space before the hyphens is content", " --vertex\nv\n", {"", "", "", "", ""}},
    {"tab before the hyphens is content",
     "--vertex\n\t--fragment\nv\n",
     {"\t--fragment\nv\n", "", "", "", ""}},
    {"three hyphens open an ignored section",
     "--vertex\nv\n---vertex\nx\n",
     {"v\n", "", "", "", ""}},
    {"a digit after the keyword", "--vertex2\nx\n", {"", "", "", "", ""}},
    {"two words", "--vertex shader\nx\n--fragment\nf\n", {"", "f\n", "", "", ""}},
    {"a lone pair of hyphens ends the section before it",
     "--vertex\nv\n--\nx\n",
     {"v\n", "", "", "", ""}},
    {"a single hyphen is content", "--vertex\n-\nv\n", {"-\nv\n", "", "", "", ""}},
    {"preamble is never compiled",
     "#version 420\nvoid main(){}\n--fragment\nf\n",
     {"", "f\n", "", "", ""}},
    {"no marker at all", "void main() {}\n", {"", "", "", "", ""}},
    {"unknown section is ignored", "--pixel\np\n--vertex\nv\n", {"v\n", "", "", "", ""}},
    {"last non-empty section of a stage wins",
     "--vertex\nfirst\n--vertex\nsecond\n",
     {"second\n", "", "", "", ""}},
    {"an empty later section keeps the earlier one",
     "--vertex\nv\n--vertex\n--fragment\nf\n",
     {"v\n", "f\n", "", "", ""}},
    {"two consecutive markers", "--vertex\n--fragment\nf\n", {"", "f\n", "", "", ""}},
    {"out of order sections", "--fragment\nf\n--vertex\nv\n", {"v\n", "f\n", "", "", ""}},
    {"CR-LF line ends keep their CRs",
     "--fragment\r\nf1\r\nf2\r\n--vertex\r\nv\r\n",
     {"v\r\n", "f1\r\nf2\r\n", "", "", ""}},
    {"no final LF", "--vertex\nv1\nv2", {"v1\nv2", "", "", "", ""}},
    {"file ending in a marker", "--vertex\nv\n--fragment", {"v\n", "", "", "", ""}},
    {"file ending in a marker and LF", "--vertex\nv\n--fragment\n", {"v\n", "", "", "", ""}},
    {"empty lines belong to the section",
     "--vertex\n\n\n--fragment\n\nf",
     {"\n\n", "\nf", "", "", ""}},
    {"a pre-decrement in the first column is a marker",
     "--vertex\nx = 1;\n--x;\ny\n",
     {"x = 1;\n", "", "", "", ""}},
    {"NUL bytes stay in the section",
     std::string("--vertex\na\0b\n", 13),
     {std::string("a\0b\n", 4), "", "", "", ""}},
    {"NUL in a keyword matches nothing", std::string("--vert\0ex\nv\n", 12), {"", "", "", "", ""}},
    {"empty input", "", {"", "", "", "", ""}},
};

TEST(CompositeSections, SplitsEveryCaseOfTheTable) {
    for (const SplitCase& c : splitCases) {
        SCOPED_TRACE(c.name);
        const StageTexts actual = split(c.input);
        for (int stage = 0; stage < kCompositeStageCount; ++stage) {
            EXPECT_EQ(c.expected[stage], actual[stage])
                << "stage " << compositeStageKeywords[stage];
        }
    }
}

TEST(CompositeSections, RangesAreOffsetsIntoTheWholeData) {
    const std::string text = "--vertex\nskipped\n--fragment\nf\n";
    const int begin = 17; // the read position, at the fragment marker
    const auto* data = reinterpret_cast<const unsigned char*>(text.data());
    const CompositeSections sections =
        splitCompositeSections(data, begin, static_cast<int>(text.size()));
    EXPECT_TRUE(sections[stageIndex(CompositeStage::vertex)].isEmpty());
    EXPECT_EQ(28, sections[stageIndex(CompositeStage::fragment)].start);
    EXPECT_EQ(30, sections[stageIndex(CompositeStage::fragment)].end);
}

TEST(CompositeSections, BytesBeforeTheReadPositionAreNotRead) {
    // Starting mid-line, the rest of that line is a line of its own: here it
    // starts with two hyphens and so is a marker.
    EXPECT_EQ("v\n", split("x--vertex\nv\n", 1)[stageIndex(CompositeStage::vertex)]);
    EXPECT_EQ("", split("--vertex\nv\n", 11)[stageIndex(CompositeStage::vertex)]);
}

} // namespace
