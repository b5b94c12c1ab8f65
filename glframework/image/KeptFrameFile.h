#pragma once

#include "glframework/gl/Screenshot.h"

#include <string>

namespace glframework {

/// Writes `frame` to `fileName` in the format its name asks for
/// (writeImageFile): the last picture of a program, which registers this call
/// as a RunEndAction (glframework/window/RunEnd.h) since its run ends inside the
/// toolkit's loop (a frame limit, the quit key, a closed window), where no
/// destructor runs. Makes no GL call. A frame never kept, or a write that fails,
/// is "<programName>: cannot write <fileName>: <why>" on standard error (the
/// name printed with printableName, the reason as writeImageFile gives it) and
/// false.
bool writeKeptFrame(const KeptFrame& frame, const std::string& fileName,
                    const std::string& programName);

/// Whether `fileName` can be opened as writeKeptFrame's write will open it
/// (FileReplacement::refusal), asked before the first frame so that a name
/// that can never take the picture (a directory, a folder that does not exist,
/// a loop of symbolic links, no permission) ends a program at its start
/// instead of after its whole run. Nothing is left behind, and a device or
/// FIFO is not opened: it passes, and the write at the end says what fails
/// there. On a refusal prints "<programName>: cannot write <fileName>: <why>"
/// on standard error, as writeKeptFrame does, and returns false.
bool canWriteKeptFrame(const std::string& fileName, const std::string& programName);

} // namespace glframework
