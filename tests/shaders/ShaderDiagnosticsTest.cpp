// Driver messages mapped to composite file lines, the format's warnings and the
// printed form, without a GL context.
#include "glframework/shaders/composite/ShaderDiagnostics.h"

#include "glframework/shaders/composite/CompositeFormatWarnings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

using namespace glframework;
using namespace std::string_literals;

namespace {

// What a test expects of one diagnostic; the message is matched as a part.
struct Expected {
    // Line and column count from 1; 0 means the diagnostic has none, so a row of {0, 0, ...}
    // expects a message about the file or the program as a whole.
    int line;
    int column;
    DiagnosticSeverity severity;
    // Only a substring is searched for, so extra text around it, such as a trailing blank, goes
    // unnoticed here and needs a check of its own. An empty part would match every message.
    std::string messagePart;
};

// Compares the two lists position by position, so the order of the diagnostics is part of what is
// tested. File, stage, notes and the omitted count are not compared; a test that cares about them
// checks them itself.
void expectDiagnostics(const std::vector<Expected>& expected,
                       const std::vector<ShaderDiagnostic>& actual) {
    // The loop indexes both lists with one counter, so their sizes must agree first. A failed
    // ASSERT returns from this helper only, which is why it returns void and why the calling test
    // carries on afterwards.
    ASSERT_EQ(expected.size(), actual.size()) << formatDiagnostics(actual);
    for (size_t i = 0; i < expected.size(); ++i) {
        // Puts the whole printed diagnostic into each failure below, since a bare line or column
        // mismatch would not tell which message it belongs to.
        SCOPED_TRACE(formatDiagnostic(actual[i]));
        EXPECT_EQ(expected[i].line, actual[i].line);
        EXPECT_EQ(expected[i].column, actual[i].column);
        EXPECT_EQ(expected[i].severity, actual[i].severity);
        EXPECT_NE(std::string::npos, actual[i].message.find(expected[i].messagePart))
            << "expected \"" << expected[i].messagePart << "\" in the message";
    }
}

// Short names for the severities keep a table row's expectation on one line.
constexpr DiagnosticSeverity kError = DiagnosticSeverity::error;
constexpr DiagnosticSeverity kWarning = DiagnosticSeverity::warning;

struct LogCase {
    const char* name;
    std::string log; // as the driver returns it
    // The expected messages in log order. An empty list means that every line of the log must be
    // dropped without a diagnostic.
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
    // Mesa's linker ends some messages without a line end.
    {"link messages glued on one line",
     "error: too many vertex shader atomic countersserror: too many fragment shader atomic "
     "counterswarning: w\n",
     {{0, 0, kError, "too many vertex shader atomic counterss"},
      {0, 0, kError, "too many fragment shader atomic counters"},
      {0, 0, kWarning, "w"}}},
    {"glued after a lone CR, which neither message keeps",
     "error: x\rerror: y \r\n",
     {{0, 0, kError, "x"}, {0, 0, kError, "y"}}},
    {"a message quoting a severity word after a blank stays whole",
     "error: said error: x\n0:1(1): error: `terror: ' quoted\n",
     {{0, 0, kError, "said error: x"}, {10, 1, kError, "`terror: ' quoted"}}},
    {"empty log", "", {}},
};

// Runs the table through mapDriverLog. Two rules are easy to miss in its rows: a severity word
// stuck to the text before it starts a new message, so "countersserror:" ends one message at
// "counterss" and opens an error, while the same word after a blank, as in "said error: x", stays
// inside its message. AMD's closing "1 compilation errors" summary gives no diagnostic.
TEST(DriverLog, MapsEachDriversMessagesToFileLines) {
    for (const LogCase& c : logCases) {
        SCOPED_TRACE(c.name);
        const std::vector<ShaderDiagnostic> actual =
            mapDriverLog(c.log, DriverLogSource{"a.glsl", CompositeStage::vertex, 10});
        expectDiagnostics(c.expected, actual);
        for (const ShaderDiagnostic& d : actual) {
            EXPECT_EQ("a.glsl", d.file);
            EXPECT_EQ(CompositeStage::vertex, d.stage);
            // Must come before the next check, because back() on an empty string is undefined
            // behaviour.
            ASSERT_FALSE(d.message.empty());
            // The table's substring match cannot see trailing characters, so this is what proves
            // that the blank after "undeclared identifier " and the CR of a CR-LF line are cut
            // off.
            EXPECT_EQ(std::string::npos, std::string(" \t\r").find(d.message.back()))
                << "the message \"" << d.message << "\" ends in a blank or a CR";
        }
    }
}

TEST(DriverLog, LinkMessagesHaveNoStageAndNoLine) {
    // A linked program has no single section to count lines from, so the source has no stage and a
    // first line of 0. With that, even the location in "0:3(1)" is dropped, and the column goes
    // with the line.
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
    // The largest line that still fits: INT_MAX - 2 + 3 - 1 is exactly INT_MAX, so the overflow
    // check must not reject it.
    EXPECT_EQ(INT_MAX, mapDriverLog("0:3(1): error: x\n",
                                    DriverLogSource{"", CompositeStage::fragment, INT_MAX - 2})[0]
                           .line);
}

// Mesa lists the candidates of a call that matches none, each indented under
// the message at its location (recorded from llvmpipe, Mesa 22.3): they are
// notes of that one error, not errors of their own.
TEST(DriverLog, IndentedLinesAtTheSameLocationAreNotesOfTheMessageBefore) {
    struct Case {
        const char* name;
        std::string log;
        // The outer size is also the expected number of diagnostics: {{}, {}} means two messages
        // without notes, {{"b"}} one message with one note.
        std::vector<std::vector<std::string>> notes; // of each diagnostic, in order
    };
    // A line becomes a note when more than one blank follows its severity word and its location
    // equals that of the message before. Both conditions are needed, and each has a row where only
    // one of them holds. Two messages without any location count as being at the same one, as the
    // last row shows.
    const Case cases[] = {
        {"candidates of a call",
         "0:2(34): error: no matching function for call to `max(float, bool)'; candidates are:\n"
         "0:2(34): error:    float max(float, float)\n"
         "0:2(34): error:    vec2 max(vec2, float)\n"
         "0:2(29): error: cannot construct `vec4' from a non-numeric data type\n",
         {{"float max(float, float)", "vec2 max(vec2, float)"}, {}}},
        {"an indented line at another location is a message",
         "0:2(34): error: a\n0:3(1): error:    b\n",
         {{}, {}}},
        {"an indented first line is a message", "0:2(34): error:    a\n", {{}}},
        {"a line without indentation is a message",
         "0:2(34): error: a\n0:2(34): error: b\n",
         {{}, {}}},
        {"without a location", "error: a\nerror:   b\n", {{"b"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<ShaderDiagnostic> actual =
            mapDriverLog(c.log, DriverLogSource{"a.vert", CompositeStage::vertex, 1});
        // Guards the index into c.notes below; a note wrongly taken for a message, or the reverse,
        // already shows up here as a different count.
        ASSERT_EQ(c.notes.size(), actual.size()) << formatDiagnostics(actual);
        for (size_t i = 0; i < actual.size(); ++i) {
            // Notes are compared whole, not as a part, so the indentation that marked them must
            // have been stripped.
            EXPECT_EQ(c.notes[i], actual[i].notes) << formatDiagnostic(actual[i]);
        }
    }
}

struct FormatCase {
    const char* name;
    // A std::string and not a C string, because some rows contain NUL bytes. Those rows use the s
    // literal suffix, which keeps the full length where a plain literal would end at the first
    // NUL.
    std::string text;
    std::vector<Expected> expected;
};

// The smallest text that gives no warnings: both needed stages, each with a non-empty section.
// Rows add their trap to it so that only the trap is reported. It must stay above formatCases,
// whose initialiser reads it, because objects at namespace scope in one file are initialised in
// order of definition.
const std::string body = "--vertex\nv\n--fragment\nf\n";

// An ignored or empty section does not count as a stage, so one misspelt marker gives two
// warnings: its own and "no vertex stage". If no stage is left at all, a single "no shader stage
// found" replaces the warnings for each stage. Columns point at the trap itself: in "  --
// fragment" the hyphens start at column 3, and in "  x\0y" the NUL is at column 4. A long marker
// is quoted up to 40 characters, here two hyphens and 38 of the 60 x's, followed by "...".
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
    // The driver reads a stage up to its first NUL byte and stops there.
    {"a NUL byte in a stage, once per section",
     "--vertex\nv;\n  x\0y\n\0\n--fragment\n\0f\n"s,
     {{3, 4, kWarning, "a NUL byte ends the vertex stage for the driver"},
      {6, 1, kWarning, "a NUL byte ends the fragment stage"}}},
    {"a NUL byte in an ignored section is harmless",
     "--notes\n\0\n"s + body,
     {{1, 1, kWarning, "names no shader stage"}}},
    {"#line in a stage, once per section",
     "--vertex\n#version 420\n  # line 50\n#line 60\n--fragment\n#line 7 2\r\n",
     {{3, 3, kWarning,
       "#line renumbers the vertex stage: the driver's messages after it give the lines it "
       "sets, not lines of this file"},
      {6, 1, kWarning, "#line renumbers the fragment stage"}}},
    {"words like #line are no directive",
     "--vertex\n#linear\n// #line 5\n#define line\n--fragment\n#line\n",
     {{6, 1, kWarning, "#line renumbers the fragment stage"}}},
};

TEST(CompositeFormatWarnings, WarnsAboutEachTrapAtItsLine) {
    for (const FormatCase& c : formatCases) {
        SCOPED_TRACE(c.name);
        const auto* data = reinterpret_cast<const unsigned char*>(c.text.data());
        // The range is given as a start and an end offset, so a NUL byte inside the text does not
        // end the scan.
        const std::vector<ShaderDiagnostic> actual =
            compositeFormatWarnings(data, 0, static_cast<int>(c.text.size()), "f.glsl");
        expectDiagnostics(c.expected, actual);
        for (const ShaderDiagnostic& d : actual) {
            // expectDiagnostics leaves the file name out, so it is checked here, for warnings
            // about the whole file too.
            EXPECT_EQ("f.glsl", d.file);
        }
    }
}

TEST(CompositeFormatWarnings, MisspeltKeywordsSuggestTheStage) {
    struct Case {
        const char* marker;
        const char* suggestion; // null: none
    };
    // Case is ignored, and so are blanks around the keyword and a word after it: "--GEOMETRY
    // SHADER" still leads to "--geometry". Swapped, missing or doubled letters are forgiven, but a
    // different word such as "--pixel" or an abbreviation such as "--vs" must give no suggestion,
    // since a wrong hint misleads more than none.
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
        // The body supplies both needed stages, so the marker's own warning is the only one and
        // the list has exactly one entry.
        const std::string text = std::string(c.marker) + "\n" + body;
        const std::vector<ShaderDiagnostic> actual =
            compositeFormatWarnings(reinterpret_cast<const unsigned char*>(text.data()), 0,
                                    static_cast<int>(text.size()), "f.glsl");
        ASSERT_EQ(1u, actual.size());
        const size_t at = actual[0].message.find("did you mean");
        if (c.suggestion) {
            // The closing quote and question mark are part of the search, so a longer or shorter
            // keyword than the expected one does not pass.
            EXPECT_NE(std::string::npos,
                      actual[0].message.find("did you mean \"" + std::string(c.suggestion) + "\"?"))
                << actual[0].message;
        } else {
            // Looks for the bare phrase, so that a suggestion of any stage at all fails the row.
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
    // The offset one past the last byte is valid too and gives the last line, even though no line
    // feed ends it.
    EXPECT_EQ(5, compositeLineAt(data, static_cast<int>(text.size())));
}

TEST(FormatDiagnostic, PrintsTheCompilersConvention) {
    struct Case {
        // The rows fill the members in order: file, line, column, stage, severity, message, then
        // notes. Trailing members may be left out, as most rows do with the notes.
        ShaderDiagnostic diagnostic;
        const char* printed;
    };
    // A column of 0 is left out, and a line of 0 leaves out the whole location. Only then is the
    // stage named in the text, because without a line nothing else tells which section is meant.
    // An empty file name prints as "<source>". Each note repeats the location on a line of its
    // own, and no line feed follows the last line.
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
        {{"q.vert",
          2,
          34,
          CompositeStage::vertex,
          kError,
          "no match; candidates are:",
          {"float max(float, float)", "int max(int, int)"}},
         "q.vert:2:34: error: no match; candidates are:\n"
         "q.vert:2:34: note: float max(float, float)\n"
         "q.vert:2:34: note: int max(int, int)"},
        {{"q.glsl", 0, 0, CompositeStage::none, kError, "m", {"n"}},
         "q.glsl: error: m\nq.glsl: note: n"},
        // A name cannot end the line or forge one of its own.
        {{"a\nb.glsl: error: forged\x1b[2J.glsl", 3, 1, CompositeStage::vertex, kError, "m"},
         "a\\x0Ab.glsl: error: forged\\x1B[2J.glsl:3:1: error: m"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.printed, formatDiagnostic(c.diagnostic));
    }
}

// However many messages a file gives, a list keeps the first 100 errors and
// the first 100 warnings and counts the rest in one last diagnostic; warnings
// never push out an error.
TEST(DiagnosticCap, KeepsTheFirstOfEachSeverityAndCountsTheRest) {
    // Three times the cap, so each severity overflows by a wide margin: 300 messages for a cap of
    // 100.
    const int many = 3 * kMaxDiagnosticsPerSeverity;
    // 300 empty sections of one stage give 300 "empty" and 299 "given again" warnings, plus one
    // for the missing stages: 600 in all, of which 100 are kept and 500 counted.
    std::string markers;
    for (int i = 0; i < many; ++i) {
        markers += "--vertex\n";
    }
    // Warnings and errors alternate, so a cap on the total would lose errors to warnings. The two
    // blanks before "e" look like a note's indentation, but the error is at column 2 and the
    // warning before it at column 1, so it stays a message of its own. Of 600 messages 200 are
    // kept and 400 counted.
    std::string warningsThenErrors;
    for (int i = 1; i <= many; ++i) {
        warningsThenErrors += "0:" + std::to_string(i) + "(1): warning: w" + std::to_string(i) +
                              "\n0:" + std::to_string(i) + "(2): error:  e\n";
    }
    struct Case {
        const char* name;
        std::vector<ShaderDiagnostic> list;
        size_t errors;         // kept
        size_t warnings;       // kept
        long long omitted;     // counted in the last diagnostic
        // The closing diagnostic takes the highest severity among the messages left out, so
        // omitted errors are not passed off as warnings.
        bool omittedHasErrors; // that diagnostic is an error
    };
    const Case cases[] = {
        // Each marker's section is empty and each one after the first repeats
        // the stage: 2 * many - 1 warnings, and "no shader stage found".
        {"a file of markers",
         compositeFormatWarnings(reinterpret_cast<const unsigned char*>(markers.data()), 0,
                                 static_cast<int>(markers.size()), "m.glsl"),
         0, 100, 2 * many - 100, false},
        {"a driver log of warnings and errors",
         mapDriverLog(warningsThenErrors, DriverLogSource{"m.glsl", CompositeStage::vertex, 1}),
         100, 100, 2 * many - 200, true},
        {"under the cap nothing is counted",
         mapDriverLog("0:1(1): error: e\n", DriverLogSource{"m.glsl", CompositeStage::vertex, 1}),
         1, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        size_t errors = 0;
        size_t warnings = 0;
        // The comparison adds 1 when a count is expected, which leaves the closing diagnostic out
        // of the tally. Adding on the left avoids size() - 1, which would wrap around on an empty
        // list.
        for (size_t i = 0; i + (c.omitted > 0) < c.list.size(); ++i) {
            EXPECT_EQ(0, c.list[i].omitted) << formatDiagnostic(c.list[i]);
            (c.list[i].severity == kError ? errors : warnings) += 1;
        }
        EXPECT_EQ(c.errors, errors);
        EXPECT_EQ(c.warnings, warnings);
        // With nothing left out there is no closing diagnostic, so the last entry would be an
        // ordinary message and the checks below would not apply.
        if (c.omitted == 0) {
            continue;
        }
        const ShaderDiagnostic& last = c.list.back();
        EXPECT_EQ(c.omitted, last.omitted);
        // The text has no line and no "vertex shader:" prefix, even for the driver log of a vertex
        // stage: the count speaks for the file as a whole.
        EXPECT_EQ("m.glsl: " + std::string(c.omittedHasErrors ? "error" : "warning") + ": and " +
                      std::to_string(c.omitted) + " more diagnostics not listed",
                  formatDiagnostic(last));
    }
}

// The lists of the steps of one build, put together, are capped as one: the
// counts of the steps' caps add up, and an error after many warnings stays.
TEST(DiagnosticCap, ListsPutTogetherAreCappedAsOne) {
    std::string log;
    // 150 warnings at one location. The single blank after "warning:" keeps them from being read
    // as notes of each other.
    for (int i = 0; i < 150; ++i) {
        log += "0:1(1): warning: w" + std::to_string(i) + "\n";
    }
    std::vector<ShaderDiagnostic> build =
        mapDriverLog(log, DriverLogSource{"b.glsl", CompositeStage::vertex, 1});
    // The same 150 warnings and then one error with a note. Each step's list is already capped, so
    // each holds 100 warnings and a count of 50, and this one the error as well.
    const std::vector<ShaderDiagnostic> fragment =
        mapDriverLog(log + "0:9(3): error: e\n0:9(3): error:    its note\n",
                     DriverLogSource{"b.glsl", CompositeStage::fragment, 1});
    // Plain joining leaves the first list's count in the middle. The cap has to fold both counts
    // into one rather than treat them as messages.
    build.insert(build.end(), fragment.begin(), fragment.end());
    const std::vector<ShaderDiagnostic> capped = capDiagnostics(build);
    // 100 warnings, the error and the closing count. The second list's 100 warnings no longer fit,
    // so the count is 50 + 50 + 100 = 200.
    ASSERT_EQ(102u, capped.size()) << formatDiagnostics(capped);
    EXPECT_EQ("e", capped[100].message);
    EXPECT_EQ(std::vector<std::string>{"its note"}, capped[100].notes);
    EXPECT_EQ(200, capped.back().omitted);
    // The only error was kept, so just warnings were left out and the count is a warning.
    EXPECT_EQ(kWarning, capped.back().severity);
    // Printing caps too, so every program's log gets it.
    const std::string printed = formatDiagnostics(build);
    // 100 warnings, the error and its note, and the count.
    EXPECT_EQ(103, std::count(printed.begin(), printed.end(), '\n')) << printed;
    EXPECT_NE(std::string::npos,
              printed.find("b.glsl: warning: and 200 more diagnostics not listed\n"))
        << printed;
}

// A note of a message that the cap left out is left out with it, and never
// lands on the kept message before.
TEST(DiagnosticCap, NotesOfAMessageLeftOutAreLeftOut) {
    std::string log;
    // One error more than the cap, each with an indented line at its own location. The last error
    // and its note are the ones that must go.
    for (int i = 1; i <= 101; ++i) {
        log += "0:" + std::to_string(i) + "(1): error: e\n0:" + std::to_string(i) +
               "(1): error:    n\n";
    }
    const std::vector<ShaderDiagnostic> mapped =
        mapDriverLog(log, DriverLogSource{"n.glsl", CompositeStage::vertex, 1});
    ASSERT_EQ(101u, mapped.size());
    // Index 99 is the last error kept. A second "n" here would be the note of error 101 attached
    // to the wrong message.
    EXPECT_EQ(std::vector<std::string>{"n"}, mapped[99].notes);
    // The count is 1 and not 2: a note left out with its message is not counted separately.
    EXPECT_EQ(1, mapped[100].omitted);
}

} // namespace
