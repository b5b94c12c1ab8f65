// glsl-check on inputs and outputs made to break it: files of millions of
// markers, names with control bytes, files too large to hold, closed and full
// standard streams. It answers each with its own lines and exit codes 0, 1, 2.
#include "tests/support/TempDir.h"
#include "tests/tools/GlslCheckRun.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

const std::string dir = SHADER_DIR;

size_t lineCount(const std::string& text) {
    return static_cast<size_t>(std::count(text.begin(), text.end(), '\n'));
}

// Each repeated marker opens an empty section and repeats the stage: two
// warnings a line. Only the first 100 are listed, then one count, in text and
// in JSON, and the file's error (it has no stage to link) is still there.
TEST(GlslCheckHostileInput, MillionsOfWarningsAreCappedWithOneCount) {
    TempDir scratch;
    std::string markers;
    for (int i = 0; i < 20000; ++i) {
        markers += "--vertex\n";
    }
    const std::string name = scratch.write("markers.glsl", markers);
    const std::string counted = "and 39900 more diagnostics not listed";

    const Streams text = run({name});
    EXPECT_EQ(1, text.exitCode) << text.errors.substr(0, 2000);
    // 100 warnings, the error with its note on --stage, and the count.
    EXPECT_EQ(103u, lineCount(text.errors)) << text.errors.substr(0, 2000);
    EXPECT_NE(std::string::npos, text.errors.find(name + ": error: no shader stage found\n"))
        << text.errors;
    EXPECT_NE(std::string::npos, text.errors.find(name + ": warning: " + counted + "\n"))
        << text.errors.substr(text.errors.size() - std::min<size_t>(text.errors.size(), 500));

    const Streams json = run({"--json", name});
    EXPECT_EQ(1, json.exitCode);
    const nlohmann::json object = nlohmann::json::parse(json.output, nullptr, false);
    ASSERT_FALSE(object.is_discarded()) << json.output.substr(0, 2000);
    ASSERT_EQ(102u, object["diagnostics"].size());
    EXPECT_EQ(counted, object["diagnostics"].back()["message"]);
    EXPECT_TRUE(object["diagnostics"].back()["line"].is_null());
}

// Control bytes in a name are escaped in the tool's lines, so that a name
// cannot end a line or forge one; JSON escapes them its own way and keeps the
// name as it is.
TEST(GlslCheckHostileInput, NamesWithControlBytesArePrintedEscaped) {
    TempDir scratch;
    const std::string name = scratch.write("a\nb.glsl: links\x1b[1m.glsl", "--vertx\nx\n");
    const std::string escaped = scratch.path("a\\x0Ab.glsl: links\\x1B[1m.glsl");
    const Streams text = run({name});
    EXPECT_EQ(1, text.exitCode) << text.errors;
    EXPECT_EQ(escaped + ": does not link\n", text.output.substr(text.output.rfind(escaped)));
    EXPECT_NE(std::string::npos, text.errors.find(escaped + ":1:1: warning: marker"))
        << text.errors;
    EXPECT_EQ(std::string::npos, text.errors.find('\x1b')) << text.errors;

    const Streams missing = run({scratch.path("gone\r.glsl")});
    EXPECT_EQ(2, missing.exitCode);
    EXPECT_EQ("glsl-check: cannot read " + scratch.path("gone\\x0D.glsl") + "\n", missing.errors);

    const Streams json = run({"--json", name});
    const nlohmann::json object = nlohmann::json::parse(json.output, nullptr, false);
    ASSERT_FALSE(object.is_discarded()) << json.output;
    EXPECT_EQ(1u, lineCount(json.output)) << json.output;
    EXPECT_EQ(name, object["file"]);
    EXPECT_EQ(name, object["diagnostics"][0]["file"]);
}

