// Driver messages mapped to composite file lines, the format's warnings and the
// printed form, without a GL context.
#include "glframework/shaders/composite/ShaderDiagnostics.h"

#include "glframework/shaders/composite/CompositeFormatWarnings.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

using namespace glframework;

namespace {

// What a test expects of one diagnostic; the message is matched as a part.
struct Expected {
    int line;
    int column;
    DiagnosticSeverity severity;
    std::string messagePart;
};

void expectDiagnostics(const std::vector<Expected>& expected,
                       const std::vector<ShaderDiagnostic>& actual) {
    ASSERT_EQ(expected.size(), actual.size()) << formatDiagnostics(actual);
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(formatDiagnostic(actual[i]));
        EXPECT_EQ(expected[i].line, actual[i].line);
        EXPECT_EQ(expected[i].column, actual[i].column);
        EXPECT_EQ(expected[i].severity, actual[i].severity);
        EXPECT_NE(std::string::npos, actual[i].message.find(expected[i].messagePart))
            << "expected \"" << expected[i].messagePart << "\" in the message";
    }
}

constexpr DiagnosticSeverity kError = DiagnosticSeverity::error;
constexpr DiagnosticSeverity kWarning = DiagnosticSeverity::warning;

struct LogCase {
    const char* name;
    std::string log; // as the driver returns it
    std::vector<Expected> expected;
};

// A vertex section whose first line is file line 10: driver line L is file
// line L + 9. The Mesa lines were recorded from llvmpipe (Mesa 22.3); the
// NVIDIA and AMD lines are in the forms those drivers print.
const LogCase logCases[] = {
    {"Mesa syntax error",
     "0:5(16): error: syntax error, unexpected BASIC_TYPE_TOK, expecting ',' or ';'\n",
     {{14, 16, kError, "syntax error, unexpected BASIC_TYPE_TOK"}}},
    {"Mesa warning",
     "0:3(33): warning: `z' used uninitialized\n",
     {{12, 33, kWarning, "`z' used"}}},
    {"Mesa preprocessor errors, several lines",
     "0:2(1): preprocessor error: #error custom err\n"
     "0:3(1): preprocessor error: #if with no expression\n"
     "0:3(1): preprocessor error: Unterminated #if\n\n",
     {{11, 1, kError, "#error custom err"},
      {12, 1, kError, "#if with no expression"},
      {12, 1, kError, "Unterminated #if"}}},
    {"NVIDIA error",
     "0(12) : error C1008: undefined variable \"foo\"\n",
     {{21, 0, kError, "C1008: undefined variable \"foo\""}}},
    {"NVIDIA warning",
     "0(7) : warning C7050: \"x\" might be used before being initialized\n",
     {{16, 0, kWarning, "C7050: \"x\" might be used"}}},
    {"NVIDIA message without a line keeps no line",
     "(0) : error C5145: must write to gl_Position\n",
     {{0, 0, kError, "C5145: must write to gl_Position"}}},
    {"AMD error and its summary",
     "ERROR: 0:12: 'foo' : undeclared identifier \n"
     "ERROR: 1 compilation errors.  No code generated.\n\n",
     {{21, 0, kError, "'foo' : undeclared identifier"}}},
    {"AMD warning",
     "WARNING: 0:3: 'x' : variable is not initialized\n",
     {{12, 0, kWarning, "'x' : variable is not initialized"}}},
    {"a message without a line",
     "ERROR: unexpected end of input\n",
     {{0, 0, kError, "unexpected end of input"}}},
    {"CR-LF log lines lose their CRs",
     "0:2(3): error: x\r\nWARNING: 0:4: y\r\n",
     {{11, 3, kError, "x"}, {13, 0, kWarning, "y"}}},
    {"line 0 of the driver is no file line",
     "0:0(0): error: no location\n",
     {{0, 0, kError, "no location"}}},
    {"a line beyond the int range is kept without it",
     "0:99999999999999999999(4): error: far away\n",
     {{0, 0, kError, "far away"}}},
    {"the framework's own lines and GL error names are no messages",
     "Loading vertex shader.\nLinking programs\nGL_INVALID_VALUE",
     {}},
    {"not a severity word",
     "0:1(1): errors: x\n0:1(1): note: x\nerroneous: x\nERROR:\n0:1(1): error:   \n",
     {}},
    {"no trailing LF", "0:1(2): error: last", {{10, 2, kError, "last"}}},
    {"empty log", "", {}},
};

