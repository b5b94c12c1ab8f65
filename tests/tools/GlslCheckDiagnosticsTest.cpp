// glsl-check's diagnostics as editors and CI read them: FILE:LINE:COL lines on
// standard error, verdict lines on standard output, and --json parsed by a
// real JSON parser.
#include "tests/support/TempDir.h"
#include "tests/tools/GlslCheckRun.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sstream>
#include <string>
#include <vector>

namespace {

// Runs glsl-check as a child process on the sample shaders in SHADER_DIR and compares its exit
// code and both output streams with fixed text. A table of cases feeds the test of which stream
// gets what; the other tests cover --quiet, standard input, usage errors and --json, whose output
// goes through jsonLines before its fields are compared. Bare file names resolve because run
// starts the tool in that same folder; dir serves only the paths given as standard input. The
// expected driver messages are in Mesa's wording.
const std::string dir = SHADER_DIR;

// One command line and what it must give. Standard error is compared whole, standard output only
// at its end, because without --quiet the log comes before the verdict. The unnamed namespace lets
// another test file define a different Case without a clash.
struct Case {
    const char* name;
    std::vector<std::string> arguments;
    // 0 when no file fails, 1 when one does not compile or link or --strict rejects its warnings,
    // 2 when the command line is wrong or a file cannot be read.
    int exitCode;
    std::string errors;   // exactly what standard error holds
    std::string verdicts; // the verdict lines, in order, as standard output ends
};

// Mesa's candidates for max, each after `prefix` on a line of its own: for
// each scalar type, the scalar form, the vectors with a scalar, then the
// vectors with vectors.
std::string candidateNotes(const std::string& prefix) {
    // Four types with seven forms each make 28 lines. Their order matters, since the result
    // becomes part of one string that must equal standard error exactly.
    const struct {
        const char* scalar;
        const char* vector;
    } types[] = {{"float", "vec"}, {"int", "ivec"}, {"uint", "uvec"}, {"double", "dvec"}};
    std::string text;
    for (const auto& type : types) {
        const std::string s = type.scalar;
        text += prefix + s + " max(" + s + ", " + s + ")\n";
        // For float this gives vec2 max(vec2, float) up to vec4 first, then vec2 max(vec2, vec2)
        // up to vec4.
        for (const bool withScalar : {true, false}) {
            for (const char* size : {"2", "3", "4"}) {
                const std::string v = type.vector + std::string(size);
                text += prefix + v + " max(" + v + ", " + (withScalar ? s : v) + ")\n";
            }
        }
    }
    return text;
}

// The misspelt marker file runs with and without --strict: standard error is the same, and only
// the exit code and the verdict change. In the last case "--" turns "--strict" into a file name,
// which cannot be read, hence code 2 and no verdict.
const Case cases[] = {
    {"an error on file line 73",
     {"error-at-73.glsl"},
     1,
     "error-at-73.glsl:73:12: error: `undeclaredGlow' undeclared\n",
     "error-at-73.glsl: does not link\n"},
    {"a misspelt marker links, with warnings",
     {"misspelt-marker.glsl"},
     0,
     "misspelt-marker.glsl:3:1: warning: marker \"--vertx\" names no shader stage, so its "
     "section is ignored; did you mean \"--vertex\"?\n"
     "misspelt-marker.glsl: warning: no vertex stage\n",
     "misspelt-marker.glsl: links\n"},
    {"--strict fails the warnings",
     {"--strict", "misspelt-marker.glsl"},
     1,
     "misspelt-marker.glsl:3:1: warning: marker \"--vertx\" names no shader stage, so its "
     "section is ignored; did you mean \"--vertex\"?\n"
     "misspelt-marker.glsl: warning: no vertex stage\n",
     "misspelt-marker.glsl: links with warnings, failed by --strict\n"},
    {"a byte-order mark before the first marker",
     {"--strict", "bom-marker.glsl"},
     1,
     "bom-marker.glsl:1:1: warning: \"--vertex\" is not a marker, because a byte-order mark "
     "stands before it: the line is read as shader text. A marker's two hyphens must be the "
     "first bytes of its line\n"
     "bom-marker.glsl: warning: no vertex stage\n",
     "bom-marker.glsl: links with warnings, failed by --strict\n"},
    // The log ends in a bare OpenGL error name; the verdict still starts its line.
    {"no stage",
     {"--strict", "no-stage.glsl"},
     1,
     "no-stage.glsl: error: no shader stage found\n"
     "no-stage.glsl: note: a file of one stage is checked as that stage with --stage NAME, or "
     "by its extension (.vert, .frag, .geom, .tesc, .tese, .comp)\n",
     "GL_INVALID_VALUE\nno-stage.glsl: does not link\n"},
    // The candidates Mesa lists for a call that matches none are notes of
    // that one error.
    {"continuation lines are notes",
     {"candidates.vert"},
     1,
     "candidates.vert:4:21: error: no matching function for call to `max(float, bool)'; "
     "candidates are:\n" +
         candidateNotes("candidates.vert:4:21: note: ") +
         "candidates.vert:4:16: error: cannot construct `vec4' from a non-numeric data type\n",
     "candidates.vert: does not compile (vertex)\n"},
    {"a clean file under --strict", {"--strict", "good.glsl"}, 0, "", "good.glsl: links\n"},
    {"-- ends the options", {"--", "--strict"}, 2, "glsl-check: cannot read --strict\n", ""},
};

TEST(GlslCheckDiagnostics, ErrorsOnStandardErrorVerdictsOnStandardOutput) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Streams result = run(c.arguments);
        EXPECT_EQ(c.exitCode, result.exitCode) << result.output << result.errors;
        EXPECT_EQ(c.errors, result.errors);
        const std::string& out = result.output;
        // The size is tested first: with output shorter than the verdicts the unsigned subtraction
        // would wrap and compare would throw. Empty verdicts match any output, so they leave the
        // decision to the other checks.
        EXPECT_TRUE(out.size() >= c.verdicts.size() &&
                    out.compare(out.size() - c.verdicts.size(), c.verdicts.size(), c.verdicts) == 0)
            << "standard output does not end in\n"
            << c.verdicts << "but is\n"
            << out;
        // The log may repeat an error in the driver's own form, but the FILE:LINE:COL line belongs
        // to standard error alone. getline yields no empty line after the last newline; an empty
        // one would be found in any output and fail the test.
        std::istringstream errorLines(c.errors);
        std::string line;
        while (std::getline(errorLines, line)) {
            EXPECT_EQ(std::string::npos, out.find(line)) << "on standard output too: " << line;
        }
    }
}

