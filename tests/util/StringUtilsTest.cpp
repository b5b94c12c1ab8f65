// The string and file-name helpers.
#include "glframework/util/StringUtils.h"

#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

using namespace glframework;

namespace {

// Strings rather than char pointers, so that an entry built with an explicit length can hold a
// NUL.
struct Case {
    std::string input;
    std::string expected;
};

// Runs one helper over a table and names the failing input.
template <typename Function> void expectAll(Function function, const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        // PrintToString escapes the input, which keeps blanks and control bytes visible in the
        // message.
        EXPECT_EQ(function(c.input), c.expected) << "input " << testing::PrintToString(c.input);
    }
}

TEST(StringUtils, Trim) {
    // Only the ends are cut: the blank and tab inside \"a \\t b\" stay. In the last row the space
    // goes and the NUL before it remains.
    expectAll(trim, {
                        {"\t abc\r\n", "abc"},
                        {"   ", ""},
                        {"", ""},
                        {"a", "a"},
                        {" a \t b ", "a \t b"},
                        {"\v\fx\f\v", "x"},
                        // 0xA0 (a no-break space in Latin-1) and NUL are not whitespace.
                        {"\xa0x\xa0", "\xa0x\xa0"},
                        {std::string("\0 ", 2), std::string(1, '\0')},
                    });
}

TEST(StringUtils, TabsToSpaces) {
    // Each tab becomes exactly one space, with no tab stops, so the five bytes of the first input
    // stay five.
    expectAll(tabsToSpaces, {{"a\tb\t\t", "a b  "}, {"", ""}, {"\v\n", "\v\n"}});
}

TEST(StringUtils, CaseChangesOnlyAsciiLetters) {
    // The bytes @ and [ stand just outside A to Z, and ` and { just outside a to z, so a range
    // check off by one shows here. 0xC4 and 0xE4 are a case pair in Latin-1 and must still not
    // change.
    expectAll(toLower, {{"\xc4Q", "\xc4q"}, {"@AZ[`az{", "@az[`az{"}, {"\xe4\xc4", "\xe4\xc4"}});
    expectAll(toUpper, {{"\xe4q", "\xe4Q"}, {"@AZ[`az{", "@AZ[`AZ{"}, {"\xe4\xc4", "\xe4\xc4"}});
}

TEST(StringUtils, Unquote) {
    // The first byte alone decides: without a quote there, nothing is cut, even if one ends the
    // text. A lone quote is both first and last byte and leaves an empty string.
    expectAll(unquote, {
                           {"\"", ""},
                           {"'", ""},
                           {"\"abc\"", "abc"},
                           {"'abc'", "abc"},
                           {"''", ""},
                           // The last byte goes even when it is no quote.
                           {"\"abc", "ab"},
                           {"abc\"", "abc\""},
                           {"", ""},
                       });
}

TEST(StringUtils, SplitFirstWord) {
    struct SplitCase {
        std::string line, word, rest;
    };
    // A space or tab ends the word, but a carriage return inside it does not. The rest is trimmed
    // and its tabs become spaces. A line that starts with a space has an empty word, since leading
    // blanks are not skipped.
    const std::vector<SplitCase> cases = {
        {"keyword\t  value\twith tab ", "keyword", "value with tab"},
        {" leading", "", "leading"},
        {"word", "word", ""},
        {"", "", ""},
        {"a\rb c", "a\rb", "c"},
        {"w \t \r\n", "w", ""},
    };
    for (const SplitCase& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.line));
        // Filled beforehand, so that an output left untouched, say for an empty line, fails the
        // test.
        std::string word = "old word", rest = "old rest";
        splitFirstWord(c.line, word, rest);
        EXPECT_EQ(word, c.word);
        EXPECT_EQ(rest, c.rest);
    }
}

TEST(StringUtils, FileExistsCountsDirectories) {
    TempDir dir;
    std::filesystem::create_directory(dir.path("sub"));
    EXPECT_TRUE(fileExists(dir.write("file.txt", "x")));
    EXPECT_TRUE(fileExists(dir.path("sub")));
    EXPECT_FALSE(fileExists(dir.path("missing")));
    EXPECT_FALSE(fileExists(""));
}

