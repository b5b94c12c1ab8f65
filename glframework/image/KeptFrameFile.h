#pragma once

#include "glframework/gl/Screenshot.h"

#include <string>

namespace glframework {

/// Writes `frame` to `fileName` when the process ends (std::atexit), in the
/// format its name asks for (writeImageFile): the last picture of a program
/// whose run ends inside the toolkit's loop (a frame limit, the quit key, a
/// closed window), where no destructor runs. `frame` must live until then, as
/// a member of a window that the program never destroys does. A frame never
/// kept, or a write that fails, is "<programName>: cannot write <fileName>" on
/// standard error. One such file per process: a second call replaces the
/// first's frame and file.
void writeKeptFrameAtExit(const KeptFrame& frame, std::string fileName, std::string programName);

} // namespace glframework
