#pragma once

// The traps of the composite format, found in the file itself before a build,
// free of GL like the splitter. Nothing here changes what is loaded or what the
// log says.

#include "glframework/shaders/composite/ShaderDiagnostics.h"

#include <string>
#include <vector>

namespace glframework {

/// Warnings about the traps of the composite format in data[begin, end), each at
/// its file line (lines counted from data[0]): a marker whose keyword names no
/// stage, a line that would be a stage marker but for a byte-order mark or white
/// space before its hyphens, a stage given again, an empty stage section, no
/// stage section at all ("no shader stage found"), a file with stages but no
/// vertex or no fragment stage, and in each stage section its
/// stageSourceWarnings (a NUL byte, `#line`). Every diagnostic has severity warning
/// and `file` as its file; the list is capped as capDiagnostics caps.
std::vector<ShaderDiagnostic> compositeFormatWarnings(const unsigned char* data, int begin, int end,
                                                      const std::string& file);

} // namespace glframework