TEST(StringUtils, JoinPathUsesTheNativeSeparator) {
    struct JoinCase {
        std::string directory, name, expected;
    };
    // A separator is added only after a directory that does not already end in one; a colon or
    // backslash counts as such an end on every platform. With an empty directory the name comes
    // back unchanged, even on Windows, where the other joins turn slashes into backslashes.
    const std::vector<JoinCase> cases = {
        {"C:", "x.glsl", "C:x.glsl"},
        {"", "sub/x.glsl", "sub/x.glsl"},
        {"dir\\", "x.glsl", "dir\\x.glsl"},
#ifdef _WIN32
        {"dir", "x.glsl", "dir\\x.glsl"},
        {"dir/", "sub/x.glsl", "dir\\sub\\x.glsl"},
        {"/abs/dir", "x.glsl", "\\abs\\dir\\x.glsl"},
#else
        {"dir", "x.glsl", "dir/x.glsl"},
        {"dir/", "sub/x.glsl", "dir/sub/x.glsl"},
        {"/abs/dir", "x.glsl", "/abs/dir/x.glsl"},
#endif
    };
    for (const JoinCase& c : cases) {
        EXPECT_EQ(joinPath(c.directory, c.name), c.expected)
            << "directory " << c.directory << ", name " << c.name;
    }
}

TEST(StringUtils, DirAndNameParts) {
    struct PartCase {
        std::string path, dir, name;
    };
    // The cut comes after the last slash, backslash or colon, whichever is latest, on every
    // platform. The separator stays with the directory, so the two parts put together give the
    // path again.
    const std::vector<PartCase> cases = {
        {"name.txt", "", "name.txt"},
        {"a/b/", "a/b/", ""},
        {"a\\b.c", "a\\", "b.c"},
        {"C:x", "C:", "x"},
        {"a/b\\c:d", "a/b\\c:", "d"},
        {"", "", ""},
        {"/", "/", ""},
        {"\xc4/\xe4", "\xc4/", "\xe4"},
    };
    for (const PartCase& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(dirPart(c.path), c.dir);
        EXPECT_EQ(namePart(c.path), c.name);
    }
}

TEST(StringUtils, StemAndExtensionSplitTheNameAtItsFirstDot) {
    struct PartCase {
        std::string path, stem, ext;
    };
    // The directory is dropped first, so the dot in dir.d does not count. The splitting dot
    // belongs to neither part: \"file.\" has an empty extension, just as \"name\" has.
    const std::vector<PartCase> cases = {
        {"name", "name", ""},
        {"dir.d/name", "name", ""},
        {"a/shader.vs.glsl", "shader", "vs.glsl"},
        {".hidden", "", "hidden"},
        {"file.", "file", ""},
        {"x.y/", "", ""},
        {"C:a.b", "a", "b"},
    };
    for (const PartCase& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(stemPart(c.path), c.stem);
        EXPECT_EQ(extPart(c.path), c.ext);
    }
}

} // namespace

TEST(StringUtils, PrintableNameEscapesControlBytesOnly) {
    // A control byte becomes \\x and two uppercase hex digits, 0x7F included. Backslashes stay
    // single, and bytes above 0x7F pass through, which keeps UTF-8 names readable.
    const struct {
        std::string name;
        std::string printed;
    } cases[] = {
        {"run.csv", "run.csv"},
        {"two\nlines.csv", "two\\x0Alines.csv"},
        {std::string("nul\0byte", 8), "nul\\x00byte"},
        {"\x1b[31mred", "\\x1B[31mred"},
        {"del\x7f", "del\\x7F"},
        {"C:\\frames\\shot.tga", "C:\\frames\\shot.tga"},
        {"caf\xc3\xa9.csv", "caf\xc3\xa9.csv"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(printableName(c.name), c.printed) << c.printed;
    }
}