TEST(DriverLog, MapsEachDriversMessagesToFileLines) {
    for (const LogCase& c : logCases) {
        SCOPED_TRACE(c.name);
        const std::vector<ShaderDiagnostic> actual =
            mapDriverLog(c.log, DriverLogSource{"a.glsl", CompositeStage::vertex, 10});
        expectDiagnostics(c.expected, actual);
        for (const ShaderDiagnostic& d : actual) {
            EXPECT_EQ("a.glsl", d.file);
            EXPECT_EQ(CompositeStage::vertex, d.stage);
        }
    }
}

TEST(DriverLog, LinkMessagesHaveNoStageAndNoLine) {
    const std::vector<ShaderDiagnostic> link = mapDriverLog(
        "error: fragment shader input `nw' has no matching output in the previous stage\n"
        "0:3(1): error: somewhere\n",
        DriverLogSource{"a.glsl", CompositeStage::none, 0});
    expectDiagnostics(
        {{0, 0, kError, "input `nw' has no matching output"}, {0, 0, kError, "somewhere"}}, link);
    EXPECT_EQ(CompositeStage::none, link[0].stage);
}

TEST(DriverLog, FileLinesThatWouldOverflowAreDropped) {
    const std::vector<ShaderDiagnostic> mapped = mapDriverLog(
        "0:5(1): error: x\n", DriverLogSource{"", CompositeStage::fragment, INT_MAX - 2});
    expectDiagnostics({{0, 0, kError, "x"}}, mapped);
    EXPECT_EQ(INT_MAX, mapDriverLog("0:3(1): error: x\n",
                                    DriverLogSource{"", CompositeStage::fragment, INT_MAX - 2})[0]
                           .line);
}

struct FormatCase {
    const char* name;
    std::string text;
    std::vector<Expected> expected;
};

const std::string body = "--vertex\nv\n--fragment\nf\n";

const FormatCase formatCases[] = {
    {"a file without traps", body, {}},
    {"three stages, sections out of order", "--geometry\ng\n--fragment\nf\n--vertex\nv\n", {}},
    {"a misspelt marker",
     "--vertx\nv\n--fragment\nf\n",
     {{1, 1, kWarning,
       "marker \"--vertx\" names no shader stage, so its section is ignored; "
       "did you mean \"--vertex\"?"},
      {0, 0, kWarning, "no vertex stage"}}},
    {"a marker of two words",
     "// the demo\n--Vertex shader\nv\n--fragment\nf\n",
     {{2, 1, kWarning,
       "\"--Vertex shader\" names no shader stage, so its section is ignored; did you mean "
       "\"--vertex\"?"},
      {0, 0, kWarning, "no vertex stage"}}},
    {"a byte-order mark before the first marker",
     "\xEF\xBB\xBF--vertex\nv\n--fragment\nf\n",
     {{1, 1, kWarning, "\"--vertex\" is not a marker, because a byte-order mark stands before it"},
      {0, 0, kWarning, "no vertex stage"}}},
    {"spaces before a marker",
     "--vertex\nv\n  -- fragment\nf\n",
     {{3, 3, kWarning, "\"-- fragment\" is not a marker, because white space stands before it"},
      {0, 0, kWarning, "no fragment stage"}}},
    {"an indented pre-decrement is fine", "--vertex\n    --i;\n--fragment\n\t--j;\n", {}},
    {"a pre-decrement in the first column",
     "--vertex\nv\n--i;\nw\n--fragment\nf\n",
     {{3, 1, kWarning, "marker \"--i;\" names no shader stage"}}},
    {"a bare pair of hyphens", "--\nnotes\n" + body, {{1, 1, kWarning, "\"--\" names no shader"}}},
    {"no marker at all", "void main() {}\n", {{0, 0, kWarning, "no shader stage found"}}},
    {"an empty file", "", {{0, 0, kWarning, "no shader stage found"}}},
    {"only ignored sections",
     "--notes\nx\n",
     {{1, 1, kWarning, "names no shader stage"}, {0, 0, kWarning, "no shader stage found"}}},
    {"a stage given twice",
     body + "--vertex\nw\n",
     {{5, 1, kWarning,
       "the vertex stage is given again (first at line 1); only its last "
       "non-empty section is compiled"}}},
    {"an empty stage section",
     "--vertex\n--fragment\nf\n",
     {{1, 1, kWarning, "the vertex section is empty, so it is ignored"},
      {0, 0, kWarning, "no vertex stage"}}},
    {"a file ending in a marker",
     "--vertex\nv\n--fragment",
     {{3, 1, kWarning, "the fragment section is empty"}, {0, 0, kWarning, "no fragment stage"}}},
    {"CR-LF lines are quoted without their CRs",
     "--vertx\r\nv\r\n--fragment\r\nf\r\n",
     {{1, 1, kWarning, "marker \"--vertx\" names"}, {0, 0, kWarning, "no vertex stage"}}},
    {"lines count from the first byte",
     "a\nb\n\nc\n--vertx\n" + body,
     {{5, 1, kWarning, "\"--vertx\""}}},
    {"a long marker is cut and gets no suggestion",
     "--" + std::string(60, 'x') + "\n" + body,
     {{1, 1, kWarning,
       "\"--" + std::string(38, 'x') +
           "...\" names no shader stage, so its "
           "section is ignored"}}},
    {"bytes that are not printable are written as escapes",
     std::string("--\x01vert\"ex\xC3\xA9\n") + body,
     {{1, 1, kWarning, "\"--\\x01vert\\x22ex\\xc3\\xa9\" names"}}},
    {"a geometry stage alone",
     "--geometry\ng\n",
     {{0, 0, kWarning, "no vertex stage"}, {0, 0, kWarning, "no fragment stage"}}},
};

