#pragma once

#include "glframework/gl/Screenshot.h"

#include <string>

namespace glframework {

/// Writes `frame` to `fileName` in the format its name asks for
/// (writeImageFile): the last picture of a program, which registers this call
/// as a RunEndAction (glframework/window/RunEnd.h) since its run ends inside the
/// toolkit's loop (a frame limit, the quit key, a closed window), where no
/// destructor runs. Makes no GL call. A frame never kept, or a write that fails,
/// is "<programName>: cannot write <fileName>" on standard error (the name
/// printed with printableName) and false.
bool writeKeptFrame(const KeptFrame& frame, const std::string& fileName,
                    const std::string& programName);

} // namespace glframework
