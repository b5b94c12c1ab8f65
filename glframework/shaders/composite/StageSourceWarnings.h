#pragma once

// What a driver reads otherwise than the text of a stage shows, found before
// the build and free of GL like the splitter. Nothing here changes what is
// loaded or what the log says.

#include "glframework/shaders/composite/ShaderDiagnostics.h"

#include <string>
#include <vector>

namespace glframework {

/// Warnings about the source of one stage, data[begin, end), whose first byte
/// is on file line `firstLine`: the first NUL byte (the driver reads its source
/// as a C string and compiles nothing after it) and the first `#line` directive
/// (the driver's messages after it carry the lines it sets, not lines of the
/// file). Each has severity warning, `file` as its file and `stage` as its
/// stage (CompositeStage::none for a stage the composite format cannot hold,
/// such as compute).
std::vector<ShaderDiagnostic> stageSourceWarnings(const unsigned char* data, int begin, int end,
                                                  int firstLine, const std::string& file,
                                                  CompositeStage stage);

} // namespace glframework