TEST(GlslCheckDiagnostics, QuietPrintsTheVerdictsOnly) {
    // --quiet drops the diagnostics as well as the log, though two of these files have some. Code
    // 1 comes from error-at-73.glsl alone, as warnings fail a file only under --strict.
    const Streams result =
        run({"--quiet", "good.glsl", "error-at-73.glsl", "misspelt-marker.glsl"});
    EXPECT_EQ(1, result.exitCode);
    EXPECT_EQ("good.glsl: links\nerror-at-73.glsl: does not link\nmisspelt-marker.glsl: links\n",
              result.output);
    EXPECT_EQ("", result.errors);
}

TEST(GlslCheckDiagnostics, ADashReadsStandardInput) {
    // The shell that run starts opens this path as standard input, so the tool sees only "-" and
    // calls the file <stdin>.
    const Streams result = run({"--quiet", "-"}, dir + "/error-at-73.glsl");
    EXPECT_EQ(1, result.exitCode) << result.errors;
    EXPECT_EQ("<stdin>: does not link\n", result.output);

    const Streams text = run({"-"}, dir + "/error-at-73.glsl");
    EXPECT_EQ("<stdin>:73:12: error: `undeclaredGlow' undeclared\n", text.errors);
}

TEST(GlslCheckDiagnostics, UsageErrorsGetTheShortUsage) {
    const Streams result = run({"--verbose", "good.glsl"});
    EXPECT_EQ(2, result.exitCode);
    EXPECT_NE(std::string::npos, result.errors.find("unknown option --verbose")) << result.errors;
    EXPECT_NE(std::string::npos, result.errors.find("usage: glsl-check")) << result.errors;
    // The absence of this text is what tells the short usage here.
    EXPECT_EQ(std::string::npos, result.errors.find("Exit status")) << result.errors;
    EXPECT_EQ("", result.output);
}