TEST(CompositeFormatWarnings, WarnsAboutEachTrapAtItsLine) {
    for (const FormatCase& c : formatCases) {
        SCOPED_TRACE(c.name);
        const auto* data = reinterpret_cast<const unsigned char*>(c.text.data());
        const std::vector<ShaderDiagnostic> actual =
            compositeFormatWarnings(data, 0, static_cast<int>(c.text.size()), "f.glsl");
        expectDiagnostics(c.expected, actual);
        for (const ShaderDiagnostic& d : actual) {
            EXPECT_EQ("f.glsl", d.file);
        }
    }
}

TEST(CompositeFormatWarnings, MisspeltKeywordsSuggestTheStage) {
    struct Case {
        const char* marker;
        const char* suggestion; // null: none
    };
    const Case cases[] = {
        {"--fragmnet", "--fragment"},
        {"--GEOMETRY SHADER", "--geometry"},
        {"--tessctrl", nullptr},
        {"--tesseva", "--tesseval"},
        {"-- vertexx ", "--vertex"},
        {"--pixel", nullptr},
        {"--vs", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.marker);
        const std::string text = std::string(c.marker) + "\n" + body;
        const std::vector<ShaderDiagnostic> actual =
            compositeFormatWarnings(reinterpret_cast<const unsigned char*>(text.data()), 0,
                                    static_cast<int>(text.size()), "f.glsl");
        ASSERT_EQ(1u, actual.size());
        const size_t at = actual[0].message.find("did you mean");
        if (c.suggestion) {
            EXPECT_NE(std::string::npos,
                      actual[0].message.find("did you mean \"" + std::string(c.suggestion) + "\"?"))
                << actual[0].message;
        } else {
            EXPECT_EQ(std::string::npos, at) << actual[0].message;
        }
    }
}

TEST(CompositeFormatWarnings, StartsAtTheReadPositionButCountsEveryLine) {
    const std::string text = "--vertx\nskipped\n--vertx\n" + body;
    const std::vector<ShaderDiagnostic> actual = compositeFormatWarnings(
        reinterpret_cast<const unsigned char*>(text.data()), 8, static_cast<int>(text.size()), "");
    expectDiagnostics({{3, 1, kWarning, "\"--vertx\""}}, actual);
}

TEST(CompositeSections, LineAtOffsetCountsLineFeedsBeforeIt) {
    const std::string text = "--vertex\r\nv\n\n--fragment\nf";
    const auto* data = reinterpret_cast<const unsigned char*>(text.data());
    EXPECT_EQ(1, compositeLineAt(data, 0));
    EXPECT_EQ(1, compositeLineAt(data, 9)); // the LF itself is still on line 1
    EXPECT_EQ(2, compositeLineAt(data, 10));
    EXPECT_EQ(4, compositeLineAt(data, 13));
    EXPECT_EQ(5, compositeLineAt(data, static_cast<int>(text.size())));
}

TEST(FormatDiagnostic, PrintsTheCompilersConvention) {
    struct Case {
        ShaderDiagnostic diagnostic;
        const char* printed;
    };
    const Case cases[] = {
        {{"q.glsl", 73, 5, CompositeStage::fragment, kError, "x undeclared"},
         "q.glsl:73:5: error: x undeclared"},
        {{"q.glsl", 73, 0, CompositeStage::fragment, kWarning, "C7050: y"},
         "q.glsl:73: warning: C7050: y"},
        {{"q.glsl", 0, 0, CompositeStage::vertex, kError, "must write to gl_Position"},
         "q.glsl: error: vertex shader: must write to gl_Position"},
        {{"q.glsl", 0, 0, CompositeStage::none, kWarning, "no shader stage found"},
         "q.glsl: warning: no shader stage found"},
        {{"", 2, 1, CompositeStage::tessEval, kError, "m"}, "<source>:2:1: error: m"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.printed, formatDiagnostic(c.diagnostic));
    }
}

} // namespace
