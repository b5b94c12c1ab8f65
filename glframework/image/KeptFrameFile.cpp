#include "glframework/image/KeptFrameFile.h"

#include "glframework/image/ImageFile.h"
#include "glframework/util/StringUtils.h"

#include <cstdio>

namespace glframework {

bool writeKeptFrame(const KeptFrame& frame, const std::string& fileName,
                    const std::string& programName) {
    if (!writeImageFile(fileName, frame.pixels, frame.width, frame.height)) {
        std::fprintf(stderr, "%s: cannot write %s\n", programName.c_str(),
                     printableName(fileName).c_str());
        return false;
    }
    return true;
}

} // namespace glframework
