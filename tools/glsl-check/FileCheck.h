#pragma once

// One check of glsl-check (a file, or the program linked from several plain
// stage files) and the ways of printing the result: the log and compiler-style
// diagnostics, or one JSON object.

#include "glframework/shaders/composite/ShaderDiagnostics.h"
#include "tools/glsl-check/PlainStage.h"

#include <string>
#include <vector>

class StageCompiler;

// What a check does: compile each stage, or compile and link the program.
enum class CheckMode { compile, link };

// How a check fared. Exit codes follow the order: the worst check decides.
enum class Verdict {
    passes,          // compiled (and linked, in link mode); no warning under --strict
    failsOnWarnings, // passed, but --strict fails its warnings
    fails,           // a stage did not compile, the program did not link, or no bytes
    cannotRead,      // the file could not be opened or read
    stageNotHere,    // the context cannot compile the file's stage
};

struct FileCheck {
    std::string name; // as given; "<stdin>" for standard input
    CheckMode mode = CheckMode::link;
    const PlainStage* stage = nullptr; // the stage of a plain file; null for composite ones
    std::string stages;                // the stages compiled, "vertex, fragment", for the verdict
    Verdict verdict = Verdict::cannotRead;
    std::string log; // the program's log, or the driver's info logs
    std::vector<glframework::ShaderDiagnostic> diagnostics;
    std::string refusal;            // the line that says why a file was not checked; may be empty
    std::vector<std::string> files; // the files linked, for the check of a linked program
};

// The name a check reports for `name`: "<stdin>" for "-". Text lines print it
// with control bytes escaped (printableName), so that a name cannot break or
// forge a line; JSON escapes them its own way.
std::string displayName(const std::string& name);

// The line that says why `name` cannot be read: `refusal` (DataBuffer's
// getReadRefusal, or the reason standard input was refused) when it is not
// empty, else "cannot read NAME"; escaped like displayName.
std::string cannotReadLine(const std::string& name, const std::string& refusal);

// Builds the composite file `name` ("-" reads standard input) the way
// GlslProgram::loadComposite does; needs a current OpenGL context. With
// `strict`, warnings fail the file.
FileCheck checkComposite(const std::string& name, bool strict);

// Compiles each stage section of the composite file `name`, links nothing and
// leaves out the warnings about a missing vertex or fragment stage.
FileCheck checkCompositeSections(const std::string& name, bool strict);

// Compiles the plain file `name` as `stage` with `compiler`, which keeps the
// shader for a later checkLink.
FileCheck checkStage(const std::string& name, const PlainStage& stage, bool strict,
                     StageCompiler& compiler);

// Links what `compiler` compiled from `files`, when every one of `compiled`
// did compile; the check is named after the files, "a.vert + b.frag".
FileCheck checkLink(const std::vector<FileCheck>& compiled, bool strict, StageCompiler& compiler);

// A file that is not checked (cannotRead or stageNotHere), with the line that
// says why; `mode` and `stage` (null for a composite file) say what its check
// would have been.
FileCheck refused(const std::string& name, CheckMode mode, const PlainStage* stage, Verdict verdict,
                  const std::string& refusal);

// The exit code of a verdict: 0, 1 or 2.
int exitCodeOf(Verdict verdict);

// The default output: the log on standard output, the diagnostics in the
// compilers' convention on standard error, then the verdict line on standard
// output, on a line of its own: "FILE: links", "FILE: does not link", "FILE:
// compiles (vertex)", "FILE: does not compile (vertex)", or "... with
// warnings, failed by --strict". `quiet` leaves only the verdict line. A file
// not checked gets its refusal line on standard error instead.
void printText(const FileCheck& check, bool quiet);

// One JSON object on one line of standard output: "file", "mode" ("compile"
// or "link"), "stage" (null for a composite file or a linked program),
// "verdict", "log" and "diagnostics", each with "file", "line" and "column"
// (null when absent), "stage" (null for none), "severity", "message" and
// "notes"; a linked program adds "files".
void printJson(const FileCheck& check);
