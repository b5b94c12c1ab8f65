#pragma once

// Diagnostics of shader builds at composite file lines, kept free of GL like
// the section splitter, so that they are tested and fuzzed without a context.
//
// A driver numbers the lines of the one source string it was handed; for a
// composite file that string is one stage's section, so the driver's line 1 is
// the line after the stage's marker. mapDriverLog turns the driver's messages
// into file lines (the format's own traps are CompositeFormatWarnings.h). Nothing
// here changes what is loaded or what the log says.

#include "glframework/shaders/composite/CompositeSections.h"

#include <string>
#include <vector>

namespace glframework {

/// How bad a diagnostic is.
enum class DiagnosticSeverity { error, warning };

/// One message about a shader build, located in the composite file.
struct ShaderDiagnostic {
    std::string file; ///< the composite file's name; empty for a text source
    int line = 0;     ///< 1-based line of the file; 0 when the message has none
    int column = 0;   ///< 1-based column as the driver gives it; 0 when it gives none
    CompositeStage stage = CompositeStage::none; ///< the stage it is about, or CompositeStage::none
    DiagnosticSeverity severity = DiagnosticSeverity::error; ///< error or warning
    std::string message; ///< one line, without the location or the severity
    /// The driver's continuation lines of the message (such as the candidates
    /// after "candidates are:"), each without its location and indentation.
    std::vector<std::string> notes = {};
    /// How many diagnostics this one stands for that a capped list left out; it
    /// is then the list's last one, "and N more diagnostics not listed", an
    /// error when one of them was. 0 for every other diagnostic.
    long long omitted = 0;
};

/// How many errors, and apart from them how many warnings, a list of one file's
/// diagnostics keeps. A file of a million stray markers would otherwise give
/// millions of warnings, more memory than the file and more lines than anyone
/// reads; counted apart, warnings never push an error out of the list.
constexpr int kMaxDiagnosticsPerSeverity = 100;

/// The diagnostics of `list`, in their order, up to kMaxDiagnosticsPerSeverity
/// errors and as many warnings; those left out (with what earlier caps left
/// out, the `omitted` of their closing diagnostics) are counted in one last
/// diagnostic, "FILE: SEVERITY: and N more diagnostics not listed", at the file
/// of the first one left out. mapDriverLog and compositeFormatWarnings cap
/// their lists so already; this caps the lists of several steps put together.
std::vector<ShaderDiagnostic> capDiagnostics(const std::vector<ShaderDiagnostic>& list);

/// Where the source that a driver compiled (or linked) came from.
struct DriverLogSource {
    std::string file;                            ///< the composite file's name
    CompositeStage stage = CompositeStage::none; ///< CompositeStage::none for the link step
    int firstLine = 0; ///< the file line of the source's first line; 0 when unknown
};

/// The messages of a driver's info log (or of any text holding one), one
/// diagnostic per message line, capped as capDiagnostics caps. Recognised forms, with L a line of
/// the source, C a column and N the source string's number:
///   N:L(C): error: ...          (Mesa; also "warning", "preprocessor error")
///   N(L) : error C1008: ...     (NVIDIA; also "warning", and "(L) : ..." without N)
///   ERROR: N:L: ...             (AMD, glslang and others; also "WARNING")
///   ERROR: ... / error: ...     (no line; the message keeps `source`'s stage)
/// A driver line L becomes file line source.firstLine + L - 1; line 0, an unknown
/// firstLine or a line beyond the int range give line 0 (and no column). A message
/// indented past its severity that repeats the location of the one before it
/// continues that one (Mesa lists the candidates of an ambiguous call so) and
/// becomes one of its notes. A message glued to the end of the one before it
/// without a line end ("...countersserror: ..."; Mesa's linker writes some
/// so) is a message of its own. Other lines of the log (the framework's own
/// messages, summaries such as "1 compilation errors.") give nothing.
std::vector<ShaderDiagnostic> mapDriverLog(const std::string& log, const DriverLogSource& source);

/// "error" or "warning".
const char* severityName(DiagnosticSeverity severity);

/// The stage's marker keyword ("vertex", ..., "tesseval"), or "" for CompositeStage::none.
const char* stageName(CompositeStage stage);

/// The diagnostic in the compilers' convention, without a line end:
/// "FILE:LINE:COL: error: MESSAGE", "FILE:LINE: ..." without a column, and
/// "FILE: error: vertex shader: MESSAGE" without a line (the stage named when
/// there is one). An empty file name prints as "<source>"; control bytes in the
/// name print as `\xNN` (printableName), so a name cannot break or forge a
/// line. Each note follows
/// on a line of its own at the same location, as "FILE:LINE:COL: note: NOTE".
std::string formatDiagnostic(const ShaderDiagnostic& diagnostic);

/// The diagnostics of capDiagnostics(diagnostics) in formatDiagnostic's form,
/// each line ending in "\n".
std::string formatDiagnostics(const std::vector<ShaderDiagnostic>& diagnostics);

} // namespace glframework