// The driver stops at a NUL byte and numbers lines after #line its own way: a
// plain stage file says so at the line, as a composite file's sections do.
TEST(GlslCheckHostileInput, WhatTheDriverReadsOtherwiseIsWarnedAtItsLine) {
    using namespace std::string_literals;
    const std::string shader = "#version 420 core\nvoid main() { gl_Position = vec4(0.0); }\n";
    struct Case {
        const char* name;
        std::string file;
        std::string text;
        std::string warning; // the one line on standard error
    };
    const Case cases[] = {
        {"a NUL byte in a plain stage", "nul.vert", shader + "// tail\0 void f() { x; }\n"s,
         ":3:8: warning: a NUL byte ends the vertex stage for the driver: nothing after it is "
         "compiled\n"},
        {"#line in a plain stage", "line.frag",
         "#version 420 core\n  #line 40\nout vec4 c;\nvoid main() { c = vec4(1.0); }\n",
         ":2:3: warning: #line renumbers the fragment stage: the driver's messages after it give "
         "the lines it sets, not lines of this file\n"},
        {"a NUL byte in a composite file's stage", "nul.glsl",
         "--vertex\n" + shader + "\0\n--fragment\n#version 420 core\nout vec4 c;\n"s +
             "void main() { c = vec4(1.0); }\n",
         ":4:1: warning: a NUL byte ends the vertex stage for the driver: nothing after it is "
         "compiled\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir scratch;
        const std::string name = scratch.write(c.file, c.text);
        const Streams result = run({name});
        EXPECT_EQ(0, result.exitCode) << result.errors;
        EXPECT_EQ(name + c.warning, result.errors);
        EXPECT_EQ(1, run({"--strict", name}).exitCode);
    }
}

// A file of 2 GiB or more cannot be held; the line says so instead of a bare
// "cannot read". The file is sparse, so it takes no disk space.
TEST(GlslCheckHostileInput, AFileTooLargeToHoldSaysWhy) {
    TempDir scratch;
    const std::string name = scratch.write("huge.glsl", "");
    std::filesystem::resize_file(name, std::uintmax_t(1) << 31);
    const Streams result = run({name});
    EXPECT_EQ(2, result.exitCode);
    EXPECT_EQ("glsl-check: " + name +
                  " holds 2147483648 bytes, more than the 2147483647 a buffer can hold\n",
              result.errors);
}

// Standard input read in blocks gives the same answer as the file's path.
TEST(GlslCheckHostileInput, LargeStandardInputReadsWhole) {
    TempDir scratch;
    std::string source = "--vertex\n#version 420 core\nvoid main() { gl_Position = vec4(0.0); }\n";
    source += std::string(300000, '\n'); // more than one block of the reader
    source += "--fragment\n#version 420 core\nout vec4 c;\nvoid main() { c = vec4(x); }\n";
    const std::string name = scratch.write("long.glsl", source);
    const Streams fromPath = run({name});
    const Streams fromInput = run({"-"}, name);
    EXPECT_EQ(1, fromInput.exitCode) << fromInput.errors;
    EXPECT_EQ("<stdin>:300007:24: error: `x' undeclared\n",
              fromInput.errors.substr(0, fromInput.errors.find('\n') + 1));
    std::string renamed = fromPath.errors;
    for (size_t at; (at = renamed.find(name)) != std::string::npos;) {
        renamed.replace(at, name.size(), "<stdin>");
    }
    EXPECT_EQ(renamed, fromInput.errors);
}

// Standard streams closed at the start: no input is a usage error, not an
// empty file, and output that cannot be written is no verdict. Each is one
// line on standard error and exit code 2, whatever the files would give.
TEST(GlslCheckHostileInput, ClosedOrFullStandardStreamsAreExitCodeTwo) {
    struct Case {
        const char* name;
        const char* redirection; // of the tool's standard streams, after 2>FILE
        std::vector<std::string> arguments;
        std::string firstErrorLine; // the start of standard error, its one line of glsl-check
    };
    const Case cases[] = {
        {"closed input", "<&-", {"-"}, "glsl-check: - reads standard input, which is closed"},
        {"closed input as a stage",
         "<&-",
         {"--stage", "vert", "-"},
         "glsl-check: - reads standard input, which is closed"},
        {"closed output", ">&-", {"good.glsl"}, "glsl-check: cannot write to standard output"},
        {"closed output, broken file",
         ">&-",
         {"link-error.glsl"},
         "glsl-check: cannot write to standard output"},
        {"closed output, --json",
         ">&-",
         {"--json", "good.glsl"},
         "glsl-check: cannot write to standard output"},
        {"full output, --json",
         ">/dev/full",
         {"--json", "good.glsl", "link-error.glsl"},
         "glsl-check: cannot write to standard output"},
        {"full output, text",
         ">/dev/full",
         {"--quiet", "good.glsl"},
         "glsl-check: cannot write to standard output"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir scratch;
        const std::string errors = scratch.path("errors.txt");
        std::vector<std::string> command{
            "/bin/sh", "-c",
            std::string("errors=$1; shift; exec \"$0\" \"$@\" 2>\"$errors\" ") + c.redirection,
            GLSL_CHECK, errors};
        command.insert(command.end(), c.arguments.begin(), c.arguments.end());
        ChildProcess child(command, SHADER_DIR);
        child.readAll(30000);
        EXPECT_EQ(2, child.waitExit(10000));
        const std::string printed = TempDir::read(errors);
        EXPECT_EQ(0u, printed.rfind(c.firstErrorLine, 0)) << printed;
        EXPECT_EQ(std::string::npos, printed.find("glsl-check:", 1)) << printed;
    }
}

} // namespace
