#include "glframework/image/KeptFrameFile.h"

#include "glframework/image/ImageFile.h"

#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

namespace glframework {

namespace {

const KeptFrame* exitFrame = nullptr;
std::string exitFileName;
std::string exitProgramName;

void writeExitFrame() {
    std::vector<unsigned char> pixels = exitFrame->pixels; // a TGA write swaps bytes in place
    if (pixels.empty() ||
        !writeImageFile(exitFileName, pixels.data(), exitFrame->width, exitFrame->height, 3)) {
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