// Every line of standard output, parsed as one JSON value.
std::vector<nlohmann::json> jsonLines(const std::string& output) {
    std::vector<nlohmann::json> objects;
    std::istringstream lines(output);
    std::string line;
    while (std::getline(lines, line)) {
        // With exceptions off, parse returns a discarded value for bad input. It is stored all the
        // same, so the number of objects stays the number of lines. The check is an EXPECT because
        // GoogleTest's ASSERT macros need a function returning void.
        objects.push_back(nlohmann::json::parse(line, nullptr, false));
        EXPECT_FALSE(objects.back().is_discarded()) << "not JSON: " << line;
    }
    return objects;
}

TEST(GlslCheckDiagnostics, JsonGivesOneObjectPerFile) {
    const Streams result = run(
        {"--json", "--strict", "no-such-file.glsl", "error-at-73.glsl", "misspelt-marker.glsl"});
    EXPECT_EQ(2, result.exitCode);
    // Under --json the diagnostics of the other two files stay off standard error; only the
    // unreadable file is named there, and it still gets an object of its own.
    EXPECT_EQ("glsl-check: cannot read no-such-file.glsl\n", result.errors);
    const std::vector<nlohmann::json> files = jsonLines(result.output);
    ASSERT_EQ(3u, files.size()) << result.output;

    EXPECT_EQ("no-such-file.glsl", files[0]["file"]);
    EXPECT_EQ("cannot be read", files[0]["verdict"]);
    EXPECT_TRUE(files[0]["diagnostics"].empty());

    const nlohmann::json& broken = files[1];
    EXPECT_EQ("error-at-73.glsl", broken["file"]);
    EXPECT_EQ("does not link", broken["verdict"]);
    // Standard output carries nothing but JSON lines, so the log travels inside the object.
    EXPECT_NE(std::string::npos,
              broken["log"].get<std::string>().find("Started loading composite shader from"));
    ASSERT_EQ(1u, broken["diagnostics"].size()) << broken.dump(2);
    const nlohmann::json& error = broken["diagnostics"][0];
    EXPECT_EQ("error-at-73.glsl", error["file"]);
    EXPECT_EQ(73, error["line"]);
    EXPECT_EQ(12, error["column"]);
    EXPECT_EQ("fragment", error["stage"]);
    EXPECT_EQ("error", error["severity"]);
    EXPECT_EQ("`undeclaredGlow' undeclared", error["message"]);

    const nlohmann::json& warned = files[2];
    EXPECT_EQ("links with warnings, failed by --strict", warned["verdict"]);
    ASSERT_EQ(2u, warned["diagnostics"].size()) << warned.dump(2);
    EXPECT_EQ(3, warned["diagnostics"][0]["line"]);
    EXPECT_EQ(1, warned["diagnostics"][0]["column"]);
    EXPECT_TRUE(warned["diagnostics"][0]["stage"].is_null());
    EXPECT_EQ("warning", warned["diagnostics"][0]["severity"]);
    EXPECT_TRUE(warned["diagnostics"][1]["line"].is_null());
    EXPECT_TRUE(warned["diagnostics"][1]["column"].is_null());
    EXPECT_EQ("no vertex stage", warned["diagnostics"][1]["message"]);
}

// A file name that is not UTF-8 still gives valid JSON (U+FFFD in its place).
TEST(GlslCheckDiagnostics, JsonStaysValidForNamesThatAreNotUtf8) {
    TempDir scratch;
    // The misspelt marker leaves the file without a stage, so it cannot link and the exit code is
    // 1.
    const std::string name = scratch.write("bad\xff\xfename.glsl", "--vertx\n");
    const Streams result = run({"--json", name});
    EXPECT_EQ(1, result.exitCode) << result.errors;
    const std::vector<nlohmann::json> files = jsonLines(result.output);
    ASSERT_EQ(1u, files.size()) << result.output;
    // EF BF BD is U+FFFD in UTF-8. Only the replacement right after "bad" is required; how many
    // follow is left open.
    EXPECT_NE(std::string::npos, files[0]["file"].get<std::string>().find("bad\xef\xbf\xbd"));
    EXPECT_EQ("does not link", files[0]["verdict"]);
}

} // namespace
