#pragma once

// One composite shader file checked by glsl-check, and the ways of printing
// the result: the log and compiler-style diagnostics, or one JSON object.

#include "glframework/shaders/composite/ShaderDiagnostics.h"

#include <string>
#include <vector>

// How a file fared. Exit codes follow the order: the worst file decides.
enum class Verdict {
    links,           // compiled and linked (and no warning under --strict)
    failsOnWarnings, // linked, but --strict fails its warnings
    doesNotLink,     // a stage did not compile, the program did not link, or no bytes
    cannotRead,      // the file could not be opened or read
};

struct FileCheck {
    std::string name; // as given; "<stdin>" for standard input
    Verdict verdict = Verdict::cannotRead;
    std::string log; // the program's log
    std::vector<glframework::ShaderDiagnostic> diagnostics;
    std::string readError; // why a file that cannot be read was not
};

// Builds a readable file ("-" reads standard input) the way
// GlslProgram::loadComposite does; needs a current OpenGL context. With
// `strict`, warnings fail the file.
FileCheck checkFile(const std::string& name, bool strict);

// The exit code of a verdict: 0, 1 or 2.
int exitCodeOf(Verdict verdict);

// The default output: the log on standard output, the diagnostics in the
// compilers' convention on standard error, then the verdict line "FILE: links"
// (or "does not link", "links with warnings, failed by --strict") on standard
// output, on a line of its own. `quiet` leaves only the verdict line.
void printText(const FileCheck& check, bool quiet);

// One JSON object on one line of standard output: "file", "verdict", "log" and
// "diagnostics", each with "file", "line" and "column" (null when absent),
// "stage" (null for none), "severity" and "message".
void printJson(const FileCheck& check);
