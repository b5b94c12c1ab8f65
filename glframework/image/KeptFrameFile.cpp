#include "glframework/image/KeptFrameFile.h"

#include "glframework/image/ImageFile.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace glframework {

namespace {

const KeptFrame* exitFrame = nullptr;
std::string exitFileName;
std::string exitProgramName;

void writeExitFrame() {
    if (!writeImageFile(exitFileName, exitFrame->pixels, exitFrame->width, exitFrame->height)) {
        std::fprintf(stderr, "%s: cannot write %s\n", exitProgramName.c_str(),
                     exitFileName.c_str());
    }
}

} // namespace

void writeKeptFrameAtExit(const KeptFrame& frame, std::string fileName, std::string programName) {
    const bool registered = exitFrame != nullptr;
    exitFrame = &frame;
    exitFileName = std::move(fileName);
    exitProgramName = std::move(programName);
    if (!registered) {
        std::atexit(writeExitFrame);
    }
}

} // namespace glframework
