#include "glframework/image/KeptFrameFile.h"

#include "glframework/image/ImageFile.h"

#include <cstdio>
#include <vector>

namespace glframework {

bool writeKeptFrame(const KeptFrame& frame, const std::string& fileName,
                    const std::string& programName) {
    std::vector<unsigned char> pixels = frame.pixels; // a TGA write swaps bytes in place
    if (pixels.empty() || !writeImageFile(fileName, pixels.data(), frame.width, frame.height, 3)) {
        std::fprintf(stderr, "%s: cannot write %s\n", programName.c_str(), fileName.c_str());
        return false;
    }
    return true;
}

} // namespace glframework
