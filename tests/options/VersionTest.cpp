// The version every program prints with --version is a release the changelog
// dates: a version still called "Unreleased" there is never printed, and only
// the next version's unreleased section may stand above it.

#include "glframework/Version.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace {

struct Section {
    std::string version;
    std::string date; // "Unreleased" or YYYY-MM-DD
};

// The "## [VERSION] - DATE" headings of the changelog, newest first.
std::vector<Section> changelogSections() {
    std::ifstream in(CHANGELOG_FILE);
    std::vector<Section> sections;
    const std::regex heading(R"(## \[([^\]]+)\] - (.+))");
    std::string line;
    while (std::getline(in, line)) {
        std::smatch match;
        if (std::regex_match(line, match, heading)) {
            sections.push_back({match[1], match[2]});
        }
    }
    return sections;
}

TEST(Version, TheChangelogDatesThePrintedVersionAndOnlyTheNextIsUnreleased) {
    const std::vector<Section> sections = changelogSections();
    ASSERT_FALSE(sections.empty()) << "no version heading in " << CHANGELOG_FILE;
    std::size_t printed = 0;
    while (printed < sections.size() && sections[printed].version != GLFRAMEWORK_VERSION_STRING) {
        ++printed;
    }
    ASSERT_LT(printed, sections.size())
        << "no section for " << GLFRAMEWORK_VERSION_STRING << " in " << CHANGELOG_FILE;
    EXPECT_TRUE(std::regex_match(sections[printed].date, std::regex(R"(\d{4}-\d{2}-\d{2})")))
        << GLFRAMEWORK_VERSION_STRING << " is printed by --version but dated \""
        << sections[printed].date << "\"";
    EXPECT_LE(printed, 1u) << "more than one section above " << GLFRAMEWORK_VERSION_STRING;
    for (std::size_t i = 0; i < printed; ++i) {
        EXPECT_EQ("Unreleased", sections[i].date) << sections[i].version;
    }
}

} // namespace
